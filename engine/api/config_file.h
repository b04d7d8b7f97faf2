#pragma once
// The engine's configuration file (<application name>.cfg in the Config folder): the command line and
// file dialog settings, the options, the dialogs' places and column widths, the hatch pattern and
// linetype files and the language name, as key=value lines.
#include <string>
#include <string_view>
#include <vector>

namespace kx {

class CVyProfile;

// False, every setting unchanged, when the file cannot be read. The option lines ignored for a value
// out of range come back in `ignored`.
bool ReadConfigFile(std::u16string_view path, std::vector<std::u16string>& ignored);
// The settings the parsed file gives; a key it lacks leaves its setting as it was. Returns the option
// lines ignored.
std::vector<std::u16string> ApplyConfig(const CVyProfile& store);
// Every setting in file order; the file is written beside and put in its place once complete.
bool WriteConfigFile(std::u16string_view path);
// The file's text for every setting.
std::string ConfigText();

} // namespace kx
