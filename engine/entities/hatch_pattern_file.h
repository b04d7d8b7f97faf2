#pragma once
// Hatch pattern files (*.pat): "ANSI" text in which a header line "*NAME,description" is followed by
// the definition of that pattern, one line per line family ("45, 0,0, 0,3.175"). Lines beginning
// with ";" are comments wherever they stand; an empty line or the next header ends a definition.
#include <string>
#include <string_view>
#include <vector>

namespace kx {

// The longest piece of a line the reader takes at once, the line end counted: a longer line is read
// in pieces, each taken as a line of its own.
constexpr size_t kPatternFileLineLimit = 254;
// The longest definition kept; the rest of a longer one is dropped.
constexpr size_t kMaxPatternDefinition = 4095;

// The definition of the named pattern (letter case counting), each line followed by a line break.
// True when it holds at least 4 characters.
bool ReadPatternDefinition(std::string_view text, std::u16string_view name, std::u16string& definition);

// The same for a file; a path without a folder is looked for in the engine's folder. False when the
// file cannot be read.
bool ReadPatternDefinitionFromFile(std::u16string_view path, std::u16string_view name, std::u16string& definition);

// Where the pattern file is read from: a path without a folder stands in the engine's folder.
std::u16string PatternFileLocation(std::u16string_view path);

// The header lines in file order, each without its asterisk and its line end: the pattern's name,
// a comma and its description as written. Lines are read in pieces as definitions are, so a longer
// header is cut.
std::vector<std::u16string> ReadPatternHeaders(std::string_view text);
// The same for a file; none when it cannot be read.
std::vector<std::u16string> ReadPatternHeadersFromFile(std::u16string_view path);

} // namespace kx
