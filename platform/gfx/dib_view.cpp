/*
 * Checks that a caller's bitmap fields fit the memory behind them, and reads single pixels out of
 * its packed rows. PixelAt tests no coordinates: it relies on IsValid having passed and on x and y
 * lying within the picture.
 */
#include "platform/gfx/dib_view.h"

namespace platform {

bool DibView::IsValid() const
{
    if (!bits || width <= 0 || height == 0 || width > 1 << 16 || Rows() > 1 << 16)
        return false;
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
        if (!colorTable || colorCount <= 0)
            return false;
        break;
    case 24:
    case 32:
        break;
    default:
        return false;
    }
    return std::size_t(Stride()) * std::size_t(Rows()) <= bitsSize;
}

std::uint32_t DibView::PixelAt(int x, int y) const
{
    const int row = height > 0 ? Rows() - 1 - y : y;
    const std::uint8_t* line = bits + std::size_t(Stride()) * std::size_t(row);
    unsigned index = 0;
    switch (bitsPerPixel) {
    case 32:
    case 24: {
        const std::uint8_t* p = line + std::size_t(x) * std::size_t(bitsPerPixel / 8);
        return 0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    }
    case 8:
        index = line[x];
        break;
    case 4:
        // Two pixels share a byte, the left one in the high half: x = 3 reads the low four bits of
        // byte 1.
        index = (line[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
        break;
    case 1:
        // The leftmost pixel is the top bit: x = 10 reads bit 5 of byte 1.
        index = (line[x / 8] >> (7 - x % 8)) & 1;
        break;
    default:
        return 0xFF000000u;
    }
    if (int(index) >= colorCount)
        return 0xFF000000u;
    const std::uint8_t* c = colorTable + 4 * index;
    return 0xFF000000u | (std::uint32_t(c[2]) << 16) | (std::uint32_t(c[1]) << 8) | c[0];
}

} // namespace platform
