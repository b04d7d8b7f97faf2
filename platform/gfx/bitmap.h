#pragma once
// Bitmaps that contexts draw into and copy from. Stands in for the Windows bitmaps: compatible
// bitmaps (CreateCompatibleBitmap) and device-independent section bitmaps (CreateDIBSection) of 24
// and 32 bits per pixel, whose pixels the caller reads and writes directly in the BMP row layout:
// rows bottom-up, each padded to a multiple of 4 bytes, pixels as blue, green, red (and alpha).
//
// A 32-bit section's alpha byte is premultiplied alpha, as the per-pixel alpha blend expects; drawing
// makes the pixels it paints opaque. Pixels read through Bits() always show what has been drawn, and
// what is written through the non-const Bits() shows in the next drawing or copy.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Bitmap {
public:
    // The largest width and height a bitmap can have.
    static constexpr int kMaxSide = 32767;

    // A screen-compatible bitmap: 32 bits, alpha ignored, all pixels black at first.
    // None when the size is not 1..kMaxSide per side or the memory cannot be had.
    static std::shared_ptr<Bitmap> CreateCompatible(int width, int height);
    // A device-independent bitmap of 24 or 32 bits per pixel, all bytes zero. None for another
    // depth, a bad size or no memory.
    static std::shared_ptr<Bitmap> CreateDib(int width, int height, int bitsPerPixel);
    // A device-independent bitmap over rows already in its layout (a 32-bit section's colours
    // premultiplied), taken over rather than copied: a large picture is held once. None for another
    // depth, a bad size, rows of another length than Stride() * height or no memory.
    static std::shared_ptr<Bitmap> TakeDib(int width, int height, int bitsPerPixel, std::string rows);

    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    ~Bitmap();

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPerPixel() const { return bitsPerPixel_; }
    bool IsDib() const { return kind_ != Kind::Compatible; }
    // Bytes per row in the BMP layout: ((bits per pixel * width + 31) / 32) * 4.
    int Stride() const { return stride_; }
    // The pixel rows, bottom row first; Stride() * Height() bytes.
    std::uint8_t* Bits();
    const std::uint8_t* Bits() const;

    // The colour at (x, y), y counted from the top; kInvalidColor outside the bitmap.
    Color PixelAt(int x, int y) const;

    // Writes the bitmap as a PNG file (path in UTF-16). 32-bit sections keep their alpha; the others
    // are written opaque. False when the file cannot be written.
    bool SavePng(std::u16string_view path) const;

    // --- For the contexts of the painting layer ---
    // The 32-bit drawing pixels, top row first; rowStride in 32-bit words (negative when the rows lie
    // bottom-up in memory). Marks them as changed by direct writes.
    std::uint32_t* PixelsForWriting(std::ptrdiff_t& rowStride);
    const std::uint32_t* PixelsForReading(std::ptrdiff_t& rowStride) const;
    // The Cairo surface over the drawing pixels, made current, for drawing on.
    cairo_surface_t* SurfaceForDrawing();
    // A Cairo surface to copy from; with alpha only a 32-bit section keeps its alpha channel, every
    // other copy source is opaque.
    cairo_surface_t* SurfaceForReading(bool withAlpha) const;

private:
    enum class Kind { Compatible, Dib24, Dib32 };
    enum class Newest { Both, Bits, Drawing }; // for 24-bit sections only

    Bitmap(Kind kind, int width, int height);
    // A section of that size and depth without its pixels yet; none for another depth or a bad size.
    static std::shared_ptr<Bitmap> NewDib(int width, int height, int bitsPerPixel);
    bool Allocate();
    // The drawing surface over the pixels, and the drawing copy of a 24-bit section.
    bool PrepareDrawing();
    void FlushCairo() const;
    void MakeDrawingCurrent() const;
    void MakeBitsCurrent() const;

    Kind kind_;
    int width_;
    int height_;
    int bitsPerPixel_;
    int stride_;
    // The pixels are allocated zeroed: a screen-sized block comes cleared from the system, without
    // a pass over it, and its pages are only touched once painted. Rows taken over (taken) go with
    // takenRows_ instead.
    struct FreeBlock {
        bool taken;
        void operator()(void* block) const
        {
            if (!taken)
                std::free(block);
        }
    };
    std::string takenRows_;
    std::unique_ptr<std::uint8_t[], FreeBlock> bits_;    // BMP layout
    std::unique_ptr<std::uint32_t[], FreeBlock> shadow_; // 24-bit sections: 32-bit drawing copy, top-down
    cairo_surface_t* surface_ = nullptr;                 // over the drawing pixels
    mutable cairo_surface_t* opaqueView_ = nullptr;      // 32-bit sections: the same pixels without alpha
    mutable bool cairoPending_ = false;                  // Cairo drew since the last flush
    mutable bool directPending_ = false;                 // direct writes Cairo has not been told of
    mutable Newest newest_ = Newest::Both;
};

} // namespace platform
