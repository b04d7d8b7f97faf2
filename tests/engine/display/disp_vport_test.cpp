/*
 * Checks the viewport object, which paints one display list, the model, through a frame placed on
 * another, the paper. Drawing it writes the frame's pixel rectangle, the view centre, the scale
 * and the angle into the model list, and the tests read them back from there or look at the
 * painted pixels. Further tests cover the crosshatch of a selected viewport, the dotted frame of
 * an active one, the drawing state left behind and the hit tests, which count only the frame's
 * sides.
 */
#include "display/disp_vport.h"

#include "display/disp_image.h"
#include "display/display_builders.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/vy_dib.h"
#include "text_image_test_support.h"

namespace disp_test {
namespace disp_vport_test {
namespace {

constexpr platform::Color kGrey = platform::Rgb(128, 128, 128);

CGeRect Rect(double x1, double y1, double x2, double y2)
{
    CGeRect r;
    r.Set(x1, y1, x2, y2);
    return r;
}

// Here list is the paper and model is what the viewport shows. The model stays empty unless a test
// calls AddModelImage, so elsewhere any ink comes from the viewport itself.
class DisplayVport : public DisplayObjectTest {
protected:
    void SetUp() override
    {
        DisplayObjectTest::SetUp();
        SetPixelTransform(list);
        // The builder returns null without a current group, so one is opened before any test adds
        // a viewport.
        list.AddGroup(&entity);
    }
    // A viewport whose frame covers pixels (left, top) to (right, bottom).
    CDispVport* AddVport(int left, int top, int right, int bottom, double scale = 0.5, double rotation = 0)
    {
        CGeRect frame;
        // Pixel rows grow downwards and world y upwards, so the lower left world corner is made
        // from left and bottom.
        frame.SetFromPoints(WorldAt(left, bottom), WorldAt(right, top));
        return DispAddVport(list, &entity, frame, &model, scale, rotation, {100, 100});
    }
    // A grey image in the model, 4 by 4 model units from the view centre up and right.
    void AddModelImage()
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(picture.Create(2, 2, 8));
        std::fill_n(picture.Pixels(), picture.PixelBytes(), 128);
        model.AddGroup(&modelEntity);
        // The image's lower left corner sits on the view centre used by AddVport, so it appears up
        // and right of the frame's centre.
        DispAddImage(model, &modelEntity, {100, 100}, 4, 4, &picture, 0);
        model.UpdateExtents();
    }

    StandInEntity modelEntity;
    CDispList model;
    CVyDib picture;
};

TEST_F(DisplayVport, PaintsTheModelThroughItsFrame)
{
    AddModelImage();
    CDispVport* viewport = AddVport(10, 10, 50, 50, 0.5, 0.25);
    // The scale is changed after the frame was placed, so the frame no longer covers pixels 10 to
    // 50; the expected corners are therefore worked out again with the list's own transform.
    list.unitsPerPixel = 2;
    PaintTarget target;
    viewport->Draw(target.dc, list);
    const platform::Point frameLowerLeft = list.PointToPixel(viewport->frame.GetPoint1());
    const platform::Point frameUpperRight = list.PointToPixel(viewport->frame.GetPoint2());
    EXPECT_EQ(model.pixelLeft, frameLowerLeft.x);
    EXPECT_EQ(model.pixelBottom, frameLowerLeft.y);
    EXPECT_EQ(model.pixelRight, frameUpperRight.x);
    EXPECT_EQ(model.pixelTop, frameUpperRight.y);
    EXPECT_EQ(model.centerX, 100);
    EXPECT_EQ(model.centerY, 100);
    // A viewport scale of 0.5 times 2 paper units a pixel gives 1, while the lineweight scale
    // stays at 2, so lines keep their paper width whatever the viewport's scale.
    EXPECT_EQ(model.unitsPerPixel, 1) << "the viewport's scale times the paper's";
    EXPECT_EQ(model.lineweightUnitsPerPixel, 2) << "the paper's";
    // The view's rotation reaches the model with its sign reversed.
    EXPECT_EQ(model.angle, -0.25);
    EXPECT_FALSE(model.paperMode) << "paper lineweights last for the nested paint only";
}

TEST_F(DisplayVport, ModelShowsInEveryPassButDrag)
{
    AddModelImage();
    CDispVport* viewport = AddVport(10, 10, 50, 50);
    for (const int pass : {kPassNormal, kPassHighlight, kPassDrag, kPassPlain}) {
        SCOPED_TRACE(pass);
        list.state.pass = pass;
        // Clearing the rectangle first makes a nonzero right side, checked below, proof that this
        // very pass reached the model.
        model.SetPixelRect(0, 0, 0, 0);
        PaintTarget target;
        viewport->Draw(target.dc, list);
        // Model units per pixel 0.5: the image covers 8 by 8 pixels up and right of the frame's centre.
        EXPECT_EQ(target.At(33, 27) == kGrey, pass != kPassDrag);
        // The frame's centre is near pixel (30, 30) and the image 8 pixels high, so a point 10
        // rows up lies above it, while the one 3 rows up lies within.
        EXPECT_NE(target.At(33, 20), kGrey);
        EXPECT_EQ(model.pixelRight != 0, pass != kPassDrag);
    }
}

TEST_F(DisplayVport, SelectedViewportIsCrossedEveryTwentyPixels)
{
    CDispVport* viewport = AddVport(2, 2, 62, 62);
    for (const int pass : {kPassNormal, kPassHighlight}) {
        list.state.pass = pass;
        PaintTarget target;
        viewport->Draw(target.dc, list);
        const bool hatched = pass == kPassHighlight;
        // Lines start 20 pixels in from the frame's corner at 2, which gives 22 and 42; the next
        // step, 62, is the frame's own side and gets no line.
        for (const int at : {22, 42}) {
            EXPECT_EQ(target.Ink(10, at), hatched) << "across, " << at << " pixels";
            EXPECT_EQ(target.Ink(at, 10), hatched) << "upwards, " << at << " pixels";
        }
        // Two lines across and two upwards, 60 pixels each, share 4 crossing pixels, so 240 less 4
        // makes 236.
        EXPECT_EQ(target.InkCount({0, 0, 64, 64}), hatched ? 4 * 60 - 4 : 0) << "four lines, nothing else";
    }
}

TEST_F(DisplayVport, ActiveViewportHasADottedInvertingFrame)
{
    CDispVport* viewport = AddVport(10, 10, 50, 50);
    PaintTarget target;
    // Half of the frame's upper side runs over black and half over white, so an ordinary black or
    // white pen would vanish on one of them.
    target.dc.FillRect({0, 0, 30, 64}, platform::Brush::SolidColor(kBlack));
    viewport->Draw(target.dc, list);
    EXPECT_EQ(target.InkCount({0, 0, 64, 64}), 30 * 64) << "an inactive viewport draws no frame";

    entity.vportActive = 1;
    const platform::Pen pen = target.dc.CurrentPen();
    viewport->Draw(target.dc, list);
    int black = 0, white = 0;
    // Row 10 is the frame's upper side. Dots and gaps are only counted against a low limit, so the
    // test does not depend on where the dot pattern starts.
    for (int x = 30; x < 50; ++x)
        (target.At(x, 10) == kBlack ? black : white)++;
    EXPECT_GT(black, 5) << "dots on white";
    EXPECT_GT(white, 5) << "gaps";
    int inverted = 0;
    for (int x = 10; x < 30; ++x)
        inverted += target.At(x, 10) == kWhite;
    EXPECT_GT(inverted, 5) << "dots on black turn white";
    // Pen, mix mode and background mode must be back as they were, or whatever is drawn next on
    // this context would be inverted or dotted too.
    EXPECT_EQ(target.dc.CurrentPen(), pen);
    EXPECT_EQ(target.dc.GetMixMode(), platform::MixMode::CopyPen);
    EXPECT_EQ(target.dc.GetBackgroundMode(), platform::BackgroundMode::Opaque);
}

TEST_F(DisplayVport, NestedPaintGivesBackTheListsClipAndTextColour)
{
    CDispVport* viewport = AddVport(10, 10, 50, 50);
    // The region covers only part of the frame, so it differs from the viewport's own rectangle,
    // and a clip left over from the nested paint would show.
    list.clipRegion = std::make_unique<platform::Region>(platform::Rect{5, 5, 40, 40});
    list.textColor = 0x123456;
    PaintTarget target;
    target.dc.SelectClipRegion(*list.clipRegion);
    viewport->Draw(target.dc, list);
    ASSERT_TRUE(target.dc.ClipRegion());
    EXPECT_EQ(*target.dc.ClipRegion(), *list.clipRegion);
    // The remembered colour is dropped, not put back, even though the model holds no text here.
    EXPECT_EQ(list.textColor, CDispList::kNoTextColor) << "the model's texts changed the context's colour";
}

TEST_F(DisplayVport, PolygonTakesTheViewportOnlyWhenTheFrameIsInside)
{
    CDispVport* viewport = DispAddVport(list, &entity, Rect(10, 10, 20, 20), &model, 1, 0, {0, 0});
    struct Case {
        CGeRect polygon;
        bool inside;
    };
    const Case cases[] = {
        {Rect(0, 0, 30, 30), true},
        {Rect(15, 0, 30, 30), false},  // over half the frame
        {Rect(12, 12, 18, 18), false}, // inside the frame
        {Rect(40, 40, 50, 50), false}, // far away
    };
    CGeVertexList polygon;
    for (const Case& c : cases) {
        polygon.SetRect(c.polygon);
        // Overlap is not enough in either direction: a polygon over part of the frame and one
        // wholly within it both leave the viewport out.
        EXPECT_EQ(viewport->IsInsidePolygon(polygon), c.inside) << c.polygon.x1 << "," << c.polygon.y1;
    }
}

TEST_F(DisplayVport, RectangleCrossesTheFrameSides)
{
    CDispVport* viewport = DispAddVport(list, &entity, Rect(10, 10, 20, 20), &model, 1, 0, {0, 0});
    // This rectangle straddles the left side at x = 10, and the next one holds the corner (20,
    // 20). One within the frame touches no side and misses, unlike with a filled text.
    EXPECT_TRUE(viewport->CrossesRect(Rect(9, 14, 11, 16), list));
    EXPECT_TRUE(viewport->CrossesRect(Rect(19, 19, 25, 25), list));
    EXPECT_FALSE(viewport->CrossesRect(Rect(12, 12, 18, 18), list)) << "inside, off the frame";
    EXPECT_FALSE(viewport->CrossesRect(Rect(30, 30, 31, 31), list));
    EXPECT_FALSE(viewport->IsFilled());
    EXPECT_FALSE(viewport->NeedsPen());
    viewport->UpdateExtents();
    EXPECT_EQ(viewport->Box().x1, 10);
    EXPECT_EQ(viewport->Box().y2, 20);
    EXPECT_EQ(viewport->Size(), 10);
}

TEST_F(DisplayVport, BuilderStoresTheViewAndNoColours)
{
    // The numbers all differ, so two swapped arguments would be noticed.
    CDispVport* viewport = DispAddVport(list, &entity, Rect(1, 2, 3, 5), &model, 4, 0.5, {6, 7});
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(viewport->kind, kDispVport);
    EXPECT_EQ(viewport->model, &model);
    EXPECT_EQ(viewport->viewScale, 4);
    EXPECT_EQ(viewport->viewRotation, 0.5);
    EXPECT_EQ(viewport->viewCentre.x, 6);
    EXPECT_EQ(viewport->viewCentre.y, 7);
    EXPECT_EQ(viewport->frame.x2, 3);
    EXPECT_EQ(entity.askedPart, -1) << "no colour asked";
    list.currentGroup = nullptr;
    EXPECT_EQ(DispAddVport(list, &entity, Rect(1, 2, 3, 5), &model, 4, 0.5, {6, 7}), nullptr);
}

} // namespace
}  // namespace disp_vport_test
} // namespace disp_test
