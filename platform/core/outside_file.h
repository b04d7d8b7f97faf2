#pragma once
// The one door files from outside come in by. What is not an ordinary file (a pipe, a device, a
// socket, a folder) is refused without being opened for reading, where a pipe would keep the reader
// waiting for a writer and a device would give bytes without end; what is read whole is read within
// a size fitting its kind.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class OutsideFileRefusal {
    none,
    absent,      // nothing there, or it cannot be opened
    notOrdinary, // a pipe, a device, a socket or a folder
    tooLarge,    // more bytes than its kind may hold
    unreadable,  // the system failed a read
};

// An ordinary file open for reading (a link followed), its descriptor closed when the object goes.
class OutsideFile {
public:
    explicit OutsideFile(const std::filesystem::path& path);
    ~OutsideFile();
    OutsideFile(const OutsideFile&) = delete;
    OutsideFile& operator=(const OutsideFile&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    OutsideFileRefusal Refusal() const { return refusal_; }
    int Descriptor() const { return descriptor_; }
    // Gives the descriptor to the caller, who closes it.
    int Release();
    // The file's size when it was opened.
    std::size_t Size() const { return size_; }

private:
    int descriptor_ = -1;
    OutsideFileRefusal refusal_ = OutsideFileRefusal::absent;
    std::size_t size_ = 0;
};

// True when something else than an ordinary file stands at the path (a pipe, a device, a socket, a
// folder), which is never handed to a reader we do not control: it opens the file itself. A missing
// file is left to that reader to tell.
bool IsNoOrdinaryFile(const std::filesystem::path& path);

// The whole file into `bytes`, when it is an ordinary file of at most `limit` bytes; otherwise false,
// `bytes` emptied, with the reason in *refusal.
bool ReadOutsideFile(const std::filesystem::path& path, std::size_t limit, std::string& bytes,
                     OutsideFileRefusal* refusal = nullptr);
bool ReadOutsideFile(const std::filesystem::path& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                     OutsideFileRefusal* refusal = nullptr);

// What to tell of a refused file, in French: "« /tmp/x.prj » n'est pas un fichier ordinaire".
std::u16string OutsideFileRefusalText(const std::filesystem::path& path, OutsideFileRefusal refusal);

} // namespace platform
