/*
 * Checks the geometry, painting and hit tests of a raster image placed in a drawing. The tests add
 * images through the fixture to its display list, set up the transform and the pass, then draw a
 * single image into a fresh PaintTarget and inspect its pixels. Small bitmaps with distinct
 * colours show which source pixel landed where. The pass decides between picture, frame and hatch,
 * while a turned view falls back to the frame and hatch.
 */
#include "display/disp_image.h"

#include "display/display_builders.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/vy_dib.h"
#include "text_image_test_support.h"

#include <cmath>

namespace disp_test {
namespace {

using platform::Rgb;

// A 24-bit bitmap from rows of colours given top row first, as seen.
void MakeBitmap(CVyDib& bitmap, std::initializer_list<std::initializer_list<platform::Color>> rowsFromTop)
{
    // The width is taken from the first row alone, so all rows must have the same length, and
    // there must be at least one.
    const int height = static_cast<int>(rowsFromTop.size());
    const int width = static_cast<int>(rowsFromTop.begin()->size());
    // A failed ASSERT leaves only this helper, not the calling test, and is allowed here because
    // the function returns nothing.
    ASSERT_TRUE(bitmap.Create(width, height, 24));
    int row = height - 1; // the bitmap keeps its bottom row first
    for (const auto& colors : rowsFromTop) {
        // Rows are found through the stride, which can be larger than three bytes times the width.
        // For two rows the first one given goes to row 1 and the second to row 0; within a row the
        // bytes run blue, green, red.
        uint8_t* pixel = bitmap.Pixels() + row-- * bitmap.Stride();
        for (const platform::Color color : colors) {
            *pixel++ = static_cast<uint8_t>(platform::BlueOf(color));
            *pixel++ = static_cast<uint8_t>(platform::GreenOf(color));
            *pixel++ = static_cast<uint8_t>(platform::RedOf(color));
        }
    }
}

constexpr platform::Color kRed = Rgb(255, 0, 0), kGreen = Rgb(0, 255, 0), kBlue = Rgb(0, 0, 255),
                          kGrey = Rgb(128, 128, 128), kYellow = Rgb(255, 255, 0), kCyan = Rgb(0, 255, 255),
                          kMagenta = Rgb(255, 0, 255), kOlive = Rgb(128, 128, 0);

class DisplayImage : public DisplayObjectTest {
protected:
    CDispImage* AddImage(const CGePoint& position, double width, double height, const CVyDib* bitmap,
                         double rotation = 0)
    {
        // The builder returns null when the list has no current group, so one is opened first. The
        // extents are brought up to date after the image is added.
        list.AddGroup(&entity);
        CDispImage* image = DispAddImage(list, &entity, position, width, height, bitmap, rotation);
        list.UpdateExtents();
        return image;
    }
};

void ExpectPoint(const CGePoint& actual, double x, double y)
{
    EXPECT_NEAR(actual.x, x, 1e-12);
    EXPECT_NEAR(actual.y, y, 1e-12);
}

TEST_F(DisplayImage, CornersAndBoxFollowTheRotation)
{
    const CDispImage* straight = AddImage({10, 20}, 4, 2, nullptr);
    // The corners start at the position and run up the height, along the width and back down:
    // lower left, upper left, upper right, lower right.
    ExpectPoint(straight->corners[0], 10, 20);
    ExpectPoint(straight->corners[1], 10, 22);
    ExpectPoint(straight->corners[2], 14, 22);
    ExpectPoint(straight->corners[3], 14, 20);
    EXPECT_EQ(straight->Box().x1, 10);
    EXPECT_EQ(straight->Box().y2, 22);
    // The size is the longer side of the box, here the width of 4.
    EXPECT_EQ(straight->Size(), 4);

    const CDispImage* quarter = AddImage({10, 20}, 4, 2, nullptr, kHalfPi);
    // The image turns about its position. The height vector (0, 2) becomes (-2, 0), which puts
    // this corner at (8, 20), and the width vector (4, 0) becomes (0, 4).
    ExpectPoint(quarter->corners[1], 8, 20);
    ExpectPoint(quarter->corners[2], 8, 24);
    ExpectPoint(quarter->corners[3], 10, 24);
    EXPECT_NEAR(quarter->Box().x1, 8, 1e-12);
    EXPECT_NEAR(quarter->Box().y2, 24, 1e-12);

    const CDispImage* eighth = AddImage({0, 0}, 4, 2, nullptr, kPi / 4);
    // At 45 degrees both sides project onto each axis, giving (4 + 2) / √2 in both directions.
    EXPECT_NEAR(eighth->box.Width(), 6 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(eighth->box.Height(), 6 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(eighth->Size(), 6 / std::sqrt(2.0), 1e-12);
}

TEST_F(DisplayImage, PictureLandsOnItsRectangle)
{
    CVyDib bitmap;
    MakeBitmap(bitmap, {{kBlack, kYellow, kCyan, kMagenta}, {kRed, kGreen, kBlue, kGrey}});
    SetPixelTransform(list);
    // Lower-left corner on pixel (10, 40), two pixels a source pixel.
    CDispImage* image = AddImage(WorldAt(10, 40), 8, 4, &bitmap);
    PaintTarget target;
    image->Draw(target.dc, list);
    // The lower source row covers pixel rows 39 and 40 and the upper one 37 and 38, so red here
    // and black at (10, 37) prove that the picture is not upside down.
    EXPECT_EQ(target.At(10, 40), kRed);
    EXPECT_EQ(target.At(11, 39), kRed);
    EXPECT_EQ(target.At(12, 40), kGreen);
    EXPECT_EQ(target.At(17, 39), kGrey);
    EXPECT_EQ(target.At(10, 37), kBlack);
    EXPECT_EQ(target.At(17, 37), kMagenta);
    // The right and bottom limits are exclusive: 8 by 4 pixels cover columns 10 to 17 and rows 37
    // to 40.
    EXPECT_EQ(target.InkBounds(), (platform::Rect{10, 37, 18, 41}));
}

TEST_F(DisplayImage, OnlyTheVisibleSourcePixelsAreDrawn)
{
    CVyDib bitmap;
    MakeBitmap(bitmap, {{kRed, kGreen, kBlue, kGrey}, {kRed, kGreen, kBlue, kGrey}});
    SetPixelTransform(list);
    // Across the view's left side: source columns of two pixels from pixel -3.
    CDispImage* image = AddImage(WorldAt(-3, 40), 8, 4, &bitmap);
    PaintTarget target;
    image->Draw(target.dc, list);
    // Red falls on pixels -3 and -2 and is not seen. Green covers -1 and 0, blue 1 and 2, grey 3
    // and 4, and pixel 5 is already beyond the image.
    const platform::Color expected[] = {kGreen, kBlue, kBlue, kGrey, kGrey, kWhite};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(target.At(x, 40), expected[x]) << x;

    // Deep zoom: each source pixel a million pixels wide, the seam between the first two in the middle.
    CVyDib pair;
    MakeBitmap(pair, {{kYellow, kOlive}, {kYellow, kOlive}});
    // The left side lies a million pixels before column 32 and each source pixel is a million
    // wide, so the colour must change exactly between columns 31 and 32. Any rounding error in the
    // clipped source area would move that seam.
    CDispImage* huge = AddImage(WorldAt(32 - 1000000, 40), 2000000, 4, &pair);
    PaintTarget zoomed;
    huge->Draw(zoomed.dc, list);
    EXPECT_EQ(zoomed.At(0, 40), kYellow);
    EXPECT_EQ(zoomed.At(31, 40), kYellow);
    EXPECT_EQ(zoomed.At(32, 40), kOlive);
    EXPECT_EQ(zoomed.At(63, 37), kOlive);
}

TEST_F(DisplayImage, FrameAndCrosshatchShowWhenSelectedOrDragged)
{
    CVyDib bitmap;
    MakeBitmap(bitmap, {{kGrey, kGrey}, {kGrey, kGrey}});
    struct Case {
        const char* name;
        int pass;
        double upp;
        bool withBitmap;
        bool picture;
        bool frame;
    };
    // The picture shows in the normal and highlight passes, the frame and hatch in the highlight
    // and drag passes, whether or not there is a bitmap.
    const Case cases[] = {
        {"normal pass: the picture", kPassNormal, 1, true, true, false},
        {"highlight pass: picture, frame, hatch", kPassHighlight, 1, true, true, true},
        {"highlight pass at 2 units a pixel", kPassHighlight, 2, true, true, true},
        {"drag pass: frame and hatch", kPassDrag, 1, true, false, true},
        {"plain pass: nothing", kPassPlain, 1, true, false, false},
        {"no bitmap, normal pass: nothing", kPassNormal, 1, false, false, false},
        {"no bitmap, highlight pass: frame and hatch", kPassHighlight, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty list, and AddImage opens a new group in it.
        list.Clear();
        // Scaling the image by the units per pixel keeps it 40 pixels wide, so the same pixels can
        // be checked at both scales and the hatch spacing is shown to be in pixels, not world
        // units.
        SetPixelTransform(list, c.upp);
        // 40 by 40 pixels with its lower-left corner on pixel (10, 50).
        CDispImage* image = AddImage(WorldAt(10, 50, c.upp), 40 * c.upp, 40 * c.upp, c.withBitmap ? &bitmap : nullptr);
        // The pass is read while drawing, so it can be set after the image has been built.
        list.state.pass = c.pass;
        PaintTarget target;
        image->Draw(target.dc, list);
        EXPECT_EQ(target.At(20, 20) == kGrey, c.picture) << "inside";
        EXPECT_EQ(target.At(30, 10) == kBlack, c.frame) << "upper side";
        // Hatch lines 16 and 32 pixels above the lower side and right of the left side.
        for (const platform::Point p : {platform::Point{20, 34}, {20, 18}, {26, 45}, {42, 45}})
            EXPECT_EQ(target.At(p.x, p.y) == kBlack, c.frame) << p.x << "," << p.y;
        EXPECT_NE(target.At(20, 33), kBlack) << "nothing between the lines";
        EXPECT_NE(target.At(20, 2), kBlack) << "no line at 48 pixels, above the image";
    }
}

TEST_F(DisplayImage, TurnedViewportShowsTheFrameOnly)
{
    CVyDib bitmap;
    MakeBitmap(bitmap, {{kGrey, kGrey}, {kGrey, kGrey}});
    list.SetPixelRect(0, 0, 63, 63);
    list.centerX = list.centerY = 30;
    list.SetRotation(0.3);
    list.UpdateVisibleBox();
    // The list is marked as nested and turned by 0.3 radians. The pass is not set to highlight or
    // drag here, yet the frame and hatch appear in place of the picture.
    list.nested = true;
    CDispImage* image = AddImage({20, 20}, 20, 20, &bitmap);
    PaintTarget target;
    image->Draw(target.dc, list);
    // No pixel may carry the bitmap's only colour, which shows that the picture was left out
    // altogether.
    int grey = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            grey += target.At(x, y) == kGrey;
    EXPECT_EQ(grey, 0);
    // The limit is the sum of the four sides of the 20 by 20 image.
    EXPECT_GT(target.InkCount({0, 0, 64, 64}), 4 * 20) << "frame and hatch";
}

TEST_F(DisplayImage, TurnedFrameIsDrawnThroughItsCorners)
{
    SetPixelTransform(list);
    // Turned a quarter: from pixel (40, 50) leftwards 20 pixels and upwards 10.
    CDispImage* image = AddImage(WorldAt(40, 50), 10, 20, nullptr, kHalfPi);
    list.state.pass = kPassDrag;
    PaintTarget target;
    image->Draw(target.dc, list);
    // The width of 10 now runs upwards and the height of 20 leftwards, covering columns 20 to 40
    // and rows 40 to 50; the last column and row are excluded from the bounds.
    EXPECT_EQ(target.InkBounds(), (platform::Rect{20, 40, 41, 51}));
    // Counting 16 pixels leftwards from column 40 gives column 24. The upright side is only 10
    // pixels long, too short for a hatch line of its own.
    EXPECT_EQ(target.At(24, 45), kBlack) << "a hatch line 16 pixels along the turned width";
}

CGeRect Rect(double x1, double y1, double x2, double y2)
{
    CGeRect r;
    r.Set(x1, y1, x2, y2);
    return r;
}

TEST_F(DisplayImage, HitTests)
{
    const CDispImage* image = AddImage({0, 0}, 10, 10, nullptr, kPi / 4);
    // A diamond standing on its corner at the origin, its top at (0, 14.14).
    EXPECT_TRUE(image->CrossesRect(Rect(-1, -1, 1, 1), list));
    EXPECT_FALSE(image->CrossesRect(Rect(-1, 6, 1, 8), list)) << "inside, off the frame";
    // The lower right side follows y = x, so at x = 5 the diamond begins only at y = 5. Testing
    // the bounding box alone would give a false hit.
    EXPECT_FALSE(image->CrossesRect(Rect(5, 0, 7, 1), list)) << "in the box, outside the frame";
    // The image counts as filled even without a bitmap, so its whole area can be picked.
    EXPECT_TRUE(image->IsFilled());
    EXPECT_TRUE(image->ContainsPoint({0, 7}));
    EXPECT_TRUE(image->ContainsPoint({0, 0})) << "a corner";
    EXPECT_FALSE(image->ContainsPoint({6, 1}));
    CGeVertexList polygon;
    polygon.SetRect(Rect(-8, -1, 8, 15));
    EXPECT_TRUE(image->IsInsidePolygon(polygon));
    // The polygon now ends at y = 10, below the top corner at 14.14, so not all corners are
    // inside.
    polygon.SetRect(Rect(-8, -1, 8, 10));
    EXPECT_FALSE(image->IsInsidePolygon(polygon));
}

TEST_F(DisplayImage, BuilderAsksColoursWithoutTheSelector)
{
    EXPECT_EQ(DispAddImage(list, &entity, {0, 0}, 1, 1, nullptr, 0), nullptr) << "no current group";
    list.AddGroup(&entity);
    // A selector left on the list must not reach the image: the entity is asked with part 0 and
    // the image stores selector 0, while colour and lineweight still come from the entity.
    list.colorSelector = 6;
    CDispImage* image = DispAddImage(list, &entity, {0, 0}, 1, 1, nullptr, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->kind, kDispImage);
    EXPECT_EQ(entity.askedPart, 0);
    EXPECT_EQ(image->colorSelector, 0u);
    EXPECT_EQ(image->penColor, entity.color);
    EXPECT_EQ(image->lineweight, entity.lineweight);
}

} // namespace
} // namespace disp_test
