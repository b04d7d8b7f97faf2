#include "foundation/image_library.h"

#include "foundation/engine_context.h"
#include "foundation/exact_palette.h"
#include "foundation/path_text.h"
#include "foundation/vy_dib.h"
#include "platform/core/dynamic_library.h"
#include "platform/core/native_path.h"
#include "platform/gfx/outside_picture.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace kx {

namespace image_library_detail {

// The library's own types as its functions take them: formats are ints (-1 unknown), bitmaps
// opaque, booleans 32-bit ints.
struct LibraryBitmap;
using Initialise = void (*)(int32_t loadLocalPluginsOnly);
using DeInitialise = void (*)();
using GetInfoHeader = BmpInfoHeader* (*)(LibraryBitmap* bitmap);
using GetBits = uint8_t* (*)(LibraryBitmap* bitmap);
using GetPalette = uint8_t* (*)(LibraryBitmap* bitmap);
using Unload = void (*)(LibraryBitmap* bitmap);
// A bitmap over rows the caller keeps (copySource 0) of a type (kStandardBitmap).
using WrapRows = LibraryBitmap* (*)(int32_t copySource, uint8_t* rows, int type, int width, int height, int pitch,
                                    unsigned bitsPerPixel, unsigned redMask, unsigned greenMask, unsigned blueMask,
                                    int32_t topDown);
using GetColorsUsed = unsigned (*)(LibraryBitmap* bitmap);
using ColorQuantize = LibraryBitmap* (*)(LibraryBitmap* bitmap, int quantizer);
using Save = int32_t (*)(int format, LibraryBitmap* bitmap, const char* path, int flags);

constexpr int kUnknownFormat = -1;
constexpr int kFormatBmp = 0;
constexpr int kFormatJpeg = 2;
constexpr int kFormatTiff = 18;
constexpr int kFormatPng = 13;
constexpr int kFormatGif = 25;
constexpr int kWuQuantizer = 0;
constexpr int kPngFastestDeflate = 1;
constexpr int kStandardBitmap = 1;

// The library's format for a file extension the engine saves to; unknown for any other.
int SaveFormat(std::u16string_view extension)
{
    if (extension == u"png")
        return kFormatPng;
    if (extension == u"gif")
        return kFormatGif;
    if (extension == u"jpg" || extension == u"jpeg" || extension == u"jif" || extension == u"jpe")
        return kFormatJpeg;
    if (extension == u"tif" || extension == u"tiff")
        return kFormatTiff;
    if (extension == u"bmp")
        return kFormatBmp;
    return kUnknownFormat;
}

// Whether the engine has bound the library (and initialised it).
struct ImageLibraryState {
    bool bound = false;
};

struct ImageLibraryTag;

platform::DynamicLibrary& ProcessLibrary()
{
    return platform::ProcessLibrary<ImageLibraryTag>();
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
    if (!ProcessLibrary().IsLoaded() && !platform::LoadProcessLibrary<ImageLibraryTag>(u"libfreeimage.so.3"))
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
    Free();
    if (!ImageLibraryLoaded())
        return false;
    // A raster file comes from outside: the image library decodes it in a process of its own.
    platform::PictureReading reading =
        platform::ReadPictureFile(path, platform::PictureDepth::Own, kRasterPictureLimits);
    if (!reading.picture)
        return false;
    platform::OutsidePicture& picture = *reading.picture;
    BmpInfoHeader header{};
    header.size = sizeof(BmpInfoHeader);
    header.width = picture.width;
    header.height = picture.height;
    header.planes = 1;
    header.bitCount = static_cast<uint16_t>(picture.bitsPerPixel);
    header.clrUsed = static_cast<uint32_t>(picture.palette.size() / 4);
    // Entries the picture lacks stay black.
    uint8_t palette[4 * kPaletteEntries] = {};
    std::memcpy(palette, picture.palette.data(), picture.palette.size());
    if (!TakeHeaderAndPalette(header, palette) || !SetRowLayout())
        return false;
    if (picture.rows.size() != header_.sizeImage) {
        Free();
        return false;
    }
    // The rows are taken over where they were decoded: a large picture is held once, not twice.
    takenRows_ = std::move(picture.rows);
    pixels_ = std::unique_ptr<uint8_t[], FreeDeleter>(reinterpret_cast<uint8_t*>(takenRows_.data()), FreeDeleter{true});
    return true;
}

bool CVyDib::TakeLibraryBitmap(const BmpInfoHeader& header, const uint8_t* palette, const uint8_t* bits)
{
    if (!bits) {
        Free();
        return false;
    }
    // The byte count is ours, from the width, height and depth; the header's own is not trusted.
    if (!TakeHeaderAndPalette(header, palette) || !AllocatePixels())
        return false;
    std::memcpy(pixels_.get(), bits, header_.sizeImage);
    return true;
}

bool CVyDib::TakeHeaderAndPalette(const BmpInfoHeader& header, const uint8_t* palette)
{
    Free();
    const int tableSize = PaletteEntriesFor(header.bitCount);
    if (tableSize == 0 && header.bitCount != 24 && header.bitCount != 32)
        return false;
    if (tableSize != 0 && !palette)
        return false;
    header_ = header;
    header_.compression = 0;
    if (tableSize != 0) {
        const uint32_t entries =
            header.clrUsed == 0 || header.clrUsed > uint32_t(tableSize) ? tableSize : header.clrUsed;
        std::memcpy(palette_, palette, 4 * entries);
    }
    return true;
}

namespace image_library_detail {

bool SaveRows(int format, std::u16string_view path, int width, int height, int bitsPerPixel, const uint8_t* palette,
              const uint8_t* rows, int flags)
{
    auto wrapRows = Bind<WrapRows>("FreeImage_ConvertFromRawBitsEx");
    auto getPalette = Bind<GetPalette>("FreeImage_GetPalette");
    auto getInfoHeader = Bind<GetInfoHeader>("FreeImage_GetInfoHeader");
    auto getColorsUsed = Bind<GetColorsUsed>("FreeImage_GetColorsUsed");
    auto save = Bind<Save>("FreeImage_Save");
    auto unload = Bind<Unload>("FreeImage_Unload");
    if (format == kUnknownFormat || !rows || !wrapRows || !getPalette || !getInfoHeader || !getColorsUsed || !save ||
        !unload)
        return false;
    // The library only reads the rows it wraps: saving and colour reduction make pictures of their own.
    std::unique_ptr<LibraryBitmap, BitmapUnloader> bitmap(
        wrapRows(0, const_cast<uint8_t*>(rows), kStandardBitmap, width, height,
                 int(CVyDib::StrideFor(width, bitsPerPixel)), unsigned(bitsPerPixel), 0, 0, 0, 0),
        BitmapUnloader{unload});
    if (!bitmap)
        return false;
    // The colours of the indices go with them: a new library bitmap has a grey ramp of its own.
    if (uint8_t* libraryPalette = getPalette(bitmap.get()); libraryPalette && palette)
        std::memcpy(libraryPalette, palette, 4 * size_t(CVyDib::PaletteEntriesFor(bitsPerPixel)));
    BmpInfoHeader* libraryHeader = getInfoHeader(bitmap.get());
    libraryHeader->clrUsed = libraryHeader->clrImportant = getColorsUsed(bitmap.get());
    const std::string osPath = platform::NativePath(path).string();
    // GIF holds 256 colours at most: deeper pictures are reduced first; one with a colour table
    // already fits (the reduction takes only true colour).
    if (format == kFormatGif && CVyDib::PaletteEntriesFor(bitsPerPixel) == 0) {
        auto quantize = Bind<ColorQuantize>("FreeImage_ColorQuantize");
        if (!quantize)
            return false;
        std::unique_ptr<LibraryBitmap, BitmapUnloader> reduced(quantize(bitmap.get(), kWuQuantizer),
                                                               BitmapUnloader{unload});
        return reduced && save(format, reduced.get(), osPath.c_str(), 0) != 0;
    }
    return save(format, bitmap.get(), osPath.c_str(), flags) != 0;
}

} // namespace image_library_detail

bool SaveRowsWithImageLibrary(std::u16string_view path, int width, int height, int bitsPerPixel,
                              const uint8_t* palette, const uint8_t* rows)
{
    using namespace image_library_detail;
    const int format = SaveFormat(GetFileExt(path));
    // A PNG of few colours (a drawing's picture) is written as indices into a table of them: the
    // library packs a byte a pixel or less instead of three, and zlib's fastest level then makes a
    // smaller file, several times faster, than its default level does of the colours themselves.
    if (format == kFormatPng && bitsPerPixel == 24 && rows) {
        IndexedRows indexed;
        if (IndexExactly(width, height, rows, indexed))
            return SaveRows(format, path, width, height, indexed.bitsPerPixel, indexed.palette, indexed.rows.data(),
                            kPngFastestDeflate);
    }
    return SaveRows(format, path, width, height, bitsPerPixel, palette, rows, 0);
}

bool CVyDib::SaveWithImageLibrary(std::u16string_view path) const
{
    return SaveRowsWithImageLibrary(path, header_.width, header_.height, header_.bitCount, palette_, pixels_.get());
}

} // namespace kx
