#include "platform/core/staging_folder.h"

#include "platform/core/file_replace.h"
#include "platform/core/file_system.h"
#include "platform/core/guid.h"
#include "platform/core/native_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>
#include <vector>

namespace platform {

namespace staging_folder_detail {

// Enough of a new identifier that two writes beside one file never meet.
constexpr size_t kUniqueSuffixLength = 8;

bool SyncFile(const std::filesystem::path& path)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool synced = fsync(file) == 0;
    close(file);
    return synced;
}

} // namespace staging_folder_detail

StagingFolder::StagingFolder(std::u16string_view target) : target_(LinkedFile(target))
{
    const std::u16string folder = target_.substr(0, FileNameStart(target_));
    const std::u16string name = target_.substr(FileNameStart(target_));
    const std::u16string staging =
        folder + u".~" + name + u"." + GuidToText(NewGuid()).substr(0, staging_folder_detail::kUniqueSuffixLength);
    targetFolder_ = NativePath(folder.empty() ? u"." : folder);
    targetPath_ = staging + u"/" + name;
    if (CreateFolder(staging))
        staging_ = NativePath(staging);
}

StagingFolder::~StagingFolder()
{
    if (staging_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(staging_, ignored);
}

bool StagingFolder::Commit()
{
    namespace fs = std::filesystem;
    if (staging_.empty())
        return false;
    std::error_code error;
    std::vector<fs::path> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(staging_, error))
        names.push_back(entry.path().filename());
    if (error || names.empty())
        return false;
    // A file cannot take a folder's place; checked first, so that a refusal moves nothing.
    for (const fs::path& name : names)
        if (fs::is_directory(fs::symlink_status(targetFolder_ / name, error)))
            return false;
    // On the disk before they take the place of the earlier files: a power cut must leave the old
    // file or the new one, never an empty one.
    for (const fs::path& name : names)
        if (!staging_folder_detail::SyncFile(staging_ / name))
            return false;
    for (const fs::path& name : names) {
        fs::rename(staging_ / name, targetFolder_ / name, error);
        if (error)
            return false;
    }
    SyncFolder(targetFolder_);
    return true;
}

} // namespace platform
