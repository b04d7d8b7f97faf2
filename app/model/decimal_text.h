#pragma once
// Numbers as the user reads and types them: the decimal separator of the user's number format and
// the texts written and read with it.
#include <optional>
#include <string>
#include <string_view>

// The decimal separator of the user's number format (the class library's format settings): numbers
// shown to the user are written with it, and numbers the user types are read with it or with a point.
// The one chosen for the whole run, or without a choice the locale's.
char16_t DecimalSeparator();
// The separator := the one the user chose for the whole run; none: the locale's again.
void SetDecimalSeparator(std::optional<char16_t> separator);
// The separator of the user's locale, ',' or '.'; what a program starts with.
char16_t LocaleDecimalSeparator();

// The text read as a decimal number ('.' or the decimal separator, optional exponent); the default
// when characters remain after the number; 0 for the empty text.
double TextToFloat(std::u16string_view text, double fallback);
// The fallback that tells an unreadable text from any number a user types.
inline constexpr double kUnread = 9e99;
// The value with 0 to 6 decimals and the decimal separator; the general float text for any other
// count. With plusSign and a value not below 0 the text starts with "+".
std::u16string FormatDecimal(int decimals, bool plusSign, double value);
