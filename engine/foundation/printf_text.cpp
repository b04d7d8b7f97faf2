/*
 * Expands printf-style formats over typed arguments. FormatPrintf copies plain text and gives what
 * follows each percent sign to ParseDirective; each accepted directive then takes the next
 * argument in order. FormatField chooses the formatter from the conversion letter and the
 * argument's type, and the formatters leave width, sign placement and filling to Pad. Nothing is
 * kept between calls.
 */
#include "foundation/printf_text.h"

#include "platform/core/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kx {

namespace printf_text_detail {

struct Directive {
    bool left = false, plus = false, space = false, zero = false, alternate = false;
    int width = 0;
    int precision = -1; // none given
    bool wide = false;  // ll or I64: 64-bit integers
    char16_t conversion = 0;
};

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Reads the directive that follows a '%'; answers the characters it takes, 0 when it is none of ours.
size_t ParseDirective(std::u16string_view text, Directive& d)
{
    size_t at = 0;
    // Flags come in any order and may repeat. A leading 0 is therefore a flag and not a digit of
    // the width: "05d" gives zero fill and width 5.
    for (; at < text.size(); ++at) {
        const char16_t c = text[at];
        if (c == u'-')
            d.left = true;
        else if (c == u'+')
            d.plus = true;
        else if (c == u' ')
            d.space = true;
        else if (c == u'0')
            d.zero = true;
        else if (c == u'#')
            d.alternate = true;
        else
            break;
    }
    // Holding the value at the limit after each digit keeps the multiplication from overflowing
    // however many digits follow, and the surplus digits are still consumed: "99999" runs 9, 99,
    // 999, 1000, 1000.
    auto number = [&](int& value) {
        for (; at < text.size() && IsDigit(text[at]); ++at)
            value = std::min(value * 10 + (text[at] - u'0'), kMaxFieldWidth);
    };
    number(d.width);
    // A period without digits means precision 0, which differs from the -1 of no precision at all.
    if (at < text.size() && text[at] == u'.') {
        ++at;
        d.precision = 0;
        number(d.precision);
    }
    const std::u16string_view rest = text.substr(at);
    // "ll" has to be tested before "l", or its second letter would be taken for the conversion and
    // refused. The single modifiers h, l and L are consumed without effect.
    if (rest.starts_with(u"ll") || rest.starts_with(u"I64")) {
        d.wide = true;
        at += rest[0] == u'l' ? 2 : 3;
    } else if (rest.starts_with(u"h") || rest.starts_with(u"l") || rest.starts_with(u"L")) {
        ++at;
    }
    if (at >= text.size() || std::u16string_view(u"diuxXfeEgGsc").find(text[at]) == std::u16string_view::npos)
        return 0;
    d.conversion = text[at];
    return at + 1;
}

// Sign or prefix, then the body, filled out to the field's width.
std::u16string Pad(const Directive& d, std::u16string_view prefix, std::u16string_view body, bool zerosAllowed)
{
    const size_t length = prefix.size() + body.size();
    // The comparison comes first because the subtraction is unsigned and would wrap for a body
    // wider than the field.
    const size_t fill = static_cast<size_t>(d.width) > length ? d.width - length : 0;
    std::u16string out;
    // The fill goes to one of three places, and the left flag beats the zero flag. For width 6,
    // prefix "-" and body "42" the results are "   -42", with zero "-00042", and with left "-42
    // ".
    if (!d.left && !(d.zero && zerosAllowed))
        out.append(fill, u' ');
    out += prefix;
    if (!d.left && d.zero && zerosAllowed)
        out.append(fill, u'0');
    out += body;
    if (d.left)
        out.append(fill, u' ');
    return out;
}

std::u16string_view SignOf(const Directive& d, bool negative)
{
    return negative ? u"-" : d.plus ? u"+" : d.space ? u" " : u"";
}

// Truncated toward zero and held in range, as a conversion that cannot go wrong.
long long RealToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    // As a double this constant rounds up to 2^63, one more than the largest long long, so
    // equality must be caught as well: casting that value would be undefined.
    constexpr double kLimit = 9223372036854775807.0;
    if (value >= kLimit)
        return std::numeric_limits<long long>::max();
    if (value <= -kLimit)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

// Text must be sorted out beforehand, as FormatField does, because std::get throws on another
// alternative. Unsigned values above the signed range keep their bits and FormatInteger turns them
// back.
long long AsInteger(const FormatArgument& argument)
{
    const auto& value = argument.Value();
    if (const double* real = std::get_if<double>(&value))
        return RealToInteger(*real);
    if (const auto* unsignedValue = std::get_if<unsigned long long>(&value))
        return static_cast<long long>(*unsignedValue);
    return std::get<long long>(value);
}

double AsReal(const FormatArgument& argument)
{
    const auto& value = argument.Value();
    if (const auto* signedValue = std::get_if<long long>(&value))
        return static_cast<double>(*signedValue);
    if (const auto* unsignedValue = std::get_if<unsigned long long>(&value))
        return static_cast<double>(*unsignedValue);
    return std::get<double>(value);
}

std::u16string FormatInteger(const Directive& d, const FormatArgument& argument)
{
    const long long raw = AsInteger(argument);
    const bool isSigned = d.conversion == u'd' || d.conversion == u'i';
    unsigned long long magnitude = 0;
    bool negative = false;
    if (isSigned) {
        // Without ll or I64 only the low 32 bits count: 4294967295 prints as -1 with d and as
        // 4294967295 with u.
        const long long value = d.wide ? raw : static_cast<int32_t>(raw);
        negative = value < 0;
        // Negated as unsigned, since the lowest long long has no positive counterpart and negating
        // it signed would overflow.
        magnitude = negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    } else {
        magnitude = d.wide ? static_cast<unsigned long long>(raw) : static_cast<uint32_t>(raw);
    }
    const bool hex = d.conversion == u'x' || d.conversion == u'X';
    const char16_t* digitChars = d.conversion == u'X' ? u"0123456789ABCDEF" : u"0123456789abcdef";
    std::u16string digits;
    // Zero produces no digits here; the minimum below supplies its single "0". With an explicit
    // precision of 0 the body stays empty, as in C.
    for (unsigned long long rest = magnitude; rest != 0; rest /= hex ? 16 : 10)
        digits.insert(digits.begin(), digitChars[rest % (hex ? 16 : 10)]);
    const size_t minimumDigits = d.precision < 0 ? 1 : static_cast<size_t>(d.precision);
    if (digits.size() < minimumDigits)
        digits.insert(0, minimumDigits - digits.size(), u'0');
    std::u16string_view prefix = isSigned ? SignOf(d, negative) : u"";
    if (hex && d.alternate && magnitude != 0)
        prefix = d.conversion == u'X' ? u"0X" : u"0x";
    // A given precision switches zero filling off, as in C: "%08.3d" with 5 gives five spaces and
    // "005".
    return Pad(d, prefix, digits, d.precision < 0);
}

// The minus is taken off the text and passed as the prefix, so zeros land between sign and digits:
// "%08.2f" with -3.14159 gives "-0003.14". Infinities and NaN are filled with spaces only.
std::u16string FormatReal(const Directive& d, const FormatArgument& argument)
{
    const double value = AsReal(argument);
    const std::u16string text = platform::FormatDoubleW(value, static_cast<char>(d.conversion), d.precision);
    const bool negative = !text.empty() && text[0] == u'-';
    return Pad(d, SignOf(d, negative), std::u16string_view(text).substr(negative ? 1 : 0), std::isfinite(value));
}

// An argument of the wrong family returns an empty text before Pad is reached, so the field's
// width is not filled either.
std::u16string FormatField(const Directive& d, const FormatArgument& argument)
{
    const auto* text = std::get_if<std::u16string_view>(&argument.Value());
    if (d.conversion == u's') {
        if (!text)
            return {};
        return Pad(d, u"", d.precision < 0 ? *text : text->substr(0, static_cast<size_t>(d.precision)), false);
    }
    if (text)
        return {};
    if (d.conversion == u'c') {
        const auto& value = argument.Value();
        const auto* code = std::get_if<long long>(&value);
        const auto* unsignedCode = std::get_if<unsigned long long>(&value);
        if (!code && !unsignedCode)
            return {};
        // The code is cut to one UTF-16 unit.
        const auto character = static_cast<char16_t>(code ? *code : *unsignedCode);
        return Pad(d, u"", std::u16string(1, character), false);
    }
    if (std::u16string_view(u"diuxX").find(d.conversion) != std::u16string_view::npos)
        return FormatInteger(d, argument);
    return FormatReal(d, argument);
}

} // namespace printf_text_detail

std::u16string FormatPrintf(std::u16string_view format, std::initializer_list<FormatArgument> arguments)
{
    using namespace printf_text_detail;
    std::u16string out;
    auto next = arguments.begin();
    size_t at = 0;
    while (at < format.size()) {
        const size_t percent = format.find(u'%', at);
        if (percent == std::u16string_view::npos) {
            out += format.substr(at);
            break;
        }
        out += format.substr(at, percent - at);
        if (percent + 1 < format.size() && format[percent + 1] == u'%') {
            out += u'%';
            at = percent + 2;
            continue;
        }
        Directive directive;
        const size_t used = ParseDirective(format.substr(percent + 1), directive);
        // Only the percent sign is copied and the search resumes right after it, so a later
        // directive still works: "5% %d" with 7 gives "5% 7".
        if (used == 0) {
            out += u'%';
            at = percent + 1;
            continue;
        }
        at = percent + 1 + used;
        // The argument is used up even when its field comes out empty, which keeps later
        // directives matched to their own arguments.
        if (next != arguments.end())
            out += FormatField(directive, *next++);
    }
    return out;
}

} // namespace kx
