#pragma once
// Linetype definition files (*.lin): "ANSI" text in which a header line "*NAME,description" is
// followed by the definition line of that linetype ("A,.5,-.25"). Lines that are neither are
// skipped until the wanted header has been seen; after it, the first line that is not a header is
// the definition, whatever it holds.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

enum class LinetypeFileResult {
    Found,
    FileMissing,   // the file cannot be opened
    NameMissing,   // no header names the linetype
    BadDefinition, // the definition line is too short or the file ends inside it
    LineTooLong,   // the definition line is longer than a linetype file line may be
    NameTaken,     // (loading into a table) the table already has a linetype of the new name
};

// What a linetype file says of one linetype.
struct LinetypeFileEntry {
    std::u16string definition; // without its line end
    std::u16string description;
};

// The longest line, line end excluded, that a linetype file may hold.
constexpr size_t kMaxLinetypeFileLine = 498;

// Looks the linetype up (name without regard to ASCII case) in a file's text. `entry` is filled
// only when the answer is Found.
LinetypeFileResult ReadLinetypeEntry(std::string_view text, std::u16string_view name, LinetypeFileEntry& entry);

// The same for a file on disk.
LinetypeFileResult ReadLinetypeEntryFromFile(std::u16string_view path, std::u16string_view name,
                                             LinetypeFileEntry& entry);

// One definition of a linetype file as the load dialog lists it.
struct LinetypeFileListing {
    std::u16string name;
    std::u16string description;
    std::u16string definition;
};

// Every definition of a file's text: a header "*name,description" ended by a line feed arms the
// reader, and the next line that is no header, ended by a line feed and longer than two characters,
// is its definition (whatever it holds); other lines are skipped. Over-long lines count as neither.
std::vector<LinetypeFileListing> ListLinetypeEntries(std::string_view text);
// The same for a file on disk; none when it cannot be read.
std::optional<std::vector<LinetypeFileListing>> ListLinetypeFile(std::u16string_view path);

} // namespace kx
