/*
 * Converts between UTF-8 and UTF-16, one sequence of up to three bytes for each UTF-16 unit. In
 * both directions the capacity includes room for a terminator, which the returned string does not
 * count, and a zero character ends the text.
 */
#include "foundation/utf8_text.h"

#include <algorithm>

namespace kx {

namespace utf8_text_detail {
bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The number of bytes of the sequence a lead byte opens, 0 for a byte that opens none.
size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    return 0;
}
} // namespace utf8_text_detail

std::u16string Utf8ToWide(std::string_view utf8, size_t capacity)
{
    using namespace utf8_text_detail;
    std::u16string out;
    if (capacity == 0)
        return out;
    // The limit counts input bytes. Each sequence yields at most one unit, so the output cannot
    // outgrow it either.
    size_t limit = std::min(utf8.size(), capacity - 1);
    size_t i = 0;
    while (i < limit) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead == 0)
            break;
        size_t length = SequenceLength(lead);
        // A sequence that runs past the limit counts as incomplete.
        bool complete = length > 0 && i + length <= limit;
        for (size_t k = 1; complete && k < length; ++k)
            complete = IsContinuation(static_cast<unsigned char>(utf8[i + k]));
        // Only one byte is skipped, so reading picks up again at the next good one: 41 C3 42 gives
        // "AB".
        if (!complete) {
            ++i;
            continue;
        }
        // The lead byte's marker bits are masked off, then each continuation adds six bits: C3 A9
        // gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t unit = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
        for (size_t k = 1; k < length; ++k)
            unit = (unit << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // The two-byte form of zero, C0 80, ends the text as well.
        if (unit == 0)
            break;
        out.push_back(static_cast<char16_t>(unit));
        i += length;
    }
    return out;
}

std::string WideToUtf8(size_t capacity, std::u16string_view text)
{
    std::string out;
    if (capacity < 3)
        return out;
    for (char16_t unit : text) {
        if (unit == 0)
            break;
        size_t length = unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        // Stops before a character that does not fit whole, so the output never ends in a partial
        // sequence.
        if (out.size() + length > capacity - 1)
            break;
        if (length == 1) {
            out.push_back(static_cast<char>(unit));
        } else if (length == 2) {
            out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
            out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        } else {
            // Four, six and six bits: 0x20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
            out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        }
    }
    return out;
}

} // namespace kx
