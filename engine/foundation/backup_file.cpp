#include "foundation/backup_file.h"

#include "platform/core/file_system.h"

namespace kx {

std::u16string BackupPathOf(std::u16string_view path)
{
    // The last dot of the whole path counts, even one in a folder name, so that backups keep the
    // names the engine has always given them.
    const size_t dot = path.find_last_of(u'.');
    std::u16string backup(path.substr(0, dot == std::u16string_view::npos ? path.size() : dot));
    backup += u".bak";
    return backup;
}

bool MakeBackupFile(std::u16string_view path)
{
    return platform::FileExists(path) && platform::CopyFile(path, BackupPathOf(path), true);
}

} // namespace kx
