#pragma once
// Numbers as the user reads and types them: the decimal separator of the user's number format and
// the texts written and read with it.
#include <string>
#include <string_view>

// The decimal separator of the user's number format (the class library's format settings): numbers
// shown to the user are written with it, and numbers the user types are read with it or with a point.
// The program holds the one it uses; the user's locale's, ',' or '.', is what a program starts with.
char16_t LocaleDecimalSeparator();

// The text read as a decimal number ('.' or the separator, optional exponent); the default when
// characters remain after the number; 0 for the empty text.
double TextToFloat(char16_t separator, std::u16string_view text, double fallback);
// The fallback that tells an unreadable text from any number a user types.
inline constexpr double kUnread = 9e99;
// The value with 0 to 6 decimals and the separator; the general float text for any other count. With
// plusSign and a value not below 0 the text starts with "+".
std::u16string FormatDecimal(char16_t separator, int decimals, bool plusSign, double value);
