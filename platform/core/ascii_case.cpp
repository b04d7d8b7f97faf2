/*
 * Whole-string forms of the one-character ASCII folds. Both conversions fold a copy unit by unit,
 * so the length never changes; the comparison checks sizes first because std::equal reads b for
 * the whole length of a.
 */
#include "platform/core/ascii_case.h"

#include <algorithm>

namespace platform {

std::u16string AsciiLowered(std::u16string_view text)
{
    std::u16string out(text);
    std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
    return out;
}

std::u16string AsciiUppered(std::u16string_view text)
{
    std::u16string out(text);
    std::transform(out.begin(), out.end(), out.begin(), AsciiUpper);
    return out;
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

} // namespace platform
