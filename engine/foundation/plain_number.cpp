/*
 * Reads typed numbers strictly: the shape of the text is checked first, and conversion follows
 * only when all of it fits. ParsePlainNumber and ParsePlainInteger both trim, check, convert and
 * then refuse results out of range. ParseBoxNumber puts DecimalCommaAsPoint in front of
 * ParsePlainNumber, which by itself refuses a comma.
 */
#include "foundation/plain_number.h"

#include "platform/core/number_text.h"

#include <cmath>
#include <limits>

namespace kx {

namespace plain_number_detail {

std::u16string_view Trimmed(std::u16string_view text)
{
    // Only spaces and tabs are blanks; a line break at either end stays and makes the text fail
    // the later check.
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Digits from position; answers how many.
size_t Digits(std::u16string_view text, size_t& position)
{
    const size_t start = position;
    while (position < text.size() && IsDigit(text[position]))
        ++position;
    return position - start;
}

void Sign(std::u16string_view text, size_t& position)
{
    // The sign is optional and its absence is not reported; a sign with nothing after it is caught
    // by the callers' digit counts.
    if (position < text.size() && (text[position] == u'+' || text[position] == u'-'))
        ++position;
}

// [sign] digits [. digits] [e [sign] digits], with a digit before or after the point.
bool IsPlainDecimal(std::u16string_view text)
{
    size_t position = 0;
    Sign(text, position);
    size_t mantissa = Digits(text, position);
    if (position < text.size() && text[position] == u'.') {
        ++position;
        mantissa += Digits(text, position);
    }
    // Digits on both sides of the point are counted together, so "1." and ".5" pass while ".", "+"
    // and an empty text do not.
    if (mantissa == 0)
        return false;
    if (position < text.size() && (text[position] == u'e' || text[position] == u'E')) {
        ++position;
        Sign(text, position);
        // An exponent mark needs digits of its own: "1e" and "1e+" are refused.
        if (Digits(text, position) == 0)
            return false;
    }
    // Anything left over, such as the "mm" of "12mm", refuses the whole text.
    return position == text.size();
}

} // namespace plain_number_detail

std::optional<double> ParsePlainNumber(std::u16string_view text)
{
    text = plain_number_detail::Trimmed(text);
    if (!plain_number_detail::IsPlainDecimal(text))
        return std::nullopt;
    const double value = platform::ParseDouble(text);
    // Well-formed text can still lie beyond the range of a double, as "1e999" does; this keeps an
    // infinity from reaching the caller.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseBoxNumber(std::u16string_view text)
{
    return ParsePlainNumber(DecimalCommaAsPoint(text));
}

std::u16string DecimalCommaAsPoint(std::u16string_view text)
{
    std::u16string pointed(text);
    const size_t comma = pointed.find(u',');
    // The comma is replaced only when it is the sole mark, so "1,2,3" and "1,234.5" go back as
    // typed.
    if (comma == std::u16string::npos || pointed.find_first_of(u",.", comma + 1) != std::u16string::npos ||
        pointed.find(u'.') != std::u16string::npos)
        return pointed;
    pointed[comma] = u'.';
    // The check ignores blanks around the number, but the returned text keeps them. Text such as
    // "a,b" fails it and goes back with its comma.
    return plain_number_detail::IsPlainDecimal(plain_number_detail::Trimmed(pointed)) ? pointed : std::u16string(text);
}

std::optional<int32_t> ParsePlainInteger(std::u16string_view text)
{
    text = plain_number_detail::Trimmed(text);
    size_t position = 0;
    plain_number_detail::Sign(text, position);
    // The digits must reach the end of the text, so "12.0" and "1e3" are no whole numbers here.
    if (plain_number_detail::Digits(text, position) == 0 || position != text.size())
        return std::nullopt;
    const long long value = platform::ParseInteger(text);
    // Compared in the wider type before narrowing, so 2147483648 is refused instead of turning
    // into another value.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(value);
}

} // namespace kx
