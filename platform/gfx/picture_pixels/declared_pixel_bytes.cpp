#include "platform/gfx/picture_pixels/declared_pixel_bytes.h"

#include <cstring>

namespace platform::picture_pixels {

namespace declared_pixel_bytes_detail {

template <class T>
T At(std::string_view bytes, std::size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The rows of an uncompressed BMP, the last one without its padding, which some writers leave out.
bool BmpHolds(std::string_view head, std::uint64_t fileSize)
{
    if (head.size() < 26)
        return true;
    const std::uint32_t pixelsStart = At<std::uint32_t>(head, 10), infoSize = At<std::uint32_t>(head, 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0;
    if (infoSize == 12) {
        width = At<std::uint16_t>(head, 18);
        height = At<std::uint16_t>(head, 20);
        bits = At<std::uint16_t>(head, 24);
    } else if (infoSize >= 40 && head.size() >= 34) {
        width = At<std::int32_t>(head, 18);
        height = At<std::int32_t>(head, 22);
        bits = At<std::uint16_t>(head, 28);
        compression = At<std::uint32_t>(head, 30);
    } else {
        return true;
    }
    // Plain rows or rows under bit masks; run-length and embedded pictures are the decoder's to judge.
    constexpr std::uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    if ((compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) || width <= 0 ||
        height == 0 || bits == 0 || bits > 64)
        return true;
    if (height < 0)
        height = -height; // rows top first
    const std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
    const std::uint64_t needed = stride * std::uint64_t(height - 1) + (std::uint64_t(width) * bits + 7) / 8;
    return fileSize > pixelsStart && fileSize - pixelsStart >= needed;
}

// A PNM header's next number, past blanks and comments; false at the end of the head or on anything else.
bool TakeNumber(std::string_view head, std::size_t& at, std::uint64_t& number)
{
    while (at < head.size() && (std::strchr(" \t\r\n\v\f", head[at]) || head[at] == '#')) {
        if (head[at] == '#')
            while (at < head.size() && head[at] != '\n')
                ++at;
        else
            ++at;
    }
    const std::size_t start = at;
    number = 0;
    for (; at < head.size() && head[at] >= '0' && head[at] <= '9' && at - start < 10; ++at)
        number = number * 10 + std::uint64_t(head[at] - '0');
    return at > start && at < head.size();
}

// The samples of a PNM picture: packed bits, bytes, or digits each followed by a blank but the last.
bool PnmHolds(std::string_view head, std::uint64_t fileSize)
{
    const char kind = head[1];
    std::size_t at = 2;
    std::uint64_t width = 0, height = 0, largest = 1;
    if (!TakeNumber(head, at, width) || !TakeNumber(head, at, height) ||
        (kind != '1' && kind != '4' && !TakeNumber(head, at, largest)))
        return true;
    const std::uint64_t pixelsStart = at + 1; // one blank ends the header
    const std::uint64_t samples = width * height * (kind == '3' || kind == '6' ? 3 : 1);
    std::uint64_t needed = 0;
    if (kind == '4')
        needed = (width + 7) / 8 * height;
    else if (kind == '5' || kind == '6')
        needed = samples * (largest > 255 ? 2 : 1);
    else
        needed = kind == '1' ? samples : 2 * samples - 1;
    return samples == 0 || (fileSize > pixelsStart && fileSize - pixelsStart >= needed);
}

} // namespace declared_pixel_bytes_detail

bool HoldsDeclaredPixels(std::string_view head, std::uint64_t fileSize)
{
    using namespace declared_pixel_bytes_detail;
    if (head.size() >= 2 && head[0] == 'B' && head[1] == 'M')
        return BmpHolds(head, fileSize);
    if (head.size() >= 3 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6')
        return PnmHolds(head, fileSize);
    return true;
}

} // namespace platform::picture_pixels
