/*
 * Converts doubles to the number texts of KML and style files, and reads such texts back. Values
 * that are not finite are written as "0", so no "inf" or "nan" reaches a document.
 */
#include "app/kml/kml_number.h"

#include "platform/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kml_number_detail {

constexpr int kSignificantDigits = 15;

// Text without a point is returned whole, which keeps the zeros of "1200"; "12.500" becomes "12.5"
// and "3.000" becomes "3".
std::string WithoutTrailingZeros(std::string text)
{
    if (text.find('.') == std::string::npos)
        return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace kml_number_detail

using namespace kml_number_detail;

std::u16string GeneralFloatText(double value)
{
    if (!std::isfinite(value))
        return u"0";
    if (value == 0)
        return u"0";
    // Rounded to the significant digits first: 999999999999999.9 has sixteen integer digits then.
    char mantissa[40];
    // 1234.5 gives "1.23450000000000e+03", hence exponent 3 and 14 - 3 = 11 decimals below, which
    // trim to "1234.5".
    std::snprintf(mantissa, sizeof mantissa, "%.*e", kSignificantDigits - 1, value);
    const char* e = std::strchr(mantissa, 'e');
    const int exponent = std::atoi(e + 1);
    std::string text;
    if (exponent >= -5 && exponent < kSignificantDigits) {
        char plain[64];
        std::snprintf(plain, sizeof plain, "%.*f", kSignificantDigits - 1 - exponent, value);
        text = WithoutTrailingZeros(plain);
    } else {
        text = WithoutTrailingZeros(std::string(static_cast<const char*>(mantissa), e)) + "E" +
            (exponent < 0 ? "-" : "") + std::to_string(std::abs(exponent));
    }
    return std::u16string(text.begin(), text.end());
}

std::u16string DegreesText(double value)
{
    if (!std::isfinite(value))
        return u"0";
    // Fixed notation of a double needs at most some 330 characters, for the very smallest and
    // largest values.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::u16string(text, result.ptr);
}

bool ReadFloatText(std::u16string_view text, double& value)
{
    std::u16string plain(text);
    for (char16_t& c : plain)
        if (c == u',')
            c = u'.';
    size_t used = 0;
    // The whole text must be consumed: "12 m" fails, and "1,234.5" fails as "1.234.5". On failure
    // value is left untouched.
    const double read = platform::ParseDouble(plain, &used);
    if (plain.empty() || used != plain.size() || !std::isfinite(read))
        return false;
    value = read;
    return true;
}
