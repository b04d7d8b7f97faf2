/*
 * Draws a terrain surface on a canvas and answers picking tests against it, reading points,
 * triangles and settings straight from the model. Draw selects the label font, then paints
 * triangles, contours and points in that order, so that each layer lies over the one before. The
 * layers leave out what falls outside the list's visible box. They select pens and brushes of
 * their own in the normal pass only; in another pass the tools already in the canvas stay in
 * force. The slope arrows rely on marks that the triangle loop has just left in the model's
 * triangles.
 */
#include "terrain/disp_tin.h"

#include "display/display_builders.h"
#include "foundation/number_format.h"
#include "platform/core/number_text.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/device_caps.h"
#include "terrain/tin_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace kx {

namespace disp_tin_detail {

constexpr platform::Color kPointColor = platform::Rgb(255, 0, 0);
constexpr double kArrowHeadLength = 1.0 / 5;
constexpr double kArrowHeadHalfWidth = 1.0 / 30;

// Device pixels to a screen pixel: labels and marks keep on paper the size they have on screen.
double DotsPerScreenPixel(const platform::Canvas& dc)
{
    // A canvas of 600 dots an inch against a screen of 96 gives 6.25. The cast keeps the fraction,
    // which an integer division would drop.
    return dc.Caps().logPixelsY / double(platform::DeviceCaps().logPixelsY);
}

// The GUI font at the size it has on screen.
platform::Font LabelFont(double dotsPerScreenPixel)
{
    platform::FontSpec spec = platform::Font::DefaultGui().Spec();
    // lround rounds halves away from zero, so a height scales to the same size whichever sign it
    // has: -11 at 6.25 gives -69.
    spec.height = int(std::lround(spec.height * dotsPerScreenPixel));
    return platform::Font(spec);
}

bool Overlaps(const TinBox& box, const CGeRect& window)
{
    // Touching edges count as overlap, so a box without width or height is still found. The window
    // must have x1 <= x2 and y1 <= y2.
    return box.min.x <= window.x2 && box.max.x >= window.x1 && box.min.y <= window.y2 && box.max.y >= window.y1;
}

// The grey of a height between the surface's lowest (black) and highest (white); white when the
// height falls outside the range or the range is empty.
uint16_t GreyLevel(double z, double zMin, double zMax)
{
    // Height 15 between 10 and 20 gives 0.5 * 65535 + 0.5 = 32768. An empty range divides by zero;
    // the resulting NaN or infinity fails the test below. The test has to come before the cast,
    // because converting a double that does not fit uint16_t is undefined.
    const double level = std::trunc((z - zMin) / (zMax - zMin) * 65535 + 0.5);
    return level >= 0 && level <= 65535 ? uint16_t(level) : uint16_t(0xFFFF);
}

platform::Pen SolidPen(int32_t color)
{
    return platform::Pen{platform::PenStyle::Solid, 1, platform::Color(color)};
}

// Pens, brush and text colour selected for a while and put back as they were.
class SelectedTools {
public:
    // Takes copies of the current tools, so it must be constructed before the caller selects its
    // own. The destructor puts them back on every way out of the scope, and the canvas must still
    // exist then.
    explicit SelectedTools(platform::Canvas& dc)
        : dc_(dc),
          pen_(dc.CurrentPen()),
          brush_(dc.CurrentBrush()),
          textColor_(dc.TextColor())
    {
    }
    ~SelectedTools()
    {
        dc_.SelectPen(pen_);
        dc_.SelectBrush(brush_);
        dc_.SetTextColor(textColor_);
    }
    SelectedTools(const SelectedTools&) = delete;
    SelectedTools& operator=(const SelectedTools&) = delete;

private:
    platform::Canvas& dc_;
    platform::Pen pen_;
    platform::Brush brush_;
    platform::Color textColor_;
};

} // namespace disp_tin_detail

CDispTIN::CDispTIN(CDispDbEnt* entity, CVyTIN& surface) : CDispObj(kDispTin, entity), tin(surface) {}

// From the points themselves: the model's extents are only as recent as its last UpdateExtents,
// which adding points through the host's functions does not call, and a stale box would cull the
// whole surface.
void CDispTIN::UpdateExtents()
{
    const CTinPoint* first = static_cast<const CTinPoint*>(tin.points.Head());
    CGeRect box;
    // Starting from the first point keeps the default box's own coordinates out of the result. A
    // surface without points passes the default box on unchanged.
    if (first)
        box.Set(first->x, first->y, first->x, first->y);
    for (const CVyObject* member = first; member; member = member->Next()) {
        const auto& point = static_cast<const CTinPoint&>(*member);
        box.AddPoint({point.x, point.y});
    }
    SetExtents(box);
}

void CDispTIN::Draw(platform::Canvas& dc, CDispList& list)
{
    // The surface's labels use the GUI font. The painter's record of the selected font does not know
    // of it, so the font it replaced is selected back: later texts find the font they expect.
    const platform::Font replacedFont =
        dc.SelectFont(disp_tin_detail::LabelFont(disp_tin_detail::DotsPerScreenPixel(dc)));
    const platform::BackgroundMode replacedMode = dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    const unsigned replacedAlign = dc.TextAlign();
    if (tin.flags[kTinShowTriangles])
        DrawTriangles(dc, list);
    // A flat surface has no height range to cut into levels, so its contours are skipped even when
    // they are switched on.
    if (tin.flags[kTinShowContours] && tin.zMax - tin.zMin > 0)
        DrawContours(dc, list);
    if (tin.flags[kTinShowPoints])
        DrawPoints(dc, list);
    // DrawPoints changes the alignment as it goes and SelectedTools does not cover it, so it is
    // put back here.
    dc.SetTextAlign(replacedAlign);
    dc.SetBackgroundMode(replacedMode);
    dc.SelectFont(replacedFont);
}

void CDispTIN::DrawTriangles(platform::Canvas& dc, CDispList& list) const
{
    using namespace disp_tin_detail;
    const bool ownTools = list.state.pass == kPassNormal;
    const bool shaded = ownTools && tin.flags[kTinFillTriangles];
    const bool numbered = tin.flags[kTinShowTriangleNumbers];
    const bool arrows = tin.flags[kTinShowTriangleVectors];
    // Lives to the end of the method, so it also undoes the pen change made for the arrows.
    SelectedTools restore(dc);
    if (ownTools) {
        dc.SelectPen(SolidPen(tin.colors[kTinTriangleColor]));
        dc.SelectBrush(platform::Brush::SolidColor(platform::Color(tin.colors[kTinTriangleVectorColor])));
        if (numbered)
            dc.SetTextColor(platform::Color(tin.colors[kTinTriangleNumberColor]));
    }
    const CGeRect& window = list.visibleBox;
    // The limit in world units: at 0.1 units a pixel, 30 pixels are 3 units.
    const double largePixels = kLargeTrianglePixels * list.unitsPerPixel;
    bool anyMarked = false;
    for (CVyObject* member = tin.triangles.Head(); member; member = member->Next()) {
        auto& triangle = static_cast<CTinTrian&>(*member);
        // Cleared before the visibility test. A mark left by an earlier draw would otherwise give
        // an arrow to a triangle that is now outside the window.
        triangle.scratchMark = false;
        const TinBox box = triangle.Box();
        if (!Overlaps(box, window))
            continue;
        // The shorter side of the box decides, so a long sliver does not count as large: with a
        // limit of 3 units, a box of 50 by 2 gets neither number nor arrow.
        const bool large = std::min(box.max.x - box.min.x, box.max.y - box.min.y) > largePixels;
        std::array<platform::Point, 4> outline;
        for (int i = 0; i < 3; ++i)
            outline[size_t(i)] = list.WorldToPixel(triangle.corner[i]->x, triangle.corner[i]->y);
        // Polyline does not close the figure itself, so the first corner is repeated.
        outline[3] = outline[0];
        // The fill goes first, since it would cover the triangle's own outline and number.
        if (shaded) {
            std::array<platform::GradientVertex, 3> corners;
            for (size_t i = 0; i < 3; ++i) {
                const uint16_t grey = GreyLevel(triangle.corner[i]->z, tin.zMin, tin.zMax);
                corners[i] = {outline[i].x, outline[i].y, grey, grey, grey};
            }
            const std::array<std::array<uint32_t, 3>, 1> order = {{{0, 1, 2}}};
            dc.GradientFillTriangles(corners, order);
        }
        dc.Polyline(outline);
        if (arrows && large) {
            triangle.scratchMark = true;
            anyMarked = true;
        }
        if (numbered && large) {
            const CGePoint3 centroid = triangle.Centroid();
            dc.TextOut(list.WorldToPixel(centroid.x, centroid.y), platform::FormatInteger(triangle.TrianId()));
        }
    }
    // Arrows wait until every triangle is drawn; a neighbour filled later would paint over an
    // arrow that reaches into it.
    if (anyMarked) {
        if (ownTools)
            dc.SelectPen(SolidPen(tin.colors[kTinTriangleVectorColor]));
        DrawSlopeArrows(dc, list);
    }
}

void CDispTIN::DrawSlopeArrows(platform::Canvas& dc, const CDispList& list) const
{
    using namespace disp_tin_detail;
    const double shortest = tin.vectorMinLength * list.unitsPerPixel;
    for (CVyObject* member = tin.triangles.Head(); member; member = member->Next()) {
        const auto& triangle = static_cast<const CTinTrian&>(*member);
        if (!triangle.scratchMark)
            continue;
        const CGePoint3 p = triangle.Centroid();
        const CGePoint3 normal = triangle.Normal();
        // Q is the centroid P shifted against the horizontal part of the normal. On a level
        // triangle that part is 0, so Q falls on P and the length is 0.
        const double qx = p.x - normal.x * tin.vectorScale;
        const double qy = p.y - normal.y * tin.vectorScale;
        const double length = std::hypot(qx - p.x, qy - p.y);
        // Written as a negation so that a NaN length is skipped too. With a minimum of 0 or more,
        // a zero length also stops here, before the divisions by it below.
        if (!(length > shortest))
            continue;
        const platform::Point shaft[2] = {list.WorldToPixel(p.x, p.y), list.WorldToPixel(qx, qy)};
        dc.Polyline(shaft);
        // Unit direction from P to Q and its right angle.
        const double ux = (qx - p.x) / length;
        const double uy = (qy - p.y) / length;
        const double tip = length * kArrowHeadLength;
        const double half = length * kArrowHeadHalfWidth;
        // The head starts at Q and points beyond it: a shaft of 30 units gets a tip 6 units past Q
        // and a base 2 units wide, 36 units in all.
        const platform::Point head[3] = {list.WorldToPixel(qx + ux * tip, qy + uy * tip),
                                         list.WorldToPixel(qx - uy * half, qy + ux * half),
                                         list.WorldToPixel(qx + uy * half, qy - ux * half)};
        // In the normal pass the head is filled with the vector colour, from the brush
        // DrawTriangles selected before calling.
        dc.Polygon(head);
    }
}

void CDispTIN::DrawContours(platform::Canvas& dc, const CDispList& list) const
{
    using namespace disp_tin_detail;
    SelectedTools restore(dc);
    if (list.state.pass == kPassNormal)
        dc.SelectPen(SolidPen(tin.colors[kTinContourColor]));
    // Buffers for one triangle, sized to the most segments ContourAt can return and overwritten by
    // the next one. Levels and flags are required by the call but not used for drawing.
    CGeLine segments[CTinTrian::kMaxContourSegments];
    double levels[CTinTrian::kMaxContourSegments];
    int32_t flags[CTinTrian::kMaxContourSegments];
    const double step = tin.ContourStep();
    for (CVyObject* member = tin.triangles.Head(); member; member = member->Next()) {
        const auto& triangle = static_cast<const CTinTrian&>(*member);
        if (!Overlaps(triangle.Box(), list.visibleBox))
            continue;
        const int count = triangle.ContourAt(segments, levels, flags, step);
        for (int i = 0; i < count; ++i) {
            const platform::Point line[2] = {list.WorldToPixel(segments[i].x1, segments[i].y1),
                                             list.WorldToPixel(segments[i].x2, segments[i].y2)};
            dc.Polyline(line);
        }
    }
}

void CDispTIN::DrawPoints(platform::Canvas& dc, const CDispList& list) const
{
    using namespace disp_tin_detail;
    namespace align = platform::text_align;
    const bool names = tin.flags[kTinShowPointType];
    const bool numbers = tin.flags[kTinShowPointNumbers];
    const bool heights = tin.flags[kTinShowPointZ];
    const bool labelled = names || numbers || heights;
    const double dots = DotsPerScreenPixel(dc);
    // World units to a screen pixel, not to a device pixel, so paper and screen switch at the same
    // scale: 0.05 units a dot at 6.25 dots a pixel is 0.3125, beyond the limit of 0.3.
    const bool pixelsOnly = list.unitsPerPixel * dots > kPointLabelUnitsPerPixel;
    // Offsets are scaled and rounded one by one: at 6.25 dots a pixel, 4 becomes 25, 2 becomes 13
    // and 1 becomes 6.
    const auto away = [dots](int screenPixels) { return int(std::lround(screenPixels * dots)); };
    SelectedTools restore(dc);
    if (list.state.pass == kPassNormal) {
        dc.SelectPen(SolidPen(int32_t(kPointColor)));
        dc.SelectBrush(platform::Brush::SolidColor(kPointColor));
        if (labelled)
            dc.SetTextColor(kPointColor);
    }
    unsigned alignment = dc.TextAlign();
    // Remembers the alignment last set, so a surface showing one kind of label sets it at most
    // once instead of once a point. The wanted value replaces the whole alignment, both directions
    // together.
    auto alignTo = [&](unsigned wanted) {
        if (wanted != alignment)
            dc.SetTextAlign(alignment = wanted);
    };
    const CGeRect& window = list.visibleBox;
    for (CVyObject* member = tin.points.Head(); member; member = member->Next()) {
        const auto& point = static_cast<const CTinPoint&>(*member);
        // Strict comparisons: a point exactly on the window's edge is not drawn, whereas a
        // triangle touching it is.
        if (!(point.x > window.x1 && point.x < window.x2 && point.y > window.y1 && point.y < window.y2))
            continue;
        const platform::Point p = list.WorldToPixel(point.x, point.y);
        if (pixelsOnly) {
            // The colour is passed directly, so these pixels are red in every pass, unlike the
            // marks, which follow the selected tools.
            dc.SetPixel(p, kPointColor);
            continue;
        }
        dc.Rectangle(
            {p.x - away(kMarkBefore), p.y - away(kMarkBefore), p.x + away(kMarkAfter), p.y + away(kMarkAfter)});
        if (names && !point.Name().empty()) {
            alignTo(align::kBottom | align::kRight);
            dc.TextOut({p.x - away(kNameGap), p.y + away(kLabelLift)}, point.Name());
        }
        if (numbers) {
            alignTo(align::kBottom);
            dc.TextOut({p.x + away(kNumberGap), p.y - away(kLabelLift)}, platform::FormatInteger(point.number));
        }
        if (heights) {
            alignTo(align::kCenter);
            dc.TextOut({p.x, p.y + away(kHeightDrop)}, FormatNumber(false, false, 'f', point.z, kHeightDecimals, u'.'));
        }
    }
}

bool CDispTIN::CrossesRect(const CGeRect& rect, const CDispList& /*list*/) const
{
    CTinPoint* edgeStart = nullptr;
    CTinPoint* edgeEnd = nullptr;
    CTinTrian* first = nullptr;
    CTinTrian* second = nullptr;
    // The edge and triangles found are not needed, only whether there are any. The points are
    // searched only when no edge answers.
    return tin.FindEdgeTrians(rect, &edgeStart, &edgeEnd, &first, &second) || tin.PointInRect(rect);
}

bool CDispTIN::ContainsPoint(const CGePoint& point) const
{
    return tin.TrianAtPoint(point.x, point.y) != nullptr;
}

CDispTIN* DispAddTIN(CDispList& list, CDispDbEnt* entity, CVyTIN& surface)
{
    // Tested before anything is created, so a refusal leaves nothing to clean up.
    if (!list.CurrentGroup())
        return nullptr;
    auto object = std::make_unique<CDispTIN>(entity, surface);
    // Filled in before the object joins the group, so that it never stands there with an empty
    // box.
    object->UpdateExtents();
    return JoinCurrentGroup(list, std::move(object));
}

} // namespace kx
