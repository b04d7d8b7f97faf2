// The host's own marks over a drawing window's view, in drawing coordinates: pixels, point symbols,
// lines, polylines, circles, arcs and text, drawn into the window's back buffer between kxPaintBegin
// and kxPaintEnd with the host's pen, brush, font and text colour. They last until the view is next
// painted; the natural place for them is the host's Paint event. And text written straight onto a
// device context.
#include "commands/window.h"
#include "database/view.h"
#include "database/view_state.h"
#include "display/disp_point.h"
#include "display/view_drawing.h"
#include "engine/api/export_frame.h"
#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_circle.h"
#include "foundation/ge_point.h"
#include "foundation/ge_rect.h"
#include "platform/gfx/canvas.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

using namespace kx;

namespace paint_exports_detail {

constexpr int kMinCurvePoints = 8;
constexpr int kMaxCurvePoints = 360;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
constexpr double kDefaultFontHeight = 5; // drawing units

// The one painting under way: its window, the context on the window's back buffer (which holds the
// host's pen, brush, font and text colour), and the vertices collected for the next polyline.
struct PaintState {
    KxHandle window = nullptr;
    std::unique_ptr<platform::Canvas> dc;
    std::vector<CGePoint> vertices;
};

PaintState& PaintingState()
{
    return EngineArea<PaintState>();
}

// What a drawing call works with; present only while painting and while the window shows a view.
struct Painting {
    KxWindow& window;
    KxViewState& view;
    platform::Canvas& dc;
};

std::optional<Painting> ActivePainting()
{
    PaintState& state = PaintingState();
    KxWindow* window = state.dc ? AsWindow(state.window) : nullptr;
    KxDbView* view = window ? window->View() : nullptr;
    if (!view)
        return std::nullopt;
    return Painting{*window, view->State(), *state.dc};
}

// Each component is taken modulo 256, as the host's colour macro keeps one byte of each.
platform::Color HostColor(int r, int g, int b)
{
    return platform::Rgb(r & 0xFF, g & 0xFF, b & 0xFF);
}

// Points along a curve of that many pixels' reach: √(8 · reach) rounded, kept between 8 and 360.
// A reach that is not a number (a negative sweep) takes the fewest.
int CurvePointCount(double reach)
{
    const double count = std::sqrt(8 * reach) + 0.5;
    if (!(count >= kMinCurvePoints))
        return kMinCurvePoints;
    return count >= kMaxCurvePoints ? kMaxCurvePoints : static_cast<int>(count);
}

// The value truncated to a whole number; none when no int holds it (out of range, not a number).
std::optional<int> Truncated(double value)
{
    const double whole = std::trunc(value);
    if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(whole);
}

// Font heights above 0 are drawing units, below 0 pixels.
std::optional<int> FontPixels(double height, double unitsPerPixel)
{
    return Truncated(height > 0 ? height / unitsPerPixel + 0.5 : 0.5 - height);
}

CGeRect BoundsOf(const std::vector<CGePoint>& points)
{
    CGeRect bounds;
    bounds.Set(points[0].x, points[0].y, points[0].x, points[0].y);
    for (const CGePoint& point : points)
        bounds.AddPoint(point);
    return bounds;
}

// Draws the collected vertices and empties the list whatever happens.
bool DrawCollected(bool closed, bool filled, bool bordered)
{
    const std::vector<CGePoint> points = std::move(PaintingState().vertices);
    PaintingState().vertices.clear();
    const std::optional<Painting> painting = ActivePainting();
    // Fewer than three vertices are no figure the host can mean to paint.
    if (!painting || points.size() < 3 || !BoundsOf(points).Intersects(painting->view.visibleWindow))
        return false;
    if (!filled) {
        DrawViewPolyline(painting->view, painting->dc, points, closed);
        return true;
    }
    painting->dc.BeginPath();
    DrawViewPolyline(painting->view, painting->dc, points, true);
    painting->dc.EndPath();
    if (bordered)
        painting->dc.StrokeAndFillPath();
    else
        painting->dc.FillPath();
    return true;
}

} // namespace paint_exports_detail

extern "C" {

int kxPaintSetFont(const KxChar* faceName, double height, double angle, int bold, int italic, int underline,
                   int strikeOut)
{
    using namespace paint_exports_detail;
    const std::optional<Painting> painting = ActivePainting();
    if (!painting || height == 0)
        return 0;
    const std::optional<int> pixels = FontPixels(height, painting->view.unitsPerPixel);
    const std::optional<int> escapement = Truncated(angle * 10 * kDegreesPerRadian + 0.5);
    if (!pixels || !escapement)
        return 0;
    platform::FontSpec font;
    font.face = TextArg(faceName);
    font.height = *pixels;
    font.escapement = *escapement;
    font.weight = bold ? kBoldWeight : kNormalWeight;
    font.italic = italic != 0;
    font.underline = underline != 0;
    font.strikeOut = strikeOut != 0;
    painting->dc.SelectFont(platform::Font(font));
    return 1;
}

int kxPaintBegin(KxHandle windowHandle)
{
    using namespace paint_exports_detail;
    PaintState& state = PaintingState();
    state = PaintState{};
    KxWindow* window = AsWindow(windowHandle);
    if (!window)
        return 0;
    state.window = windowHandle;
    state.dc = std::make_unique<platform::Canvas>(platform::CanvasKind::Memory, window->BackBuffer());
    const KxDbView* view = window->View();
    const platform::Color foreground = view ? view->State().GetColor(kViewForeground, false) : platform::Rgb(0, 0, 0);
    state.dc->SelectPen({platform::PenStyle::Solid, 1, foreground});
    state.dc->SelectBrush(platform::Brush::SolidColor(foreground));
    state.dc->SetTextColor(foreground);
    state.dc->SetBackgroundMode(platform::BackgroundMode::Transparent);
    kxPaintSetFont(u"Arial", kDefaultFontHeight, 0, 0, 0, 0, 0);
    return 1;
}

int kxPaintEnd(void)
{
    using namespace paint_exports_detail;
    if (!PaintingState().dc)
        return 0;
    PaintingState() = PaintState{};
    return 1;
}

int kxPaintSetPen(int style, int width, int r, int g, int b)
{
    using namespace paint_exports_detail;
    if (!PaintingState().dc)
        return 0;
    PaintingState().dc->SelectPen({static_cast<platform::PenStyle>(style), width, HostColor(r, g, b)});
    return 1;
}

int kxPaintSetBrush(int r, int g, int b)
{
    using namespace paint_exports_detail;
    if (!PaintingState().dc)
        return 0;
    PaintingState().dc->SelectBrush(platform::Brush::SolidColor(HostColor(r, g, b)));
    return 1;
}

int kxPaintSetTextColor(int r, int g, int b)
{
    using namespace paint_exports_detail;
    if (!PaintingState().dc)
        return 0;
    PaintingState().dc->SetTextColor(HostColor(r, g, b));
    return 1;
}

int kxPaintPixel(double x, double y, int size, int r, int g, int b)
{
    using namespace paint_exports_detail;
    const std::optional<Painting> painting = ActivePainting();
    if (!painting || !painting->view.visibleWindow.ContainsStrict({x, y}))
        return 0;
    const platform::Point at = painting->view.WorldXYToPixel(x, y);
    const platform::Color color = HostColor(r, g, b);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int reach = (dx != 0) + (dy != 0); // 0 the pixel, 1 a side, 2 a corner
            if (reach <= size)
                painting->dc.SetPixel({at.x + dx, at.y + dy}, color);
        }
    }
    return 1;
}

int kxPaintPoint(double x, double y, int mode, int size)
{
    using namespace paint_exports_detail;
    const std::optional<Painting> painting = ActivePainting();
    if (!painting || !painting->view.visibleWindow.ContainsStrict({x, y}))
        return 0;
    const PointSymbolSize pixels = PointSymbolPixels(size, painting->view.unitsPerPixel, painting->window.Height());
    DrawPointSymbol(painting->dc, painting->view.WorldXYToPixel(x, y), mode, pixels);
    return 1;
}

int kxPaintLine(double x1, double y1, double x2, double y2)
{
    using namespace paint_exports_detail;
    const std::optional<Painting> painting = ActivePainting();
    CGeRect bounds;
    bounds.Set(x1, y1, x2, y2);
    if (!painting || !bounds.Intersects(painting->view.visibleWindow))
        return 0;
    DrawViewLine(painting->view, &painting->dc, x1, y1, x2, y2);
    return 1;
}

int kxPaintPlineVer(double x, double y)
{
    paint_exports_detail::PaintingState().vertices.emplace_back(x, y);
    return 1;
}

int kxPaintPline(int closed, int filled, int bordered)
{
    return paint_exports_detail::DrawCollected(closed != 0, filled != 0, bordered != 0) ? 1 : 0;
}

int kxPaintCircle(double x, double y, double radius, int filled, int bordered)
{
    using namespace paint_exports_detail;
    const std::optional<Painting> painting = ActivePainting();
    if (!painting)
        return 0;
    const CGeCircle circle(radius, {x, y});
    const int count = CurvePointCount(circle.GetRadius() / painting->view.unitsPerPixel);
    std::vector<CGePoint>& vertices = PaintingState().vertices;
    const size_t first = vertices.size();
    vertices.resize(first + size_t(count));
    circle.ToPolygon(vertices.data() + first, count);
    return DrawCollected(true, filled != 0, bordered != 0) ? 1 : 0;
}

int kxPaintArc(double x, double y, double radius, double startAngle, double sweepAngle)
{
    using namespace paint_exports_detail;
    const std::optional<Painting> painting = ActivePainting();
    if (!painting)
        return 0;
    CGeArc arc;
    arc.center = {x, y};
    arc.radius = radius;
    arc.SetStartAngle(startAngle);
    arc.SetSweep(sweepAngle);
    const int count = CurvePointCount(radius / painting->view.unitsPerPixel / (kTwoPi / sweepAngle));
    std::vector<CGePoint>& vertices = PaintingState().vertices;
    const size_t first = vertices.size();
    vertices.resize(first + size_t(count));
    arc.ToPoints(count, vertices.data() + first);
    return DrawCollected(false, false, false) ? 1 : 0;
}

int kxPaintText(const KxChar* text, double x, double y, int alignment)
{
    using namespace paint_exports_detail;
    const std::optional<Painting> painting = ActivePainting();
    const std::u16string_view shown = TextArg(text);
    if (!painting || shown.empty())
        return 0;
    painting->dc.SetTextAlign(static_cast<unsigned>(alignment));
    painting->dc.TextOut(painting->view.WorldXYToPixel(x, y), shown);
    return 1;
}

int kxTextOut(KxHandle deviceContext, int x, int y, const KxChar* text, int colour)
{
    // The context is one the engine handed out (a Paint or CmdMouseMove event's) or the host's own;
    // only a live one is written to.
    if (!platform::IsLiveCanvas(deviceContext) || !text)
        return 0;
    auto& dc = *static_cast<platform::Canvas*>(deviceContext);
    const platform::BackgroundMode mode = dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    const platform::Color textColor = dc.SetTextColor(static_cast<platform::Color>(colour));
    const unsigned align = dc.SetTextAlign(platform::text_align::kBaseline);
    dc.TextOut({x, y}, text);
    dc.SetTextAlign(align);
    dc.SetTextColor(textColor);
    dc.SetBackgroundMode(mode);
    return 1;
}

} // extern "C"
