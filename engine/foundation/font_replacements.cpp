/*
 * Keeps an ordered list of font-name pairs in memory and moves it to and from an ANSI text file.
 * Loading clears the list, remembers the path and hands each line on to AddFontReplacement, the
 * one place here where pairs enter the list; saving walks the same list in order and writes it to
 * the remembered path. List and path share one state object, so a save works only after a load has
 * set a path and nothing has cleared it since.
 */
#include "foundation/font_replacements.h"

#include "foundation/engine_context.h"
#include "foundation/file_bytes.h"
#include "platform/core/code_page.h"
#include "platform/core/file_replace.h"
#include "platform/core/native_path.h"
#include "platform/core/text_lines.h"

#include <fstream>
#include <memory>

namespace kx {

namespace font_replacements_detail {

// Lines longer than this are read as several.
constexpr size_t kLineBytes = 249;

struct Replacements {
    std::unique_ptr<CVyList> pairs = std::make_unique<CVyList>();
    std::u16string path;
};

Replacements& State()
{
    return EngineArea<Replacements>();
}

// "name;replacement"; a line without a semicolon adds nothing.
void AddReplacementOfLine(std::string_view line)
{
    const std::u16string text = platform::AnsiToUtf16(line);
    const size_t semicolon = text.find(u';');
    if (semicolon == std::u16string::npos)
        return;
    // Further semicolons are dropped and do not end the name: "Arial;Helv;etica" pairs Arial with
    // Helvetica.
    std::u16string replacement;
    for (char16_t c : std::u16string_view(text).substr(semicolon + 1))
        if (c != u';')
            replacement += c;
    // An empty side, as in ";Arial" or "Arial;", is refused by the callee, so such a line adds
    // nothing.
    AddFontReplacement(std::u16string_view(text).substr(0, semicolon), replacement);
}

} // namespace font_replacements_detail

const CVyList& FontReplacements()
{
    return *font_replacements_detail::State().pairs;
}

void ClearFontReplacements()
{
    font_replacements_detail::State() = {};
}

bool AddFontReplacement(std::u16string_view name, std::u16string_view replacement)
{
    if (name.empty() || replacement.empty())
        return false;
    auto pair = std::make_unique<KxRepFont>();
    pair->name = name;
    pair->replacement = replacement;
    font_replacements_detail::State().pairs->Append(pair.release());
    return true;
}

void LoadFontReplacements(std::u16string_view path)
{
    using namespace font_replacements_detail;
    State().pairs->Clear();
    // Set before the read, so that even a missing file leaves the save a path to write to.
    State().path = path;
    const std::vector<uint8_t> bytes = ReadFileBytes(path).value_or(std::vector<uint8_t>());
    std::string_view rest = BytesAsText(bytes);
    while (!rest.empty()) {
        const auto line = platform::NextLine(rest, kLineBytes);
        if (line.ended && line.text.empty())
            break; // an empty line ends the list
        AddReplacementOfLine(line.text);
    }
}

bool SaveFontReplacements()
{
    using namespace font_replacements_detail;
    if (State().path.empty())
        return false;
    platform::ReplacingFileWrite target(State().path);
    if (!target.Ready())
        return false;
    {
        // The inner block closes the stream before Commit is called, so the side file is written
        // out and no longer open by then.
        std::ofstream out(platform::NativePath(target.SidePath()), std::ios::binary);
        for (const CVyObject* member = State().pairs->Head(); member; member = member->Next()) {
            const auto& pair = *static_cast<const KxRepFont*>(member);
            // Cut so that the line with its end is read back whole.
            std::string line = platform::Utf16ToAnsi(pair.name + u";" + pair.replacement).substr(0, kLineBytes - 1);
            out << line << "\r\n";
        }
        if (!out.flush())
            return false;
    }
    return target.Commit();
}

} // namespace kx
