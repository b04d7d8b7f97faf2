/*
 * Opens a path only when stat finds an ordinary file there, and words the refusals in French. The
 * constructor settles the outcome: each early return leaves the object closed with its refusal,
 * and only the last lines set descriptor and size. Both ReadOutsideFile overloads share one
 * template, which keeps such an object for the length of the read and merges its refusal with
 * those met while reading.
 */
#include "platform/core/outside_file.h"

#include "platform/core/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

OutsideFile::OutsideFile(const std::filesystem::path& path)
{
    // Looked at before it is opened: opening a device may already act on it.
    struct stat status {};
    // Whatever makes stat fail, a missing file or a folder that may not be searched, the refusal
    // keeps its initial value, absent.
    if (::stat(path.c_str(), &status) != 0)
        return;
    if (!S_ISREG(status.st_mode)) {
        refusal_ = OutsideFileRefusal::notOrdinary;
        return;
    }
    // Not waited on, should a pipe have taken the file's place in the meantime.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return;
    // Asked of the descriptor, not the path, so the answer holds for the very file that will be
    // read.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        refusal_ = OutsideFileRefusal::notOrdinary;
        return;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    descriptor_ = descriptor;
    size_ = static_cast<std::size_t>(status.st_size);
    refusal_ = OutsideFileRefusal::none;
}

OutsideFile::~OutsideFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

int OutsideFile::Release()
{
    // Once this is -1 the destructor closes nothing and IsOpen() turns false, while Size() and
    // Refusal() keep their values.
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return descriptor;
}

bool IsNoOrdinaryFile(const std::filesystem::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

namespace outside_file_detail {

template <class Bytes>
bool ReadWhole(const std::filesystem::path& path, std::size_t limit, Bytes& bytes, OutsideFileRefusal* refusal)
{
    const OutsideFile file(path);
    OutsideFileRefusal refused = file.Refusal();
    if (file.IsOpen() && file.Size() > limit)
        refused = OutsideFileRefusal::tooLarge;
    std::size_t filled = 0;
    if (refused == OutsideFileRefusal::none) {
        // One byte more than the size tells a file that grew while it was read; it still stops at
        // the limit.
        bytes.resize(std::min(file.Size(), limit) + 1);
        for (;;) {
            if (filled == bytes.size()) {
                // With a limit of 10, a file of 4 bytes that keeps growing gets room for 5, 10,
                // then 11 bytes; the eleventh byte proves it too large and ends the loop.
                if (bytes.size() > limit)
                    break;
                bytes.resize(std::min(bytes.size() * 2, limit + 1));
            }
            const ssize_t got = ::read(file.Descriptor(), bytes.data() + filled, bytes.size() - filled);
            // A signal came before any byte was read: nothing is lost by asking again.
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                refused = got < 0 ? OutsideFileRefusal::unreadable : refused;
                break;
            }
            filled += static_cast<std::size_t>(got);
        }
        if (refused == OutsideFileRefusal::none && filled > limit)
            refused = OutsideFileRefusal::tooLarge;
    }
    // Cuts off the unused room on success, and drops a partial read on refusal.
    bytes.resize(refused == OutsideFileRefusal::none ? filled : 0);
    if (refusal)
        *refusal = refused;
    return refused == OutsideFileRefusal::none;
}

} // namespace outside_file_detail

bool ReadOutsideFile(const std::filesystem::path& path, std::size_t limit, std::string& bytes,
                     OutsideFileRefusal* refusal)
{
    return outside_file_detail::ReadWhole(path, limit, bytes, refusal);
}

bool ReadOutsideFile(const std::filesystem::path& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                     OutsideFileRefusal* refusal)
{
    return outside_file_detail::ReadWhole(path, limit, bytes, refusal);
}

std::u16string OutsideFileRefusalText(const std::filesystem::path& path, OutsideFileRefusal refusal)
{
    const std::u16string named = u"« " + PathText(path) + u" »";
    switch (refusal) {
    case OutsideFileRefusal::none:
        return {};
    case OutsideFileRefusal::absent:
        return named + u" est introuvable ou ne peut pas être ouvert";
    case OutsideFileRefusal::notOrdinary:
        return named + u" n'est pas un fichier ordinaire";
    case OutsideFileRefusal::tooLarge:
        return named + u" dépasse la taille admise pour un fichier de cette sorte";
    case OutsideFileRefusal::unreadable:
        return named + u" ne peut pas être lu";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace platform
