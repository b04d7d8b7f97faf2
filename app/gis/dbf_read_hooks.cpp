#include "app/gis/dbf_read_hooks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace dbf_read_hooks_detail {

constexpr SAOffset kWindowSize = 1 << 16;

// The open file, the reader's position in it and the window of bytes last read.
struct BufferedFile {
    std::FILE* file = nullptr;
    SAOffset size = 0;
    SAOffset position = 0;
    SAOffset windowStart = 0;
    std::vector<unsigned char> window;
};

BufferedFile* Of(SAFile file)
{
    return reinterpret_cast<BufferedFile*>(file);
}

SAFile Open(const char* filename, const char* access)
{
    if (std::strchr(access, 'w') || std::strchr(access, 'a') || std::strchr(access, '+'))
        return nullptr;
    std::FILE* file = std::fopen(filename, "rb");
    if (!file)
        return nullptr;
    auto* buffered = new BufferedFile;
    buffered->file = file;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        buffered->size = end > 0 ? static_cast<SAOffset>(end) : 0;
    }
    return reinterpret_cast<SAFile>(buffered);
}

// Refills the window from the position when the position lies outside it.
bool Fill(BufferedFile& f)
{
    if (f.position >= f.windowStart && f.position < f.windowStart + f.window.size())
        return true;
    if (f.position >= f.size || std::fseek(f.file, static_cast<long>(f.position), SEEK_SET) != 0)
        return false;
    f.window.resize(kWindowSize);
    const size_t got = std::fread(f.window.data(), 1, f.window.size(), f.file);
    f.window.resize(got);
    f.windowStart = f.position;
    return got > 0;
}

SAOffset Read(void* destination, SAOffset size, SAOffset count, SAFile file)
{
    BufferedFile& f = *Of(file);
    if (size == 0)
        return 0;
    auto* out = static_cast<unsigned char*>(destination);
    SAOffset wanted = size * count;
    SAOffset copied = 0;
    while (copied < wanted && Fill(f)) {
        const SAOffset offset = f.position - f.windowStart;
        const SAOffset piece = std::min<SAOffset>(wanted - copied, f.window.size() - offset);
        std::memcpy(out + copied, f.window.data() + offset, piece);
        copied += piece;
        f.position += piece;
    }
    return copied / size;
}

SAOffset Write(void*, SAOffset, SAOffset, SAFile)
{
    return 0;
}

SAOffset Seek(SAFile file, SAOffset offset, int whence)
{
    BufferedFile& f = *Of(file);
    switch (whence) {
    case SEEK_SET:
        f.position = offset;
        return 0;
    case SEEK_CUR:
        f.position += offset;
        return 0;
    case SEEK_END:
        f.position = f.size + offset;
        return 0;
    default:
        return static_cast<SAOffset>(-1);
    }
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
    BufferedFile* f = Of(file);
    const int result = std::fclose(f->file);
    delete f;
    return result;
}

SAHooks MakeHooks()
{
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = Open;
    hooks.FRead = Read;
    hooks.FWrite = Write;
    hooks.FSeek = Seek;
    hooks.FTell = Tell;
    hooks.FFlush = Flush;
    hooks.FClose = Close;
    return hooks;
}

} // namespace dbf_read_hooks_detail

const SAHooks& BufferedReadHooks()
{
    static const SAHooks hooks = dbf_read_hooks_detail::MakeHooks();
    return hooks;
}
