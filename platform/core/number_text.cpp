/*
 * Converts numbers to text with to_chars, which ignores locales, and back with the strtod and
 * strtoll variants that take a locale, given a fixed "C" one. The UTF-16 parsers narrow their text
 * and pass it to the byte versions, which copy it to get a terminating NUL.
 */
#include "platform/core/number_text.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace platform {

namespace number_text_detail {
locale_t CLocale()
{
    // Made once, on first use, and kept for the life of the process, since each parse needs it.
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Numbers are ASCII: the wide text is narrowed up to its first non-ASCII unit, which ends any number.
std::string NarrowAsciiPrefix(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char16_t unit : text) {
        // One byte is written per unit, so a count of consumed bytes is also a count of UTF-16
        // units in the caller's text.
        if (unit == 0 || unit >= 0x80)
            break;
        out.push_back(static_cast<char>(unit));
    }
    return out;
}

std::string NulTerminated(std::string_view text)
{
    // A string_view need not end in NUL, which the C functions rely on, hence the copy.
    std::string s(text);
    size_t nul = s.find('\0');
    if (nul != std::string::npos)
        s.resize(nul);
    return s;
}
} // namespace number_text_detail

std::string FormatDouble(double value, char conversion, int precision)
{
    if (precision < 0)
        precision = 6;
    std::chars_format format = std::chars_format::fixed;
    bool upper = false;
    switch (conversion) {
    case 'E':
        upper = true;
        [[fallthrough]];
    case 'e':
        format = std::chars_format::scientific;
        break;
    case 'G':
        upper = true;
        [[fallthrough]];
    case 'g':
        format = std::chars_format::general;
        break;
    default:
        break;
    }
    // %.0g behaves as %.1g
    if (format == std::chars_format::general && precision == 0)
        precision = 1;
    // The largest double has 309 digits before the point in fixed form; with sign, point and the
    // default six decimals that makes 317 characters.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec != std::errc())
        return "0";
    std::string out(buffer, result.ptr);
    // to_chars writes lower case only, so 1.5e+10 becomes 1.5E+10 here, and inf becomes INF.
    if (upper)
        for (char& c : out)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::u16string FormatDoubleW(double value, char conversion, int precision)
{
    std::string narrow = FormatDouble(value, conversion, precision);
    return std::u16string(narrow.begin(), narrow.end());
}

double ParseDouble(std::string_view text, size_t* consumed)
{
    std::string s = number_text_detail::NulTerminated(text);
    char* end = nullptr;
    double value = strtod_l(s.c_str(), &end, number_text_detail::CLocale());
    // The copy starts where the text does, so the offset holds for both: "1.5abc" gives 3.
    if (consumed)
        *consumed = static_cast<size_t>(end - s.c_str());
    return value;
}

double ParseDouble(std::u16string_view text, size_t* consumed)
{
    return ParseDouble(number_text_detail::NarrowAsciiPrefix(text), consumed);
}

long long ParseInteger(std::string_view text, size_t* consumed, int base)
{
    std::string s = number_text_detail::NulTerminated(text);
    char* end = nullptr;
    long long value = strtoll_l(s.c_str(), &end, base, number_text_detail::CLocale());
    if (consumed)
        *consumed = static_cast<size_t>(end - s.c_str());
    return value;
}

long long ParseInteger(std::u16string_view text, size_t* consumed, int base)
{
    return ParseInteger(number_text_detail::NarrowAsciiPrefix(text), consumed, base);
}

int ParseInt(std::string_view text)
{
    // Clamped twice: strtoll holds huge texts to the long long range, then the checks below bring
    // 99999999999 down to INT_MAX.
    long long v = ParseInteger(text);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

int ParseInt(std::u16string_view text)
{
    return ParseInt(number_text_detail::NarrowAsciiPrefix(text));
}

std::u16string FormatInteger(long long value)
{
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room; it writes no NUL, and end marks the length.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::u16string(digits, end);
}

} // namespace platform
