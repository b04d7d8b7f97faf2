/*
 * Cuts texts into numbered fields at a one-character separator, strips blanks and quotes, and
 * reverses the bytes of 32-bit integers. Both field getters find their start through FieldStart,
 * and the last-slash lookup is built on GetFieldsFrom in turn. Nothing is kept between calls: the
 * input stays as it is and a new value is returned.
 */
#include "app/model/text_fields.h"

namespace text_fields_detail {

// Where the n-th field (from 1) starts, npos past the last one; with blanks, a run counts as one
// separator. Found by walking, without listing every field: the pairs of an extra-data text are
// read field after field.
std::size_t FieldStart(const std::u16string& text, int n, char16_t separator)
{
    if (n < 1)
        return std::u16string::npos;
    std::size_t start = 0;
    for (int field = 1; field < n; ++field) {
        std::size_t i = text.find(separator, start);
        if (i == std::u16string::npos)
            return i;
        // In "a  b" cut at blanks, field 2 needs one pass: the blank is found at 1, the run ends
        // at 2 and the field starts at 3.
        if (separator == u' ')
            while (i + 1 < text.size() && text[i + 1] == u' ')
                ++i;
        start = i + 1;
    }
    return start;
}

} // namespace text_fields_detail

std::u16string TrimBlanks(std::u16string_view text)
{
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == text.npos)
        return u"";
    return std::u16string(text.substr(first, text.find_last_not_of(u' ') - first + 1));
}

std::u16string GetField(const std::u16string& text, int n, const std::u16string& separator)
{
    if (separator.empty())
        return n == 1 ? text : u"";
    const char16_t sep = separator[0];
    const std::size_t start = text_fields_detail::FieldStart(text, n, sep);
    if (start == std::u16string::npos)
        return u"";
    const std::size_t end = text.find(sep, start);
    return text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
}

std::u16string GetFieldsFrom(const std::u16string& text, int n, const std::u16string& separator)
{
    if (text.empty() || separator.empty() || n < 1)
        return u"";
    const char16_t sep = separator[0];
    // Without the trim, leading blanks would count as a separator and leave field 1 starting on
    // them, with the first word as field 2.
    const std::u16string source = sep == u' ' ? TrimBlanks(text) : text;
    const std::size_t start = text_fields_detail::FieldStart(source, n, sep);
    return start == std::u16string::npos ? u"" : source.substr(start);
}

std::u16string GetLastSlashField(const std::u16string& text)
{
    std::u16string last;
    // For "dir/sub/name" the passes give the whole text, "sub/name", "name" and then nothing, so
    // the one before the empty result is returned.
    for (int n = 1;; ++n) {
        std::u16string field = GetFieldsFrom(text, n, u"/");
        if (field.empty())
            return last;
        last = std::move(field);
    }
}

std::u16string QuotesToSpaces(const std::u16string& text)
{
    std::u16string result = text;
    for (char16_t& c : result)
        if (c == u'"')
            c = u' ';
    return result;
}

std::u16string Unquote(const std::u16string& text)
{
    std::u16string result = text;
    if (!result.empty() && result.front() == u'"')
        result.front() = u' ';
    result.erase(
        0, result.find_first_not_of(u' ') == std::u16string::npos ? result.size() : result.find_first_not_of(u' '));
    // The erase above may have emptied the text, and back() needs at least one character.
    if (!result.empty() && result.back() == u'"')
        result.back() = u' ';
    return result;
}

std::int32_t SwapInt32(std::int32_t value)
{
    // Unsigned, so that the right shift brings in zeros for a negative value. 0x01020304 becomes
    // 0x04030201.
    const auto u = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>((u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24));
}

std::int32_t FromBigEndian32(std::int32_t value)
{
    return SwapInt32(value);
}
