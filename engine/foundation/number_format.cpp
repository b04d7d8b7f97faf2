/*
 * Turns a double into display text, either as a rounded whole number or as a printed decimal whose
 * fraction may be trimmed. The order of the steps matters: the exponent is set aside before
 * trimming and put back after it, and the separators are replaced last because TrimFraction looks
 * for '.'.
 */
#include "foundation/number_format.h"

#include "platform/core/number_text.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace number_format_detail {
constexpr int kMaxPrecision = 8;

// Removes trailing zeros of the fraction of a mantissa that holds a decimal point.
void TrimFraction(std::u16string& mantissa, bool keepPointZero)
{
    size_t point = mantissa.find(u'.');
    if (point == std::u16string::npos)
        return;
    size_t end = mantissa.size();
    // Stops just after the point, so "12.500" becomes "12.5" and "12.000" becomes "12.", which is
    // then completed to "12.0" or cut to "12".
    while (end > point + 1 && mantissa[end - 1] == u'0')
        --end;
    mantissa.resize(end);
    if (end == point + 1) {
        if (keepPointZero)
            mantissa += u'0';
        else
            mantissa.resize(point);
    }
}
} // namespace number_format_detail

std::u16string FormatNumber(bool trimZeros, bool keepPointZero, char conversion, double value, int precision,
                            char16_t separator)
{
    std::u16string text;
    if (precision <= 0) {
        // Adding the half away from zero before cutting makes 2.5 into 3 and -2.5 into -3.
        double rounded = std::trunc(value >= 0 ? value + 0.5 : value - 0.5);
        // + 0.0 turns a negative zero into 0, which an integer print never shows with a sign.
        text = platform::FormatDoubleW(rounded + 0.0, 'f', 0);
    } else {
        text = platform::FormatDoubleW(value, conversion, std::min(precision, number_format_detail::kMaxPrecision));
        if (trimZeros) {
            // The exponent's zeros must survive: "1.500E+10" is trimmed as "1.500" and ends as
            // "1.5E+10".
            size_t exponent = text.find_first_of(u"eE");
            std::u16string tail = exponent == std::u16string::npos ? u"" : text.substr(exponent);
            text.resize(text.size() - tail.size());
            number_format_detail::TrimFraction(text, keepPointZero);
            text += tail;
        }
    }
    std::replace_if(
        text.begin(), text.end(), [](char16_t c) { return c == u'.' || c == u','; }, separator);
    return text;
}

std::u16string FormatReal(double value, int precision)
{
    return FormatNumber(true, true, 'f', value, precision, u'.');
}

} // namespace kx
