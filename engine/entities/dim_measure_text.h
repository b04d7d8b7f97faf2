#pragma once
// The texts dimensions show for what they measure: lengths in the style's linear unit format and
// angles in its angular one, and the composed text with the override or the style's template.
#include <string>
#include <string_view>

namespace kx {

struct KxDimStyleValues;

// The number of a measured length: scaled, rounded to the style's step and written in its unit
// format. With trailing zeros suppressed a whole number keeps ".0" when keepPointZero is set
// (rotated dimensions) and shows bare otherwise.
std::u16string DimLengthText(const KxDimStyleValues& style, double value, bool keepPointZero);

// An angle in radians in the style's angular format: decimal degrees with the degree sign, degrees
// with minutes and seconds, grads ("g"), radians ("r"). Seconds that round to 60 carry into the
// minutes, and minutes into the degrees.
std::u16string DimAngleText(const KxDimStyleValues& style, double radians);

// With an override: the override with its first "<>" replaced by the number (an override without
// it hides the number). Without: prefix, number, suffix.
std::u16string ComposeDimText(std::u16string_view textOverride, std::u16string_view number, std::u16string_view prefix,
                              std::u16string_view suffix);

} // namespace kx
