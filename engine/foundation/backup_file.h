#pragma once
// A copy of a file kept before it is overwritten.
#include <string>
#include <string_view>

namespace kx {

// Where the backup of a path goes: the text after the path's last '.' replaced by "bak", or ".bak"
// appended when the path has no '.'.
std::u16string BackupPathOf(std::u16string_view path);

// Copies the file, when it exists, to its backup, overwriting an older one. The copy is made beside
// the backup and takes its place whole: a copy cut short (a full disk, a killed process) leaves the
// older backup as it was. The backup is the program's own file: a link at its name is replaced by
// it, never followed to another file. False when there is no file, or when the copy cannot be made, then with the
// reason in French in *failure (left empty for a file that is not there).
bool MakeBackupFile(std::u16string_view path, std::u16string* failure = nullptr);

} // namespace kx
