#pragma once
// A copy of a file kept before it is overwritten.
#include <string>
#include <string_view>

namespace kx {

// Where the backup of a path goes: the text after the path's last '.' replaced by "bak", or ".bak"
// appended when the path has no '.'.
std::u16string BackupPathOf(std::u16string_view path);

// Copies an existing file to BackupPathOf(path), over any older backup. False when the file does not
// exist or the copy fails.
bool MakeBackupFile(std::u16string_view path);

} // namespace kx
