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
    // A reader going through the file from start to end tells how far it came: the pages it passed
    // are given back to the system some megabytes at a time, so that a large file read whole does
    // not stay resident whole. A page touched again is read again from the file, with the same bytes.
    // An offset before one told earlier (the file read again from its start) starts anew from there.
    void Passed(size_t offset) const;

private:
    bool open_ = false;
    OutsideFileRefusal refusal_ = OutsideFileRefusal::absent;
    const char* data_ = nullptr;
    size_t size_ = 0;
    // Where the pages still resident start, on a multiple of the step they are given back by.
    mutable size_t resident_ = 0;
};

} // namespace platform
