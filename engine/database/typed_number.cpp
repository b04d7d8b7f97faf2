/*
 * Turns text typed by a user into numbers. For reals, the leading decimal number is measured first
 * and only that part is parsed, so trailing text is ignored and text without a number gives 0.
 * Integers go straight to the platform's parser.
 */
#include "database/typed_number.h"

#include "platform/core/number_text.h"

#include <cmath>

namespace kx {

namespace typed_number_detail {

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

size_t SkipDigits(std::u16string_view text, size_t at)
{
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

size_t SkipBlanks(std::u16string_view text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t'))
        ++at;
    return at;
}

size_t SkipSign(std::u16string_view text, size_t at)
{
    return at < text.size() && (text[at] == u'+' || text[at] == u'-') ? at + 1 : at;
}

// The length of the leading decimal number from the start of the text; 0 when there is none.
size_t DecimalNumberEnd(std::u16string_view text)
{
    const size_t start = SkipSign(text, SkipBlanks(text));
    size_t at = SkipDigits(text, start);
    // At least one digit is needed on either side of the point: "5." and ".5" count as numbers,
    // "." and "-" do not.
    bool digits = at > start;
    if (at < text.size() && text[at] == u'.') {
        const size_t fraction = at + 1;
        at = SkipDigits(text, fraction);
        digits = digits || at > fraction;
    }
    if (!digits)
        return 0;
    // An exponent counts only when it has digits. In "1.5e+" none follow the sign, so the end
    // stays at 3 and "1.5" is parsed.
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        const size_t exponent = SkipSign(text, at + 1);
        const size_t end = SkipDigits(text, exponent);
        if (end > exponent)
            at = end;
    }
    return at;
}

} // namespace typed_number_detail

double TypedReal(std::u16string_view text)
{
    const size_t end = typed_number_detail::DecimalNumberEnd(text);
    if (end == 0)
        return 0;
    const double value = platform::ParseDouble(text.substr(0, end));
    // A value that parses to infinity or NaN is replaced by 0, so callers get a finite number.
    return std::isfinite(value) ? value : 0;
}

int32_t TypedInt(std::u16string_view text)
{
    return platform::ParseInt(text);
}

} // namespace kx
