/*
 * Collects clicked points, computes lengths and areas from them, and turns a closed polygon into a
 * selection. The shared base keeps the points, the last point and the step; each command's clicks
 * advance them, DrawPreview shows what a click at the cursor would give without storing it, and
 * DrawOverlay paints the stored points. Begin must run at each start, since Finish leaves the
 * points in place. AREA keeps the points of all its contours in the one list and finds each
 * contour by its size, so sizes and points have to grow together.
 */
#include "commands/measure_commands.h"

#include "commands/builtin_commands.h"
#include "commands/window.h"
#include "database/view.h"
#include "display/pixel_markers.h"
#include "display/view_drawing.h"
#include "foundation/engine_options.h"
#include "foundation/ge_polygon.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/lang_tables.h"
#include "foundation/number_format.h"
#include "foundation/printf_text.h"
#include "platform/gfx/canvas.h"

namespace kx {

namespace measure_commands_detail {

// For AREA this limit covers all contours of a run together, since closing one does not remove its
// points.
constexpr size_t kMaxPathPoints = 500;
constexpr size_t kMaxPolygonPoints = 100;
constexpr int kClosePixels = 5;
constexpr int kShift = 1; // of the command's key flags
constexpr int kPrecision = 3;

const bool kRegistered = [] {
    RegisterBuiltInCommand(KxCmd_DIST::kId, &MakeBuiltIn<KxCmd_DIST>);
    RegisterBuiltInCommand(KxCmd_AREA::kId, &MakeBuiltIn<KxCmd_AREA>);
    RegisterBuiltInCommand(KxCmd_SELPGON::kId, &MakeBuiltIn<KxCmd_SELPGON>);
    return true;
}();

} // namespace measure_commands_detail

// ---- Shared ----

KxCmdMeasure::KxCmdMeasure(std::u16string_view name, int commandId, KxWindow& window, size_t maxPoints)
    : KxCommand(name, commandId, &window),
      maxPoints_(maxPoints)
{
    // Lets the clicked points go through object snap, so measurements can start and end on exact
    // geometry.
    usesObjectSnap = true;
}

void KxCmdMeasure::Begin()
{
    points_.clear();
    step = kFirstPoint;
    PromptLine(u"DIST_POINT_1");
}

void KxCmdMeasure::StartPath(const CGePoint& point)
{
    // Replaces the whole list, which suits a command with one path; AREA does not use this because
    // it would lose its earlier contours.
    points_ = {point};
    SetLast(point);
    step = kNextPoint;
    PromptLine(u"DIST_POINT_NEXT");
}

bool KxCmdMeasure::PromptFirstStep()
{
    if (step == kNextPoint)
        return false;
    Prompt(u"DIST_POINT_1");
    return true;
}

void KxCmdMeasure::ContourRubberLines(platform::Canvas& dc, std::span<const CGePoint> contour, const CGePoint& cursor)
{
    RubberLine(dc, last_, cursor);
    // With a single point the closing line would lie on top of the line from the last point, so it
    // is drawn from two points on.
    if (contour.size() >= 2)
        RubberLine(dc, cursor, contour.front());
}

void KxCmdMeasure::SetLast(const CGePoint& point)
{
    last_ = point;
    if (KxWindow* window = Window())
        window->SetRubberBase(&point);
}

void KxCmdMeasure::RubberLine(platform::Canvas& dc, const CGePoint& from, const CGePoint& cursor)
{
    if (KxDbView* view = GetView()) {
        dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
        DrawViewRubberBand(view->State(), dc, from, cursor);
    }
}

void KxCmdMeasure::ShowResult(std::u16string_view formatKey, double value, double total, std::u16string_view promptKey)
{
    using measure_commands_detail::kPrecision;
    if (KxWindow* window = Window())
        window->RefreshCmdLine(
            FormatPrintf(GetLangText(formatKey), {FormatReal(value, kPrecision), FormatReal(total, kPrecision)}));
    // The prompt goes out after the result line so that the command line ends with what to do
    // next.
    PromptLine(promptKey);
}

void KxCmdMeasure::PromptValues(std::u16string_view formatKey, double value, double total)
{
    using measure_commands_detail::kPrecision;
    PromptText(FormatPrintf(GetLangText(formatKey), {FormatReal(value, kPrecision), FormatReal(total, kPrecision)}));
}

std::vector<platform::Point> KxCmdMeasure::Pixels(size_t from, size_t count) const
{
    std::vector<platform::Point> pixels;
    // Without a view the result is empty, and a run reaching past the stored points is cut short,
    // so callers may get fewer pixels than they asked for.
    if (KxDbView* view = GetView())
        for (size_t i = from; i < from + count && i < points_.size(); ++i)
            pixels.push_back(view->State().WorldToPixel(points_[i]));
    return pixels;
}

void KxCmdMeasure::DrawPointSquares(platform::Canvas& dc) const
{
    KxDbView* view = GetView();
    if (!view)
        return;
    dc.SelectPen({platform::PenStyle::Solid, 1, view->State().GetColor(kViewForeground, false)});
    dc.SelectBrush(platform::Brush::SolidColor(CurrentOptions().measurePointColor));
    for (const platform::Point at : Pixels(0, points_.size()))
        DrawSquareMark(dc, at, 3, true);
}

void KxCmdMeasure::DrawCloseMark(platform::Canvas& dc, const CGePoint& point) const
{
    if (KxDbView* view = GetView()) {
        // Only the brush is set here; the outline uses whatever pen the caller selected last, so
        // draw calls before this one decide its colour. The half size equals the closing
        // tolerance, which gives 2 * 5 + 1 = 11 pixels a side.
        dc.SelectBrush(platform::Brush::None());
        DrawSquareMark(dc, view->State().WorldToPixel(point), measure_commands_detail::kClosePixels, false);
    }
}

void KxCmdMeasure::Redraw()
{
    if (KxWindow* window = Window())
        window->Redraw();
}

// ---- DIST ----

KxCmd_DIST::KxCmd_DIST(std::u16string_view name, KxWindow& window)
    : KxCmdMeasure(name, kId, window, measure_commands_detail::kMaxPathPoints)
{
}

bool KxCmd_DIST::Start(int)
{
    total_ = 0;
    Begin();
    return true;
}

void KxCmd_DIST::OnLButtonDown(const CGePoint& point)
{
    if (step == kFirstPoint) {
        StartPath(point);
    } else if (!Full()) {
        const double segment = last_.DistanceTo(point);
        // Clicks at (0,0), (3,4) and (3,10) give segments of 5 and 6 and a total of 11. The
        // segment must be measured before SetLast moves last_ to the new point.
        total_ += segment;
        points_.push_back(point);
        SetLast(point);
        ShowResult(u"DIST_RESULT", segment, total_, u"DIST_POINT_NEXT");
    }
    Redraw();
}

void KxCmd_DIST::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    if (PromptFirstStep())
        return;
    const double distance = last_.DistanceTo(point);
    // The total shown includes the segment to the cursor, but total_ itself changes only on a
    // click.
    PromptValues(u"DIST_TOOLTIP", distance, total_ + distance);
    RubberLine(dc, last_, point);
}

void KxCmd_DIST::DrawOverlay(platform::Canvas& dc)
{
    if (points_.size() >= 2) {
        const EngineOptions& options = CurrentOptions();
        dc.SelectPen({platform::PenStyle::Solid, options.measureLineSize, options.measureLineColor});
        dc.Polyline(Pixels(0, points_.size()));
    }
    // Drawn after the path so that the squares cover the line where they meet; a lone first point
    // gets its square too.
    DrawPointSquares(dc);
}

// ---- AREA ----

KxCmd_AREA::KxCmd_AREA(std::u16string_view name, KxWindow& window)
    : KxCmdMeasure(name, kId, window, measure_commands_detail::kMaxPathPoints)
{
}

double KxCmd_AREA::ContourArea(std::span<const CGePoint> points)
{
    CGeVertexList list;
    list.SetPoints(points.data(), uint32_t(points.size()), true);
    return PolygonArea(list, true);
}

bool KxCmd_AREA::Start(int)
{
    total_ = 0;
    closed_ = 0;
    contourStart_ = 0;
    contourSizes_.clear();
    Begin();
    return true;
}

std::span<const CGePoint> KxCmd_AREA::OpenContour() const
{
    // At the first point's step the last size belongs to a closed contour, or there is none, so
    // back() must not be read. The span points into points_ and is invalid once a point is added.
    if (step != kNextPoint)
        return {};
    return std::span<const CGePoint>(points_).subspan(contourStart_, contourSizes_.back());
}

void KxCmd_AREA::OnLButtonDown(const CGePoint& point)
{
    if (closed_ >= kMaxContours || Full())
        return;
    SetLast(point);
    if (step == kFirstPoint) {
        // Taken before the point is added, so it is the index of the contour's own first point.
        contourStart_ = points_.size();
        points_.push_back(point);
        contourSizes_.push_back(1);
        step = kNextPoint;
        // The closing test needs three stored points, so the fourth click is the earliest that can
        // close a contour.
        PromptLine(u"DIST_POINT_NEXT");
    } else if (contourSizes_.back() > 2 &&
               EqualPoints(points_[contourStart_], point, measure_commands_detail::kClosePixels)) {
        // The area has to be taken while the step is still kNextPoint, because OpenContour is
        // empty after the change. The closing click is not stored; the contour closes on its first
        // point.
        const double area = ContourArea(OpenContour());
        // Areas only add up, also for a contour inside another: a 4 by 3 rectangle and a 2 by 1
        // one within it give 12 + 2 = 14.
        total_ += area;
        ++closed_;
        step = kFirstPoint;
        ShowResult(u"AREA_RESULT", area, total_, u"DIST_POINT_1");
    } else {
        points_.push_back(point);
        ++contourSizes_.back();
        PromptLine(u"DIST_POINT_NEXT");
    }
    Redraw();
}

void KxCmd_AREA::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    if (PromptFirstStep())
        return;
    const std::span<const CGePoint> contour = OpenContour();
    if (contour.size() < 2) {
        Prompt(u"DIST_POINT_NEXT");
    } else {
        // A copy takes the cursor as an extra corner, so moving the mouse never alters the stored
        // contour. Two clicked points and the cursor already make a triangle with an area.
        std::vector<CGePoint> through(contour.begin(), contour.end());
        through.push_back(point);
        const double area = ContourArea(through);
        PromptValues(u"AREA_TOOLTIP", area, total_ + area);
    }
    ContourRubberLines(dc, contour, point);
}

void KxCmd_AREA::DrawOverlay(platform::Canvas& dc)
{
    const EngineOptions& options = CurrentOptions();
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.SelectPen({platform::PenStyle::Solid, options.measureLineSize, options.measureLineColor});
    size_t start = 0;
    for (size_t c = 0; c < closed_; ++c) {
        std::vector<platform::Point> contour = Pixels(start, contourSizes_[c]);
        // Contours lie one after another in points_: sizes 3 and 4 start at 0 and 3, and an open
        // one follows at 7.
        start += contourSizes_[c];
        if (options.measureFillArea) {
            dc.SelectBrush(platform::Brush::Hatch(platform::HatchStyle::DiagonalCross, options.measureLineColor));
            dc.Polygon(contour);
        } else {
            // A polyline does not join its ends as a polygon does, so the first pixel is repeated
            // to close the outline.
            contour.push_back(contour.front());
            dc.Polyline(contour);
        }
    }
    const std::span<const CGePoint> open = OpenContour();
    if (open.size() >= 2)
        dc.Polyline(Pixels(contourStart_, open.size()));
    // This also selects the thin foreground pen that the closing mark below is outlined with.
    DrawPointSquares(dc);
    if (!open.empty())
        DrawCloseMark(dc, open.front());
}

// ---- SELPGON ----

KxCmd_SELPGON::KxCmd_SELPGON(std::u16string_view name, KxWindow& window)
    : KxCmdMeasure(name, kId, window, measure_commands_detail::kMaxPolygonPoints)
{
}

bool KxCmd_SELPGON::Start(int)
{
    Begin();
    return true;
}

void KxCmd_SELPGON::OnLButtonDown(const CGePoint& point)
{
    using namespace measure_commands_detail;
    if (step == kFirstPoint) {
        StartPath(point);
    } else if (!Full()) {
        SetLast(point);
        if (points_.size() > 2 && EqualPoints(points_.front(), point, kClosePixels)) {
            // The selection is made before Cancel ends the run, from the stored corners without
            // the closing click.
            if (KxWindow* window = Window())
                window->SelectByPolygon(points_, (keys & kShift) != 0);
            Cancel();
        } else {
            points_.push_back(point);
            PromptLine(u"DIST_POINT_NEXT");
        }
    }
    Redraw();
}

void KxCmd_SELPGON::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    if (PromptFirstStep())
        return;
    if (points_.size() == 1)
        Prompt(u"DIST_POINT_NEXT");
    ContourRubberLines(dc, points_, point);
}

void KxCmd_SELPGON::DrawOverlay(platform::Canvas& dc)
{
    KxDbView* view = GetView();
    if (!view || points_.size() < 2)
        return;
    const KxViewState& state = view->State();
    const uint32_t background =
        state.IsPaperLayout() ? platform::Rgb(255, 255, 255) : state.GetColor(kViewBackground, false);
    // The exclusive or makes the line colour depend on the background: over white paper each bit
    // of the drag colour is inverted, and a drag colour of 0 would give the background itself, an
    // invisible line.
    dc.SelectPen({platform::PenStyle::Solid, 1, background ^ CurrentOptions().dragPenColor});
    dc.Polyline(Pixels(0, points_.size()));
    // Uses the pen just selected, so outline and closing mark share one colour.
    DrawCloseMark(dc, points_.front());
}

} // namespace kx
