// picture_pixels: decodes one picture from outside as picture_stream.h lays it out.
#include "platform/core/helper_program.h"
#include "platform/gfx/picture_pixels/declared_pixel_bytes.h"
#include "platform/gfx/picture_stream.h"

#include <FreeImage.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace platform::picture_stream;

struct Limits {
    long long side = 0;
    long long pixels = 0;
};

template <class T>
void Put(T value)
{
    std::fwrite(&value, sizeof value, 1, stdout);
}

void PutText(const char* text)
{
    const std::uint32_t length = static_cast<std::uint32_t>(std::min<std::size_t>(std::strlen(text), kMaxTagBytes));
    Put(length);
    std::fwrite(text, 1, length, stdout);
}

// The picture's bytes, from a file or from standard input, and the library's loading of them.
class Source {
public:
    explicit Source(const char* path) : path_(path)
    {
        if (std::strcmp(path, "-") != 0)
            return;
        char buffer[65536];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
            bytes_.append(buffer, got);
        memory_ = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(bytes_.data()), static_cast<DWORD>(bytes_.size()));
    }
    ~Source()
    {
        if (memory_)
            FreeImage_CloseMemory(memory_);
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    FREE_IMAGE_FORMAT Format() const
    {
        if (memory_)
            return FreeImage_GetFileTypeFromMemory(memory_, 0);
        const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path_, 0);
        return format == FIF_UNKNOWN ? FreeImage_GetFIFFromFilename(path_) : format;
    }
    // The file holds the bytes its uncompressed pixels need.
    bool HoldsDeclaredPixels() const
    {
        constexpr std::size_t kHead = 4096;
        if (memory_)
            return platform::picture_pixels::HoldsDeclaredPixels(std::string_view(bytes_).substr(0, kHead),
                                                                 bytes_.size());
        std::FILE* file = std::fopen(path_, "rb");
        if (!file)
            return true;
        std::string head(kHead, '\0');
        head.resize(std::fread(head.data(), 1, kHead, file));
        struct stat status {};
        const bool sized = fstat(fileno(file), &status) == 0;
        std::fclose(file);
        return !sized || platform::picture_pixels::HoldsDeclaredPixels(head, std::uint64_t(status.st_size));
    }
    // The file's size in bytes; 0 when it cannot be told.
    std::uint64_t Size() const
    {
        if (memory_)
            return bytes_.size();
        struct stat status {};
        return stat(path_, &status) == 0 ? std::uint64_t(status.st_size) : 0;
    }
    FIBITMAP* Load(FREE_IMAGE_FORMAT format, int flags) const
    {
        if (!memory_)
            return FreeImage_Load(format, path_, flags);
        FreeImage_SeekMemory(memory_, 0, SEEK_SET);
        return FreeImage_LoadFromMemory(format, memory_, flags);
    }

private:
    const char* path_;
    std::string bytes_;
    FIMEMORY* memory_ = nullptr;
};

// The most pixels a byte of the format gives, as pixels for so many bytes, in its densest coding (a
// flat picture at its fewest bits a pixel). A file declaring more pixels than its bytes can give is
// cut or lies about its size: the library would make and fill the whole picture from nothing.
struct Density {
    std::uint64_t pixels = 0, bytes = 1;
};

Density DensestCoding(FREE_IMAGE_FORMAT format)
{
    switch (format) {
    case FIF_PFM:
        return {1, 4}; // a 32-bit float a pixel, uncompressed
    case FIF_PPMRAW:
        return {1, 3};
    case FIF_PGMRAW:
        return {1, 1};
    case FIF_PBMRAW:
        return {8, 1};
    case FIF_TARGA:
        return {128, 2}; // a run of 128 pixels: its count and an 8-bit value
    case FIF_JPEG:
        return {512, 1}; // a bit at least for each block of 8 x 8
    default:
        return {8 * 1032, 1}; // deflate's most, 1,032 bytes from one, at a bit a pixel
    }
}

bool WithinBytes(FIBITMAP* picture, FREE_IMAGE_FORMAT format, std::uint64_t fileSize)
{
    const Density density = DensestCoding(format);
    const std::uint64_t pixels = std::uint64_t(FreeImage_GetWidth(picture)) * FreeImage_GetHeight(picture);
    return pixels / density.pixels <= fileSize / density.bytes;
}

bool WithinLimits(FIBITMAP* picture, const Limits& limits)
{
    const long long width = FreeImage_GetWidth(picture), height = FreeImage_GetHeight(picture);
    return width > 0 && height > 0 && width <= limits.side && height <= limits.side && width * height <= limits.pixels;
}

// The picture at the depth asked for (0: its own when the engine's bitmaps hold it), or null.
FIBITMAP* AtDepth(FIBITMAP* picture, unsigned depth)
{
    if (FreeImage_GetImageType(picture) != FIT_BITMAP) {
        FIBITMAP* standard = FreeImage_ConvertToStandardType(picture, TRUE);
        return standard ? AtDepth(standard, depth) : nullptr;
    }
    const unsigned own = FreeImage_GetBPP(picture);
    if (depth == 0)
        depth = own == 1 || own == 4 || own == 8 || own == 24 || own == 32 ? own : 24;
    if (depth == own)
        return FreeImage_Clone(picture);
    return depth == 32 ? FreeImage_ConvertTo32Bits(picture) : FreeImage_ConvertTo24Bits(picture);
}

void PutPixels(FIBITMAP* picture)
{
    const unsigned width = FreeImage_GetWidth(picture), height = FreeImage_GetHeight(picture),
                   depth = FreeImage_GetBPP(picture);
    const std::uint32_t entries = depth <= 8 ? std::min(FreeImage_GetColorsUsed(picture), 1u << depth) : 0;
    Put<std::uint32_t>(width);
    Put<std::uint32_t>(height);
    Put<std::uint32_t>(depth);
    Put<std::uint32_t>(entries);
    const RGBQUAD* palette = FreeImage_GetPalette(picture);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint8_t entry[4] = {palette[i].rgbBlue, palette[i].rgbGreen, palette[i].rgbRed, 0};
        std::fwrite(entry, 1, 4, stdout);
    }
    const std::size_t stride = (std::size_t(width) * depth + 31) / 32 * 4;
    for (unsigned y = 0; y < height; ++y)
        std::fwrite(FreeImage_GetScanLine(picture, static_cast<int>(y)), 1, stride, stdout);
}

void PutMetadata(FIBITMAP* picture)
{
    std::string tags;
    std::uint32_t count = 0;
    for (int model = 0; model < kMetadataModels; ++model)
        count += FreeImage_GetMetadataCount(static_cast<FREE_IMAGE_MDMODEL>(model), picture);
    count = std::min(count, kMaxTags);
    Put(count);
    std::uint32_t put = 0;
    for (int model = 0; model < kMetadataModels; ++model) {
        const auto kind = static_cast<FREE_IMAGE_MDMODEL>(model);
        FITAG* tag = nullptr;
        FIMETADATA* found = FreeImage_FindFirstMetadata(kind, picture, &tag);
        for (bool more = found != nullptr; more && put < count; more = FreeImage_FindNextMetadata(found, &tag)) {
            const char* key = FreeImage_GetTagKey(tag);
            const char* text = FreeImage_TagToString(kind, tag, nullptr);
            Put<std::uint8_t>(static_cast<std::uint8_t>(model));
            PutText(key ? key : "");
            PutText(text ? text : "");
            ++put;
        }
        if (found)
            FreeImage_FindCloseMetadata(found);
    }
    // The count said first is kept whatever the library's walk gave.
    for (; put < count; ++put) {
        Put<std::uint8_t>(0);
        PutText("");
        PutText("");
    }
}

int Decode(const char* path, unsigned depth, const Limits& limits)
{
    Source source(path);
    const FREE_IMAGE_FORMAT format = source.Format();
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return 1;
    // The declared size first, where the format allows reading it alone: a picture declaring more
    // than its use takes is refused before any pixel is allocated.
    if (FreeImage_FIFSupportsNoPixels(format)) {
        FIBITMAP* header = source.Load(format, FIF_LOAD_NOPIXELS);
        if (!header)
            return 1;
        const bool within = WithinLimits(header, limits);
        if (!within) {
            Put<std::uint32_t>(FreeImage_GetWidth(header));
            Put<std::uint32_t>(FreeImage_GetHeight(header));
        }
        const bool held = WithinBytes(header, format, source.Size());
        FreeImage_Unload(header);
        if (!within)
            return kTooLarge;
        if (!held)
            return 1;
    }
    if (!source.HoldsDeclaredPixels())
        return 1;
    FIBITMAP* loaded = source.Load(format, 0);
    if (!loaded || !FreeImage_HasPixels(loaded))
        return 1;
    if (!WithinLimits(loaded, limits)) {
        Put<std::uint32_t>(FreeImage_GetWidth(loaded));
        Put<std::uint32_t>(FreeImage_GetHeight(loaded));
        return kTooLarge;
    }
    FIBITMAP* pixels = AtDepth(loaded, depth);
    if (!pixels || !WithinLimits(pixels, limits) || (depth != 0 && FreeImage_GetBPP(pixels) != depth))
        return 1;
    PutPixels(pixels);
    PutMetadata(loaded);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Limits limits;
    const unsigned depth = argc == 5 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
    if (argc == 5) {
        limits.side = std::atoll(argv[3]);
        limits.pixels = std::atoll(argv[4]);
    }
    if ((depth != 0 && depth != 24 && depth != 32) || limits.side <= 0 || limits.pixels <= 0)
        std::_Exit(1);
    // A picture that sends the library round in circles costs at most this much processor time; one
    // that makes it allocate past its size, at most room for a few copies of the largest picture.
    platform::LimitHelperProcess(20, static_cast<rlim_t>((rlim_t{512} << 20) + 3 * 4 * rlim_t(limits.pixels)));
    const int status = Decode(argv[1], depth, limits);
    std::fflush(stdout);
    // Whatever the library left allocated goes with the process.
    std::_Exit(status);
}
