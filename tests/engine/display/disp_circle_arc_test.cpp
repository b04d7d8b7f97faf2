/*
 * Checks how circles and arcs are cut into chords, painted and hit-tested. Small helpers build
 * objects with a null owner and set their fields directly. The painting tests draw them into a
 * PaintedView and read back either pixels or the recorded path; the hit tests need only rectangles
 * and polygons. The segment counts checked first explain the path lengths checked later, since one
 * world unit is one pixel in the default view and a radius of 50 is therefore 100 pixels across.
 */
#include "display/disp_arc.h"
#include "display/disp_circle.h"
#include "display/draw_settings.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_vertex_list.h"
#include "painted_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace kx::test {
namespace {

using Kind = KxLinetypePattern::Kind;

std::unique_ptr<CDispCircle> MakeCircle(double x, double y, double radius)
{
    auto circle = std::make_unique<CDispCircle>(nullptr);
    circle->center = {x, y};
    circle->radius = radius;
    return circle;
}

std::unique_ptr<CDispArc> MakeArc(double x, double y, double radius, double start, double sweep, bool sector)
{
    auto arc = std::make_unique<CDispArc>(nullptr);
    arc->center = {x, y};
    arc->radius = radius;
    arc->startAngle = start;
    arc->sweep = sweep;
    arc->sector = sector;
    return arc;
}

// The device points the object hands to the context, recorded as a path.
std::vector<platform::Point> RecordedPoints(CDispObj& object, PaintedView& view)
{
    // With a path open, the drawing calls add points to it instead of painting. Points beyond the
    // visible area are kept as well, so a figure larger than the view can still be counted in
    // full.
    view.dc.BeginPath();
    object.Draw(view.dc, view.list);
    view.dc.EndPath();
    return view.dc.CurrentPath().points;
}

TEST(CircleSegments, FollowTheDiameterOnScreen)
{
    // The diameters sit on both sides of each step: the count changes on reaching 16, 80, 300 and
    // 1500 pixels, and the limit itself already belongs to the larger count.
    const std::pair<double, int> circles[] = {{10, 8},   {15.9, 8},  {16, 16},    {79, 16},    {80, 32},   {100, 32},
                                              {299, 32}, {300, 120}, {1499, 120}, {1500, 360}, {2000, 360}};
    for (const auto& [diameter, count] : circles)
        EXPECT_EQ(CircleSegmentCount(diameter), count) << diameter;
    struct ArcCase {
        double diameter;
        double sweep;
        int count;
    };
    // The count for a whole circle of that diameter is scaled by the sweep's share of a full turn,
    // whatever its sign. The tiny arc gives trunc(0.1 / 2π × 32 + 1.8) = trunc(2.31) = 2, which is
    // below 10 and so becomes 4.
    const ArcCase arcs[] = {
        {100, kPi, 17},      // trunc(0.5 × 32 + 1.8)
        {100, -kPi, 17},     // clockwise alike
        {100, kTwoPi, 33},   //
        {10, kPi, 7},        // trunc(0.5 × 8 + 1.8) = 5, below 10: two more
        {100, 0.1, 4},       // a tiny arc
        {2000, kHalfPi, 91}, // trunc(0.25 × 360 + 1.8)
    };
    for (const ArcCase& arc : arcs)
        EXPECT_EQ(ArcSegmentCount(arc.diameter, arc.sweep), arc.count) << arc.diameter << " " << arc.sweep;
    // Up to 16 the count stays as it is; above that it becomes half, rounded down, plus one: 17 /
    // 2 + 1 = 9 and 360 / 2 + 1 = 181.
    EXPECT_EQ(PanSegmentCount(16), 16);
    EXPECT_EQ(PanSegmentCount(17), 9);
    EXPECT_EQ(PanSegmentCount(360), 181);
}

class CirclePaint : public ::testing::Test {
protected:
    // Draw settings are reached through a global accessor and outlive a view, so a test that
    // changes them must not leave them behind for the next one.
    void TearDown() override { ResetEngineContext(); }
    PaintedView view;
};

TEST_F(CirclePaint, OutlinesCloseAndHalveWhilePanningAtLowResolution)
{
    auto circle = MakeCircle(30, 30, 50); // 100 pixels across: 32 sides
    const std::vector<platform::Point> outline = RecordedPoints(*circle, view);
    // 32 sides need 33 points, because the first vertex is repeated to close the outline.
    ASSERT_EQ(outline.size(), 33u);
    EXPECT_EQ(outline.front(), outline.back());
    EXPECT_EQ(outline.front(), view.list.WorldToPixel(80, 30)); // from the rightmost point

    PaintedView pan;
    pan.list.state.pan = true;
    // Panning turns 32 sides into 32 / 2 + 1 = 17, and the closing point makes 18.
    EXPECT_EQ(RecordedPoints(*circle, pan).size(), 18u);
    DrawSettings().panLowRes = false;
    PaintedView fullPan;
    fullPan.list.state.pan = true;
    EXPECT_EQ(RecordedPoints(*circle, fullPan).size(), 33u);
}

TEST_F(CirclePaint, ArcChainsAndSectorsCloseThroughTheCentre)
{
    auto arc = MakeArc(30, 30, 50, 0, kPi, false);
    const std::vector<platform::Point> open = RecordedPoints(*arc, view);
    // An arc's count is a number of points, not of sides, so nothing is added for closing: 17
    // points make 16 chords.
    ASSERT_EQ(open.size(), 17u);
    EXPECT_EQ(open.front(), view.list.WorldToPixel(80, 30));
    EXPECT_EQ(open.back(), view.list.WorldToPixel(-20, 30));

    auto sector = MakeArc(30, 30, 50, 0, kPi, true);
    PaintedView closed;
    const std::vector<platform::Point> pie = RecordedPoints(*sector, closed);
    // The sector has the same 17 arc points at indices 0 to 16, then the centre, then the first
    // point again.
    ASSERT_EQ(pie.size(), 19u);
    EXPECT_EQ(pie[17], closed.list.WorldToPixel(30, 30));
    EXPECT_EQ(pie.front(), pie.back());
}

TEST_F(CirclePaint, FillsWithOrWithoutTheBorder)
{
    const platform::Color green = platform::Rgb(0, 160, 0);
    for (bool outline : {false, true}) {
        SCOPED_TRACE(outline ? "outline" : "fill only");
        PaintedView disc;
        disc.dc.SelectBrush(platform::Brush::SolidColor(green));
        auto circle = MakeCircle(30, 30, 10);
        circle->filled = true;
        circle->outline = outline;
        circle->Draw(disc.dc, disc.list);
        EXPECT_EQ(disc.At(30, 30), green);
        // The point lies exactly on the circle, so it tells the two cases apart: the border is
        // painted there in the pen's black, while a fill alone leaves it white.
        EXPECT_EQ(disc.At(40, 30), outline ? PaintedView::kBlack : PaintedView::kWhite);
        EXPECT_EQ(disc.At(45, 30), PaintedView::kWhite);
    }
    // An unfilled circle draws its border although the test never sets the outline flag.
    auto ring = MakeCircle(30, 30, 10);
    ring->Draw(view.dc, view.list);
    EXPECT_TRUE(view.PaintedAt(40, 30));
    EXPECT_FALSE(view.PaintedAt(30, 30));
}

TEST_F(CirclePaint, SectorsFillButOpenArcsDoNot)
{
    for (bool sector : {false, true}) {
        SCOPED_TRACE(sector ? "sector" : "open arc");
        PaintedView pie;
        auto arc = MakeArc(20, 20, 30, 0, kHalfPi, sector);
        arc->filled = true;
        arc->outline = true;
        arc->Draw(pie.dc, pie.list);
        // This point is about 14 units from the centre and within the quarter turn, so only a
        // filled sector covers it. An open arc ignores its filled flag.
        EXPECT_EQ(pie.PaintedAt(30, 30), sector);
        EXPECT_TRUE(pie.PaintedAt(50, 20)); // the arc's start
        EXPECT_FALSE(pie.PaintedAt(10, 10));
    }
}

TEST_F(CirclePaint, DashedOutlinesLeaveGaps)
{
    const KxLinetypePattern pattern = MakePattern({{Kind::Dash, 6}, {Kind::Space, 4}});
    auto solid = MakeCircle(30, 30, 20);
    solid->Draw(view.dc, view.list);
    PaintedView dashedView;
    auto dashed = MakeCircle(30, 30, 20);
    // The object keeps only a pointer, so the pattern must live until the drawing is done.
    dashed->pattern = &pattern;
    dashed->Draw(dashedView.dc, dashedView.list);
    const size_t solidCount = view.Painted().size();
    const size_t dashedCount = dashedView.Painted().size();
    // Six units in ten are dash, so about 60 % of the solid outline's pixels are expected. The
    // limits of 50 % and 80 % leave room for rounding at the ends of the dashes.
    EXPECT_GT(dashedCount, solidCount / 2);
    EXPECT_LT(dashedCount, solidCount * 8 / 10);
    EXPECT_TRUE(dashedView.PaintedAt(50, 30)); // the pattern starts with a dash at the first vertex
}

TEST(CircleHits, InsideMeansTheWholeDisc)
{
    CGeVertexList polygon;
    const CGePoint square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    polygon.SetPoints(square, 4, true);
    struct CircleCase {
        const char* name;
        CGePoint centre;
        double radius;
        bool inside;
        bool crosses;
    };
    // A circle touching a side from inside counts as both inside and crossing. The one near the
    // corner is 7.07 away from it with a radius of 5, so it stays clear although its bounding box
    // reaches the corner.
    const CircleCase cases[] = {
        {"well inside", {50, 50}, 10, true, false},    {"touching a side from inside", {50, 50}, 50, true, true},
        {"across a side", {95, 50}, 10, false, true},  {"around the whole polygon", {50, 50}, 80, false, false},
        {"far outside", {200, 200}, 10, false, false}, {"outside, close to a corner", {105, 105}, 5, false, false},
    };
    for (const CircleCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto circle = MakeCircle(c.centre.x, c.centre.y, c.radius);
        EXPECT_EQ(circle->IsInsidePolygon(polygon), c.inside);
        EXPECT_EQ(circle->CrossesPolygon(polygon), c.crosses);
    }
    auto circle = MakeCircle(0, 0, 10);
    EXPECT_TRUE(circle->ContainsPoint({5, 5}));
    // A point exactly on the circle is not contained.
    EXPECT_FALSE(circle->ContainsPoint({10, 0}));
    EXPECT_TRUE(circle->CrossesRect(MakeRect(9, -1, 11, 1), CDispList()));
    // Only the curve can cross a rectangle; one lying wholly within the disc does not count.
    EXPECT_FALSE(circle->CrossesRect(MakeRect(-2, -2, 2, 2), CDispList()));
}

TEST(ArcHits, InsideMeansTheWholeFigure)
{
    CGeVertexList polygon;
    const CGePoint square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    polygon.SetPoints(square, 4, true);
    struct ArcCase {
        const char* name;
        CGePoint centre;
        double radius;
        double start;
        double sweep;
        bool sector;
        bool inside;
        bool crosses;
    };
    // The bulging arc ends at y = 96.2 but peaks at 75 + 30 = 105, so testing its ends alone would
    // miss the crossing. The arc at (98, 50) stays between x = 102.3 and 103, outside the square,
    // and only a sector's two radii cut the side at x = 100.
    const ArcCase cases[] = {
        {"inside", {50, 50}, 20, 0, kHalfPi, false, true, false},
        {"its ends inside, its bulge across a side", {50, 75}, 30, kPi / 4, kHalfPi, false, false, true},
        {"far outside", {300, 300}, 20, 0, kPi, false, false, false},
        {"the arc outside, a sector's radius across", {98, 50}, 5, -kPi / 6, kPi / 3, true, false, true},
        {"the same arc, open", {98, 50}, 5, -kPi / 6, kPi / 3, false, false, false},
        {"a sector inside", {50, 50}, 20, 0, kHalfPi, true, true, false},
        {"the arc around the polygon", {50, 50}, 90, 0, kHalfPi, false, false, false},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto arc = MakeArc(c.centre.x, c.centre.y, c.radius, c.start, c.sweep, c.sector);
        EXPECT_EQ(arc->IsInsidePolygon(polygon), c.inside);
        EXPECT_EQ(arc->CrossesPolygon(polygon), c.crosses);
    }
    auto pie = MakeArc(0, 0, 10, 0, kHalfPi, true);
    EXPECT_TRUE(pie->ContainsPoint({3, 3}));
    // The distance from the centre is the same as before, but the direction is outside the quarter
    // turn.
    EXPECT_FALSE(pie->ContainsPoint({-3, 3}));
    EXPECT_FALSE(MakeArc(0, 0, 10, 0, kHalfPi, false)->ContainsPoint({3, 3}));
}

} // namespace
} // namespace kx::test
