/*
 * Reads linetype definition files, either looking up one linetype by name or listing the complete
 * definitions. Both walk the text line by line and pair a header with a later definition line, but
 * they treat unusable lines differently: the lookup ends with an error at the first one after its
 * header, while the listing skips it and reads on. The variants taking a path load the bytes and
 * pass them to the text versions.
 */
#include "database/linetype_file.h"

#include "foundation/file_bytes.h"
#include "platform/core/ascii_case.h"
#include "platform/core/code_page.h"
#include "platform/core/text_lines.h"

#include <string>

namespace kx {

namespace linetype_file_detail {

struct Line {
    std::string_view bytes; // without the line end
    bool hasLineEnd = false;
    bool tooLong = false;
};

// Takes the next line off the front of `rest`. False at the end of the text.
bool ReadLine(std::string_view& rest, Line& line)
{
    if (rest.empty())
        return false;
    const auto next = platform::NextLine(rest);
    line.bytes = next.text;
    line.hasLineEnd = next.ended;
    // Measured before the cut at a zero byte, so a line can count as too long even when little of
    // it is kept.
    line.tooLong = line.bytes.size() > kMaxLinetypeFileLine;
    // A zero byte ends the text of a line, and its line end with it.
    if (size_t zero = line.bytes.find('\0'); zero != std::string_view::npos) {
        line.bytes = line.bytes.substr(0, zero);
        line.hasLineEnd = false;
    }
    return true;
}

} // namespace linetype_file_detail

LinetypeFileResult ReadLinetypeEntry(std::string_view text, std::u16string_view name, LinetypeFileEntry& entry)
{
    using namespace linetype_file_detail;
    std::string_view rest = text;
    Line line;
    bool matched = false;
    std::u16string description;
    while (ReadLine(rest, line)) {
        bool header = !line.bytes.empty() && line.bytes.front() == '*';
        if (header) {
            size_t comma = line.bytes.find(',');
            if (line.tooLong || !line.hasLineEnd || comma == std::string_view::npos)
                continue;
            // Byte 0 is the asterisk, so the comma is at index 1 or later and the length cannot
            // wrap below zero.
            std::u16string headerName = platform::AnsiToUtf16(line.bytes.substr(1, comma - 1));
            if (platform::EqualsIgnoringAsciiCase(headerName, name)) {
                // The match stays set when headers of other names follow; another header of the
                // same name replaces the description.
                matched = true;
                description = platform::AnsiToUtf16(line.bytes.substr(comma + 1));
            }
            continue;
        }
        if (!matched)
            continue;
        // Tested before the line end, so an over-long last line without one is reported as
        // LineTooLong.
        if (line.tooLong)
            return LinetypeFileResult::LineTooLong;
        if (!line.hasLineEnd || line.bytes.size() <= 2)
            return LinetypeFileResult::BadDefinition;
        entry.definition = platform::AnsiToUtf16(line.bytes);
        entry.description = std::move(description);
        return LinetypeFileResult::Found;
    }
    // The text ended after the wanted header without a definition line.
    return matched ? LinetypeFileResult::BadDefinition : LinetypeFileResult::NameMissing;
}

LinetypeFileResult ReadLinetypeEntryFromFile(std::u16string_view path, std::u16string_view name,
                                             LinetypeFileEntry& entry)
{
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
    if (!bytes)
        return LinetypeFileResult::FileMissing;
    return ReadLinetypeEntry(BytesAsText(*bytes), name, entry);
}

std::vector<LinetypeFileListing> ListLinetypeEntries(std::string_view text)
{
    using namespace linetype_file_detail;
    std::vector<LinetypeFileListing> found;
    std::string_view rest = text;
    Line line;
    std::optional<LinetypeFileListing> armed;
    while (ReadLine(rest, line)) {
        if (line.tooLong || !line.hasLineEnd)
            continue;
        if (!line.bytes.empty() && line.bytes.front() == '*') {
            const size_t comma = line.bytes.find(',');
            // A new header replaces one still armed, so a header without a definition is not
            // listed. One without a comma leaves the armed header in place.
            if (comma != std::string_view::npos)
                armed = LinetypeFileListing{platform::AnsiToUtf16(line.bytes.substr(1, comma - 1)),
                                            platform::AnsiToUtf16(line.bytes.substr(comma + 1)),
                                            {}};
            continue;
        }
        // A line of two bytes or fewer keeps the header armed, so the definition may still follow
        // it.
        if (armed && line.bytes.size() > 2) {
            armed->definition = platform::AnsiToUtf16(line.bytes);
            found.push_back(std::move(*armed));
            // Disarmed after one definition, so further lines are skipped until the next header.
            armed.reset();
        }
    }
    return found;
}

std::optional<std::vector<LinetypeFileListing>> ListLinetypeFile(std::u16string_view path)
{
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
    // An unreadable file gives no value, which differs from the empty list of a file without
    // definitions.
    if (!bytes)
        return std::nullopt;
    return ListLinetypeEntries(BytesAsText(*bytes));
}

} // namespace kx
