#include "platform/core/file_replace.h"

#include "platform/core/native_path.h"
#include "platform/core/system_error_text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

namespace file_replace_detail {

constexpr char16_t kSideFileBusy[] = u"fichier en cours d'enregistrement par un autre programme";

// The open file is the one the path names now, not one removed or replaced since.
bool IsFileAt(int file, const std::filesystem::path& path)
{
    struct stat opened {
    }, named{};
    return fstat(file, &opened) == 0 && lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino;
}

// A file the user may not write: renaming a new file over it would still succeed in a writable folder.
// A link there is no such file: it is the name the write takes back.
bool IsReadOnlyFile(const std::filesystem::path& target)
{
    struct stat status {};
    if (lstat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return (status.st_mode & S_IWUSR) == 0 || (access(target.c_str(), W_OK) != 0 && errno == EACCES);
}

} // namespace file_replace_detail

// A save replaces the file the links lead to, beside it, and leaves the links.
std::u16string LinkedFile(std::u16string_view path)
{
    std::filesystem::path file = NativePath(path);
    std::error_code error;
    bool followed = false;
    for (int hop = 0; hop < 40 && std::filesystem::is_symlink(file, error); ++hop) {
        const std::filesystem::path next = std::filesystem::read_symlink(file, error);
        if (error)
            break;
        file = next.is_absolute() ? next : file.parent_path() / next;
        followed = true;
    }
    return followed ? PathText(file.lexically_normal()) : std::u16string(path);
}

void SyncFolder(const std::filesystem::path& folder)
{
    const int file = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0)
        return;
    fsync(file);
    close(file);
}

std::u16string ReplacingFileWrite::SidePathOf(std::u16string_view target)
{
    // Hidden, in the same folder (so that the rename is atomic).
    const std::size_t name = FileNameStart(target);
    return std::u16string(target.substr(0, name)) + u".~" + std::u16string(target.substr(name));
}

void ReplacingFileWrite::RemoveStaleSideFile(std::u16string_view target)
{
    RemoveStaleSideFileBeside(LinkedFile(target));
}

void ReplacingFileWrite::RemoveStaleSideFileBeside(std::u16string_view target)
{
    using namespace file_replace_detail;
    const std::filesystem::path side = NativePath(SidePathOf(target));
    std::error_code ignored;
    const int file = open(side.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        // A link is no write's side file: it is taken away, not followed.
        if (errno == ELOOP)
            std::filesystem::remove(side, ignored);
        return;
    }
    // A write under way holds the lock of its side file. Where the file system takes no locks, a side
    // file found is taken as stale, as it must be for a save to be possible there at all.
    if ((flock(file, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) && IsFileAt(file, side))
        std::filesystem::remove(side, ignored);
    close(file);
}

ReplacingFileWrite::ReplacingFileWrite(std::u16string_view target, TargetLink link)
    : target_(link == TargetLink::followed ? LinkedFile(target) : std::u16string(target)),
      sidePath_(SidePathOf(target_))
{
    RemoveStaleSideFileBeside(target_);
    MakeSideFile();
}

void ReplacingFileWrite::MakeSideFile()
{
    using namespace file_replace_detail;
    if (IsReadOnlyFile(NativePath(target_)))
        return Fail(u"fichier en lecture seule");
    const std::filesystem::path side = NativePath(sidePath_);
    // Another process may find the new file before it is locked and remove it as stale: it is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int file = open(side.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file < 0) {
            const int error = errno;
            std::error_code ignored;
            if (error == EEXIST && !std::filesystem::is_directory(side, ignored))
                return Fail(kSideFileBusy);
            return Fail(SystemErrorText(error == EEXIST ? EISDIR : error));
        }
        // A file system that takes no locks leaves the file unlocked: the write goes on without.
        if ((flock(file, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) && IsFileAt(file, side)) {
            // The new file keeps who may read the one it replaces (not a link's file it does not replace).
            struct stat previous {};
            if (lstat(NativePath(target_).c_str(), &previous) == 0 && S_ISREG(previous.st_mode))
                fchmod(file, previous.st_mode & 07777);
            sideFile_ = file;
            return;
        }
        close(file);
    }
    Fail(kSideFileBusy);
}

void ReplacingFileWrite::Fail(std::u16string reason)
{
    failure_ = std::move(reason);
}

ReplacingFileWrite::~ReplacingFileWrite()
{
    if (sideFile_ < 0)
        return;
    // Only this write's own side file goes.
    std::error_code ignored;
    const std::filesystem::path side = NativePath(sidePath_);
    if (!committed_ && file_replace_detail::IsFileAt(sideFile_, side))
        std::filesystem::remove(side, ignored);
    close(sideFile_);
}

bool ReplacingFileWrite::Commit()
{
    using namespace file_replace_detail;
    if (!Ready() || committed_)
        return committed_;
    const std::filesystem::path side = NativePath(sidePath_), target = NativePath(target_);
    // On the disk before it takes the target's place: a power cut must leave the old file or the new
    // one, never an empty one.
    if (fsync(sideFile_) != 0) {
        Fail(SystemErrorText(errno));
        return false;
    }
    if (!IsFileAt(sideFile_, side)) {
        Fail(u"le fichier provisoire « " + sidePath_.substr(FileNameStart(sidePath_)) +
             u" » a disparu pendant l'enregistrement");
        return false;
    }
    std::error_code error;
    std::filesystem::rename(side, target, error);
    if (error) {
        Fail(SystemErrorText(error.value()));
        return false;
    }
    committed_ = true;
    SyncFolder(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
    return true;
}

bool WriteFileReplacing(std::u16string_view target, std::string_view bytes)
{
    ReplacingFileWrite file(target);
    if (!file.Ready())
        return false;
    {
        std::ofstream out(NativePath(file.SidePath()), std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush())
            return false;
    }
    return file.Commit();
}

} // namespace platform
