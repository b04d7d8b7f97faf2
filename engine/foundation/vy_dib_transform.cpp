// A bitmap turned and resized into another, nearest pixel.
#include "foundation/vy_dib.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace kx {

namespace vy_dib_transform_detail {

// The palette index of a 1- or 4-bit pixel.
int PackedIndex(const uint8_t* row, int column, int bits)
{
    const int perByte = 8 / bits;
    // The first pixel of a byte sits in its high bits: at 4 bits, column 2 is byte 1 shifted by 4
    // and column 3 is byte 1 shifted by 0.
    const int shift = (perByte - 1 - column % perByte) * bits;
    return (row[column / perByte] >> shift) & ((1 << bits) - 1);
}

// Changes only the pixel's own bits, so its neighbours in the byte survive; an index too large for
// the depth is cut by the mask instead of spilling into them.
void SetPackedIndex(uint8_t* row, int column, int bits, int index)
{
    const int perByte = 8 / bits;
    const int shift = (perByte - 1 - column % perByte) * bits;
    const int mask = ((1 << bits) - 1) << shift;
    uint8_t& byte = row[column / perByte];
    byte = static_cast<uint8_t>((byte & ~mask) | ((index << shift) & mask));
}

} // namespace vy_dib_transform_detail

bool CVyDib::Transform(CVyDib& target, double angle, double scaleX, double scaleY, double aspect) const
{
    using namespace vy_dib_transform_detail;
    // Emptying the target would destroy the source if both were the same bitmap.
    if (&target == this)
        return false;
    target.Free();
    const int width = header_.width;
    const int height = header_.height;
    const int bits = header_.bitCount;
    target.header_ = header_;
    std::memcpy(target.palette_, palette_, sizeof palette_);
    target.transparencyMode = transparencyMode;
    target.transparentColor = transparentColor;
    target.alpha = alpha;
    // Halves round up: width 5 at scale 0.5 gives floor(3.0) = 3. The sizes stay doubles until the
    // range check, as converting an out-of-range double to an integer is undefined.
    const double targetWidth = std::floor(width * scaleX + 0.5);
    const double targetHeight = std::floor(height * scaleY + 0.5);
    // Sizes no bitmap can have (or scales that are not numbers) make none.
    if (!pixels_ || !(targetWidth >= 1 && targetWidth <= INT32_MAX && targetHeight >= 1 && targetHeight <= INT32_MAX))
        return false;
    target.header_.width = static_cast<int32_t>(targetWidth);
    target.header_.height = static_cast<int32_t>(targetHeight);
    // The new width and height must be in the header by now, because the stride and byte count are
    // worked out from them.
    if (!target.AllocatePixels())
        return false;

    // Each target pixel is traced back to its source, hence the negated angle; this way the turn
    // leaves no holes.
    const double c = std::cos(-angle);
    const double s = std::sin(-angle);
    const double cx = width * scaleX / 2;
    const double cy = height * scaleY / 2;
    // These shifts make the target's centre land on the source's centre: at dx = dy = 0, sourceX
    // comes to width / 2 and sourceY to height / 2.
    const double shiftX = (width * scaleX - width) / 2;
    const double shiftY = (height * scaleY / aspect - height) / 2;
    const int bytesPerPixel = bits / 8;
    for (int j = 0; j < target.header_.height; ++j) {
        uint8_t* out = target.pixels_.get() + size_t(j) * size_t(target.stride_);
        for (int i = 0; i < target.header_.width; ++i) {
            const double dx = i - cx;
            const double dy = j - cy;
            const double sourceX = cx + c * dx - s * dy - shiftX;
            const double sourceY = (c * dy + s * dx + cy) / aspect - shiftY;
            // One-bit drawings (scans of plans) keep thin strokes better rounded to the nearest pixel.
            const double x = bits == 1 ? std::round(sourceX) : std::trunc(sourceX);
            const double y = bits == 1 ? std::round(sourceY) : std::trunc(sourceY);
            // Tested on doubles before any cast, so NaN counts as outside. Truncating -0.5 gives
            // -0, which passes as column or row 0.
            const bool inside = x >= 0 && x < width && y >= 0 && y < height;
            const uint8_t* row = inside ? pixels_.get() + size_t(y) * size_t(stride_) : nullptr;
            if (bits < 8) {
                SetPackedIndex(out, i, bits, inside ? PackedIndex(row, int(x), bits) : 0);
            } else if (bits == 8) {
                out[i] = inside ? row[int(x)] : 0;
            } else if (inside) {
                // Three bytes even at 32 bits: the fourth keeps the zero from the allocation.
                std::memcpy(out + i * bytesPerPixel, row + int(x) * bytesPerPixel, 3);
            } else {
                std::memset(out + i * bytesPerPixel, 128, 3);
            }
        }
    }
    return true;
}

} // namespace kx
