#pragma once
// Numbers typed into the property window's rows. Only plain decimal numbers are read: the longest
// leading decimal number of the text (blanks skipped, sign, digits, decimal point, exponent). A text
// that starts with no such number reads as 0, so "nan", "inf" and hexadecimal texts give no value
// that could end up as a coordinate.
#include <cstdint>
#include <string_view>

namespace kx {

// A number too large for a double reads as 0, like a text without a number.
double TypedReal(std::u16string_view text);
// Clamped to the 32-bit range.
int32_t TypedInt(std::u16string_view text);

} // namespace kx
