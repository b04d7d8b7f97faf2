#include "foundation/backup_file.h"

#include "platform/core/file_replace.h"
#include "platform/core/file_system.h"

namespace kx {

std::u16string BackupPathOf(std::u16string_view path)
{
    // Only a dot of the file's own name counts: a dot in a folder name would put the backup outside
    // the file's folder, over whatever file has that name there.
    const size_t nameStart = path.find_last_of(u"\\/");
    size_t dot = path.find_last_of(u'.');
    if (dot != std::u16string_view::npos && nameStart != std::u16string_view::npos && dot < nameStart)
        dot = std::u16string_view::npos;
    std::u16string backup(path.substr(0, dot == std::u16string_view::npos ? path.size() : dot));
    backup += u".bak";
    return backup;
}

bool MakeBackupFile(std::u16string_view path, std::u16string* failure)
{
    if (!platform::OrdinaryFileExists(path))
        return false;
    // The backup is our own file beside the drawing: a link planted at its name leads it nowhere else.
    platform::ReplacingFileWrite backup(BackupPathOf(path), platform::TargetLink::replaced);
    std::u16string reason;
    if (!backup.Ready())
        reason = backup.FailureReason();
    else if (!platform::CopyFile(path, backup.SidePath(), true))
        reason = u"copie impossible";
    else if (!backup.Commit())
        reason = backup.FailureReason();
    if (failure)
        *failure = reason;
    return reason.empty();
}

} // namespace kx
