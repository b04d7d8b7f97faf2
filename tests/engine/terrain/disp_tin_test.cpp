// A TIN on screen: grey shading by height, the mesh, triangle numbers and slope arrows on large
// triangles only, contours, the points with their labels, and the context left as it was found.
#include "display/display_list.h"
#include "foundation/engine_context.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "terrain/disp_tin.h"
#include "terrain/tin_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace kx;

constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);
constexpr platform::Color kBlack = platform::Rgb(0, 0, 0);
constexpr platform::Color kRed = platform::Rgb(255, 0, 0);
constexpr platform::Color kBlue = platform::Rgb(0, 0, 255); // the default triangle colour
constexpr platform::Color kContourGreen = platform::Rgb(0, 155, 0);
constexpr platform::Color kNumberGreen = platform::Rgb(0, 255, 0);
constexpr platform::Color kArrowYellow = platform::Rgb(255, 255, 0);

// A 128 x 128 pixel view whose pixel (0, 127) shows the world origin; a surface with every display
// switch off, which each test turns on as it needs.
class TinDisplayTest : public ::testing::Test {
protected:
    static constexpr int kSize = 128;

    TinDisplayTest() : bitmap(platform::Bitmap::CreateDib(kSize, kSize, 32)), dc(platform::CanvasKind::Memory, bitmap)
    {
        ResetEngineContext();
        dc.FillRect({0, 0, kSize, kSize}, platform::Brush::SolidColor(kWhite));
        dc.SelectPen(platform::Pen{platform::PenStyle::Solid, 1, kBlack});
        dc.SelectBrush(platform::Brush::SolidColor(kBlack));
        std::fill(std::begin(tin.flags), std::end(tin.flags), false);
        View(1);
    }
    ~TinDisplayTest() override { ResetEngineContext(); }

    void View(double unitsPerPixel)
    {
        list.SetPixelRect(-kSize, -kSize, kSize - 1, kSize - 1);
        list.centerX = 0;
        list.centerY = (kSize - 1) * unitsPerPixel;
        list.unitsPerPixel = unitsPerPixel;
        list.UpdateVisibleBox();
    }
    // The square (10, 10)-(110, 110) in two clockwise triangles, its height x − 10 (0 to 100).
    void BuildSlope()
    {
        CTinPoint* a = tin.AddPoint(u"", 10, 10, 0);
        CTinPoint* b = tin.AddPoint(u"", 110, 10, 100);
        CTinPoint* c = tin.AddPoint(u"", 110, 110, 100);
        CTinPoint* d = tin.AddPoint(u"", 10, 110, 0);
        tin.AddTrian(a, c, b);
        tin.AddTrian(a, d, c);
        tin.UpdateExtents();
    }
    void Draw()
    {
        CDispTIN shown(nullptr, tin);
        shown.UpdateExtents();
        shown.Draw(dc, list);
    }
    // The colour at the pixel of a world point of the one-unit-a-pixel view.
    platform::Color At(int x, int y) const { return dc.GetPixel({x, kSize - 1 - y}); }
    int Count(platform::Color color, int left = 0, int top = 0, int right = kSize, int bottom = kSize) const
    {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += dc.GetPixel({x, y}) == color;
        return count;
    }

    std::shared_ptr<platform::Bitmap> bitmap;
    platform::Canvas dc;
    CDispList list;
    CVyTIN tin;
};

TEST_F(TinDisplayTest, ShadingGreysRiseWithHeightInsideTheMeshColour)
{
    BuildSlope();
    tin.flags[kTinShowTriangles] = true;
    tin.flags[kTinFillTriangles] = true;
    Draw();
    int previous = -1;
    for (int x : {15, 35, 60, 85, 105}) {
        const platform::Color grey = At(x, 40);
        ASSERT_EQ(platform::RedOf(grey), platform::GreenOf(grey)) << x;
        ASSERT_EQ(platform::RedOf(grey), platform::BlueOf(grey)) << x;
        EXPECT_GT(platform::RedOf(grey), previous) << x;
        previous = platform::RedOf(grey);
    }
    EXPECT_NEAR(platform::RedOf(At(60, 40)), 127, 4) << "half way up is mid grey";
    EXPECT_LT(platform::RedOf(At(12, 60)), 10);
    EXPECT_EQ(At(60, 10), kBlue) << "the outline over the shading";
    EXPECT_EQ(At(40, 40), kBlue) << "the diagonal";
}

TEST_F(TinDisplayTest, TheHighlightPassDrawsTheMeshUnshadedInThePaintersPen)
{
    BuildSlope();
    tin.flags[kTinShowTriangles] = true;
    tin.flags[kTinFillTriangles] = true;
    list.state.pass = kPassHighlight;
    Draw();
    EXPECT_EQ(At(60, 40), kWhite);
    EXPECT_EQ(At(60, 10), kBlack);
    EXPECT_EQ(Count(kBlue), 0);
}

TEST_F(TinDisplayTest, ContoursRunAtEveryStepAndNotOnALevelSurface)
{
    BuildSlope();
    tin.flags[kTinShowContours] = true;
    ASSERT_TRUE(tin.SetContourStep(25));
    Draw();
    // Levels 25, 50 and 75 lie at x = 35, 60 and 85, across the whole square.
    for (int x : {35, 60, 85})
        EXPECT_GE(Count(kContourGreen, x, 17, x + 1, 118), 99) << x;
    EXPECT_EQ(Count(kContourGreen, 40, 0, 58, kSize), 0);

    dc.FillRect({0, 0, kSize, kSize}, platform::Brush::SolidColor(kWhite));
    for (CVyObject* p = tin.points.Head(); p; p = p->Next())
        static_cast<CTinPoint*>(p)->z = 5;
    tin.UpdateExtents();
    Draw();
    EXPECT_EQ(Count(kContourGreen), 0);
}

TEST_F(TinDisplayTest, NumbersAndArrowsOnlyOnTrianglesLargerThanThirtyPixels)
{
    struct Case {
        double side;
        int minimumArrow;
        bool number;
        bool arrow;
    };
    const Case cases[] = {
        {25, 10, false, false},
        {31, 10, true, true},
        {31, 40, true, false}, // the arrow, about 27 pixels, is shorter than the minimum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " minimum " << c.minimumArrow);
        dc.FillRect({0, 0, kSize, kSize}, platform::Brush::SolidColor(kWhite));
        tin.Clear();
        tin.flags[kTinShowTriangles] = true;
        tin.flags[kTinShowTriangleNumbers] = true;
        tin.flags[kTinShowTriangleVectors] = true;
        tin.colors[kTinTriangleNumberColor] = 0x00FF00;
        tin.colors[kTinTriangleVectorColor] = 0x00FFFF;
        tin.vectorMinLength = c.minimumArrow;
        // Rising 2 units a unit eastwards: the arrow points west, 30 × 2 / √5 long.
        CTinPoint* a = tin.AddPoint(u"", 60, 60, 0);
        CTinPoint* b = tin.AddPoint(u"", 60, 60 + c.side, 0);
        CTinPoint* e = tin.AddPoint(u"", 60 + c.side, 60, 2 * c.side);
        tin.AddTrian(a, b, e);
        tin.UpdateExtents();
        Draw();
        EXPECT_EQ(Count(kNumberGreen) > 0, c.number);
        EXPECT_EQ(Count(kArrowYellow) > 0, c.arrow);
        if (c.arrow) {
            // From the centroid (x 70.3) west to x 43.5, its head reaching to x 38.
            EXPECT_EQ(Count(kArrowYellow, 0, 0, 71, kSize), Count(kArrowYellow)) << "westwards only";
            EXPECT_GT(Count(kArrowYellow, 37, 0, 44, kSize), 3) << "the head";
            EXPECT_EQ(Count(kArrowYellow, 0, 0, 37, kSize), 0);
        }
    }
}

TEST_F(TinDisplayTest, PointsCarryNameNumberAndHeightWhenZoomedIn)
{
    tin.flags[kTinShowPoints] = true;
    tin.flags[kTinShowPointType] = true;
    tin.flags[kTinShowPointNumbers] = true;
    tin.flags[kTinShowPointZ] = true;
    CTinPoint* named = tin.AddPoint(u"P12", 16, 16, 12);
    named->number = 7;
    View(0.25); // the point at pixel (64, 63)
    Draw();
    EXPECT_EQ(Count(kRed, 63, 62, 66, 65), 9) << "a 3 x 3 square";
    EXPECT_GT(Count(kRed, 0, 30, 59, 64), 10) << "the name, left of and above the point";
    EXPECT_GT(Count(kRed, 68, 30, kSize, 62), 5) << "the number, right of and above it";
    EXPECT_GT(Count(kRed, 40, 66, 90, kSize), 10) << "the height, below it";

    dc.FillRect({0, 0, kSize, kSize}, platform::Brush::SolidColor(kWhite));
    named->SetName(u"");
    Draw();
    EXPECT_EQ(Count(kRed, 0, 30, 59, 64), 0) << "no name, no label";

    // Zoomed out, a point is one pixel and nothing else.
    dc.FillRect({0, 0, kSize, kSize}, platform::Brush::SolidColor(kWhite));
    View(1);
    Draw();
    EXPECT_EQ(At(16, 16), kRed);
    EXPECT_EQ(Count(kWhite), kSize * kSize - 1);
}

// The reach past the points that zooms and prints to the extents leave room for: every mark and label
// drawn lies within it, and it reaches no further than they do (a pixel or two of a glyph's bearing).
TEST_F(TinDisplayTest, TheReachHoldsTheMarksAndLabelsDrawnAndNoMore)
{
    struct Case {
        const char* what;
        bool names, numbers, heights;
        const char16_t* name;
        int number;
        double z;
    };
    const Case cases[] = {
        {"everything", true, true, true, u"BW-12", 1234, -1250.5},
        {"names only", true, false, false, u"P1", 1, 0},
        {"numbers only", false, true, false, u"P1", 987654, 0},
        {"heights only", false, false, true, u"P1", 1, 123.456},
        {"marks only", false, false, false, u"P1", 1, 0},
    };
    tin.flags[kTinShowPoints] = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tin.Clear();
        tin.flags[kTinShowPointType] = c.names;
        tin.flags[kTinShowPointNumbers] = c.numbers;
        tin.flags[kTinShowPointZ] = c.heights;
        tin.AddPoint(c.name, 16, 16, c.z)->number = c.number;
        View(0.25); // the point on the pixel (64, 63)
        dc.FillRect({0, 0, kSize, kSize}, platform::Brush::SolidColor(kWhite));
        Draw();
        int left = kSize, top = kSize, right = -1, bottom = -1;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (dc.GetPixel({x, y}) != kWhite) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GT(left, 0) << "the labels fit the picture";
        ASSERT_LT(right, kSize - 1);
        CDispTIN shown(nullptr, tin);
        const KxScreenReach reach = shown.ReachPastExtents(0.25);
        EXPECT_LE(64 - left, reach.left);
        EXPECT_GE(64 - left, reach.left - 2);
        EXPECT_LE(right - 64, reach.right);
        EXPECT_GE(right - 64, reach.right - 2);
        // Above and below the ink stops short of the font's cell by its leading and descent.
        EXPECT_LE(63 - top, reach.above);
        EXPECT_GE(63 - top, reach.above - 5);
        EXPECT_LE(bottom - 63, reach.below);
        EXPECT_GE(bottom - 63, reach.below - 5);
        // Zoomed out, points are single pixels within the box; hidden, nothing.
        const KxScreenReach far = shown.ReachPastExtents(1);
        EXPECT_TRUE(far.IsZero());
    }
    tin.flags[kTinShowPoints] = false;
    EXPECT_TRUE(CDispTIN(nullptr, tin).ReachPastExtents(0.25).IsZero());
}

TEST_F(TinDisplayTest, TheContextKeepsItsFontTextColourAndAlignment)
{
    // The painter selects a text style's font once and relies on it staying selected.
    const platform::Font styleFont(platform::FontSpec{u"DejaVu Serif", -20});
    dc.SelectFont(styleFont);
    dc.SetTextColor(platform::Rgb(1, 2, 3));
    dc.SetTextAlign(platform::text_align::kBaseline);
    BuildSlope();
    for (int flag : {kTinShowTriangles, kTinShowTriangleNumbers, kTinShowPoints, kTinShowPointType,
                     kTinShowPointNumbers, kTinShowPointZ, kTinShowContours})
        tin.flags[flag] = true;
    static_cast<CTinPoint*>(tin.points.Head()->Next())->SetName(u"B");
    View(0.25);
    Draw();
    EXPECT_EQ(dc.CurrentFont(), styleFont);
    EXPECT_EQ(dc.TextColor(), platform::Rgb(1, 2, 3));
    EXPECT_EQ(dc.TextAlign(), platform::text_align::kBaseline);
    EXPECT_EQ(dc.CurrentPen().color, kBlack);
}

TEST_F(TinDisplayTest, PicksFindEdgesPointsAndInteriors)
{
    BuildSlope();
    CDispTIN shown(nullptr, tin);
    auto box = [](double x1, double y1, double x2, double y2) {
        CGeRect rect;
        rect.Set(x1, y1, x2, y2);
        return rect;
    };
    EXPECT_TRUE(shown.CrossesRect(box(58, 5, 62, 15), list)) << "across the bottom edge";
    EXPECT_FALSE(shown.CrossesRect(box(70, 30, 80, 40), list)) << "inside one triangle";
    EXPECT_FALSE(shown.CrossesRect(box(200, 200, 210, 210), list));
    EXPECT_TRUE(shown.ContainsPoint({75, 35}));
    EXPECT_FALSE(shown.ContainsPoint({5, 5}));
    EXPECT_FALSE(shown.IsFilled());
    TinPickState().interior = true;
    EXPECT_TRUE(shown.IsFilled());
}

TEST_F(TinDisplayTest, TheBoxCoversPointsAddedSinceTheModelsExtents)
{
    BuildSlope();
    tin.AddPoint(u"", 150, -20, 0); // the model's extents are not updated
    CDispTIN shown(nullptr, tin);
    shown.UpdateExtents();
    CGeRect expected;
    expected.Set(10, -20, 150, 110);
    EXPECT_EQ(shown.Box(), expected);
    EXPECT_EQ(shown.Size(), 140);
}

} // namespace
