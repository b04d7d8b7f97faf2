#include "app/gis/dbf_read_hooks.h"

#include "app/gis/shapelib_file_hooks.h"

#include "platform/core/mapped_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace dbf_read_hooks_detail {

// The mapped file and the reader's position in it.
struct OpenFile {
    explicit OpenFile(const char* filename) : file(filename) {}
    platform::MappedFile file;
    SAOffset position = 0;
};

OpenFile* Of(SAFile file)
{
    return reinterpret_cast<OpenFile*>(file);
}

SAFile Open(const char* filename, const char* access)
{
    if (std::strchr(access, 'w') || std::strchr(access, 'a') || std::strchr(access, '+'))
        return nullptr;
    auto* open = new OpenFile(filename);
    if (!open->file.IsOpen()) {
        delete open;
        return nullptr;
    }
    return reinterpret_cast<SAFile>(open);
}

SAOffset Read(void* destination, SAOffset size, SAOffset count, SAFile file)
{
    OpenFile& f = *Of(file);
    const std::string_view bytes = f.file.Bytes();
    if (size == 0 || f.position >= bytes.size())
        return 0;
    // As the C library: what there is gets copied, the answer counts whole items (a short code-page
    // file is read as one item too large).
    const SAOffset copied = std::min<SAOffset>(size * count, bytes.size() - f.position);
    std::memcpy(destination, bytes.data() + f.position, copied);
    f.position += copied;
    // The rows are read in order: those passed need not stay resident.
    f.file.Passed(f.position);
    return copied / size;
}

SAOffset Write(void*, SAOffset, SAOffset, SAFile)
{
    return 0;
}

SAOffset Seek(SAFile file, SAOffset offset, int whence)
{
    OpenFile& f = *Of(file);
    return SeekPosition(f.position, f.file.Bytes().size(), offset, whence) ? 0 : static_cast<SAOffset>(-1);
}

SAOffset Tell(SAFile file)
{
    return Of(file)->position;
}

int Flush(SAFile)
{
    return 0;
}

int Close(SAFile file)
{
    delete Of(file);
    return 0;
}

constexpr ShapelibFileAccess kAccess{Open, Read, Write, Seek, Tell, Flush, Close};

} // namespace dbf_read_hooks_detail

SAHooks MappedReadHooks()
{
    return HooksOver(dbf_read_hooks_detail::kAccess);
}
