#pragma once
// Case folding of ASCII letters only, as the Windows design's case-insensitive compares do: names,
// keys and extensions differ in case only in A-Z/a-z; every other character compares as it is.
#include <string>
#include <string_view>

namespace platform {

constexpr char16_t AsciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

constexpr char16_t AsciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

std::u16string AsciiLowered(std::u16string_view text);
std::u16string AsciiUppered(std::u16string_view text);

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

} // namespace platform
