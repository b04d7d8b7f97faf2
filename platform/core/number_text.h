#pragma once
// Numbers to text and back with the C runtime's semantics, independent of the process locale: the
// decimal separator is always '.', whatever LC_NUMERIC says.
#include <string>
#include <string_view>

namespace platform {

// One double as printf would convert it with "%.<precision><conversion>"; conversion is one of
// f, e, E, g, G. A negative precision means the printf default of 6.
std::string FormatDouble(double value, char conversion, int precision);
std::u16string FormatDoubleW(double value, char conversion, int precision);

// strtod semantics: leading white space, sign, digits with a point, exponent, "inf"/"nan", hex
// floats; stops at the first character that does not fit and gives 0 when nothing fits. Overflow
// gives +-HUGE_VAL. *consumed (when given) receives the number of characters used, 0 for garbage.
double ParseDouble(std::string_view text, size_t* consumed = nullptr);
double ParseDouble(std::u16string_view text, size_t* consumed = nullptr);

// strtoll semantics in the given base (0 detects 0x and leading-0 octal); clamps on overflow.
long long ParseInteger(std::string_view text, size_t* consumed = nullptr, int base = 10);
long long ParseInteger(std::u16string_view text, size_t* consumed = nullptr, int base = 10);

// atoi semantics: ParseInteger in base 10, clamped to the int range.
int ParseInt(std::string_view text);
int ParseInt(std::u16string_view text);

// The whole number in decimal digits, with a minus sign when negative.
std::u16string FormatInteger(long long value);

} // namespace platform
