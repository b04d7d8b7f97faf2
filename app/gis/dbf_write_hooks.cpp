#include "app/gis/dbf_write_hooks.h"

#include "app/gis/shapelib_file_hooks.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace dbf_write_hooks_detail {

// Above this the pending bytes go out even though no seek asked for it.
constexpr size_t kBufferBytes = size_t(1) << 20;

// The file, the writer's position in it and the bytes written since the last flush, which lie at
// pendingAt one after the other, the later writes over the earlier ones where they met.
struct BufferedFile {
    std::FILE* file = nullptr;
    SAOffset position = 0;
    SAOffset size = 0;
    std::string pending;
    SAOffset pendingAt = 0;
    bool failed = false;

    SAOffset PendingEnd() const { return pendingAt + pending.size(); }

    void WritePending()
    {
        if (pending.empty())
            return;
        if (std::fseek(file, static_cast<long>(pendingAt), SEEK_SET) != 0 ||
            std::fwrite(pending.data(), 1, pending.size(), file) != pending.size())
            failed = true;
        pending.clear();
    }
};

BufferedFile* Of(SAFile file)
{
    return reinterpret_cast<BufferedFile*>(file);
}

SAFile Open(const char* filename, const char* access)
{
    std::FILE* file = std::fopen(filename, access);
    if (!file)
        return nullptr;
    // The buffer here is the only one: the C library's would copy every byte a second time.
    std::setvbuf(file, nullptr, _IONBF, 0);
    auto* open = new BufferedFile;
    open->file = file;
    if (std::fseek(file, 0, SEEK_END) == 0)
        open->size = static_cast<SAOffset>(std::max(std::ftell(file), 0L));
    return reinterpret_cast<SAFile>(open);
}

SAOffset Read(void* destination, SAOffset size, SAOffset count, SAFile file)
{
    BufferedFile& f = *Of(file);
    f.WritePending();
    if (size == 0 || std::fseek(f.file, static_cast<long>(f.position), SEEK_SET) != 0)
        return 0;
    const size_t read = std::fread(destination, 1, size * count, f.file);
    f.position += read;
    return read / size;
}

SAOffset Write(void* source, SAOffset size, SAOffset count, SAFile file)
{
    BufferedFile& f = *Of(file);
    if (f.failed)
        return 0;
    // shapelib writes each row over the end-of-file mark it wrote after the row before: a write that
    // starts inside the pending bytes or at their end joins them.
    if (!f.pending.empty() && (f.position < f.pendingAt || f.position > f.PendingEnd()))
        f.WritePending();
    if (f.pending.empty())
        f.pendingAt = f.position;
    const size_t bytes = size * count, at = f.position - f.pendingAt;
    f.pending.replace(at, std::min(bytes, f.pending.size() - at), static_cast<const char*>(source), bytes);
    f.position += bytes;
    f.size = std::max(f.size, f.position);
    if (f.pending.size() >= kBufferBytes)
        f.WritePending();
    return f.failed ? 0 : count;
}

SAOffset Seek(SAFile file, SAOffset offset, int whence)
{
    BufferedFile& f = *Of(file);
    return SeekPosition(f.position, f.size, offset, whence) ? 0 : static_cast<SAOffset>(-1);
}

SAOffset Tell(SAFile file)
{
    return Of(file)->position;
}

int Flush(SAFile file)
{
    return FlushBufferedWrites(file) ? 0 : EOF;
}

int Close(SAFile file)
{
    BufferedFile* f = Of(file);
    f->WritePending();
    const bool closed = std::fclose(f->file) == 0 && !f->failed;
    delete f;
    return closed ? 0 : EOF;
}

constexpr ShapelibFileAccess kAccess{Open, Read, Write, Seek, Tell, Flush, Close};

} // namespace dbf_write_hooks_detail

SAHooks BufferedWriteHooks()
{
    return HooksOver(dbf_write_hooks_detail::kAccess);
}

bool FlushBufferedWrites(SAFile file)
{
    dbf_write_hooks_detail::BufferedFile& f = *dbf_write_hooks_detail::Of(file);
    f.WritePending();
    if (std::fflush(f.file) != 0)
        f.failed = true;
    return !f.failed;
}
