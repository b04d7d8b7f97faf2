#pragma once
// Numbers of the KML documents and style files in the general float form: at most 15 significant
// digits, no trailing zeros, a point as decimal separator, plain notation from 0.00001 up to fifteen
// integer digits and otherwise a mantissa, "E" and the exponent without "+" or leading zeros
// (0.000001 is "1E-6").
#include <string>
#include <string_view>

std::u16string GeneralFloatText(double value);
// A longitude or latitude in plain decimals with the digits that read back as the same number.
std::u16string DegreesText(double value);
// The text as a number with a point or a comma as decimal separator; none for anything else and for
// infinities and NaN.
bool ReadFloatText(std::u16string_view text, double& value);
