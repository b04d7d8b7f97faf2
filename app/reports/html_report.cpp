/*
 * Builds a report as an ordered list of pieces, each either template text or an inserted value.
 * The copy methods take lines from the template and append them as template text; the fill methods
 * search those pieces alone and split them around each match. A fill reaches what has been copied
 * by then, so a section repeated per item is copied and filled for one item before it is copied
 * for the next. Saving joins the pieces in order, and opening works out the path from the name
 * again, so it needs a save under the same name first.
 */
#include "app/reports/html_report.h"

#include "platform/core/default_program.h"
#include "platform/core/file_system.h"
#include "platform/core/native_path.h"
#include "platform/core/utf.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace html_report_detail {

// ReportPath puts its own "/" after the folder, so "out//" is cut to "out". The last character is
// never removed, which keeps a lone "/" as the root.
std::u16string WithoutTrailingSeparator(std::u16string folder)
{
    while (folder.size() > 1 && (folder.back() == u'/' || folder.back() == u'\\'))
        folder.pop_back();
    return folder;
}

std::string ReadBytes(const std::u16string& path)
{
    // Binary mode leaves line ends and encoding bytes as they are for the template to decode; a
    // file that cannot be opened reads as empty.
    std::ifstream in(platform::NativePath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Entity {
    char16_t character;
    const char16_t* text;
};

// One pass over the source, and what is put in is not read again, so the "&" of an entity is not
// escaped twice: "<&" becomes "&lt;&amp;".
template <size_t N>
std::u16string ReplaceByEntities(std::u16string_view text, const Entity (&entities)[N])
{
    std::u16string replaced;
    for (const char16_t c : text) {
        const auto entity =
            std::find_if(std::begin(entities), std::end(entities), [c](const Entity& e) { return e.character == c; });
        if (entity == std::end(entities))
            replaced += c;
        else
            replaced += entity->text;
    }
    return replaced;
}

} // namespace html_report_detail

cHTML::cHTML(const std::u16string& templatePath, const std::u16string& outputFolder)
    : outputFolder_(html_report_detail::WithoutTrailingSeparator(outputFolder))
{
    platform::CreateFolder(outputFolder_);
    if (!platform::FileExists(templatePath))
        return;
    templateFile_ = templatePath;
    template_ = HtmlTemplate(html_report_detail::ReadBytes(templatePath));
}

void cHTML::AppendTemplateText(const std::u16string& text)
{
    // Neighbouring template runs stay one run, so a tag is found wherever the copies put it.
    if (!output_.empty() && !output_.back().value)
        output_.back().text += text;
    else
        output_.push_back({text, false});
}

// The text gathered is appended even when the answer is false: without a start marker that is the
// whole template.
bool cHTML::CopyUntilSection(const std::u16string& section)
{
    std::u16string text;
    const bool found = template_.AppendHead(section, text);
    AppendTemplateText(text);
    return found;
}

// The template is not used up, so each call appends a fresh copy of the section with its tags
// unfilled.
bool cHTML::CopySection(const std::u16string& section)
{
    std::u16string text;
    const bool found = template_.AppendSection(section, text);
    AppendTemplateText(text);
    return found;
}

// With X filled by "1", the run "a{X}b" becomes the template text "a", the value "1" and the
// template text "b". The braces keep the key from being empty, so each match moves the search
// forward.
bool cHTML::Fill(const std::u16string& tag, const std::u16string& html)
{
    const std::u16string key = u"{" + tag + u"}";
    bool found = false;
    std::vector<Piece> filled;
    for (const Piece& piece : output_) {
        if (piece.value) {
            filled.push_back(piece);
            continue;
        }
        size_t from = 0;
        for (size_t at = piece.text.find(key); at != std::u16string::npos; at = piece.text.find(key, from)) {
            found = true;
            filled.push_back({piece.text.substr(from, at - from), false});
            filled.push_back({html, true});
            from = at + key.size();
        }
        // The rest is kept even when empty, so a value is followed by a template run that the next
        // copy can extend.
        filled.push_back({piece.text.substr(from), false});
    }
    if (found)
        output_ = std::move(filled);
    return found;
}

bool cHTML::ReplaceTag(const std::u16string& tag, const std::u16string& value)
{
    // Escaping comes first: the later steps add "<BR>" and "&eacute;", whose markup it would turn
    // into plain text. "a&b", a line break and "é" give "a&amp;b<BR>&eacute;".
    return Fill(tag, HtmlAccentsToEntities(HtmlLineBreaksToBR(HtmlEscape(value))));
}

bool cHTML::ReplaceTagWithFileName(const std::u16string& tag, const std::u16string& path)
{
    // Accented letters stay as characters here, which the UTF-8 output can carry.
    return Fill(tag, HtmlEscape(PathFileName(path)));
}

std::u16string cHTML::ReportPath(const std::u16string& name) const
{
    // "jobs/plan.v2.dwg" gives "plan.v2.HTM", as only the last dot counts. Names that differ just
    // in folder or extension share one report path.
    std::u16string file = PathFileName(name);
    const size_t dot = file.rfind(u'.');
    if (dot != std::u16string::npos)
        file.erase(dot);
    return outputFolder_ + u"/" + file + u".HTM";
}

bool cHTML::Save(const std::u16string& name) const
{
    const std::filesystem::path path = platform::NativePath(ReportPath(name));
    // A missing older file is normal, so this result is dropped; the state of the stream after
    // writing decides the answer.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::ofstream out(path, std::ios::binary);
    out << "\xEF\xBB\xBF" << platform::Utf16ToUtf8(Text());
    // Closing flushes the last bytes, so a write that fails only then still shows in the test
    // below.
    out.close();
    return !out.fail();
}

void cHTML::Open(const std::u16string& name) const
{
    platform::OpenWithDefaultProgram(ReportPath(name));
}

std::u16string cHTML::Text() const
{
    std::u16string text;
    for (const Piece& piece : output_)
        text += piece.text;
    return text;
}

std::u16string PathFileName(const std::u16string& path)
{
    // "C:plan.dwg" gives "plan.dwg"; a path that ends in a separator gives an empty name.
    const size_t cut = path.find_last_of(u"/\\:");
    return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

std::u16string HtmlLineBreaksToBR(std::u16string_view text)
{
    std::u16string joined;
    const std::vector<std::u16string> lines = SplitTextLines(text);
    // The break goes before each line but the first, so an empty line in the middle gives two in a
    // row: "a<BR><BR>b".
    for (size_t i = 0; i < lines.size(); ++i)
        joined += (i ? u"<BR>" : u"") + lines[i];
    return joined;
}

// Accented capitals and other characters outside the table pass through unchanged.
std::u16string HtmlAccentsToEntities(std::u16string_view text)
{
    static constexpr html_report_detail::Entity kAccents[] = {
        {u'à', u"&agrave;"}, {u'â', u"&acirc;"},  {u'ä', u"&auml;"},  {u'è', u"&egrave;"}, {u'é', u"&eacute;"},
        {u'ê', u"&ecirc;"},  {u'ë', u"&euml;"},   {u'î', u"&icirc;"}, {u'ï', u"&iuml;"},   {u'ô', u"&ocirc;"},
        {u'ö', u"&ouml;"},   {u'ù', u"&ugrave;"}, {u'û', u"&ucirc;"}, {u'ü', u"&uuml;"},   {u'ç', u"&ccedil;"},
    };
    return html_report_detail::ReplaceByEntities(text, kAccents);
}

std::u16string HtmlEscape(std::u16string_view text)
{
    static constexpr html_report_detail::Entity kMarkup[] = {
        {u'&', u"&amp;"}, {u'<', u"&lt;"}, {u'>', u"&gt;"}, {u'"', u"&quot;"}, {u'\'', u"&#39;"},
    };
    return html_report_detail::ReplaceByEntities(text, kMarkup);
}
