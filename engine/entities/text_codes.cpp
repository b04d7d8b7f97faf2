/*
 * Expands control codes in one pass from left to right. At each position the percent codes are
 * tried first, then the backslash escapes; a helper that matches appends the expansion and returns
 * how many units it used up, and one that does not match returns none with the output untouched.
 * An unmatched unit is copied as it is. The output is never scanned again, so "%%%%d" gives "%%d"
 * and not a degree sign.
 */
#include "entities/text_codes.h"

#include "foundation/code_page_text.h"

#include <cstdint>
#include <optional>

namespace kx {

namespace text_codes_detail {

constexpr char16_t kDiameterSign = u'\u2205';
constexpr char16_t kDegreeSign = u'\u00B0';
constexpr char16_t kPlusMinusSign = u'\u00B1';
// The lengths count UTF-16 units of a whole code, prefix included: "%%c" is 3, "%%065" is 5,
// "\U+2205" is 7 and "\M+1A1A1" is 8.
constexpr size_t kPercentCodeLength = 3;
constexpr size_t kNumberCodeLength = 5;
constexpr size_t kUnicodeCodeLength = 7;
constexpr size_t kMultibyteCodeLength = 8;

std::optional<int> HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return std::nullopt;
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The value of the leading hexadecimal digits; none when the first is not one.
std::optional<uint32_t> LeadingHex(std::u16string_view digits)
{
    uint32_t value = 0;
    size_t read = 0;
    // Stops at the first unit that is not a hexadecimal digit, so "41G0" gives 0x41. The callers
    // pass at most four digits, which keeps the value within 16 bits.
    for (; read < digits.size(); ++read) {
        const std::optional<int> digit = HexDigit(digits[read]);
        if (!digit)
            break;
        value = value * 16 + uint32_t(*digit);
    }
    if (read == 0)
        return std::nullopt;
    return value;
}

// The double-byte code page a "\M+" escape's digit names.
int MultibyteTable(char16_t digit)
{
    switch (digit) {
    case u'1':
        return 13;
    case u'5':
        return 14;
    case u'3':
    case u'4':
        return 15;
    default:
        return 16;
    }
}

// The expansion of a "%%" code at the start of the rest, with its length; none for a plain percent.
std::optional<size_t> PercentCode(std::u16string_view rest, std::u16string& out)
{
    if (rest.size() < kPercentCodeLength || rest[0] != u'%' || rest[1] != u'%')
        return std::nullopt;
    switch (rest[2]) {
    case u'%':
        out += u'%';
        return kPercentCodeLength;
    case u'c':
    case u'C':
        out += kDiameterSign;
        return kPercentCodeLength;
    case u'd':
    case u'D':
        out += kDegreeSign;
        return kPercentCodeLength;
    case u'p':
    case u'P':
        out += kPlusMinusSign;
        return kPercentCodeLength;
    case u'o':
    case u'O':
    case u'u':
    case u'U':
        return kPercentCodeLength; // the over- and underline switches draw nothing here
    default:
        break;
    }
    // The length test has to come first, as it guards the reads of the fourth and fifth units. All
    // three digits are required and the first is at most 2, so "%%65" and "%%300" stay as typed.
    if (rest.size() < kNumberCodeLength || rest[2] < u'0' || rest[2] > u'2' || !IsDigit(rest[3]) || !IsDigit(rest[4]))
        return std::nullopt;
    // "%%065" gives 0 + 60 + 5 = 65, the letter A. "%%000" and "%%256" reach this point but fall
    // outside 1 to 255 and are left in the text.
    const int code = (rest[2] - u'0') * 100 + (rest[3] - u'0') * 10 + (rest[4] - u'0');
    if (code < 1 || code > 255)
        return std::nullopt;
    out += char16_t(code);
    return kNumberCodeLength;
}

// The expansion of a "\U+" or "\M+" escape at the start of the rest, with its length.
std::optional<size_t> BackslashCode(std::u16string_view rest, std::u16string& out)
{
    if (rest.size() < kPercentCodeLength || rest[0] != u'\\' || rest[2] != u'+')
        return std::nullopt;
    if (rest[1] == u'U' && rest.size() >= kUnicodeCodeLength) {
        // One valid digit is enough, yet all seven units are used up. The result is a single
        // UTF-16 unit, so a character beyond U+FFFF takes two escapes, one for each surrogate.
        const std::optional<uint32_t> unit = LeadingHex(rest.substr(3, 4));
        if (!unit)
            return std::nullopt;
        out += char16_t(*unit);
        return kUnicodeCodeLength;
    }
    if (rest[1] == u'M' && rest.size() >= kMultibyteCodeLength && IsDigit(rest[3])) {
        // Unlike the "\U+" form, all four digits must be hexadecimal here, otherwise the escape
        // stays as plain text. This check is also what guarantees that both optionals dereferenced
        // below hold a value.
        const std::u16string_view hex = rest.substr(4, 4);
        for (char16_t c : hex)
            if (!HexDigit(c))
                return std::nullopt;
        // The first pair of digits is the first byte of the character and the second pair the next
        // one: "\M+1A1A1" gives the bytes A1 A1, read with table 13.
        const char bytes[] = {char(*LeadingHex(hex.substr(0, 2))), char(*LeadingHex(hex.substr(2, 2)))};
        out += CodePageToWide(std::string_view(bytes, 2), MultibyteTable(rest[3]), 2);
        return kMultibyteCodeLength;
    }
    return std::nullopt;
}

} // namespace text_codes_detail

std::u16string ExpandTextCodes(std::u16string_view text)
{
    using namespace text_codes_detail;
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const std::u16string_view rest = text.substr(i);
        std::optional<size_t> taken = PercentCode(rest, out);
        if (!taken)
            taken = BackslashCode(rest, out);
        if (taken) {
            i += *taken;
            continue;
        }
        // Only one unit is passed over, so a code that starts at the very next unit is still
        // found.
        out += text[i++];
    }
    return out;
}

} // namespace kx
