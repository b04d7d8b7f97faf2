/*
 * Checks text display objects: where the alignment number and the style's angle put the anchor and
 * box, how the width is measured, what each pass paints, and how extents and hit tests treat the
 * text. Two kinds of text run through it: a positive style height is in world units and grows with
 * the zoom, a negative one is in pixels and does not. Tests build through AddText, which leaves
 * the extents up to date, and those that paint go through Draw, which needs the pixel transform
 * set beforehand so that world positions land on known pixels of the target.
 */
#include "display/disp_text.h"

#include "display/display_builders.h"
#include "display/draw_settings.h"
#include "display/text_style.h"
#include "foundation/ge_vertex_list.h"
#include "text_image_test_support.h"

namespace disp_test {
namespace disp_text_test {
namespace {

constexpr uint8_t kPlain[4] = {0, 0, 0, 0};
namespace align = platform::text_align;

// Each helper brings the list into the state its step needs, so a test can read a text's box right
// after AddText and the target's ink right after Draw.
class DisplayText : public DisplayObjectTest {
protected:
    CDispText* AddText(CDispTStyle* style, std::u16string_view text, const CGePoint& insertion, int alignment,
                       const platform::Point* offset = nullptr)
    {
        // Each text gets a group of its own: the builder returns null without a current group, and
        // a fresh one lets a test ask about the group of just this text.
        list.AddGroup(&entity);
        CDispText* object = DispAddText(list, &entity, style, text, insertion, alignment, offset);
        // Box() and size are read by the tests straight after this helper, so the extents have to
        // be brought up to date here.
        list.UpdateExtents();
        return object;
    }
    // Draws as the painter does: the style fonts made, the text's font selected, black text.
    void Draw(CDispText& text, PaintTarget& target)
    {
        // The order matters: the style's font is dereferenced on the next line, so the fonts must
        // be made first, and they are deleted only after the text is drawn.
        list.CreateFonts(target.dc);
        target.dc.SelectFont(*text.style->font);
        target.dc.SetTextColor(kBlack);
        text.Draw(target.dc, list);
        list.DeleteFonts(target.dc);
    }
};

void ExpectPoint(const CGePoint& actual, double x, double y, const char* what)
{
    // The small tolerance takes up rounding from halved widths and from turning by an angle, where
    // the sine and cosine of 90 degrees are not exact.
    EXPECT_NEAR(actual.x, x, 1e-9) << what;
    EXPECT_NEAR(actual.y, y, 1e-9) << what;
}

// Alignments 0 to 8 form a grid: the remainder by 3 picks left, centre or right, the quotient
// picks box above, around or below the insertion point. For 5 that is right and middle, so with
// height 2 the box runs from (100 - w, 49) to (100, 51). The values 9 and -1 lie outside the grid
// and act as 0.
TEST_F(DisplayText, AlignmentPlacesBoxAndAnchor)
{
    // Extents of the box around the insertion point in widths and heights.
    struct Case {
        int alignment;
        // Fractions of the text's own width and height; left and right add up to 1, as do below
        // and above, so the box keeps its size whatever the alignment.
        double left, right, below, above;
        unsigned flags;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 1, align::kBaseline | align::kLeft},
        {1, 0.5, 0.5, 0, 1, align::kBaseline | align::kCenter},
        {2, 1, 0, 0, 1, align::kBaseline | align::kRight},
        {3, 0, 1, 0.5, 0.5, align::kBaseline | align::kLeft},
        {4, 0.5, 0.5, 0.5, 0.5, align::kBaseline | align::kCenter},
        {5, 1, 0, 0.5, 0.5, align::kBaseline | align::kRight},
        {6, 0, 1, 1, 0, align::kBaseline | align::kLeft},
        {7, 0.5, 0.5, 1, 0, align::kBaseline | align::kCenter},
        {8, 1, 0, 1, 0, align::kBaseline | align::kRight},
        {9, 0, 1, 0, 1, align::kBaseline | align::kLeft},
        {-1, 0, 1, 0, 1, align::kBaseline | align::kLeft},
    };
    CDispTStyle* style = DispGetTextStyle(list, u"DejaVu Sans", 2, 0, 0, kPlain);
    const CGePoint at(100, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        const CDispText* text = AddText(style, u"Survey", at, c.alignment);
        const double w = text->width, h = text->height;
        EXPECT_EQ(h, 2);
        EXPECT_GT(w, 2);
        // The flags carry only the horizontal choice. The vertical one stays on the baseline in
        // every case and is made by moving the anchor instead.
        EXPECT_EQ(text->textAlign, c.flags);
        // The anchor keeps the insertion's x, because the left, centre or right flag does the
        // sideways shift; only y drops to the box's lower side.
        ExpectPoint(text->anchor, 100, 50 - c.below * h, "anchor");
        ExpectPoint(text->corners[0], 100 - c.left * w, 50 - c.below * h, "lower left");
        ExpectPoint(text->corners[1], 100 + c.right * w, 50 - c.below * h, "lower right");
        ExpectPoint(text->corners[2], 100 + c.right * w, 50 + c.above * h, "upper right");
        ExpectPoint(text->corners[3], 100 - c.left * w, 50 + c.above * h, "upper left");
    }

    // The style's angle turns box and anchor about the insertion point.
    CDispTStyle* upright = DispGetTextStyle(list, u"DejaVu Sans", 2, 0, 90, kPlain);
    // Alignment 6 puts the unturned anchor 2 below the insertion, at offset (0, -2). A quarter
    // turn anticlockwise maps (x, y) to (-y, x), giving (2, 0) and so (102, 50). The lower right
    // corner, at (w, -2), likewise goes to (2, w).
    const CDispText* top = AddText(upright, u"Survey", at, 6);
    ExpectPoint(top->anchor, 102, 50, "anchor turned");
    ExpectPoint(top->corners[1], 102, 50 + top->width, "lower right turned");
}

TEST_F(DisplayText, FixedPixelBoxIsInPixelsAroundTheOffset)
{
    CDispTStyle* style = DispGetTextStyle(list, u"DejaVu Sans", -12, 0, 0, kPlain);
    const platform::Point offset{5, 7};
    const CDispText* text = AddText(style, u"Survey", {100, 50}, 4, &offset);
    const double w = text->width;
    EXPECT_EQ(text->height, 12);
    // The world insertion (100, 50) does not enter these numbers. The middle alignment drops the
    // anchor by half of 12 from the offset's 7, which gives 1, and the box's top comes to 13.
    ExpectPoint(text->anchor, 5, 1, "anchor");
    ExpectPoint(text->corners[0], 5 - w / 2, 1, "lower left");
    ExpectPoint(text->corners[2], 5 + w / 2, 13, "upper right");

    CDispTStyle* upright = DispGetTextStyle(list, u"DejaVu Sans", -12, 0, 90, kPlain);
    // The pixel offset turns along with the text: the unturned anchor (5, 1) becomes (-1, 5).
    // Turning about the offset point instead would give (11, 7).
    ExpectPoint(AddText(upright, u"Survey", {100, 50}, 4, &offset)->anchor, -1, 5, "turned about the insertion");
}

TEST_F(DisplayText, MeasuredInTheStyleFont)
{
    CDispTStyle* small = DispGetTextStyle(list, u"DejaVu Sans", 10, 0, 0, kPlain);
    CDispTStyle* large = DispGetTextStyle(list, u"DejaVu Sans", 20, 0, 0, kPlain);
    const double smallWidth = AddText(small, u"Survey", {0, 0}, 0)->width;
    // Twice the height must give twice the width, so the measure may not be rounded separately for
    // each height.
    EXPECT_DOUBLE_EQ(AddText(large, u"Survey", {0, 0}, 0)->width, 2 * smallWidth);
    EXPECT_GT(AddText(small, u"Survey drawing", {0, 0}, 0)->width, smallWidth);

    // An empty string is stored as a question mark, so the object has that character's width
    // instead of none.
    const CDispText* empty = AddText(small, u"", {0, 0}, 0);
    EXPECT_EQ(empty->text, u"?");
    EXPECT_EQ(empty->width, AddText(small, u"?", {0, 0}, 0)->width);

    // A fixed-pixel text is as wide as the text in its font.
    CDispTStyle* pixels = DispGetTextStyle(list, u"DejaVu Sans", -12, 0, 0, kPlain);
    // The expected width comes from a separate canvas with a font built from the style's own log
    // font, independent of the list's fonts.
    platform::Canvas dc;
    dc.SelectFont(platform::Font(pixels->MakeLogFont(0, 0)));
    EXPECT_EQ(AddText(pixels, u"Survey", {0, 0}, 0)->width, dc.TextExtent(u"Survey").width);
}

TEST_F(DisplayText, InkFillsTheBox)
{
    SetPixelTransform(list);
    CDispTStyle* style = DispGetTextStyle(list, u"DejaVu Sans", 20, 0, 0, kPlain);
    // The letter H has a flat top and foot, so its ink shows the cap height and baseline directly.
    // At one unit a pixel, height 20 over a baseline at row 40 puts the top near row 20.
    CDispText* text = AddText(style, u"HH", WorldAt(10, 40), 0);
    PaintTarget target;
    Draw(*text, target);
    const platform::Rect ink = target.InkBounds();
    // The bottom is one past the last inked row, so the letters end on row 39 and row 40 stays
    // free.
    EXPECT_EQ(ink.bottom, 40) << "on the baseline";
    EXPECT_NEAR(ink.top, 20, 1) << "capitals as high as the text";
    EXPECT_GE(ink.left, 10);
    // The ink may start a little right of the insertion, because a glyph has some blank space at
    // its side.
    EXPECT_LE(ink.left, 13);
    EXPECT_NEAR(ink.right, 10 + text->width, 4);
}

TEST_F(DisplayText, PassesDrawTextAndBox)
{
    SetPixelTransform(list);
    CDispTStyle* style = DispGetTextStyle(list, u"DejaVu Sans", 20, 0, 0, kPlain);
    CDispText* text = AddText(style, u"HH", WorldAt(10, 40), 0);
    // This area lies across the letters but clear of the box's lower side at row 40, its upper
    // side near row 20 and its left side at column 10, so ink here means letters and not box.
    const platform::Rect inside{12, 22, 30, 38};
    struct Case {
        int pass;
        bool pan;
        bool showsText;
        bool showsBox;
    };
    const Case cases[] = {
        {kPassNormal, false, true, false}, {kPassHighlight, false, true, true}, {kPassDrag, false, false, true},
        {kPassPlain, false, false, true},  {kPassNormal, true, false, true}, // panning, under PANRECTCHAR
    };
    // The text is 20 pixels high, under this limit of 25, so panning replaces the letters by the
    // box. The limit has no effect in the first case, which is the same pass without panning.
    DrawSettings().panRectChar = 25;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass);
        list.state.pass = c.pass;
        list.state.pan = c.pan;
        PaintTarget target;
        Draw(*text, target);
        EXPECT_EQ(target.InkCount(inside) > 0, c.showsText);
        // The letters end on row 39, so ink at row 40 can only come from the box.
        EXPECT_EQ(target.Ink(20, 40), c.showsBox) << "the box's lower side, under the baseline";
    }
}

TEST_F(DisplayText, FixedPixelTextKeepsItsSizeAndIsNeverCulled)
{
    CDispTStyle* style = DispGetTextStyle(list, u"DejaVu Sans", -16, 0, 0, kPlain);
    platform::Rect first;
    // The scale 1.0 has to come first: its ink is kept as the reference that the other scales are
    // compared with.
    for (const double upp : {1.0, 10.0, 0.1}) {
        SCOPED_TRACE(upp);
        SetPixelTransform(list, upp);
        // The scale is passed on to WorldAt so that the insertion falls on the same pixel each
        // time; otherwise the ink rectangles could not be equal.
        CDispText* text = AddText(style, u"HH", WorldAt(10, 40, upp), 0);
        EXPECT_TRUE(text->IsInfinite());
        // The group must know that it holds such a text, since its box is just the insertion point
        // and says nothing of the area the letters cover.
        EXPECT_TRUE(list.CurrentGroup()->HoldsInfinite());
        EXPECT_EQ(text->Box().x1, text->insertion.x);
        EXPECT_EQ(text->Box().y2, text->insertion.y);
        EXPECT_EQ(text->size, 0);
        PaintTarget target;
        Draw(*text, target);
        const platform::Rect ink = target.InkBounds();
        EXPECT_EQ(ink.bottom, 40);
        EXPECT_NEAR(ink.Height(), 16, 1);
        if (upp == 1.0)
            first = ink;
        EXPECT_EQ(ink, first);
    }
}

// What zooms and prints to the extents keeps the text whole: its box on the baseline as high as the
// capitals, with the accents above it and the descenders below it, straight or turned.
TEST_F(DisplayText, WorldTextExtentsHoldItsBoxAndItsInk)
{
    CDispTStyle* style = DispGetTextStyle(list, u"DejaVu Sans", 2, 0, 0, kPlain);
    const CDispText* text = AddText(style, u"Survey", {100, 50}, 4);
    EXPECT_FALSE(text->IsInfinite());
    EXPECT_DOUBLE_EQ(text->Box().x1, 100 - text->width / 2);
    EXPECT_DOUBLE_EQ(text->Box().x2, 100 + text->width / 2);
    // The aligned box alone spans 49 to 51 here, so both limits show that the extents reach beyond
    // it.
    EXPECT_GT(text->Box().y2, 51) << "above the capitals";
    EXPECT_LT(text->Box().y1, 49 - 0.4) << "under the baseline";
    EXPECT_EQ(text->size, 2) << "its height";

    SetPixelTransform(list);
    for (const double angle : {0.0, 30.0, 180.0}) {
        SCOPED_TRACE(angle);
        CDispTStyle* turned = DispGetTextStyle(list, u"DejaVu Sans", 12, 0, angle, kPlain);
        // The accent rises above the capitals while g, y and p hang below the baseline, so the ink
        // leaves the aligned box on both sides.
        CDispText* accented = AddText(turned, u"Égypte", WorldAt(32, 32), 4);
        PaintTarget target;
        Draw(*accented, target);
        const platform::Rect ink = target.InkBounds();
        ASSERT_FALSE(ink.IsEmpty());
        // Ink cut off at the picture's edge would make the bounds too small, and the comparisons
        // below would then pass too easily.
        ASSERT_TRUE(ink.left > 0 && ink.top > 0 && ink.right < 64 && ink.bottom < 64) << "the ink fits the picture";
        const CGeRect box = accented->Box();
        // The pixel (x, y) is centred on the world point (x, 63 - y); the ink's right and bottom are
        // one past its last column and row.
        EXPECT_LE(box.x1, ink.left + 0.5);
        // Half a pixel of slack is allowed on each side. With ink.right at 50 the last column is
        // 49, so the box must reach at least 48.5.
        EXPECT_GE(box.x2, ink.right - 1 - 0.5);
        EXPECT_GE(box.y2, 63 - ink.top - 0.5);
        EXPECT_LE(box.y1, 63 - (ink.bottom - 1) + 0.5);
    }
}

CGeRect Rect(double x1, double y1, double x2, double y2)
{
    CGeRect r;
    r.Set(x1, y1, x2, y2);
    return r;
}

TEST_F(DisplayText, HitTests)
{
    // World text: box from (100, 50) to (100 + w, 52).
    CDispTStyle* world = DispGetTextStyle(list, u"DejaVu Sans", 2, 0, 0, kPlain);
    const CDispText* text = AddText(world, u"Survey", {100, 50}, 0);
    SetPixelTransform(list);
    EXPECT_TRUE(text->CrossesRect(Rect(99, 49, 101, 51), list)) << "across a corner";
    // A rectangle wholly within the box touches none of its sides and still counts, because text
    // is tested as a filled area.
    EXPECT_TRUE(text->CrossesRect(Rect(100.5, 50.5, 100.7, 50.7), list)) << "inside the box";
    EXPECT_FALSE(text->CrossesRect(Rect(101, 53, 102, 54), list)) << "above";
    EXPECT_TRUE(text->IsFilled());
    CGeVertexList polygon;
    polygon.SetRect(Rect(99, 49, 100 + text->width + 1, 53));
    EXPECT_TRUE(text->IsInsidePolygon(polygon));
    // This polygon ends at x = 101, while the text is more than 2 wide, so it holds the insertion
    // point but not the whole box.
    polygon.SetRect(Rect(99, 49, 101, 53));
    EXPECT_FALSE(text->IsInsidePolygon(polygon));

    // A 10-pixel text at (20, 20) covers 5 world units above it at half a unit a pixel, 20 at two.
    CDispTStyle* pixels = DispGetTextStyle(list, u"DejaVu Sans", -10, 0, 0, kPlain);
    const CDispText* label = AddText(pixels, u"Survey", {20, 20}, 0);
    const CGeRect probe = Rect(20.5, 26, 21, 27);
    // The hit test takes its scale from the list. At 0.5 the label spans y from 20 to 25 and the
    // probe at 26 misses; at 2 it spans 20 to 40 and the probe hits.
    SetPixelTransform(list, 0.5);
    EXPECT_FALSE(label->CrossesRect(probe, list));
    EXPECT_TRUE(label->CrossesRect(Rect(20.5, 22, 21, 23), list));
    SetPixelTransform(list, 2);
    EXPECT_TRUE(label->CrossesRect(probe, list));
    // The label is 20 units high at this scale, far more than the polygon holds; a world text cut
    // like this was refused above.
    polygon.SetRect(Rect(19, 19, 21, 21));
    EXPECT_TRUE(label->IsInsidePolygon(polygon)) << "its insertion point is enough";
}

TEST_F(DisplayText, BuilderTakesThePenColourAndTheDefaultStyle)
{
    list.AddGroup(&entity);
    // This must run before any style is made, since a null style otherwise falls back to one from
    // the list.
    EXPECT_EQ(DispAddText(list, &entity, nullptr, u"x", {0, 0}, 0, nullptr), nullptr) << "no style at all";
    CDispTStyle* first = DispGetTextStyle(list, u"DejaVu Sans", 2, 0, 0, kPlain);
    // A second style shows that the fallback is the first one made, not the latest.
    DispGetTextStyle(list, u"DejaVu Serif", 2, 0, 0, kPlain);
    list.colorSelector = 3;
    CDispText* text = DispAddText(list, &entity, nullptr, u"x", {0, 0}, 0, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->kind, kDispText);
    EXPECT_EQ(text->style, first);
    EXPECT_EQ(text->penColor, entity.color + 3) << "the stand-in shifts its colour by the part asked for";
    EXPECT_EQ(text->fillColor, 0u);
    EXPECT_EQ(text->lineweight, 0);
    EXPECT_EQ(text->colorSelector, 3u);
    EXPECT_EQ(text->pixelOffset, platform::Point{});

    // The style is valid this time, so the null result can only come from the lack of a group.
    list.currentGroup = nullptr;
    EXPECT_EQ(DispAddText(list, &entity, first, u"x", {0, 0}, 0, nullptr), nullptr) << "no current group";
}

} // namespace
} // namespace disp_text_test
} // namespace disp_test
