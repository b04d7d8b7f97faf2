#pragma once
// Drawing contexts on Cairo. Stands in for the Windows device context (HDC) and the GDI and MSIMG32
// calls made on it: window contexts (a context on a window's backing bitmap), memory contexts (a
// bitmap selected in) and printer contexts (pages of a PDF document, made by PrinterContext).
//
// Coordinates are device pixels (geometry.h). Drawing is not antialiased and lands on the pixels the
// Windows calls would paint: a one-pixel line from (10,10) to (50,10) sets pixels 10..49; fills cover
// the pixels whose centres are inside; Rectangle and Ellipse exclude the right column and the bottom
// row of their box. Failing calls (bad sizes, sources outside their bitmap) answer false and draw
// nothing; a context without a target (a memory context with no bitmap, a printer outside a page)
// draws nothing but still measures text.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/device_caps.h"
#include "platform/gfx/dib_view.h"
#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/mix_mode.h"
#include "platform/gfx/path.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/polygon_scan.h"
#include "platform/gfx/region.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// Windows background modes (SetBkMode).
enum class BackgroundMode : int { Transparent = 1, Opaque = 2 };

// Windows text-alignment flags (SetTextAlign), combined with |.
namespace text_align {
inline constexpr unsigned kLeft = 0;
inline constexpr unsigned kUpdateCurrentPosition = 1;
inline constexpr unsigned kRight = 2;
inline constexpr unsigned kCenter = 6;
inline constexpr unsigned kTop = 0;
inline constexpr unsigned kBottom = 8;
inline constexpr unsigned kBaseline = 24;
} // namespace text_align

// Windows DrawText format flags that single-line drawn text honours.
namespace draw_text {
inline constexpr unsigned kLeft = 0x0;
inline constexpr unsigned kCenter = 0x1;
inline constexpr unsigned kRight = 0x2;
inline constexpr unsigned kTop = 0x0;
inline constexpr unsigned kVCenter = 0x4;
inline constexpr unsigned kBottom = 0x8;
inline constexpr unsigned kSingleLine = 0x20;
inline constexpr unsigned kNoClip = 0x100;
inline constexpr unsigned kCalcRect = 0x400;
} // namespace draw_text

// A corner of a gradient triangle (the Windows TRIVERTEX): colours in 16 bits per channel.
struct GradientVertex {
    int x = 0;
    int y = 0;
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
};

enum class CanvasKind { Window, Memory, Printer };

class Canvas {
public:
    // A memory context with no bitmap selected.
    Canvas();
    // A window context on the window's backing bitmap, or a memory context with the bitmap selected.
    Canvas(CanvasKind kind, std::shared_ptr<Bitmap> surface);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    CanvasKind Kind() const { return kind_; }
    DeviceCaps Caps() const;

    // Memory contexts only: selects a bitmap (or none) and returns the one it replaces; other
    // contexts keep theirs and answer none.
    std::shared_ptr<Bitmap> SelectBitmap(std::shared_ptr<Bitmap> bitmap);
    const std::shared_ptr<Bitmap>& SelectedBitmap() const { return bitmap_; }

    // --- Drawing objects and modes; each setter returns the previous value ---
    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(const Brush& brush);
    Font SelectFont(const Font& font);
    const Pen& CurrentPen() const { return pen_; }
    const Brush& CurrentBrush() const { return brush_; }
    const Font& CurrentFont() const { return font_; }
    Color SetTextColor(Color color);
    Color SetBackgroundColor(Color color);
    BackgroundMode SetBackgroundMode(BackgroundMode mode);
    unsigned SetTextAlign(unsigned flags);
    MixMode SetMixMode(MixMode mode); // an unknown mode is refused and the old one kept
    PolyFillMode SetPolyFillMode(PolyFillMode mode);
    Color TextColor() const { return textColor_; }
    Color BackgroundColor() const { return backgroundColor_; }
    BackgroundMode GetBackgroundMode() const { return backgroundMode_; }
    unsigned TextAlign() const { return textAlign_; }
    MixMode GetMixMode() const { return mixMode_; }
    PolyFillMode GetPolyFillMode() const { return fillMode_; }

    // --- Lines and shapes (with the pen; shapes filled with the brush) ---
    Point MoveTo(Point p); // returns the previous current position
    Point CurrentPosition() const { return position_; }
    void LineTo(Point p);                         // the end pixel is not painted; the current position moves to p
    void Polyline(std::span<const Point> points); // the last point is not painted
    void Polygon(std::span<const Point> points);  // closed, filled by the polygon fill mode
    void Rectangle(const Rect& box);
    void Ellipse(const Rect& box);
    // The elliptic arc inscribed in box, counter-clockwise from the ray through start to the ray
    // through end; a full ellipse when both rays coincide.
    void Arc(const Rect& box, Point start, Point end);
    void FillRect(const Rect& rect, const Brush& brush); // no pen; the right column and bottom row stay
    void SetPixel(Point p, Color color);                 // ignores the mix mode, as SetPixel does
    Color GetPixel(Point p) const;                       // kInvalidColor outside the surface or the clip

    // --- Paths: between BeginPath and EndPath the line and shape calls record instead of drawing ---
    void BeginPath();
    void EndPath();
    bool FillPath(); // each of these uses up the path; false when there is none
    bool StrokePath();
    bool StrokeAndFillPath();
    std::optional<Region> PathToRegion();
    const Path& CurrentPath() const { return path_; } // the points and types recorded

    // --- Clipping ---
    void SelectClipRegion(const std::optional<Region>& region); // none removes the clip
    const std::optional<Region>& ClipRegion() const { return clip_; }
    void IntersectClipRect(const Rect& rect);
    void IntersectClipRegion(const Region& region);
    bool IntersectClipPath(); // uses up the path; false when there is none

    // --- Text in the selected font and text colour ---
    void TextOut(Point p, std::u16string_view text);
    Size TextExtent(std::u16string_view text) const;
    TextMetrics GetTextMetrics() const;
    // One line of text aligned in rect by draw_text flags; returns the text height. With kCalcRect
    // only rect is adjusted to the text's extent and nothing is drawn.
    int DrawText(std::u16string_view text, Rect& rect, unsigned format);

    // --- Bitmaps ---
    // Copies (stretching to the nearest pixel when the sizes differ) src's srcRect to dst. False when
    // a rectangle is empty or srcRect is not inside the bitmap.
    bool Blit(Point dst, const Bitmap& src, const Rect& srcRect);
    bool StretchBlit(const Rect& dst, const Bitmap& src, const Rect& srcRect);
    // Blends src over the destination with a constant opacity (0..255) and, with perPixelAlpha, the
    // source's own premultiplied alpha (32-bit sections only).
    bool AlphaBlend(const Rect& dst, const Bitmap& src, const Rect& srcRect, std::uint8_t constantAlpha,
                    bool perPixelAlpha);
    // Copies src leaving out the pixels of the transparent colour.
    bool TransparentBlit(const Rect& dst, const Bitmap& src, const Rect& srcRect, Color transparent);
    // Draws the caller's device-independent pixels (srcRect in rows from the top as shown).
    bool DrawDib(const Rect& dst, const DibView& dib, const Rect& srcRect);
    // Gouraud-shaded triangles, corners included; each triangle is three indices into vertices.
    bool GradientFillTriangles(std::span<const GradientVertex> vertices,
                               std::span<const std::array<std::uint32_t, 3>> triangles);

    // For PrinterContext: the page surface to draw on (none between pages) and its device.
    void AttachPage(cairo_surface_t* page, const DeviceCaps& caps);

private:
    enum class PathState { None, Recording, Ready };

    bool HasTarget() const;
    Rect DrawableBounds() const;
    void ResetCairo();
    void ApplyClipToCairo(cairo_t* cr, int dx, int dy) const;
    bool ClipContains(int x, int y) const;
    template <class Run>
    void ForEachClipRun(int y, int x0, int x1, Run&& run) const;
    cairo_t* CairoForDrawing();

    // The three ways a primitive paints; each honours the clip and, on raster surfaces, the mix mode.
    void ThinPolyline(std::span<const Point> points, bool closed, bool includeLast, const Pen& pen);
    void FillFigures(const Figures& figures, PolyFillMode mode, const Brush& brush);
    void PaintWithCairo(const Rect& bounds, const std::function<void(cairo_t*)>& paint);

    // Outlines through pixel-centre points with the current pen: one-pixel pens step pixels on
    // raster surfaces, wider pens and printer pages stroke with Cairo.
    void StrokeCentres(std::span<const PointF> centres, bool closed, bool includeLast);
    void CairoStroke(std::span<const PointF> centres, bool closed, const Pen& pen);
    void SetCairoBrush(cairo_t* cr, const Brush& brush) const;
    bool Recording() const { return pathState_ == PathState::Recording; }
    bool TakePath(std::vector<Path::Figure>& figures);
    void PaintSource(const Rect& dst, cairo_surface_t* source, const Rect& srcRect, double opacity, bool copy);
    bool PaintBitmap(const Rect& dst, const Bitmap& src, const Rect& srcRect, double opacity, bool withAlpha,
                     bool copy);

    CanvasKind kind_;
    std::shared_ptr<Bitmap> bitmap_;
    cairo_surface_t* page_ = nullptr; // printer page, owned by the PrinterContext
    DeviceCaps pageCaps_;
    cairo_t* cr_ = nullptr;

    Pen pen_;
    Brush brush_{BrushStyle::Solid, Rgb(255, 255, 255), HatchStyle::Horizontal};
    Font font_;
    Color textColor_ = 0;
    Color backgroundColor_ = Rgb(255, 255, 255);
    BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
    unsigned textAlign_ = 0;
    MixMode mixMode_ = MixMode::CopyPen;
    PolyFillMode fillMode_ = PolyFillMode::Alternate;
    Point position_;

    std::optional<Region> clip_;
    std::vector<Rect> clipRects_; // the clip's rectangles when it is not one rectangle
    Rect clipBounds_;

    Path path_;
    PathState pathState_ = PathState::None;
};

// True while a context lives at the address: contexts travel through the engine's interface as
// untyped handles, and one handed back is checked before it is used.
bool IsLiveCanvas(const void* address);

} // namespace platform
