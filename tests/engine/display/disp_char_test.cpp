/*
 * Checks how a glyph in a display list draws itself, answers hit tests and keeps its extents. The
 * drawing and hit tests place a square contour inside a larger box, so that box, outline and fill
 * each ink different pixels. To draw, a glyph is added to a group, the list gets its pixel
 * transform, and the result is read back from a fresh paint target. The list and the entity are
 * shared within a test, so the loops clear the list before adding the next glyph.
 */
#include "display/disp_char.h"

#include "display/display_builders.h"
#include "display/draw_settings.h"
#include "foundation/ge_vertex_list.h"
#include "text_image_test_support.h"

namespace disp_test {
namespace {

// A square contour from pixel (20, 20) to (40, 40) in a box from (10, 10) to (50, 50), in world
// units of upp per pixel; size is the glyph size in world units.
CDispChar* AddSquareGlyph(CDispList& list, StandInEntity& entity, double size, bool filled, double upp = 1)
{
    // The group has to come first: without a current one DispAddChar returns null, and the outline
    // call below would go through that null pointer.
    list.AddGroup(&entity);
    CDispChar* glyph = DispAddChar(list, &entity, 4, 1, size, filled);
    const CGePoint box[4] = {WorldAt(10, 50, upp), WorldAt(50, 50, upp), WorldAt(50, 10, upp), WorldAt(10, 10, upp)};
    // Pixel y runs down and world y up, so the contour goes lower left, lower right, upper right,
    // upper left. The side left to close is therefore the left one, at pixel x 20.
    const CGePoint square[4] = {WorldAt(20, 40, upp), WorldAt(40, 40, upp), WorldAt(40, 20, upp), WorldAt(20, 20, upp)};
    const int sizes[1] = {4};
    glyph->SetOutline(box, square, sizes);
    return glyph;
}

using DisplayChar = DisplayObjectTest;

TEST_F(DisplayChar, SizeDecidesBetweenBoxOutlineAndFill)
{
    enum Shows { Box, Outline, Filled };
    struct Case {
        const char* name;
        double pixels;
        bool filledGlyph;
        int pass;
        bool pan;
        bool panFillChar;
        double upp;
        Shows shows;
    };
    const Case cases[] = {
        {"3 px: its box", 3, true, kPassNormal, false, false, 1, Box},
        {"10 px: outlines", 10, true, kPassNormal, false, false, 1, Outline},
        {"20 px: filled", 20, true, kPassNormal, false, false, 1, Filled},
        {"20 px at 2 units a pixel: filled", 20, true, kPassNormal, false, false, 2, Filled},
        {"10 px at 2 units a pixel: outlines", 10, true, kPassNormal, false, false, 2, Outline},
        {"highlight pass: filled", 20, true, kPassHighlight, false, false, 1, Filled},
        {"drag pass: outlines", 20, true, kPassDrag, false, false, 1, Outline},
        {"panning under 25 px (PANRECTCHAR): box", 20, true, kPassNormal, true, true, 1, Box},
        {"panning without PANFILLCHAR: outlines", 30, true, kPassNormal, true, false, 1, Outline},
        {"panning with PANFILLCHAR: filled", 30, true, kPassNormal, true, true, 1, Filled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting before the settings are written keeps one case's panning values from reaching
        // the next.
        ResetEngineContext();
        DrawSettings().panRectChar = 25;
        DrawSettings().panFillChar = c.panFillChar;
        list.Clear();
        // The contour covers the same pixels in each case; only the size passed here changes. It
        // is multiplied by the units per pixel, so 10 px at 2 units is size 20 and must still show
        // outlines, although 20 at 1 unit a pixel is filled.
        CDispChar* glyph = AddSquareGlyph(list, entity, c.pixels * c.upp, c.filledGlyph, c.upp);
        SetPixelTransform(list, c.upp);
        list.state.pass = c.pass;
        list.state.pan = c.pan;
        PaintTarget target;
        glyph->Draw(target.dc, list);
        // Pixel (10, 30) lies on the left side of the box, which neither the contour nor its fill
        // reaches.
        EXPECT_EQ(target.Ink(10, 30), c.shows == Box) << "box side";
        // Pixel (30, 40) is on the contour's lower edge. For a filled glyph that edge is left
        // unchecked and only the inside counts.
        if (c.shows != Filled) {
            EXPECT_EQ(target.Ink(30, 40), c.shows == Outline) << "contour";
        }
        EXPECT_EQ(target.Ink(30, 30), c.shows == Filled) << "inside the contour";
    }
}

TEST_F(DisplayChar, OnlyFilledGlyphsCloseTheirContours)
{
    for (const bool filled : {false, true}) {
        list.Clear();
        // Size 10 is drawn as outlines even for a filled glyph, so the closing side can be told
        // from a fill.
        CDispChar* glyph = AddSquareGlyph(list, entity, 10, filled);
        SetPixelTransform(list);
        PaintTarget target;
        glyph->Draw(target.dc, list);
        EXPECT_TRUE(target.Ink(30, 20)) << filled;
        EXPECT_EQ(target.Ink(20, 30), filled) << "the closing side";
    }
}

TEST_F(DisplayChar, HitTests)
{
    struct Case {
        CGeRect rect;
        bool filled;
        bool crosses;
    };
    const auto rect = [](double x1, double y1, double x2, double y2) {
        CGeRect r;
        r.Set(x1, y1, x2, y2);
        return r;
    };
    // The square contour runs from (20, 23) to (40, 43) in world units.
    const Case cases[] = {
        {rect(25, 18, 35, 28), true, true},   // across its lower side
        {rect(25, 28, 35, 38), true, false},  // inside, touching nothing
        {rect(15, 28, 25, 38), true, true},   // across the closing side
        {rect(15, 28, 25, 38), false, false}, // an open contour has no closing side
        {rect(40, 43, 45, 48), false, true},  // touching a vertex
        {rect(100, 0, 110, 10), true, false}, // far away
    };
    // Only the contour's sides count: a rectangle wholly inside it does not cross, even when the
    // glyph is filled.
    for (const Case& c : cases) {
        list.Clear();
        CDispChar* glyph = AddSquareGlyph(list, entity, 10, c.filled);
        EXPECT_EQ(glyph->CrossesRect(c.rect, list), c.crosses) << c.rect.x1 << "," << c.rect.y1 << " " << c.filled;
    }

    // The box runs from (10, 13) to (50, 53).
    CDispChar* glyph = AddSquareGlyph(list, entity, 10, true);
    CGeVertexList polygon;
    polygon.SetRect(rect(0, 0, 60, 60));
    EXPECT_TRUE(glyph->IsInsidePolygon(polygon));
    // The contour ends at y 43 and would fit below 45, but the box reaches 53, so it is the box
    // that has to lie inside the polygon.
    polygon.SetRect(rect(0, 0, 60, 45));
    EXPECT_FALSE(glyph->IsInsidePolygon(polygon));
    // The glyph was built filled, yet it does not report itself as filled, and the point in the
    // middle of its contour is not counted as contained.
    EXPECT_FALSE(glyph->IsFilled());
    EXPECT_FALSE(glyph->ContainsPoint({30, 33}));
}

TEST_F(DisplayChar, BoxSetsExtentsWhileSizeStaysTheGlyphSize)
{
    list.AddGroup(&entity);
    CDispChar* glyph = DispAddChar(list, &entity, 3, 1, 2.5, false);
    glyph->SetCorner({1, 2}, 0);
    glyph->SetCorner({9, 2}, 1);
    glyph->SetCorner({9, 7}, 2);
    EXPECT_FALSE(glyph->HasExtents()) << "only the last corner sets the extents";
    // Valid corners are 0 to 3. An index past them must not stretch the extents to 100.
    glyph->SetCorner({100, 100}, 4); // ignored
    glyph->SetCorner({1, 7}, 3);
    EXPECT_EQ(glyph->Box().x1, 1);
    EXPECT_EQ(glyph->Box().y1, 2);
    EXPECT_EQ(glyph->Box().x2, 9);
    EXPECT_EQ(glyph->Box().y2, 7);
    EXPECT_EQ(glyph->size, 2.5);
    glyph->UpdateExtents();
    EXPECT_EQ(glyph->Box().x2, 9) << "extents come from the box, no path given";

    // The outline fills the room made and no more.
    const CGePoint points[4] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    // Room was made for 3 points and 1 path, so the fourth point and the second path are dropped.
    const int sizes[2] = {3, 1};
    glyph->SetOutline(nullptr, points, sizes);
    ASSERT_EQ(glyph->vertices.size(), 3u);
    EXPECT_EQ(glyph->vertices[2].x, 3);
    ASSERT_EQ(glyph->pathSizes.size(), 1u);
    EXPECT_EQ(glyph->pathSizes[0], 3);
    EXPECT_EQ(glyph->Box().x2, 9) << "no box given, extents kept";

    // With a box the extents take in the outline where it passes the cell: a descender, an accent.
    const CGePoint cell[4] = {{1, 2}, {1, 7}, {9, 7}, {9, 2}};
    const CGePoint passing[3] = {{0, -1}, {5, 8}, {10, 3}};
    // The extents are the union of cell and outline: x 1 to 9 widens to 0 to 10, y 2 to 7 to -1 to
    // 8. The glyph size stays 2.5, so the choice between box, outline and fill is not affected.
    glyph->SetOutline(cell, passing, sizes);
    EXPECT_EQ(glyph->Box().x1, 0);
    EXPECT_EQ(glyph->Box().y1, -1);
    EXPECT_EQ(glyph->Box().x2, 10);
    EXPECT_EQ(glyph->Box().y2, 8);
    EXPECT_EQ(glyph->size, 2.5);

    CDispChar* empty = DispAddChar(list, &entity, 5, 0, 1, false);
    EXPECT_TRUE(empty->vertices.empty()) << "no room without paths";
}

TEST_F(DisplayChar, BuilderTakesTheEntityColourAndLineweight)
{
    EXPECT_EQ(DispAddChar(list, &entity, 4, 1, 1, true), nullptr) << "no current group";
    list.AddGroup(&entity);
    // The list's selector is handed to the entity as the part asked for, which is why 5 turns up
    // in the colours, the lineweight and askedPart.
    list.colorSelector = 5;
    CDispChar* glyph = DispAddChar(list, &entity, 4, 1, 1, true);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->kind, kDispChar);
    // The stand-in shifts its answers by the part asked for.
    EXPECT_EQ(glyph->penColor, entity.color + 5);
    EXPECT_EQ(glyph->fillColor, entity.color + 5);
    EXPECT_EQ(glyph->lineweight, entity.lineweight + 5);
    EXPECT_EQ(glyph->colorSelector, 5u);
    EXPECT_EQ(entity.askedPart, 5);
    EXPECT_TRUE(glyph->NeedsBrush());
    EXPECT_EQ(list.CurrentGroup()->FirstObject(), glyph);
}

} // namespace
} // namespace disp_test
