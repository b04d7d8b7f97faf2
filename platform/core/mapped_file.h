#pragma once
// A file's bytes mapped read-only into memory: a large file is read where it lies, page by page as
// it is touched, instead of being copied into memory of its own first.
#include "platform/core/outside_file.h"

#include <filesystem>
#include <string_view>

namespace platform {

class MappedFile {
public:
    // Maps an ordinary file; a missing file, a pipe, a device, a folder or one that cannot be read
    // leaves it closed, Refusal() saying which.
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool IsOpen() const { return open_; }
    OutsideFileRefusal Refusal() const { return refusal_; }
    // Empty for an empty file and when closed; valid while the object lives.
    std::string_view Bytes() const { return {data_, size_}; }

private:
    bool open_ = false;
    OutsideFileRefusal refusal_ = OutsideFileRefusal::absent;
    const char* data_ = nullptr;
    size_t size_ = 0;
};

} // namespace platform
