/*
 * Keeps a bitmap's pixels in BMP rows and in step with what Cairo draws on them. For compatible
 * and 32-bit bitmaps Cairo works straight on those rows; a 24-bit section has a second, 32-bit
 * top-down copy, converted one way or the other when the stale side is asked for. newest_ tells
 * which copy is ahead, cairoPending_ that Cairo must be flushed before the memory is read,
 * directPending_ that Cairo must be told of changed memory. Each accessor first brings its side up
 * to date and then notes who may write next, so a pointer or surface must be asked for again after
 * the other side was used.
 */
#include "platform/gfx/bitmap.h"

#include <cairo.h>

#include <new>

#include "platform/core/utf.h"

namespace platform {

namespace bitmap_detail {

// Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// words, so 16 bytes of which 15 hold pixels.
int BmpStride(int width, int bitsPerPixel)
{
    return ((bitsPerPixel * width + 31) / 32) * 4;
}

} // namespace bitmap_detail

std::shared_ptr<Bitmap> Bitmap::CreateCompatible(int width, int height)
{
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return nullptr;
    // The constructor is private, out of reach of std::make_shared; nothrow makes a failed
    // allocation of the object a null to test.
    std::shared_ptr<Bitmap> bitmap(new (std::nothrow) Bitmap(Kind::Compatible, width, height));
    if (!bitmap || !bitmap->Allocate())
        return nullptr;
    return bitmap;
}

// The result has neither rows nor a surface yet: the caller must go through Allocate, or set bits_
// and call PrepareDrawing, before handing it out.
std::shared_ptr<Bitmap> Bitmap::NewDib(int width, int height, int bitsPerPixel)
{
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        return nullptr;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return nullptr;
    return std::shared_ptr<Bitmap>(new (std::nothrow)
                                       Bitmap(bitsPerPixel == 24 ? Kind::Dib24 : Kind::Dib32, width, height));
}

std::shared_ptr<Bitmap> Bitmap::CreateDib(int width, int height, int bitsPerPixel)
{
    std::shared_ptr<Bitmap> bitmap = NewDib(width, height, bitsPerPixel);
    if (!bitmap || !bitmap->Allocate())
        return nullptr;
    return bitmap;
}

std::shared_ptr<Bitmap> Bitmap::TakeDib(int width, int height, int bitsPerPixel, std::string rows)
{
    std::shared_ptr<Bitmap> bitmap = NewDib(width, height, bitsPerPixel);
    // The conversions and the surface step through the rows by stride_ without looking at the
    // length again, so it must match exactly: 5 by 2 pixels of 24 bits need 32 bytes.
    if (!bitmap || rows.size() != size_t(bitmap->stride_) * size_t(height))
        return nullptr;
    // The pointer is taken once the rows are in place: a short string keeps its bytes within itself.
    bitmap->takenRows_ = std::move(rows);
    // takenRows_ owns the bytes, so the deleter is told not to free them; the string must not
    // change while bits_ points into it.
    bitmap->bits_ = std::unique_ptr<std::uint8_t[], FreeBlock>(
        reinterpret_cast<std::uint8_t*>(bitmap->takenRows_.data()), FreeBlock{true});
    // A 24-bit section's drawing copy is made from the rows when first drawn on or read.
    bitmap->newest_ = Newest::Bits;
    if (!bitmap->PrepareDrawing())
        return nullptr;
    return bitmap;
}

Bitmap::Bitmap(Kind kind, int width, int height)
    : kind_(kind),
      width_(width),
      height_(height),
      bitsPerPixel_(kind == Kind::Dib24 ? 24 : 32),
      stride_(bitmap_detail::BmpStride(width, kind == Kind::Dib24 ? 24 : 32))
{
}

// The deleter in a default-made bits_ has taken false, so this block goes back through std::free.
bool Bitmap::Allocate()
{
    // Not a value-initialised array, which unoptimised and sanitized builds clear a checked byte at a
    // time: that was a sixth of the time of a test that shows the main window.
    bits_.reset(static_cast<std::uint8_t*>(std::calloc(size_t(stride_) * size_t(height_), 1)));
    return bits_ && PrepareDrawing();
}

// Needs bits_ in place, as the surface of the kinds without a drawing copy lies directly over the
// rows.
bool Bitmap::PrepareDrawing()
{
    if (kind_ == Kind::Dib24) {
        const size_t pixels = size_t(width_) * size_t(height_);
        // Zeroed like freshly allocated rows, so both copies agree from the start and newest_ may
        // stay Both.
        shadow_.reset(static_cast<std::uint32_t*>(std::calloc(pixels, sizeof(std::uint32_t))));
        if (!shadow_)
            return false;
        surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(shadow_.get()),
                                                       CAIRO_FORMAT_RGB24, width_, height_, width_ * 4);
    } else {
        // The BMP rows lie bottom-up: Cairo walks them from the last one with a negative stride.
        unsigned char* top = bits_.get() + size_t(stride_) * size_t(height_ - 1);
        surface_ = cairo_image_surface_create_for_data(
            top, kind_ == Kind::Dib32 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width_, height_, -stride_);
    }
    // Cairo reports failure through the status of the surface it returns, not through a null
    // pointer.
    return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

// The surfaces only borrow the pixel memory; they go here, before the members that own it are
// destroyed.
Bitmap::~Bitmap()
{
    if (opaqueView_)
        cairo_surface_destroy(opaqueView_);
    if (surface_)
        cairo_surface_destroy(surface_);
}

void Bitmap::FlushCairo() const
{
    if (cairoPending_) {
        cairo_surface_flush(surface_);
        cairoPending_ = false;
    }
}

void Bitmap::MakeDrawingCurrent() const
{
    if (kind_ == Kind::Dib24 && newest_ == Newest::Bits) {
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* src = bits_.get() + size_t(stride_) * size_t(height_ - 1 - y);
            std::uint32_t* dst = shadow_.get() + size_t(width_) * size_t(y);
            for (int x = 0; x < width_; ++x, src += 3) {
                // Blue comes first in memory: the bytes 10 20 30 (hex) become 0xFF302010.
                dst[x] = 0xFF000000u | (std::uint32_t(src[2]) << 16) | (std::uint32_t(src[1]) << 8) | src[0];
            }
        }
        newest_ = Newest::Both;
        // The copy was filled behind Cairo's back, so the step below must mark the surface dirty.
        directPending_ = true;
    }
    if (directPending_) {
        cairo_surface_mark_dirty(surface_);
        directPending_ = false;
    }
}

void Bitmap::MakeBitsCurrent() const
{
    // Drawing Cairo still holds back has to reach memory before it is converted or handed out.
    FlushCairo();
    if (kind_ == Kind::Dib24 && newest_ == Newest::Drawing) {
        for (int y = 0; y < height_; ++y) {
            std::uint8_t* dst = bits_.get() + size_t(stride_) * size_t(height_ - 1 - y);
            const std::uint32_t* src = shadow_.get() + size_t(width_) * size_t(y);
            for (int x = 0; x < width_; ++x, dst += 3) {
                dst[0] = std::uint8_t(src[x]);
                dst[1] = std::uint8_t(src[x] >> 8);
                dst[2] = std::uint8_t(src[x] >> 16);
            }
        }
        newest_ = Newest::Both;
    }
}

// Assumes the caller will write: the rows count as newest, or Cairo is due a notice. That is noted
// once per call, so ask again after any drawing in between.
std::uint8_t* Bitmap::Bits()
{
    MakeBitsCurrent();
    if (kind_ == Kind::Dib24)
        newest_ = Newest::Bits;
    else
        directPending_ = true;
    return bits_.get();
}

const std::uint8_t* Bitmap::Bits() const
{
    MakeBitsCurrent();
    return bits_.get();
}

std::uint32_t* Bitmap::PixelsForWriting(std::ptrdiff_t& rowStride)
{
    FlushCairo();
    MakeDrawingCurrent();
    // Set after MakeDrawingCurrent, which clears the flag; the writes to come need a notice of
    // their own.
    directPending_ = true;
    if (kind_ == Kind::Dib24) {
        newest_ = Newest::Drawing;
        rowStride = width_;
        return shadow_.get();
    }
    // Counted in 32-bit words, going back through memory: a stride of 16 bytes gives -4, starting
    // from the top row, which lies last.
    rowStride = -stride_ / 4;
    return reinterpret_cast<std::uint32_t*>(bits_.get() + size_t(stride_) * size_t(height_ - 1));
}

const std::uint32_t* Bitmap::PixelsForReading(std::ptrdiff_t& rowStride) const
{
    FlushCairo();
    MakeDrawingCurrent();
    if (kind_ == Kind::Dib24) {
        rowStride = width_;
        return shadow_.get();
    }
    rowStride = -stride_ / 4;
    return reinterpret_cast<const std::uint32_t*>(bits_.get() + size_t(stride_) * size_t(height_ - 1));
}

cairo_surface_t* Bitmap::SurfaceForDrawing()
{
    MakeDrawingCurrent();
    // Noted before the caller has drawn anything, so this has to be called ahead of each round of
    // drawing.
    cairoPending_ = true;
    if (kind_ == Kind::Dib24)
        newest_ = Newest::Drawing;
    return surface_;
}

cairo_surface_t* Bitmap::SurfaceForReading(bool withAlpha) const
{
    FlushCairo();
    MakeDrawingCurrent();
    if (kind_ != Kind::Dib32 || withAlpha)
        return surface_;
    if (!opaqueView_) {
        unsigned char* top = bits_.get() + size_t(stride_) * size_t(height_ - 1);
        opaqueView_ = cairo_image_surface_create_for_data(top, CAIRO_FORMAT_RGB24, width_, height_, -stride_);
    }
    // The view shares its rows with surface_ but hears nothing of changes made through that or
    // through pointers, hence the notice on each call.
    cairo_surface_mark_dirty(opaqueView_);
    return opaqueView_;
}

Color Bitmap::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return kInvalidColor;
    std::ptrdiff_t rowStride = 0;
    const std::uint32_t* pixels = PixelsForReading(rowStride);
    // With a rowStride of -4, the pixel (2, 1) is at index -2, counted from the start of the top
    // row.
    return PixelToColor(pixels[rowStride * y + x]);
}

bool Bitmap::SavePng(std::u16string_view path) const
{
    const std::string utf8 = Utf16ToUtf8(path);
    return cairo_surface_write_to_png(SurfaceForReading(true), utf8.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace platform
