#include "platform/core/mapped_file.h"

#include <sys/mman.h>

#include <algorithm>

namespace platform {

MappedFile::MappedFile(const std::filesystem::path& path)
{
    const OutsideFile file(path);
    refusal_ = file.Refusal();
    if (!file.IsOpen())
        return;
    if (file.Size() == 0) {
        open_ = true;
        return;
    }
    // The mapping outlives the descriptor.
    void* mapped = ::mmap(nullptr, file.Size(), PROT_READ, MAP_PRIVATE, file.Descriptor(), 0);
    if (mapped == MAP_FAILED) {
        refusal_ = OutsideFileRefusal::unreadable;
        return;
    }
    data_ = static_cast<const char*>(mapped);
    size_ = file.Size();
    open_ = true;
}

namespace mapped_file_detail {

// Large enough for few calls into the system, small against the files that need it.
constexpr size_t kReleaseStep = 4 * 1024 * 1024;

} // namespace mapped_file_detail

void MappedFile::Passed(size_t offset) const
{
    using mapped_file_detail::kReleaseStep;
    const size_t passed = std::min(offset, size_) / kReleaseStep * kReleaseStep;
    if (passed < resident_)
        resident_ = passed;
    if (passed - resident_ < kReleaseStep)
        return;
    // The mapping is private and never written: the pages given back hold nothing of ours.
    ::madvise(const_cast<char*>(data_) + resident_, passed - resident_, MADV_DONTNEED);
    resident_ = passed;
}

MappedFile::~MappedFile()
{
    if (data_)
        ::munmap(const_cast<char*>(data_), size_);
}

} // namespace platform
