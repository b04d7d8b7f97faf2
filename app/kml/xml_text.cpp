/*
 * Makes text from the drawing fit for XML, either escaped one character at a time or wrapped in a
 * CDATA section. Both public functions first pass the text through XmlCharacters and only then add
 * their own markup, so neither has to deal with characters that XML refuses.
 */
#include "app/kml/xml_text.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace xml_text_detail {

constexpr char16_t kNotXmlReplacement = u'\uFFFD';

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The text with every character XML cannot hold replaced.
std::u16string XmlCharacters(const std::u16string& text)
{
    std::u16string clean;
    clean.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A pair is taken whole and i skips its second half, while a lone half falls to the next
        // branch. D83D followed by DE00 is kept; D83D followed by "A" gives U+FFFD and then "A".
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            clean += c;
            clean += text[++i];
        } else if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || IsHighSurrogate(c) || IsLowSurrogate(c) ||
                   c == 0xFFFE || c == 0xFFFF) {
            clean += kNotXmlReplacement;
        } else {
            clean += c;
        }
    }
    return clean;
}

} // namespace xml_text_detail

using namespace xml_text_detail;

std::u16string XmlEscaped(const std::u16string& text)
{
    static constexpr std::pair<char16_t, const char16_t*> kEntities[] = {
        {u'&', u"&amp;"}, {u'<', u"&lt;"}, {u'>', u"&gt;"}, {u'"', u"&quot;"}};
    std::u16string escaped;
    for (char16_t c : XmlCharacters(text)) {
        const auto entity =
            std::find_if(std::begin(kEntities), std::end(kEntities), [c](const auto& pair) { return pair.first == c; });
        if (entity == std::end(kEntities))
            escaped += c;
        else
            escaped += entity->second;
    }
    return escaped;
}

std::u16string CDataSection(const std::u16string& text)
{
    std::u16string body = XmlCharacters(text);
    // The replacement is 15 units long, so the search resumes right after it and cannot match
    // inside it.
    for (size_t at = body.find(u"]]>"); at != std::u16string::npos; at = body.find(u"]]>", at + 15))
        body.replace(at, 3, u"]]]]><![CDATA[>");
    return u"<![CDATA[" + body + u"]]>";
}
