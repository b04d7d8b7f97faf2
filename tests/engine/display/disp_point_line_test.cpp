/*
 * Checks points, lines, construction lines with rays, and wide segments: what they paint and how
 * they answer hit tests. Objects are made with a null owner, given their geometry directly and
 * drawn into a PaintedView. Where the figure is small its complete set of painted pixels is
 * compared, otherwise single pixels or counts on one row are. The default view is 64 pixels square
 * with one unit a pixel and y pointing up, so a world height y lands on pixel row 63 - y.
 */
#include "display/disp_line.h"
#include "display/disp_point.h"
#include "display/disp_widseg.h"
#include "display/disp_xline.h"
#include "display/draw_settings.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_vertex_list.h"
#include "painted_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace kx::test {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Comparing sets ignores the order of painting and also catches stray pixels, which checking
// single points would miss.
PixelSet PaintedSet(const PaintedView& view)
{
    PixelSet set;
    for (const platform::Point& p : view.Painted())
        set.insert({p.x, p.y});
    return set;
}

void ClosedSquare(CGeVertexList& polygon, double x1, double y1, double x2, double y2)
{
    // The four corners are enough, because the last argument of SetPoints closes the polygon.
    const CGePoint corners[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    polygon.SetPoints(corners, 4, true);
}

class PointPaint : public ::testing::Test {
protected:
    // Point mode and size can come from the global draw settings, so they are reset after each
    // test.
    void TearDown() override { ResetEngineContext(); }
};

TEST_F(PointPaint, FiguresAndFramesBySizeRule)
{
    // A view 200 pixels high shows the point at pixel (50, 49).
    auto expectFigure = [](int mode, double size, const PixelSet& expected) {
        // Every figure gets a fresh view, so the set holds nothing from the figure before.
        PaintedView view(100, 100);
        CDispPoint point(nullptr);
        point.Set(50, 50);
        point.pointMode = mode;
        point.pointSize = size;
        point.Draw(view.dc, view.list);
        EXPECT_EQ(PaintedSet(view), expected) << "mode " << mode << " size " << size;
    };
    // The arms reach four pixels to each side of the centre, nine pixels long in all, and share
    // the centre pixel.
    PixelSet plus;
    for (int d = -4; d <= 4; ++d)
        plus.insert({{50 + d, 49}, {50, 49 + d}});
    PixelSet cross;
    for (int d = -7; d <= 7; ++d)
        cross.insert({{50 + d, 49 + d}, {50 + d, 49 - d}});
    PixelSet tick;
    for (int d = 0; d < 5; ++d)
        tick.insert({50, 49 - d});
    // The side runs from five pixels before the centre to five after it, both included, which
    // makes 11 by 11 pixels.
    PixelSet square;
    for (int y = 44; y <= 54; ++y)
        for (int x = 45; x <= 55; ++x)
            square.insert({x, y});
    expectFigure(kPointFigureDot, 0, {{50, 49}});
    // Figure 1 paints nothing at all. The last case below relies on this to show a square with no
    // figure over it.
    expectFigure(1, 0, {});
    // A size of zero stands for 2 % of the view height, a negative one for that percentage, and a
    // positive one for world units.
    expectFigure(kPointFigurePlus, 0, plus);    // 2 % of 200 pixels: d = 4
    expectFigure(kPointFigurePlus, -2, plus);   // 2 % asked for
    expectFigure(kPointFigureCross, 10, cross); // 10 world units: d = 10, the cross 10 × 1000 / 1414 = 7
    expectFigure(kPointFigureTick, 10, tick);   // h = 5 upwards
    expectFigure(kPointSquare | kPointFilled | 1, 10, square);

    DrawSettings().pointMode = kPointFigurePlus;
    DrawSettings().pointSize = -2;
    // With mode -1 the point's own size of 55 is ignored along with its mode. Both come from the
    // draw settings, which give the same plus of 2 %.
    expectFigure(-1, 55, plus); // the drawing's mode and size
}

TEST_F(PointPaint, CircleAndPlusAtFivePerCentOfAView400PixelsHigh)
{
    PaintedView view(100, 200);
    // The percentage is taken from the list's pixel height, which is 400 here although the view
    // was made 200 high: 5 % of 400 is 20.
    ASSERT_EQ(view.list.pixelHeight, 400);
    CDispPoint point(nullptr);
    point.Set(50, 100);
    point.pointMode = kPointCircle | kPointFigurePlus;
    point.pointSize = -5;
    point.Draw(view.dc, view.list);
    // d = 20: the plus reaches 20 pixels each way; h = 10: the circle lies in the 21-pixel box.
    const platform::Point p = view.list.WorldToPixel(50, 100);
    EXPECT_TRUE(view.dc.GetPixel({p.x + 20, p.y}) != PaintedView::kWhite);
    EXPECT_TRUE(view.dc.GetPixel({p.x, p.y - 20}) != PaintedView::kWhite);
    // One pixel past the arm must stay white, so the reach is exactly 20.
    EXPECT_FALSE(view.dc.GetPixel({p.x + 21, p.y}) != PaintedView::kWhite);
    int offPlus = 0;
    for (const platform::Point& q : view.Painted()) {
        // Pixels on the row and column of the centre may belong to the plus, so only the others
        // are judged as parts of the circle.
        if (q.x == p.x || q.y == p.y)
            continue;
        ++offPlus;
        EXPECT_LE(std::abs(q.x - p.x), 10);
        EXPECT_LE(std::abs(q.y - p.y), 10);
    }
    // Without a lower limit the test would pass with no circle drawn. A circle of radius 10 is
    // about 63 units round, which leaves ample room above 40.
    EXPECT_GT(offPlus, 40); // the circle
}

TEST(LinePaint, SegmentsAndDots)
{
    PaintedView view;
    CDispLine line(nullptr);
    line.SetPoints({5, 5}, {20, 5});
    line.Draw(view.dc, view.list);
    PixelSet expected;
    // The end pixel is left out: from 5 to 20 the line paints columns 5 to 19, on row 63 - 5 = 58.
    for (int x = 5; x < 20; ++x)
        expected.insert({x, 58});
    EXPECT_EQ(PaintedSet(view), expected);

    PaintedView dotView;
    CDispLine dot(nullptr);
    dot.SetDot({7, 9});
    dot.Draw(dotView.dc, dotView.list);
    // A dot has no length, and under the rule for segments it would paint nothing, yet it must
    // show exactly one pixel.
    EXPECT_EQ(PaintedSet(dotView), (PixelSet{{7, 54}}));
}

TEST(LineEnds, EachEndComesBackFromTheExtentsWhateverTheDirection)
{
    struct Case {
        const char* name;
        CGePoint start;
        CGePoint end;
    } cases[] = {
        {"up and right", {1, 2}, {5, 7}},   {"down and left", {5, 7}, {1, 2}}, {"up and left", {5, 2}, {1, 7}},
        {"down and right", {1, 7}, {5, 2}}, {"level, leftwards", {9, 3}, {-4, 3}},
        {"plumb, downwards", {2.5, 1e6 + 0.125}, {2.5, -1e6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDispLine line(nullptr);
        line.SetPoints(c.start, c.end);
        // The comparison is exact, so the ends must come back unchanged and not through arithmetic
        // that could round, even for 1e6 + 0.125.
        EXPECT_EQ(line.Start().x, c.start.x);
        EXPECT_EQ(line.Start().y, c.start.y);
        EXPECT_EQ(line.End().x, c.end.x);
        EXPECT_EQ(line.End().y, c.end.y);
        EXPECT_FALSE(line.IsDot());
        EXPECT_EQ(line.Box().x1, std::min(c.start.x, c.end.x));
        EXPECT_EQ(line.Box().y2, std::max(c.start.y, c.end.y));
    }
    // A line made a dot, then a segment again, forgets the dot.
    CDispLine line(nullptr);
    line.SetDot({3, 4});
    EXPECT_TRUE(line.IsDot());
    // A dot has both ends at the same place.
    EXPECT_EQ(line.End().x, 3);
    EXPECT_EQ(line.End().y, 4);
    line.SetPoints({3, 4}, {1, 1});
    EXPECT_FALSE(line.IsDot());
    EXPECT_EQ(line.End().x, 1);
}

TEST(PointAndLineHits, AgainstRectsAndPolygons)
{
    CGeVertexList polygon;
    ClosedSquare(polygon, 0, 0, 50, 50);
    CDispPoint point(nullptr);
    point.Set(10, 10);
    EXPECT_TRUE(point.IsInsidePolygon(polygon));
    point.Set(0, 10);
    // A point on the boundary is neither inside nor crossing, unlike a line with an end there,
    // which counts as both in the table below.
    EXPECT_FALSE(point.IsInsidePolygon(polygon)); // on the boundary is not inside
    EXPECT_FALSE(point.CrossesPolygon(polygon));

    struct LineCase {
        const char* name;
        CGePoint start;
        CGePoint end;
        bool dot;
        bool inside;
        bool crosses;
        bool crossesRect; // the rectangle (18, 8)-(22, 12)
    };
    // The rectangle test asks whether the line passes through. The dot lies within the rectangle
    // and still does not count as crossing it.
    const LineCase cases[] = {
        {"inside, through the rectangle", {10, 10}, {30, 10}, false, true, false, true},
        {"an end on the boundary", {0, 40}, {30, 40}, false, true, true, false},
        {"across a side", {40, 10}, {60, 10}, false, false, true, false},
        {"outside", {60, 10}, {70, 10}, false, false, false, false},
        {"a dot in the rectangle", {20, 10}, {20, 10}, true, true, false, false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDispLine line(nullptr);
        if (c.dot)
            line.SetDot(c.start);
        else
            line.SetPoints(c.start, c.end);
        EXPECT_EQ(line.IsInsidePolygon(polygon), c.inside);
        EXPECT_EQ(line.CrossesPolygon(polygon), c.crosses);
        EXPECT_EQ(line.CrossesRect(MakeRect(18, 8, 22, 12), CDispList()), c.crossesRect);
    }
}

TEST(XlinePaint, DottedInTheNormalPassAndOnlyNearTheView)
{
    auto rowCount = [](const PaintedView& view, int row) {
        int count = 0;
        for (int x = 0; x < view.width; ++x)
            count += view.dc.GetPixel({x, row}) != PaintedView::kWhite ? 1 : 0;
        return count;
    };
    struct XlineCase {
        const char* name;
        CGePoint base;
        double angle;
        bool ray;
        int pass;
        int fewest; // painted on the row of y = 20; 0: nothing anywhere
        int most;
    };
    // With three pixels on and three off, 60 of the 64 columns give 30 painted pixels and the
    // other four add one to three, depending on where the pattern starts: 31 to 33. The ray starts
    // at column 30 and paints columns 30 to 63, which are 34 pixels.
    const XlineCase cases[] = {
        {"dotted (3 on, 3 off) in the normal pass", {10, 20}, 0, false, kPassNormal, 31, 33},
        {"with the current pen in the highlight pass", {10, 20}, kPi, false, kPassHighlight, 64, 64},
        {"a ray from its base point", {30, 20}, 0, true, kPassHighlight, 34, 34},
        {"a ray pointing away from the view", {-1000, 20}, kPi, true, kPassHighlight, 0, 0},
        {"farther from the view than twice its larger side", {0, 1000}, 0, false, kPassHighlight, 0, 0},
    };
    for (const XlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        PaintedView view;
        view.list.state.pass = c.pass;
        CDispXline xline(nullptr);
        xline.basePoint = c.base;
        xline.angle = c.angle;
        xline.ray = c.ray;
        xline.Draw(view.dc, view.list);
        if (c.most == 0) {
            // The whole view is checked here, not just the row, so nothing may be painted
            // elsewhere either.
            EXPECT_TRUE(view.Painted().empty());
        } else {
            // Row 43 is where y = 20 lands.
            EXPECT_GE(rowCount(view, 43), c.fewest);
            EXPECT_LE(rowCount(view, 43), c.most);
        }
        // Dotted drawing may change the background mode and pen, but both must be opaque and solid
        // again afterwards, whichever pass was drawn and even when nothing was.
        EXPECT_EQ(view.dc.GetBackgroundMode(), platform::BackgroundMode::Opaque);
        EXPECT_EQ(view.dc.CurrentPen().style, platform::PenStyle::Solid);
    }
}

TEST(XlineHits, AlongTheWholeLineOrRay)
{
    CGeVertexList polygon;
    ClosedSquare(polygon, 1000, -10, 1100, 10);
    struct XlineCase {
        const char* name;
        double angle;
        bool ray;
        CGeRect rect;
        bool crossesRect;
        bool crossesPolygon;
    };
    // The base point is left at its default. The rectangles lie a million units away, so a test
    // against a line cut to some finite length would miss them.
    const XlineCase cases[] = {
        {"far ahead", 0, false, MakeRect(1e6, -1, 1e6 + 2, 1), true, true},
        {"far behind", 0, false, MakeRect(-1e6 - 2, -1, -1e6, 1), true, true},
        {"behind a ray", kPi, true, MakeRect(1e6, -1, 1e6 + 2, 1), false, false},
        {"beside the line", 0, false, MakeRect(10, 5, 20, 15), false, true},
    };
    for (const XlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDispXline xline(nullptr);
        xline.angle = c.angle;
        xline.ray = c.ray;
        EXPECT_TRUE(xline.IsInfinite());
        EXPECT_EQ(xline.CrossesRect(c.rect, CDispList()), c.crossesRect);
        EXPECT_EQ(xline.CrossesPolygon(polygon), c.crossesPolygon);
        // An infinite object can never lie wholly inside a polygon, even when it crosses it.
        EXPECT_FALSE(xline.IsInsidePolygon(polygon));
    }
}

class WidsegTest : public ::testing::Test {
protected:
    void TearDown() override { ResetEngineContext(); }

    // The centre line, the four corners and the width are stored separately and must agree, so
    // they are all set here. A width of 6 gives a band from y = 17 to y = 23 around the centre
    // line at y = 20.
    static std::unique_ptr<CDispWidseg> MakeWidseg(double width)
    {
        auto segment = std::make_unique<CDispWidseg>(nullptr);
        segment->SetPoints({10, 20}, {40, 20});
        const double h = width / 2;
        const CGePoint corners[4] = {{10, 20 - h}, {40, 20 - h}, {40, 20 + h}, {10, 20 + h}};
        std::copy_n(corners, 4, segment->corners);
        segment->width = width;
        return segment;
    }
};

TEST_F(WidsegTest, BandCentreLineOrOutline)
{
    struct WidsegCase {
        const char* name;
        double width;
        int pass;
        bool pan;
        bool centre;
        bool edge; // y = 23, the band's upper side
    };
    // The two sample points tell the forms apart: a band paints both, a centre line only the first
    // and an outline only the second. At one unit a pixel, 1.5 is too thin for a band.
    const WidsegCase cases[] = {
        {"a filled band", 6, kPassNormal, false, true, true},
        {"too thin: the centre line", 1.5, kPassNormal, false, true, false},
        {"the outline while dragging", 6, kPassDrag, false, false, true},
        {"the centre line while panning", 6, kPassNormal, true, true, false},
    };
    for (const WidsegCase& c : cases) {
        SCOPED_TRACE(c.name);
        PaintedView view;
        view.list.state.pass = c.pass;
        view.list.state.pan = c.pan;
        MakeWidseg(c.width)->Draw(view.dc, view.list);
        EXPECT_EQ(view.PaintedAt(25, 20), c.centre);
        EXPECT_EQ(view.PaintedAt(25, 23), c.edge);
        EXPECT_FALSE(view.PaintedAt(25, 25));
    }
    // This setting keeps the band while panning. The point at y = 18 is off the centre line, so
    // only a band of full width paints it.
    DrawSettings().panPlineWidth = true;
    PaintedView panWide;
    panWide.list.state.pan = true;
    MakeWidseg(6)->Draw(panWide.dc, panWide.list);
    EXPECT_TRUE(panWide.PaintedAt(25, 18));
}

TEST_F(WidsegTest, HitsByCentreLineOrBand)
{
    auto segment = MakeWidseg(6);
    EXPECT_TRUE(segment->CrossesRect(MakeRect(24, 19, 26, 21), CDispList()));
    // The rectangle begins at y = 22, above the centre line, and meets only the side at y = 23.
    EXPECT_TRUE(segment->CrossesRect(MakeRect(24, 22, 26, 24), CDispList())); // the band's edge only
    EXPECT_FALSE(segment->CrossesRect(MakeRect(24, 25, 26, 27), CDispList()));
    CGeVertexList polygon;
    // The polygon ends at y = 22, between the centre line and the band's upper side. The segment
    // is therefore inside and crossing at once, because the first test looks at the centre line
    // and the second at the band.
    ClosedSquare(polygon, 0, 0, 50, 22);
    EXPECT_TRUE(segment->IsInsidePolygon(polygon)); // by its centre line
    EXPECT_TRUE(segment->CrossesPolygon(polygon));  // the band's upper edge leaves it
    ClosedSquare(polygon, 0, 0, 50, 40);
    EXPECT_FALSE(segment->CrossesPolygon(polygon));
}

} // namespace
} // namespace kx::test
