/*
 * Finds one pattern's definition in the text of a pattern file, or lists the headers in it. The
 * two functions that take a path resolve it with PatternFileLocation, read the whole file and pass
 * its bytes to the matching text function. Both text functions take the text in pieces under the
 * same length limit and cut each at its first zero byte, and nothing is kept between calls.
 */
#include "entities/hatch_pattern_file.h"

#include "foundation/engine_folders.h"
#include "foundation/file_bytes.h"
#include "foundation/path_text.h"
#include "platform/core/code_page.h"
#include "platform/core/text_lines.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kx {

namespace hatch_pattern_file_detail {

// A header names the pattern when the name stands between its asterisk and its first comma.
bool HeaderNames(std::string_view header, std::u16string_view name)
{
    // The caller has checked the leading asterisk, so the comma is at 1 or later and the count
    // below cannot go under zero. In "*ANSI31,Iron" the comma is at 7 and the 6 characters from 1
    // are the name.
    const size_t comma = header.find(',');
    if (comma == std::string_view::npos)
        return false;
    return platform::AnsiToUtf16(header.substr(1, comma - 1)) == name;
}

// A zero byte ends the line's text, as it ends a C string.
std::string_view LineBytes(const platform::TextLine<char>& line)
{
    return line.text.substr(0, line.text.find('\0'));
}

} // namespace hatch_pattern_file_detail

bool ReadPatternDefinition(std::string_view text, std::u16string_view name, std::u16string& definition)
{
    using namespace hatch_pattern_file_detail;
    definition.clear();
    std::string_view rest = text;
    bool collecting = false;
    while (!rest.empty()) {
        const platform::TextLine<char> line = platform::NextLine(rest, kPatternFileLineLimit);
        const std::string_view bytes = LineBytes(line);
        // This test comes before the others so that a comment inside a definition does not end it.
        if (!bytes.empty() && bytes.front() == ';')
            continue;
        if (!collecting) {
            if (!bytes.empty() && bytes.front() == '*')
                collecting = HeaderNames(bytes, name);
            continue;
        }
        // A line that begins with CR is an empty line of a text with CR LF line ends.
        if (bytes.empty() || bytes.front() == '*' || bytes.front() == '\r')
            break;
        std::u16string piece = platform::AnsiToUtf16(bytes);
        // Only a piece marked as ended gets a line break; another runs straight on into the next
        // piece.
        if (line.ended)
            piece += u'\n';
        // The inner min keeps the remaining room from going below zero. With 4090 characters held,
        // 5 more are taken; once full, later lines add nothing.
        definition += piece.substr(0, kMaxPatternDefinition - std::min(definition.size(), kMaxPatternDefinition));
    }
    return definition.size() >= 4;
}

bool ReadPatternDefinitionFromFile(std::u16string_view path, std::u16string_view name, std::u16string& definition)
{
    definition.clear();
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(PatternFileLocation(path));
    // When the file cannot be read the definition stays empty, as cleared above.
    return bytes && ReadPatternDefinition(BytesAsText(*bytes), name, definition);
}

std::u16string PatternFileLocation(std::u16string_view path)
{
    return JoinFolderAndName(GetEngineFolders().engine, path);
}

std::vector<std::u16string> ReadPatternHeaders(std::string_view text)
{
    std::vector<std::u16string> headers;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::string_view bytes =
            hatch_pattern_file_detail::LineBytes(platform::NextLine(rest, kPatternFileLineLimit));
        // A line with an asterisk but no comma is listed too, though HeaderNames would never match
        // it.
        if (!bytes.empty() && bytes.front() == '*')
            headers.push_back(platform::AnsiToUtf16(bytes.substr(1)));
    }
    return headers;
}

std::vector<std::u16string> ReadPatternHeadersFromFile(std::u16string_view path)
{
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(PatternFileLocation(path));
    return bytes ? ReadPatternHeaders(BytesAsText(*bytes)) : std::vector<std::u16string>{};
}

} // namespace kx
