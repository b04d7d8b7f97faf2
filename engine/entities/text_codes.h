#pragma once
// The control codes a text string may hold, expanded into the characters drawn: "%%%" a percent
// sign, "%%c" the diameter sign, "%%d" the degree sign, "%%p" plus-minus, "%%o" and "%%u" nothing,
// "%%nnn" the character of that code (1 to 255), "\U+xxxx" a UTF-16 unit in hexadecimal and
// "\M+dxxxx" a double-byte character of an East Asian code page.
#include <string>
#include <string_view>

namespace kx {

std::u16string ExpandTextCodes(std::u16string_view text);

} // namespace kx
