#include "foundation/file_replace.h"

#include "foundation/path_text.h"
#include "platform/core/native_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kx {

namespace file_replace_detail {

// Forces the file's content (or a folder's entries) to the disk; the error number, 0 on success.
int SyncToDisk(const std::filesystem::path& path)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return errno;
    const int error = fsync(file) == 0 ? 0 : errno;
    close(file);
    return error;
}

} // namespace file_replace_detail

std::u16string ReplacingFileWrite::SidePathOf(std::u16string_view target)
{
    // Hidden, in the same folder (so that the rename is atomic).
    return GetFileDir(target, true) + u".~" + GetFileTitle(target, true);
}

void ReplacingFileWrite::RemoveStaleSideFile(std::u16string_view target)
{
    std::error_code ignored;
    std::filesystem::remove(platform::NativePath(SidePathOf(target)), ignored);
}

ReplacingFileWrite::ReplacingFileWrite(std::u16string_view target) : target_(target), sidePath_(SidePathOf(target))
{
    RemoveStaleSideFile(target);
}

ReplacingFileWrite::~ReplacingFileWrite()
{
    if (committed_)
        return;
    std::error_code ignored;
    std::filesystem::remove(platform::NativePath(sidePath_), ignored);
}

bool ReplacingFileWrite::Commit()
{
    using namespace file_replace_detail;
    const std::filesystem::path side = platform::NativePath(sidePath_), target = platform::NativePath(target_);
    // On the disk before it takes the target's place: a power cut must leave the old file or the new
    // one, never an empty one.
    systemError_ = SyncToDisk(side);
    if (systemError_ != 0)
        return false;
    std::error_code error;
    std::filesystem::rename(side, target, error);
    committed_ = !error;
    if (!committed_) {
        systemError_ = error.value();
        return false;
    }
    // The rename itself, in the folder's entries.
    SyncToDisk(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
    return true;
}

bool WriteFileReplacing(std::u16string_view target, std::string_view bytes)
{
    ReplacingFileWrite file(target);
    {
        std::ofstream out(platform::NativePath(file.SidePath()), std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush())
            return false;
    }
    return file.Commit();
}

} // namespace kx
