// picture_pixels: decodes one picture from outside as picture_stream.h lays it out.
#include "platform/core/helper_program.h"
#include "platform/gfx/picture_pixels/declared_pixel_bytes.h"
#include "platform/gfx/picture_stream.h"

#include <FreeImage.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace platform::picture_stream;
using platform::picture_pixels::DeclaredPicture;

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
class Source : public platform::picture_pixels::PictureBytes {
public:
    explicit Source(const char* path) : path_(path)
    {
        if (std::strcmp(path, "-") != 0) {
            file_ = std::fopen(path, "rb");
            return;
        }
        char buffer[65536];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
            bytes_.append(buffer, got);
        memory_ = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(bytes_.data()), static_cast<DWORD>(bytes_.size()));
    }
    ~Source() override
    {
        if (memory_)
            FreeImage_CloseMemory(memory_);
        if (file_)
            std::fclose(file_);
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
    std::string At(std::uint64_t offset, std::size_t length) const override
    {
        if (memory_)
            return offset < bytes_.size() ? bytes_.substr(offset, length) : std::string();
        std::string read(length, '\0');
        const ssize_t got = file_ ? pread(fileno(file_), read.data(), length, static_cast<off_t>(offset)) : -1;
        read.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return read;
    }
    // The file's size in bytes; 0 when it cannot be told.
    std::uint64_t Size() const override
    {
        if (memory_)
            return bytes_.size();
        struct stat status {};
        return file_ && fstat(fileno(file_), &status) == 0 ? std::uint64_t(status.st_size) : 0;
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
    std::FILE* file_ = nullptr;
    std::string bytes_;
    FIMEMORY* memory_ = nullptr;
};

// The size the picture declares, from its header before any pixel is made: read here, or by the
// library where it reads the header alone. A format sized neither way is refused: its decoder would
// make the whole picture to tell its size.
DeclaredPicture Declared(const Source& source, FREE_IMAGE_FORMAT format)
{
    DeclaredPicture declared = platform::picture_pixels::ReadDeclaredPicture(format, source);
    if (declared.reading != DeclaredPicture::Reading::Unsized)
        return declared;
    FIBITMAP* header = FreeImage_FIFSupportsNoPixels(format) ? source.Load(format, FIF_LOAD_NOPIXELS) : nullptr;
    if (!header)
        return {DeclaredPicture::Reading::Damaged};
    declared = {DeclaredPicture::Reading::Sized, FreeImage_GetWidth(header), FreeImage_GetHeight(header)};
    declared.leastBytes = platform::picture_pixels::LeastBytes(format, declared.width, declared.height);
    FreeImage_Unload(header);
    return declared;
}

bool Within(std::uint64_t width, std::uint64_t height, const Limits& limits)
{
    const auto side = static_cast<std::uint64_t>(limits.side);
    return width > 0 && height > 0 && width <= side && height <= side &&
        width * height <= static_cast<std::uint64_t>(limits.pixels);
}

bool WithinLimits(FIBITMAP* picture, const Limits& limits)
{
    return Within(FreeImage_GetWidth(picture), FreeImage_GetHeight(picture), limits);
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
    // The declared size first: a picture declaring more than its use takes, or more pixels than its
    // bytes can give (cut, or lying about its size), is refused before any pixel is allocated.
    const DeclaredPicture declared = Declared(source, format);
    if (declared.reading != DeclaredPicture::Reading::Sized || declared.width == 0 || declared.height == 0)
        return 1;
    if (!Within(declared.width, declared.height, limits)) {
        Put<std::uint32_t>(static_cast<std::uint32_t>(std::min<std::uint64_t>(declared.width, UINT32_MAX)));
        Put<std::uint32_t>(static_cast<std::uint32_t>(std::min<std::uint64_t>(declared.height, UINT32_MAX)));
        return kTooLarge;
    }
    if (declared.leastBytes > source.Size())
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
