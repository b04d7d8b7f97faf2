#pragma once
// Numbers as the engine shows them: property values, coordinates, dialog fields, measurement texts.
#include <string>

namespace kx {

// The value printed with "%.<precision><conversion>" (conversion 'f' or 'E', precision capped at 8);
// precision 0 (or less) gives the value rounded half away from zero as a whole number. trimZeros
// drops trailing zeros of the fraction (never exponent digits) and then a bare decimal point, which
// keepPointZero replaces by ".0". Every '.' or ',' of the result becomes the separator.
std::u16string FormatNumber(bool trimZeros, bool keepPointZero, char conversion, double value, int precision,
                            char16_t separator);

// The engine's common number text: 'f', trimmed, ".0" kept, '.' as separator (12.5 -> "12.5",
// 12 -> "12.0" with precision 3).
std::u16string FormatReal(double value, int precision);

// The decimals of a length, coordinate or scale written into a field for the user to edit.
inline constexpr int kFieldDecimals = 5;

} // namespace kx
