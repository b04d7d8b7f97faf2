/*
 * Turns a list of named clipboard formats into one flat byte image and back, and keeps that image
 * in a single file under the runtime folder. Writing goes through encoding, a temporary file and a
 * rename; reading loads the whole file and hands it to the decoder, which accepts a complete image
 * or nothing. No state is held between calls: each works out the path afresh and gives up when
 * there is no folder.
 */
#include "platform/ui/clipboard_store.h"

#include "platform/core/runtime_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace platform {

namespace clipboard_store_detail {

constexpr char kSignature[4] = {'V', 'C', 'L', 'P'};
constexpr std::size_t kMaxNameLength = 255; // as long as a registered format name may be
constexpr char kFileName[] = "/veldra-clipboard";

// Puts the lowest byte first whatever the machine's own byte order, so 0x0102 in two bytes goes
// out as 02 01. Bits above the given width are dropped, so a value must fit its field.
void PutNumber(std::vector<std::byte>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::byte((value >> (8 * i)) & 0xFF));
}

// A cursor over bytes it does not own, which must outlive it. data_ and left_ change together in
// Skip alone, after the request has been compared with left_, so the cursor can't run past the
// end.
class Reader {
public:
    Reader(const std::byte* data, std::size_t size) : data_(data), left_(size) {}
    bool Number(std::uint64_t& value, int bytes)
    {
        if (left_ < std::size_t(bytes))
            return false;
        value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t(data_[i]) << (8 * i);
        Skip(bytes);
        return true;
    }
    const std::byte* Take(std::uint64_t count)
    {
        // Compared before the pointer moves, so a huge size read from the file is refused.
        if (count > left_)
            return nullptr;
        const std::byte* taken = data_;
        Skip(count);
        return taken;
    }
    bool AtEnd() const { return left_ == 0; }

private:
    void Skip(std::size_t count)
    {
        data_ += count;
        left_ -= count;
    }
    const std::byte* data_;
    std::size_t left_;
};

std::string StorePath()
{
    const std::string folder = RuntimeFolder();
    return folder.empty() ? folder : folder + kFileName;
}

bool WriteAll(int fd, const std::vector<std::byte>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

} // namespace clipboard_store_detail

std::vector<std::byte> EncodeClipboardStore(const std::vector<ClipboardStoreEntry>& entries)
{
    using clipboard_store_detail::PutNumber;
    std::vector<std::byte> out;
    for (char c : clipboard_store_detail::kSignature)
        out.push_back(std::byte(c));
    PutNumber(out, entries.size(), 4);
    for (const ClipboardStoreEntry& entry : entries) {
        PutNumber(out, entry.format.size(), 2);
        for (char16_t unit : entry.format)
            PutNumber(out, unit, 2);
        PutNumber(out, entry.bytes.size(), 8);
        out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
    }
    return out;
}

std::optional<std::vector<ClipboardStoreEntry>> DecodeClipboardStore(const std::byte* data, std::size_t size)
{
    using namespace clipboard_store_detail;
    Reader in(data, size);
    const std::byte* signature = in.Take(sizeof kSignature);
    std::uint64_t count = 0;
    if (!signature || std::memcmp(signature, kSignature, sizeof kSignature) != 0 || !in.Number(count, 4))
        return std::nullopt;
    std::vector<ClipboardStoreEntry> entries;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t length = 0;
        if (!in.Number(length, 2) || length == 0 || length > kMaxNameLength)
            return std::nullopt;
        ClipboardStoreEntry entry;
        for (std::uint64_t k = 0; k < length; ++k) {
            std::uint64_t unit = 0;
            if (!in.Number(unit, 2))
                return std::nullopt;
            entry.format.push_back(char16_t(unit));
        }
        std::uint64_t bytes = 0;
        if (!in.Number(bytes, 8))
            return std::nullopt;
        // An entry with no data is valid: Take(0) still gives a non-null pointer here, because the
        // signature was read from the same buffer.
        const std::byte* taken = in.Take(bytes);
        if (!taken)
            return std::nullopt;
        entry.bytes.assign(taken, taken + bytes);
        entries.push_back(std::move(entry));
    }
    // Left-over bytes mean that the counts and the content disagree, so the whole image is
    // refused.
    if (!in.AtEnd())
        return std::nullopt;
    return entries;
}

std::optional<std::vector<ClipboardStoreEntry>> ReadClipboardStore()
{
    const std::string path = clipboard_store_detail::StorePath();
    if (path.empty())
        return std::nullopt;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::vector<std::byte> bytes;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok)
        bytes.resize(std::size_t(info.st_size));
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        // End of file before the size fstat gave counts as failure, as an error does; otherwise
        // the loop would never finish on a shortened file.
        ok = n > 0;
        done += n > 0 ? std::size_t(n) : 0;
    }
    close(fd);
    if (!ok)
        return std::nullopt;
    return DecodeClipboardStore(bytes.data(), bytes.size());
}

bool WriteClipboardStore(const std::vector<ClipboardStoreEntry>& entries)
{
    const std::string path = clipboard_store_detail::StorePath();
    if (path.empty())
        return false;
    // Made in the store's own folder, because rename replaces a file in one step only within one
    // file system. mkostemp overwrites the six X's in place, so temporary then holds the real
    // name.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC); // made readable by this user only
    if (fd < 0)
        return false;
    const bool written = clipboard_store_detail::WriteAll(fd, EncodeClipboardStore(entries));
    // Closed even after a failed write, and checked because some write errors show up only at
    // close.
    const bool closed = close(fd) == 0;
    if (written && closed && rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}

void RemoveClipboardStore()
{
    const std::string path = clipboard_store_detail::StorePath();
    if (!path.empty())
        unlink(path.c_str());
}

} // namespace platform
