/*
 * Splits narrow and UTF-16 text by one shared template that returns views into the caller's text,
 * so that text must outlive the lines.
 */
#include "platform/core/text_lines.h"

namespace platform {

namespace text_lines_detail {

template <class Char>
TextLine<Char> TakeLine(std::basic_string_view<Char>& rest, std::size_t limit)
{
    const std::size_t lineEnd = rest.find(Char('\n'));
    std::basic_string_view<Char> text = rest.substr(0, lineEnd);
    std::size_t consumed = text.size();
    bool ended = false;
    if (lineEnd != rest.npos) {
        consumed = lineEnd + 1;
        if (!text.empty() && text.back() == Char('\r'))
            text.remove_suffix(1);
        ended = true;
    }
    // A line that does not fit with its line end comes in pieces of `limit` characters.
    if (limit != rest.npos && text.size() + (ended ? 1 : 0) > limit) {
        // The line end counts as one even for CR LF. With limit 3, "ab\r\n" fits whole, but
        // "abc\n" gives "abc" not ended, and the next call an empty line that is ended. A limit of
        // 0 would consume nothing.
        text = text.substr(0, limit);
        consumed = text.size();
        ended = false;
    }
    rest.remove_prefix(consumed);
    return {text, ended};
}

} // namespace text_lines_detail

TextLine<char> NextLine(std::string_view& rest, std::size_t limit)
{
    return text_lines_detail::TakeLine(rest, limit);
}

TextLine<char16_t> NextLine(std::u16string_view& rest, std::size_t limit)
{
    return text_lines_detail::TakeLine(rest, limit);
}

} // namespace platform
