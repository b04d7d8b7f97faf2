// Report templates from outside (written by hand, UTF-8 or Windows-1252): the lines never hold a
// line break, a head stops at the section's start line and a section starts on it and holds no
// more lines than the template (nothing when an end marker comes first), for the usual section names and one taken from the input.
#include "app/reports/html_template.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace html_template_fuzz_detail {

size_t CountLines(const std::u16string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), u'\n'));
}

void CheckSection(const HtmlTemplate& reader, const std::u16string& name)
{
    const std::u16string start = u"<" + name + u">";
    const auto& lines = reader.Lines();
    const auto first = std::find_if(lines.begin(), lines.end(), [&](const std::u16string& line) {
        return line.find(start) != std::u16string::npos;
    });
    std::u16string head;
    if (reader.AppendHead(name, head) != (first != lines.end()) ||
        CountLines(head) != static_cast<size_t>(first - lines.begin()))
        std::abort();
    std::u16string section;
    const bool found = reader.AppendSection(name, section);
    // An end marker above the start line ends the copy before it begins.
    if (found != !section.empty() || (found && first == lines.end()) || CountLines(section) > lines.size())
        std::abort();
    if (found && section.substr(0, section.find(u'\n')).find(start) == std::u16string::npos)
        std::abort();
}

} // namespace html_template_fuzz_detail

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const HtmlTemplate reader(input);
    for (const std::u16string& line : reader.Lines())
        if (line.find_first_of(u"\r\n") != std::u16string::npos)
            std::abort();
    for (const char16_t* name : {u"SECTION1", u"SECTION3", u"SECTION4", u"SECTION7"})
        html_template_fuzz_detail::CheckSection(reader, name);
    // A name between the input's first "<" and ">" is a section the input may well mark.
    if (!reader.Lines().empty()) {
        const std::u16string& line = reader.Lines().front();
        const size_t open = line.find(u'<');
        const size_t close = line.find(u'>', open == std::u16string::npos ? 0 : open);
        if (open != std::u16string::npos && close != std::u16string::npos)
            html_template_fuzz_detail::CheckSection(reader, line.substr(open + 1, close - open - 1));
    }
    return 0;
}
