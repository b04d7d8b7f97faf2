#pragma once
// Numbers typed as text into the property window: plain decimal notation only (an optional sign,
// digits with an optional point, an optional exponent, blanks around), so that "nan", "inf",
// hexadecimal and texts with anything after the number are refused rather than read as a value.
#include <cstdint>
#include <optional>
#include <string_view>

namespace kx {

// A finite number, or nothing.
std::optional<double> ParsePlainNumber(std::u16string_view text);
// A whole number (sign and digits) within the 32-bit range, or nothing.
std::optional<int32_t> ParsePlainInteger(std::u16string_view text);

} // namespace kx
