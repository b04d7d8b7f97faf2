#pragma once
// A copy of a file kept before it is overwritten.
#include "foundation/file_replace.h"

#include <string>
#include <string_view>

namespace kx {

// Where the backup of a path goes: the text after the path's last '.' replaced by "bak", or ".bak"
// appended when the path has no '.'.
std::u16string BackupPathOf(std::u16string_view path);

// The copy of a file that becomes its backup once the file's new content is saved. The copy is made
// beside the backup and takes its place whole: a copy cut short (a full disk, a killed process) or a
// save that fails leaves the older backup as it was.
class PendingBackup {
public:
    // Copies the file, when it exists, beside its backup.
    explicit PendingBackup(std::u16string_view path);
    // Puts the copy in the backup's place, after the file was saved; false when there is no whole copy
    // or it cannot take the backup's place.
    bool Commit();

private:
    ReplacingFileWrite backup_;
    bool copied_ = false;
};

} // namespace kx
