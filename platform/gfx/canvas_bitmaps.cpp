// Copies of bitmaps onto a context: plain and stretched copies (nearest pixel), alpha blending,
// transparent-colour copies, the caller's device-independent pixels and gradient triangles.
#include <cairo.h>

#include <algorithm>

#include "platform/gfx/canvas.h"

namespace platform {

namespace canvas_bitmaps_detail {

// Checks the source rectangles, prepares the source pixels and paints them onto the context's
// target through one shared step, PaintSource. A bitmap other than the context's own is painted
// straight from its surface. The remaining sources are first converted into a temporary ARGB image
// that holds just the wanted part, which is painted and then destroyed by the function that asked
// for it. Rectangles are checked before pixels are touched, so the per-pixel loops do no bounds
// checks of their own.
bool InsideBitmap(const Rect& r, int width, int height)
{
    return !r.IsEmpty() && r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}

// A new ARGB surface of the given size whose pixels the caller fills top-down; none when it cannot
// be made.
cairo_surface_t* NewImage(int width, int height, std::uint32_t*& pixels, int& stride)
{
    // Cairo reports failure through the status of the surface it returns, not through a null
    // pointer, and even a failed surface has to be destroyed.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    // Cairo wants a flush before its pixels are touched directly, and cairo_surface_mark_dirty
    // after they are written, which is left to the caller. A new image starts fully transparent,
    // so pixels the caller skips stay clear.
    cairo_surface_flush(s);
    pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
    // Cairo gives the stride in bytes; dividing by the four bytes of a pixel lets callers index
    // the 32-bit pointer.
    stride = cairo_image_surface_get_stride(s) / 4;
    return s;
}

// The srcRect part of a bitmap as a surface of its own, through fn(pixel) -> pixel.
template <class Convert>
cairo_surface_t* CopyPart(const Bitmap& src, const Rect& srcRect, Convert&& convert)
{
    // The caller must have checked that srcRect lies inside src, and owns the returned surface.
    std::uint32_t* out = nullptr;
    int outStride = 0;
    cairo_surface_t* image = NewImage(srcRect.Width(), srcRect.Height(), out, outStride);
    if (!image)
        return nullptr;
    std::ptrdiff_t stride = 0;
    const std::uint32_t* in = src.PixelsForReading(stride);
    for (int y = 0; y < srcRect.Height(); ++y) {
        const std::uint32_t* row = in + stride * (srcRect.top + y) + srcRect.left;
        for (int x = 0; x < srcRect.Width(); ++x)
            out[std::ptrdiff_t(y) * outStride + x] = convert(row[x]);
    }
    cairo_surface_mark_dirty(image);
    return image;
}

// Twice the signed area of (a, b, p); 128 bits because corners may lie anywhere in the int range.
__int128 EdgeFunction(const GradientVertex& a, const GradientVertex& b, std::int64_t x, std::int64_t y)
{
    // The coordinate differences are taken in 64 bits because they can exceed an int, and the
    // products in 128. For a=(0,0), b=(4,0) and the point (0,4) the result is 4*4 - 0*0 = 16;
    // swapping a and b turns the sign round.
    return __int128(std::int64_t{b.x} - a.x) * (y - a.y) - __int128(std::int64_t{b.y} - a.y) * (x - a.x);
}

} // namespace canvas_bitmaps_detail

void Canvas::PaintSource(const Rect& dst, cairo_surface_t* source, const Rect& srcRect, double opacity, bool copy)
{
    // The source is borrowed: the caller still owns it and destroys it if it was temporary.
    if (!HasTarget() || dst.IsEmpty())
        return;
    cairo_surface_t* own = nullptr;
    Rect from = srcRect;
    if (page_) {
        // The document keeps the source until the page ends: give it a copy of the part it shows.
        own = cairo_image_surface_create(cairo_image_surface_get_format(source), srcRect.Width(), srcRect.Height());
        cairo_t* c = cairo_create(own);
        // The negative offset brings the top left of srcRect to (0,0) of the copy, which is why
        // the rectangle is rebased below.
        cairo_set_source_surface(c, source, -srcRect.left, -srcRect.top);
        cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
        cairo_paint(c);
        cairo_destroy(c);
        source = own;
        from = {0, 0, srcRect.Width(), srcRect.Height()};
    }
    cairo_t* cr = CairoForDrawing();
    // The Cairo context outlives this call, so the clip, scale, source and operator set here are
    // undone by the restore at the end.
    cairo_save(cr);
    // The padded source has no outer limit and cairo_paint fills the whole clip, so this clip is
    // what confines the painting to dst.
    cairo_rectangle(cr, dst.left, dst.top, dst.Width(), dst.Height());
    cairo_clip(cr);
    // Translating before scaling keeps the destination offset unscaled. With dst starting at x=10
    // and 40 wide, and a source part 20 wide, the scale is 2 and the part's column 5 starts at 10
    // + 5*2 = 20.
    cairo_translate(cr, dst.left, dst.top);
    cairo_scale(cr, double(dst.Width()) / from.Width(), double(dst.Height()) / from.Height());
    cairo_set_source_surface(cr, source, -from.left, -from.top);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // The source operator replaces destination pixels, alpha included. Without it, and on a
    // printed page, the source is composed over what is there.
    if (copy && !page_)
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (opacity >= 1.0)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
    if (own)
        cairo_surface_destroy(own);
}

bool Canvas::Blit(Point dst, const Bitmap& src, const Rect& srcRect)
{
    // The destination takes the size of srcRect, so the stretch factor is 1 and pixels map one to
    // one.
    return StretchBlit({dst.x, dst.y, dst.x + srcRect.Width(), dst.y + srcRect.Height()}, src, srcRect);
}

bool Canvas::PaintBitmap(const Rect& dst, const Bitmap& src, const Rect& srcRect, double opacity, bool withAlpha,
                         bool copy)
{
    if (dst.IsEmpty() || !canvas_bitmaps_detail::InsideBitmap(srcRect, src.Width(), src.Height()))
        return false;
    // Identity is tested by address: a different bitmap cannot overlap the target, so its surface
    // is read directly without a copy.
    if (&src != bitmap_.get()) {
        PaintSource(dst, src.SurfaceForReading(withAlpha), srcRect, opacity, copy);
        return true;
    }
    // Painting from the context's own bitmap: take the source part first, as the parts may overlap.
    const bool keepAlpha = withAlpha && src.IsDib() && src.BitsPerPixel() == 32;
    // Unless the alpha of a 32-bit section was asked for, the top byte is forced to opaque:
    // 0x00112233 becomes 0xFF112233.
    cairo_surface_t* part = canvas_bitmaps_detail::CopyPart(
        src, srcRect, [keepAlpha](std::uint32_t p) { return keepAlpha ? p : p | 0xFF000000u; });
    if (!part)
        return false;
    PaintSource(dst, part, {0, 0, srcRect.Width(), srcRect.Height()}, opacity, copy);
    cairo_surface_destroy(part);
    return true;
}

bool Canvas::StretchBlit(const Rect& dst, const Bitmap& src, const Rect& srcRect)
{
    // Raster copies carry a section's alpha bytes along; a printed page takes the colours only.
    return PaintBitmap(dst, src, srcRect, 1.0, page_ == nullptr, true);
}

bool Canvas::AlphaBlend(const Rect& dst, const Bitmap& src, const Rect& srcRect, std::uint8_t constantAlpha,
                        bool perPixelAlpha)
{
    // A constant of 255 gives exactly 1.0 and takes the plain paint; 128 gives about 0.502.
    // Passing false for copy makes the source blend over the destination instead of replacing it.
    return PaintBitmap(dst, src, srcRect, constantAlpha / 255.0, perPixelAlpha, false);
}

bool Canvas::TransparentBlit(const Rect& dst, const Bitmap& src, const Rect& srcRect, Color transparent)
{
    if (dst.IsEmpty() || !canvas_bitmaps_detail::InsideBitmap(srcRect, src.Width(), src.Height()))
        return false;
    // Only the three colour bytes take part in the comparison, so a pixel's alpha byte cannot stop
    // it from matching.
    const std::uint32_t key = ColorToPixel(transparent) & 0x00FFFFFFu;
    cairo_surface_t* part = canvas_bitmaps_detail::CopyPart(
        src, srcRect, [key](std::uint32_t p) { return (p & 0x00FFFFFFu) == key ? 0u : (p | 0xFF000000u); });
    if (!part)
        return false;
    // The matching pixels are now fully transparent, so the part must be composed over the
    // destination; a replacing copy would erase what lies beneath them.
    PaintSource(dst, part, {0, 0, srcRect.Width(), srcRect.Height()}, 1.0, false);
    cairo_surface_destroy(part);
    return true;
}

bool Canvas::DrawDib(const Rect& dst, const DibView& dib, const Rect& srcRect)
{
    using namespace canvas_bitmaps_detail;
    if (dst.IsEmpty() || !dib.IsValid() || !InsideBitmap(srcRect, dib.width, dib.Rows()))
        return false;
    std::uint32_t* out = nullptr;
    int stride = 0;
    cairo_surface_t* image = NewImage(srcRect.Width(), srcRect.Height(), out, stride);
    if (!image)
        return false;
    for (int y = 0; y < srcRect.Height(); ++y) {
        for (int x = 0; x < srcRect.Width(); ++x) {
            out[std::ptrdiff_t(y) * stride + x] = dib.PixelAt(srcRect.left + x, srcRect.top + y);
        }
    }
    cairo_surface_mark_dirty(image);
    PaintSource(dst, image, {0, 0, srcRect.Width(), srcRect.Height()}, 1.0, true);
    cairo_surface_destroy(image);
    return true;
}

bool Canvas::GradientFillTriangles(std::span<const GradientVertex> vertices,
                                   std::span<const std::array<std::uint32_t, 3>> triangles)
{
    using namespace canvas_bitmaps_detail;
    // All indices are checked before the first triangle is painted, so a bad index in the last one
    // still leaves the target untouched.
    for (const auto& t : triangles) {
        if (t[0] >= vertices.size() || t[1] >= vertices.size() || t[2] >= vertices.size())
            return false;
    }
    // Limiting each triangle's box to this keeps the temporary image small even when corners lie
    // far outside the target.
    const Rect drawable = DrawableBounds();
    for (const auto& t : triangles) {
        const GradientVertex& a = vertices[t[0]];
        const GradientVertex& b = vertices[t[1]];
        const GradientVertex& c = vertices[t[2]];
        __int128 area = EdgeFunction(a, b, c.x, c.y);
        // Corners on one line enclose nothing, and the area is a divisor further down.
        if (area == 0)
            continue;
        // The right and bottom edges of a Rect are exclusive, so one is added to keep the furthest
        // corner's pixels: a largest x of 9 gives a right edge of 10.
        const Rect box = Intersection({std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                                       std::max({a.x, b.x, c.x}) + 1, std::max({a.y, b.y, c.y}) + 1},
                                      drawable);
        if (box.IsEmpty())
            continue;
        std::uint32_t* out = nullptr;
        int stride = 0;
        cairo_surface_t* image = NewImage(box.Width(), box.Height(), out, stride);
        if (!image)
            return false;
        // The sign depends on the winding of the corners. Multiplying the area and the weights by
        // it makes them positive inside the triangle for either winding.
        const int sign = area > 0 ? 1 : -1;
        area *= sign;
        // Pixel centres are the integer coordinates of the corners; edges and corners are inside.
        auto channel = [&](__int128 wa, __int128 wb, __int128 wc, std::uint16_t ca, std::uint16_t cb,
                           std::uint16_t cc) {
            // The weights add up to the area, so this is a weighted mean, with half the area added
            // for rounding. With weights 8, 8, 0, area 16 and channels 65280, 0, 0 it gives 522248
            // / 16 = 32640, and the shift keeps the high byte, 127.
            const __int128 v = (wa * ca + wb * cb + wc * cc + area / 2) / area;
            return static_cast<std::uint32_t>(std::clamp<__int128>(v, 0, 0xFFFF) >> 8);
        };
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                // Each weight comes from the edge opposite its corner. At corner a, wa equals the
                // area and the other two are zero, which gives exactly a's colour.
                const __int128 wa = sign * EdgeFunction(b, c, x, y);
                const __int128 wb = sign * EdgeFunction(c, a, x, y);
                const __int128 wc = sign * EdgeFunction(a, b, x, y);
                if (wa < 0 || wb < 0 || wc < 0)
                    continue;
                out[std::ptrdiff_t(y - box.top) * stride + (x - box.left)] = 0xFF000000u |
                    (channel(wa, wb, wc, a.red, b.red, c.red) << 16) |
                    (channel(wa, wb, wc, a.green, b.green, c.green) << 8) | channel(wa, wb, wc, a.blue, b.blue, c.blue);
            }
        }
        cairo_surface_mark_dirty(image);
        // Pixels outside the triangle were left transparent, so composing over the target keeps
        // what is already there.
        PaintSource(box, image, {0, 0, box.Width(), box.Height()}, 1.0, false);
        cairo_surface_destroy(image);
    }
    return true;
}

} // namespace platform
