#include "platform/core/mapped_file.h"

#include <sys/mman.h>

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

MappedFile::~MappedFile()
{
    if (data_)
        ::munmap(const_cast<char*>(data_), size_);
}

} // namespace platform
