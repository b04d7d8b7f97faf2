// The context's state, its Cairo context and the three ways primitives paint: stepped one-pixel
// lines, scan-converted fills and Cairo drawing (through a scratch surface when a mix mode other
// than copy must combine with the pixels already there).
#include "platform/gfx/canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "platform/gfx/device_caps.h"
#include "platform/gfx/thin_line.h"

namespace platform {

namespace canvas_detail {

// Each canvas enters itself on construction and leaves on destruction. The set is made on first
// use, so a canvas built during static initialisation finds it ready.
std::unordered_set<const Canvas*>& LiveCanvases()
{
    static std::unordered_set<const Canvas*> canvases;
    return canvases;
}

// Cosmetic pen styles as runs of pixels, on first.
struct DashPattern {
    int runs[6];
    int count;
    int total;
    // Takes the runs off the offset until one holds it; even runs are drawn, odd ones are gaps.
    // For 9, 6, 3, 6 and step 40: 40 % 24 = 16, less 9 is 7, less 6 is 1, which lies in run 2, so
    // the pixel is on. The step must not be negative.
    bool On(std::int64_t step) const
    {
        int offset = static_cast<int>(step % total);
        for (int i = 0; i < count; ++i) {
            if (offset < runs[i])
                return (i & 1) == 0;
            offset -= runs[i];
        }
        return false;
    }
};

// Null stands for an unbroken line, which is also what a pen wider than 1 gets whatever its style.
// The patterns are static, so the pointer stays valid.
const DashPattern* PatternFor(const Pen& pen)
{
    static constexpr DashPattern kDash{{18, 6}, 2, 24};
    static constexpr DashPattern kDot{{3, 3}, 2, 6};
    static constexpr DashPattern kDashDot{{9, 6, 3, 6}, 4, 24};
    static constexpr DashPattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6, 24};
    if (pen.width > 1)
        return nullptr;
    switch (pen.style) {
    case PenStyle::Dash:
        return &kDash;
    case PenStyle::Dot:
        return &kDot;
    case PenStyle::DashDot:
        return &kDashDot;
    case PenStyle::DashDotDot:
        return &kDashDotDot;
    default:
        return nullptr;
    }
}

bool HatchCovers(HatchStyle hatch, int x, int y)
{
    // Masking keeps the pattern in step across the origin, negative coordinates included: -1 & 7
    // is 7. As the coordinates are the device's, neighbouring fills join without a seam.
    const int hx = x & 7, hy = y & 7;
    switch (hatch) {
    case HatchStyle::Horizontal:
        return hy == 4;
    case HatchStyle::Vertical:
        return hx == 4;
    case HatchStyle::ForwardDiagonal:
        return hx == hy;
    case HatchStyle::BackwardDiagonal:
        return hx == 7 - hy;
    case HatchStyle::Cross:
        return hx == 4 || hy == 4;
    case HatchStyle::DiagonalCross:
        return hx == hy || hx == 7 - hy;
    }
    return false;
}

void SetSourceColor(cairo_t* cr, Color c)
{
    cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

inline void Mix(std::uint32_t& dst, std::uint32_t pixel, MixMode mode)
{
    // The other modes combine colour bits only: the top byte of the result is dropped and the
    // pixel is left opaque.
    dst = mode == MixMode::CopyPen ? pixel : 0xFF000000u | (MixBits(mode, pixel, dst) & 0x00FFFFFFu);
}

} // namespace canvas_detail

Canvas::Canvas() : kind_(CanvasKind::Memory)
{
    canvas_detail::LiveCanvases().insert(this);
}

Canvas::Canvas(CanvasKind kind, std::shared_ptr<Bitmap> surface) : kind_(kind)
{
    canvas_detail::LiveCanvases().insert(this);
    // A printer canvas ignores the surface and has nothing to draw on until AttachPage.
    if (kind_ != CanvasKind::Printer)
        bitmap_ = std::move(surface);
    ResetCairo();
}

Canvas::~Canvas()
{
    canvas_detail::LiveCanvases().erase(this);
    if (cr_)
        cairo_destroy(cr_);
}

// Compares the address without following it, so a pointer to a destroyed canvas may be asked
// about. A new canvas at the same address answers true as well.
bool IsLiveCanvas(const void* address)
{
    return canvas_detail::LiveCanvases().count(static_cast<const Canvas*>(address)) != 0;
}

DeviceCaps Canvas::Caps() const
{
    if (kind_ == CanvasKind::Printer)
        return pageCaps_;
    DeviceCaps caps;
    if (bitmap_) {
        caps.horzRes = caps.physicalWidth = bitmap_->Width();
        caps.vertRes = caps.physicalHeight = bitmap_->Height();
        // Size from resolution: 960 pixels at 96 per inch are 10 inches, 254 mm.
        caps.horzSizeMm = static_cast<int>(std::lround(caps.horzRes * kMillimetresPerInch / caps.logPixelsX));
        caps.vertSizeMm = static_cast<int>(std::lround(caps.vertRes * kMillimetresPerInch / caps.logPixelsY));
    }
    return caps;
}

// Returns the bitmap selected before, for the caller to put back; null also when there was none or
// the canvas is not a memory one. After the swap the parameter holds the old bitmap, which keeps
// its pixels alive while ResetCairo drops the context drawing on them.
std::shared_ptr<Bitmap> Canvas::SelectBitmap(std::shared_ptr<Bitmap> bitmap)
{
    if (kind_ != CanvasKind::Memory)
        return nullptr;
    std::swap(bitmap, bitmap_);
    ResetCairo();
    return bitmap;
}

void Canvas::AttachPage(cairo_surface_t* page, const DeviceCaps& caps)
{
    if (kind_ != CanvasKind::Printer)
        return;
    // Page and capabilities are both set before ResetCairo, which works out the scale and the clip
    // from them. A null page leaves the canvas without a context.
    page_ = page;
    pageCaps_ = caps;
    ResetCairo();
}

bool Canvas::HasTarget() const
{
    return page_ != nullptr || bitmap_ != nullptr;
}

// Has to run whenever the page or bitmap changes, as a Cairo context is bound to one surface for
// life. A new context knows nothing of the settings, so the antialiasing and the clip are set
// again.
void Canvas::ResetCairo()
{
    if (cr_)
        cairo_destroy(cr_);
    cr_ = nullptr;
    if (page_) {
        cr_ = cairo_create(page_);
        // Device pixels of the printable area onto the page's points.
        const double scaleX = 72.0 / pageCaps_.logPixelsX, scaleY = 72.0 / pageCaps_.logPixelsY;
        cairo_scale(cr_, scaleX, scaleY);
        // Comes after the scale, so the offset is in device pixels: at 600 per inch and an offset
        // of 50, x = 100 lands at 150 * 0.12 = 18 points.
        cairo_translate(cr_, pageCaps_.physicalOffsetX, pageCaps_.physicalOffsetY);
    } else if (bitmap_) {
        cr_ = cairo_create(bitmap_->SurfaceForDrawing());
    } else {
        return;
    }
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    ApplyClipToCairo(cr_, 0, 0);
}

cairo_t* Canvas::CairoForDrawing()
{
    // Called for its effect, not its result: it tells Cairo of pixels written directly and notes
    // that Cairo is about to draw. cr_ already draws on that surface.
    if (bitmap_ && !page_)
        bitmap_->SurfaceForDrawing();
    return cr_;
}

Rect Canvas::DrawableBounds() const
{
    Rect surface;
    if (page_)
        surface = {0, 0, pageCaps_.horzRes, pageCaps_.vertRes};
    else if (bitmap_)
        surface = {0, 0, bitmap_->Width(), bitmap_->Height()};
    else
        return {};
    // For a clip that is not a rectangle this is just the box around it; the exact shape is left
    // to ForEachClipRun or to Cairo's clip.
    return clip_ ? Intersection(surface, clipBounds_) : surface;
}

void Canvas::ApplyClipToCairo(cairo_t* cr, int dx, int dy) const
{
    // Cairo can only narrow a clip, so a wider one needs a reset first; on a page that also loses
    // the printable area, which is put back next.
    cairo_reset_clip(cr);
    if (page_) {
        cairo_rectangle(cr, 0, 0, pageCaps_.horzRes, pageCaps_.vertRes);
        cairo_clip(cr);
    }
    if (!clip_)
        return;
    if (clipRects_.empty()) {
        cairo_rectangle(cr, clipBounds_.left - dx, clipBounds_.top - dy, clipBounds_.Width(), clipBounds_.Height());
    } else {
        for (const Rect& r : clipRects_)
            cairo_rectangle(cr, r.left - dx, r.top - dy, r.Width(), r.Height());
    }
    // All rectangles are in one path, so a single clip takes their union; clipping to them one by
    // one would leave just what they share.
    cairo_clip(cr);
}

// Calls run with the parts of the half-open span x0..x1 of row y that the clip lets through. A
// span of 0..100 over rectangles at 10..20 and 30..40 gives two calls, (10, 20) and (30, 40).
// Without a clip the span is passed on whole, so the caller must have kept it within the surface.
template <class Run>
void Canvas::ForEachClipRun(int y, int x0, int x1, Run&& run) const
{
    if (clipRects_.empty()) {
        if (!clip_) {
            run(x0, x1);
            return;
        }
        if (y < clipBounds_.top || y >= clipBounds_.bottom)
            return;
        const int a = std::max(x0, clipBounds_.left), b = std::min(x1, clipBounds_.right);
        if (a < b)
            run(a, b);
        return;
    }
    // Rectangles come in bands of rows sorted from the top; the band holding y is contiguous.
    auto it = std::partition_point(clipRects_.begin(), clipRects_.end(), [y](const Rect& r) { return r.bottom <= y; });
    // A row between two bands finds a rectangle starting below it and ends the loop without a
    // call.
    for (; it != clipRects_.end() && it->top <= y; ++it) {
        const int a = std::max(x0, it->left), b = std::min(x1, it->right);
        if (a < b)
            run(a, b);
    }
}

bool Canvas::ClipContains(int x, int y) const
{
    bool inside = false;
    ForEachClipRun(y, x, x + 1, [&inside](int, int) { inside = true; });
    return inside;
}

void Canvas::SelectClipRegion(const std::optional<Region>& region)
{
    // No region means no clipping, while an empty region shuts out everything. clipRects_ is
    // filled just for other shapes than a rectangle; empty while clip_ is set, it tells the
    // drawing code that clipBounds_ is the whole clip.
    clip_ = region;
    clipRects_.clear();
    clipBounds_ = {};
    if (clip_) {
        clipBounds_ = clip_->Bounds();
        if (!clip_->IsRectangle())
            clipRects_ = clip_->Rectangles();
    }
    if (cr_)
        ApplyClipToCairo(cr_, 0, 0);
}

void Canvas::IntersectClipRegion(const Region& region)
{
    std::optional<Region> combined = region;
    // With no clip so far, the region becomes the clip as it is.
    if (clip_)
        combined->Intersect(*clip_);
    SelectClipRegion(combined);
}

void Canvas::IntersectClipRect(const Rect& rect)
{
    IntersectClipRegion(Region(rect));
}

Pen Canvas::SelectPen(const Pen& pen)
{
    // Like the setters below, hands back the former value so that the caller can restore it.
    return std::exchange(pen_, pen);
}
Brush Canvas::SelectBrush(const Brush& brush)
{
    return std::exchange(brush_, brush);
}
Font Canvas::SelectFont(const Font& font)
{
    return std::exchange(font_, font);
}
Color Canvas::SetTextColor(Color color)
{
    return std::exchange(textColor_, color & 0xFFFFFFu);
}
Color Canvas::SetBackgroundColor(Color color)
{
    return std::exchange(backgroundColor_, color & 0xFFFFFFu);
}
BackgroundMode Canvas::SetBackgroundMode(BackgroundMode mode)
{
    // An unknown mode changes nothing, and the answer is the mode still in force.
    if (mode != BackgroundMode::Transparent && mode != BackgroundMode::Opaque)
        return backgroundMode_;
    return std::exchange(backgroundMode_, mode);
}
unsigned Canvas::SetTextAlign(unsigned flags)
{
    return std::exchange(textAlign_, flags);
}
MixMode Canvas::SetMixMode(MixMode mode)
{
    if (!IsValidMixMode(static_cast<int>(mode)))
        return mixMode_;
    return std::exchange(mixMode_, mode);
}
PolyFillMode Canvas::SetPolyFillMode(PolyFillMode mode)
{
    if (mode != PolyFillMode::Alternate && mode != PolyFillMode::Winding)
        return fillMode_;
    return std::exchange(fillMode_, mode);
}

// Plots one-pixel lines straight into the bitmap, mixing each pixel by hand. A page has no pixels
// to write, so there the points go to Cairo, moved to the pixel centres: (3, 4) becomes (3.5,
// 4.5).
void Canvas::ThinPolyline(std::span<const Point> points, bool closed, bool includeLast, const Pen& pen)
{
    using namespace canvas_detail;
    if (pen.style == PenStyle::Null || points.empty())
        return;
    if (page_) {
        std::vector<PointF> centres;
        centres.reserve(points.size());
        for (const Point& p : points)
            centres.push_back({p.x + 0.5, p.y + 0.5});
        CairoStroke(centres, closed, pen);
        return;
    }
    const Rect bounds = DrawableBounds();
    // Also catches a canvas without a bitmap, whose bounds are empty, before bitmap_ is used.
    if (bounds.IsEmpty())
        return;
    std::ptrdiff_t stride = 0;
    std::uint32_t* pixels = bitmap_->PixelsForWriting(stride);
    const std::uint32_t penPixel = ColorToPixel(pen.color);
    const std::uint32_t gapPixel = ColorToPixel(backgroundColor_);
    const DashPattern* dash = PatternFor(pen);
    const bool opaqueGaps = backgroundMode_ == BackgroundMode::Opaque;
    const bool rectClip = clipRects_.empty();
    const MixMode mode = mixMode_;
    // Steps taken by the segments already drawn, so that dashes run on round the corners instead
    // of starting afresh at each point.
    std::int64_t styleBase = 0;
    auto plot = [&](int x, int y, std::int64_t step) {
        // Only a shaped clip is tested per pixel; for a rectangular one the bounds given to
        // TraceThinLine have to do.
        if (!rectClip && !ClipContains(x, y))
            return;
        std::uint32_t pixel = penPixel;
        if (dash && !dash->On(styleBase + step)) {
            if (!opaqueGaps)
                return;
            pixel = gapPixel;
        }
        Mix(pixels[stride * y + x], pixel, mode);
    };
    const size_t n = points.size();
    if (n == 1) {
        if (includeLast)
            TraceThinLine(points[0], points[0], true, bounds, plot);
        return;
    }
    // A closed line of 4 points has 4 segments, the last going from point 3 back to point 0; an
    // open one has 3.
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Point a = points[i], b = points[(i + 1) % n];
        // A segment leaves out its end point because the next one begins there: plotting it twice
        // would undo it in an exclusive-or mix. The last segment of an open line alone may include
        // it.
        TraceThinLine(a, b, includeLast && !closed && i + 1 == segments, bounds, plot);
        // A line takes as many steps as its longer side: (0, 0) to (10, 4) moves the pattern on by
        // 10. The 64-bit difference cannot overflow for far-apart points.
        styleBase += std::max(std::abs(std::int64_t{b.x} - a.x), std::abs(std::int64_t{b.y} - a.y));
    }
}

// Fills by rows in the bitmap: ScanFigures yields spans, ForEachClipRun cuts them to the clip, and
// the inner loop mixes the pixels. On a page Cairo fills the same outlines, and the mix mode is
// not applied.
void Canvas::FillFigures(const Figures& figures, PolyFillMode mode, const Brush& brush)
{
    using namespace canvas_detail;
    if (brush.style == BrushStyle::Null)
        return;
    if (page_) {
        PaintWithCairo(DrawableBounds(), [&](cairo_t* cr) {
            for (const auto& fig : figures) {
                if (fig.empty())
                    continue;
                cairo_move_to(cr, fig[0].x, fig[0].y);
                for (size_t i = 1; i < fig.size(); ++i)
                    cairo_line_to(cr, fig[i].x, fig[i].y);
                cairo_close_path(cr);
            }
            cairo_set_fill_rule(cr, mode == PolyFillMode::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
            SetCairoBrush(cr, brush);
            cairo_fill(cr);
        });
        return;
    }
    const Rect bounds = DrawableBounds();
    if (bounds.IsEmpty())
        return;
    std::ptrdiff_t stride = 0;
    std::uint32_t* pixels = bitmap_->PixelsForWriting(stride);
    const std::uint32_t brushPixel = ColorToPixel(brush.color);
    const std::uint32_t gapPixel = ColorToPixel(backgroundColor_);
    const bool hatched = brush.style == BrushStyle::Hatched;
    const bool opaqueGaps = backgroundMode_ == BackgroundMode::Opaque;
    const MixMode mixMode = mixMode_;
    ScanFigures(figures, mode, bounds, [&](int y, int x0, int x1) {
        ForEachClipRun(y, x0, x1, [&](int a, int b) {
            std::uint32_t* row = pixels + stride * y;
            // A plain colour in copy mode needs neither the pattern nor the old pixels, so the run
            // is filled in one go.
            if (!hatched && mixMode == MixMode::CopyPen) {
                std::fill(row + a, row + b, brushPixel);
                return;
            }
            for (int x = a; x < b; ++x) {
                std::uint32_t pixel = brushPixel;
                if (hatched && !HatchCovers(brush.hatch, x, y)) {
                    if (!opaqueGaps)
                        continue;
                    pixel = gapPixel;
                }
                Mix(row[x], pixel, mixMode);
            }
        });
    });
}

// Any style but Hatched is taken as a plain colour, so a null brush has to be turned away by the
// caller.
void Canvas::SetCairoBrush(cairo_t* cr, const Brush& brush) const
{
    using namespace canvas_detail;
    if (brush.style != BrushStyle::Hatched) {
        SetSourceColor(cr, brush.color);
        return;
    }
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_surface_flush(tile);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(tile));
    const int stride = cairo_image_surface_get_stride(tile) / 4;
    const bool opaqueGaps = backgroundMode_ == BackgroundMode::Opaque;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool on = HatchCovers(brush.hatch, x, y);
            // Gaps are fully transparent in transparent mode, which leaves the page as it is and
            // lets PaintWithCairo skip those pixels when it mixes.
            data[y * stride + x] = on ? ColorToPixel(brush.color) : opaqueGaps ? ColorToPixel(backgroundColor_) : 0;
        }
    }
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern);
    // The context keeps its own reference to the pattern, and the pattern one to the tile, so both
    // can be released here.
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(tile);
}

// Runs paint on the target itself where plain painting will do. For another mix mode it paints on
// a transparent scratch surface and mixes the covered pixels into the bitmap. The callback uses
// device coordinates either way; bounds matter just for the scratch, and what lies outside them is
// lost there.
void Canvas::PaintWithCairo(const Rect& bounds, const std::function<void(cairo_t*)>& paint)
{
    if (!HasTarget())
        return;
    if (page_ || mixMode_ == MixMode::CopyPen) {
        cairo_t* cr = CairoForDrawing();
        // Keeps the colour, dashes and line settings made by paint from reaching the next drawing.
        cairo_save(cr);
        paint(cr);
        cairo_restore(cr);
        return;
    }
    // Cairo has no binary raster operations: paint on a scratch surface, then mix what it covers.
    const Rect area = Intersection(bounds, DrawableBounds());
    if (area.IsEmpty())
        return;
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.Width(), area.Height());
    if (cairo_surface_status(scratch) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(scratch);
        return;
    }
    cairo_t* cr = cairo_create(scratch);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Puts the area's corner at the scratch's origin: with area.left at 100, device x 100 falls in
    // column 0. Clip and hatch pattern keep their device positions because this comes before them.
    cairo_translate(cr, -area.left, -area.top);
    ApplyClipToCairo(cr, 0, 0);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(scratch);
    const auto* src = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(scratch));
    const int srcStride = cairo_image_surface_get_stride(scratch) / 4;
    std::ptrdiff_t stride = 0;
    std::uint32_t* pixels = bitmap_->PixelsForWriting(stride);
    for (int y = area.top; y < area.bottom; ++y) {
        // Shifted back by area.left so that s and d take the same device x as index.
        const std::uint32_t* s = src + std::ptrdiff_t(y - area.top) * srcStride - area.left;
        std::uint32_t* d = pixels + stride * y;
        for (int x = area.left; x < area.right; ++x) {
            // A pixel counts as covered from alpha 128 up and is then mixed as opaque; below that
            // the bitmap keeps its own.
            if ((s[x] >> 24) >= 0x80)
                canvas_detail::Mix(d[x], s[x] | 0xFF000000u, mixMode_);
        }
    }
    cairo_surface_destroy(scratch);
}

void Canvas::CairoStroke(std::span<const PointF> centres, bool closed, const Pen& pen)
{
    using namespace canvas_detail;
    if (centres.empty() || pen.style == PenStyle::Null)
        return;
    const double width = std::max(1, pen.width);
    double x0 = centres[0].x, x1 = x0, y0 = centres[0].y, y1 = y0;
    for (const PointF& p : centres) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Room for the pen around the centres: a lone point at x = 10.5 with width 3 gives m = 5, so
    // columns 5 to 16.
    const double m = width + 2;
    const Rect bounds{
        static_cast<int>(std::max(std::floor(x0 - m), -1e9)), static_cast<int>(std::max(std::floor(y0 - m), -1e9)),
        static_cast<int>(std::min(std::ceil(x1 + m), 1e9)), static_cast<int>(std::min(std::ceil(y1 + m), 1e9))};
    const DashPattern* dash = PatternFor(pen);
    PaintWithCairo(bounds, [&](cairo_t* cr) {
        cairo_move_to(cr, centres[0].x, centres[0].y);
        for (size_t i = 1; i < centres.size(); ++i)
            cairo_line_to(cr, centres[i].x, centres[i].y);
        // A line of no length, so that the round cap of a wide pen leaves a dot.
        if (centres.size() == 1)
            cairo_line_to(cr, centres[0].x, centres[0].y);
        if (closed)
            cairo_close_path(cr);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, width > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
        cairo_set_line_join(cr, width > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
        // Opaque gaps are made by first stroking the whole line unbroken in the background colour.
        // This must come before the dashes are set, and the path is preserved for the second
        // stroke.
        if (dash && backgroundMode_ == BackgroundMode::Opaque) {
            SetSourceColor(cr, backgroundColor_);
            cairo_stroke_preserve(cr);
        }
        if (dash) {
            double runs[6];
            for (int i = 0; i < dash->count; ++i)
                runs[i] = dash->runs[i];
            cairo_set_dash(cr, runs, dash->count, 0);
        }
        SetSourceColor(cr, pen.color);
        cairo_stroke(cr);
    });
}

void Canvas::StrokeCentres(std::span<const PointF> centres, bool closed, bool includeLast)
{
    if (pen_.style == PenStyle::Null || centres.empty())
        return;
    if (page_ || pen_.width > 1) {
        CairoStroke(centres, closed, pen_);
        return;
    }
    std::vector<Point> pixels;
    pixels.reserve(centres.size());
    for (const PointF& c : centres) {
        // Floor takes a centre to the pixel around it, below zero too: 3.5 gives 3 and -0.5 gives
        // -1, where a bare cast would give 0. The clamp keeps the value within an int.
        const Point p{static_cast<int>(std::floor(std::clamp(c.x, -2e9, 2e9))),
                      static_cast<int>(std::floor(std::clamp(c.y, -2e9, 2e9)))};
        // Centres following each other within one pixel count once. A shape that shrinks to a
        // single point is plotted by ThinPolyline only with includeLast.
        if (pixels.empty() || !(pixels.back() == p))
            pixels.push_back(p);
    }
    // ThinPolyline joins the last point to the first itself, so a repeated starting point is
    // dropped.
    if (closed && pixels.size() > 1 && pixels.front() == pixels.back())
        pixels.pop_back();
    ThinPolyline(pixels, closed, includeLast, pen_);
}

} // namespace platform
