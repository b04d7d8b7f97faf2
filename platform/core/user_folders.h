#pragma once
// The user's own folders. Stands in for the shell-folders registry key ("Personal" under
// Explorer\Shell Folders), following the XDG base-directory and user-directories conventions.
#include <string>
#include <string_view>

namespace platform {

// The user's configuration folder without a trailing separator: $XDG_CONFIG_HOME, else
// "$HOME/.config". Empty when neither is known.
std::u16string ConfigFolder();

// The user's documents folder without a trailing separator: XDG_DOCUMENTS_DIR from
// "$XDG_CONFIG_HOME/user-dirs.dirs" (default "$HOME/.config"), else the home folder, as the XDG
// convention says. Empty when there is no home folder.
std::u16string DocumentsFolder();

// The folder a user-dirs.dirs text gives for the key (KEY="$HOME/Folder" or KEY="/absolute"; the last
// such line counts), without trailing separators; empty when no line gives one.
std::string UserDirFromText(std::string_view text, std::string_view key, const std::string& home);

} // namespace platform
