/*
 * Decodes a template's bytes into lines once, at construction, then serves each copy by scanning
 * those lines from the top. The scans keep no position, so sections can be copied in any order and
 * repeatedly. Markers are looked for inside a line, but whole lines are copied, each ended by LF
 * whatever the template used.
 */
#include "app/reports/html_template.h"

#include "platform/core/code_page.h"
#include "platform/core/utf.h"

namespace html_template_detail {

// UTF-8 is tried first because malformed bytes give it away, while Windows-1252 would accept
// nearly any bytes. A lone E9 byte, "é" in Windows-1252, leads to the fallback.
std::u16string DecodeTemplate(std::string_view bytes)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    constexpr std::u16string_view kReplacement = u"\uFFFD";
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        return platform::Utf8ToUtf16(bytes.substr(kByteOrderMark.size()));
    std::u16string text = platform::Utf8ToUtf16(bytes);
    // A replacement character the bytes did not spell out marks bytes that are not UTF-8.
    if (text.find(kReplacement) != std::u16string::npos && bytes.find("\xEF\xBF\xBD") == std::string_view::npos)
        return platform::AnsiToUtf16(bytes);
    return text;
}

// The closing bracket is part of the match, so "<ROW>" is not found in "<ROWS>".
std::u16string StartMarker(std::u16string_view section)
{
    // GCC 12 at -O2 wrongly sees an overlapping copy in the inlined literal + string.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    return u"<" + std::u16string(section) + u">";
#pragma GCC diagnostic pop
}

std::u16string EndMarker(std::u16string_view section)
{
    return u"</" + std::u16string(section) + u">";
}

void AppendLine(const std::u16string& line, std::u16string& out)
{
    out += line;
    out += u'\n';
}

} // namespace html_template_detail

std::vector<std::u16string> SplitTextLines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    std::u16string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n') {
            line += c;
            continue;
        }
        // CR LF counts as one break; without this skip it would add an empty line after each line.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        lines.push_back(std::move(line));
        // A moved-from string has unspecified content, so it is cleared before the next line is
        // gathered.
        line.clear();
    }
    // Text after the last break is a line of its own; an empty text gives no lines at all.
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

HtmlTemplate::HtmlTemplate(std::string_view bytes) : lines_(SplitTextLines(html_template_detail::DecodeTemplate(bytes)))
{
}

bool HtmlTemplate::AppendHead(std::u16string_view section, std::u16string& out) const
{
    const std::u16string start = html_template_detail::StartMarker(section);
    for (const std::u16string& line : lines_) {
        if (line.find(start) != std::u16string::npos)
            return true;
        html_template_detail::AppendLine(line, out);
    }
    return false;
}

bool HtmlTemplate::AppendSection(std::u16string_view section, std::u16string& out) const
{
    const std::u16string start = html_template_detail::StartMarker(section);
    const std::u16string end = html_template_detail::EndMarker(section);
    bool found = false;
    for (const std::u16string& line : lines_) {
        found = found || line.find(start) != std::u16string::npos;
        if (found)
            html_template_detail::AppendLine(line, out);
        // Tested after the append, so the end line is copied too, and a section may start and end
        // on one line. Without an end marker the copy runs to the last line.
        if (line.find(end) != std::u16string::npos)
            break;
    }
    return found;
}
