#include "foundation/image_library.h"

#include "foundation/engine_context.h"
#include "foundation/vy_dib.h"
#include "platform/core/dynamic_library.h"
#include "platform/core/native_path.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace kx {

namespace image_library_detail {

// The library's own types as its functions take them: formats are ints (-1 unknown), bitmaps
// opaque, booleans 32-bit ints.
struct LibraryBitmap;
using Initialise = void (*)(int32_t loadLocalPluginsOnly);
using DeInitialise = void (*)();
using GetFileType = int (*)(const char* path, int size);
using GetFormatFromFilename = int (*)(const char* path);
using SupportsReading = int32_t (*)(int format);
using Load = LibraryBitmap* (*)(int format, const char* path, int flags);
using GetInfoHeader = BmpInfoHeader* (*)(LibraryBitmap* bitmap);
using GetBits = uint8_t* (*)(LibraryBitmap* bitmap);
using GetPalette = uint8_t* (*)(LibraryBitmap* bitmap);
using Unload = void (*)(LibraryBitmap* bitmap);

constexpr int kUnknownFormat = -1;

// Whether the engine has bound the library (and initialised it).
struct ImageLibraryState {
    bool bound = false;
};

// Loaded once per process and never unloaded: libraries that it pulls in keep state that unloading
// would lose.
platform::DynamicLibrary& ProcessLibrary()
{
    static auto* const library = new platform::DynamicLibrary();
    return *library;
}

bool& Bound()
{
    return EngineArea<ImageLibraryState>().bound;
}

// Null while the engine has not bound the library.
template <class Function>
Function Bind(const char* name)
{
    return Bound() ? ProcessLibrary().Bind<Function>(name) : nullptr;
}

struct BitmapUnloader {
    Unload unload;
    void operator()(LibraryBitmap* bitmap) const { unload(bitmap); }
};

} // namespace image_library_detail

bool LoadImageLibrary()
{
    using namespace image_library_detail;
    if (Bound())
        return true;
    platform::DynamicLibrary& library = ProcessLibrary();
    if (!library.IsLoaded() && !library.Load(u"libfreeimage.so.3"))
        return false;
    Bound() = true;
    if (auto initialise = Bind<Initialise>("FreeImage_Initialise"))
        initialise(1);
    return true;
}

bool ImageLibraryLoaded()
{
    return image_library_detail::Bound();
}

void UnloadImageLibrary()
{
    using namespace image_library_detail;
    if (auto deInitialise = Bind<DeInitialise>("FreeImage_DeInitialise"))
        deInitialise();
    Bound() = false;
}

bool CVyDib::LoadWithImageLibrary(std::u16string_view path)
{
    using namespace image_library_detail;
    auto getFileType = Bind<GetFileType>("FreeImage_GetFileType");
    auto fromFilename = Bind<GetFormatFromFilename>("FreeImage_GetFIFFromFilename");
    auto supportsReading = Bind<SupportsReading>("FreeImage_FIFSupportsReading");
    auto load = Bind<Load>("FreeImage_Load");
    auto getInfoHeader = Bind<GetInfoHeader>("FreeImage_GetInfoHeader");
    auto getBits = Bind<GetBits>("FreeImage_GetBits");
    auto getPalette = Bind<GetPalette>("FreeImage_GetPalette");
    auto unload = Bind<Unload>("FreeImage_Unload");
    if (!getFileType || !fromFilename || !supportsReading || !load || !getInfoHeader || !getBits || !getPalette ||
        !unload)
        return false;

    const std::string osPath = platform::NativePath(path).string();
    int format = getFileType(osPath.c_str(), 0);
    if (format == kUnknownFormat)
        format = fromFilename(osPath.c_str());
    if (format == kUnknownFormat || !supportsReading(format))
        return false;
    std::unique_ptr<LibraryBitmap, BitmapUnloader> bitmap(load(format, osPath.c_str(), 0), BitmapUnloader{unload});
    Free();
    if (!bitmap)
        return false;

    const BmpInfoHeader* header = getInfoHeader(bitmap.get());
    const int tableSize = PaletteEntriesFor(header->bitCount);
    if (tableSize == 0 && header->bitCount != 24 && header->bitCount != 32)
        return false;
    header_ = *header;
    header_.compression = 0;
    if (tableSize != 0) {
        const uint32_t entries =
            header->clrUsed == 0 || header->clrUsed > uint32_t(tableSize) ? tableSize : header->clrUsed;
        std::memcpy(palette_, getPalette(bitmap.get()), 4 * entries);
    }
    if (!AllocatePixels())
        return false;
    std::memcpy(pixels_.get(), getBits(bitmap.get()), header_.sizeImage);
    return true;
}

} // namespace kx
