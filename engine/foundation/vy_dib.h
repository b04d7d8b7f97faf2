#pragma once
// The engine's device-independent bitmap in memory: a BMP info header, a 256-entry colour table and
// the pixel rows, bottom row first, each padded to a multiple of 4 bytes. Raster image records hold
// their pictures in one. BMP images are read and written here; other raster formats go through the
// image library (image_library.h).
#include "platform/gfx/dib_view.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class MemoryBlock;
}

namespace kx {

// The 40-byte BMP information header, in its file layout.
struct BmpInfoHeader {
    uint32_t size = 0;
    int32_t width = 0;
    int32_t height = 0; // positive: rows bottom-up
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0; // the pixel buffer's byte count
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};
static_assert(sizeof(BmpInfoHeader) == 40);

class CVyDib {
public:
    static constexpr size_t kFileHeaderSize = 14;
    static constexpr size_t kPaletteEntries = 256;
    // A bitmap whose pixels would take more is refused like one that cannot be allocated.
    static constexpr uint64_t kMaxPixelBytes = uint64_t{1} << 30;

    CVyDib() = default;
    CVyDib(const CVyDib&) = delete;
    CVyDib& operator=(const CVyDib&) = delete;

    // Zeroes the header and colour table, frees the pixels; the transparency settings stay.
    void Free();
    // A zeroed bitmap (or one copied from rows in this layout) of 2 × 2 pixels or more at 1, 4, 8 or
    // 24 bits; 1, 4 and 8 bits take the grey colour table (entry i = i, i, i). False and empty
    // otherwise.
    bool Create(int width, int height, int bitsPerPixel, const uint8_t* rows = nullptr);
    // Header, colour table, pixels, file size and transparency settings of the source.
    bool CopyFrom(const CVyDib& source);

    // A raster file: BMP by the engine's own reader, other formats through the image library when it
    // is loaded. False, and no pixels, on failure.
    bool LoadFile(std::u16string_view path);
    bool LoadBmpFile(std::u16string_view path);
    // An uncompressed BMP file image of `length` bytes ("BM", 40-byte information header); the pixels
    // start where the file header's pixel offset says.
    bool FromBmpImage(const uint8_t* image, size_t length);
    // A packed bitmap (information header, colour table, pixels) of `length` bytes, as the scanner
    // and the clipboard hand one over; everything it declares must lie within those bytes. Only plain
    // rows are taken (32-bit rows also through bit fields of the plain layout): a compressed picture
    // (run lengths, JPEG, PNG) or other masks are refused.
    bool FromPackedDib(const uint8_t* data, size_t length);
    // The packed bitmap of a memory block (locked for the copy); false when it holds no pixels.
    bool FromClipboard(platform::MemoryBlock* block);
    // Writes the bitmap as a BMP file image (file header, information header, colour table, pixels)
    // and answers its size; with no output only the size; 0 without pixels.
    uint32_t ToBmpImage(uint8_t* output) const;
    // "bmp" by the engine, any other extension through the image library when it is loaded.
    bool SaveFile(std::u16string_view path) const;
    bool SaveBmpFile(std::u16string_view path) const;
    // Through the image library (image_library.cpp). Saving takes PNG, GIF (colours reduced first
    // unless the bitmap has a colour table), JPEG, TIFF and BMP by extension; the colour table goes
    // with the pixels.
    bool LoadWithImageLibrary(std::u16string_view path);
    // Copies a bitmap out of the image library's buffers: its information header, its colour table
    // (every entry of the depth) and its pixels (rows 4-byte aligned, bottom-up). False, and no
    // pixels, for a depth other than 1, 4, 8, 24 and 32 or a size that cannot be held.
    bool TakeLibraryBitmap(const BmpInfoHeader& header, const uint8_t* palette, const uint8_t* bits);
    bool SaveWithImageLibrary(std::u16string_view path) const;

    // Builds in the target this bitmap turned by the angle (radians, about the centre) and resized by
    // the scales, nearest pixel; target pixels whose source lies outside get index 0 or grey. The
    // aspect ratio divides the source rows.
    bool Transform(CVyDib& target, double angle, double scaleX, double scaleY, double aspect) const;
    // Width over height; 1e9 without a height.
    double GetAspect() const { return header_.height > 0 ? double(header_.width) / header_.height : 1e9; }

    bool HasPixels() const { return pixels_ != nullptr; }
    // The pixels and colour table as the canvas draws them; valid while the bitmap is unchanged.
    platform::DibView View() const;
    int Width() const { return header_.width; }
    int Height() const { return header_.height; }
    int BitsPerPixel() const { return header_.bitCount; }
    int Stride() const { return stride_; }
    uint32_t PixelBytes() const { return header_.sizeImage; }
    uint8_t* Pixels() const { return pixels_.get(); }
    const BmpInfoHeader& Header() const { return header_; }
    // The colour table (blue, green, red, 0 per entry) and the entries a depth uses: 2, 16 or 256
    // for 1, 4 and 8 bits, else 0.
    uint8_t* Palette() { return palette_; }
    const uint8_t* Palette() const { return palette_; }
    int PaletteEntries() const { return PaletteEntriesFor(header_.bitCount); }
    static int PaletteEntriesFor(int bitsPerPixel);
    static int64_t StrideFor(int64_t width, int bitsPerPixel) { return ((bitsPerPixel * width + 31) / 32) * 4; }

    // Red, green and blue of a pixel (24 bits, or an index into the colour table), the row counted
    // from the bottom; black for other depths.
    void GetPixelRGB(int column, int row, uint8_t& red, uint8_t& green, uint8_t& blue) const;
    // False when the index is beyond the depth's colour table or the depth has none.
    bool SetPaletteColor(int index, uint8_t red, uint8_t green, uint8_t blue);

    uint32_t fileSize = 0;        // of the file last loaded
    int32_t transparencyMode = 0; // 0 opaque, 1 transparent colour left out, 2 alpha blend
    uint32_t transparentColor = 0xFFFFFF;
    int32_t alpha = 128;

private:
    // Frees pixels of our own allocation; those of takenRows_ (taken) go with it.
    struct FreeDeleter {
        bool taken;
        void operator()(uint8_t* p) const;
    };
    // Takes the header's size and depth and the colour table for it; false for a depth other than 1,
    // 4, 8, 24 and 32 or a missing table.
    bool TakeHeaderAndPalette(const BmpInfoHeader& header, const uint8_t* palette);
    // Allocates the zeroed pixel buffer for the header's size and depth; false when it is too big or
    // cannot be had (the bitmap is then freed).
    bool AllocatePixels();
    // Sets the stride and the byte count from the header's width, height and depth; false, and the
    // bitmap freed, when the pixels would be too many to hold.
    bool SetRowLayout();
    // Takes the 40-byte information header at `info` (`length` bytes from there), the colour table at
    // tableStart and the pixels at pixelStart, or right after the table. Everything must lie within
    // the length; false, and nothing taken, otherwise.
    bool TakePacked(const uint8_t* info, size_t length, std::optional<size_t> pixelStart,
                    size_t tableStart = sizeof(BmpInfoHeader));

    BmpInfoHeader header_;
    uint8_t palette_[4 * kPaletteEntries] = {};
    std::unique_ptr<uint8_t[], FreeDeleter> pixels_;
    // A decoded picture's rows, taken over whole rather than copied: pixels_ then points into them.
    std::string takenRows_;
    int stride_ = 0;
};

} // namespace kx
