#pragma once
// Numbers typed as text into the property window: plain decimal notation only (an optional sign,
// digits with an optional point, an optional exponent, blanks around), so that "nan", "inf",
// hexadecimal and texts with anything after the number are refused rather than read as a value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

// A finite number, or nothing.
std::optional<double> ParsePlainNumber(std::u16string_view text);
// A number typed into a box that asks for one number, where the decimal comma of a French keyboard
// is taken as well as the point ("1,5"). The command line keeps the comma for its points ("x,y").
std::optional<double> ParseBoxNumber(std::u16string_view text);
// The text with its decimal comma made a point when it is a plain number written with one ("1,5",
// "-0,25e3"); any other text as it is, so that readers of angles and units see the point.
std::u16string DecimalCommaAsPoint(std::u16string_view text);
// A whole number (sign and digits) within the 32-bit range, or nothing.
std::optional<int32_t> ParsePlainInteger(std::u16string_view text);

} // namespace kx
