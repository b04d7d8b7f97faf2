// The window-font text: labels in pixels, its one display text (painted at two zooms), the cross of a
// stroke-font style, its record, transforms and property rows.
#include "entities/window_text.h"

#include "database/grip.h"
#include "database/prop_desc.h"
#include "database/snap_query.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_line.h"
#include "display/disp_text.h"
#include "display/display_group.h"
#include "display/text_style.h"
#include "entities/entity_creation.h"
#include "entities/entity_strings.h"
#include "foundation/builtin_fonts.h"
#include "foundation/font_manager.h"
#include "foundation/ge_line.h"
#include "foundation/property_cells.h"

#include "engine/display/text_image_test_support.h"
#include "entity_test_support.h"

#include <numbers>
#include <string>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace window_text_test {

namespace {

using namespace kx;

constexpr double kPi = std::numbers::pi;

// Fixture that gives each test a TrueType style named Face and the display list of the first view.
// MakeText puts a text in the block, Shown builds its display objects into that list, and
// PaintedInk builds on Shown to draw the result on a bitmap and measure it.
class WindowTextTest : public EntityTest {
protected:
    void SetUp() override
    {
        EntityTest::SetUp();
        // The font lists are filled before the style is made, so that BindFont can find DejaVu
        // Sans. The assertion on IsTrueType stops a test early if it did not, because a style
        // without such a font shows a cross instead of text and the size checks below would mean
        // nothing.
        InitFontLists();
        AddBuiltInFonts();
        ScanFonts();
        face = drawing->TextStyles().Add(u"Face", u"DejaVu Sans");
        ASSERT_NE(face, nullptr);
        face->BindFont();
        ASSERT_TRUE(face->Font() && face->Font()->IsTrueType());
        view = drawing->Views().FirstView();
        list = DisplayListOf(view->State());
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override { FreeFontLists(); }

    // The height passes through SetHeight, so its sign and zero matter here: 2 is a height in
    // world units, -16 makes a label 16 pixels high, and 0 leaves the height to the style.
    KxDbTextWin* MakeText(std::u16string_view string, double height)
    {
        KxDbTextWin* text = NewTextWin(*block);
        text->SetTextStyle(face);
        EXPECT_TRUE(text->SetText(string));
        text->SetHeight(height);
        return text;
    }
    // The objects the text adds to its group.
    std::vector<const CDispObj*> Shown(KxDbTextWin* text)
    {
        // Clearing first makes the group added next the first one in the list, which is the group
        // read below. Treat the returned pointers as good until the next call, which clears the
        // list again.
        list->Clear();
        list->AddGroup(text);
        text->BuildDisplay(view->State(), nullptr, 0);
        list->UpdateExtents();
        std::vector<const CDispObj*> objects;
        for (const CDispObj* o = list->FirstGroup()->FirstObject(); o; o = CDispGroup::NextObject(o))
            objects.push_back(o);
        return objects;
    }
    // The ink the text leaves on a 64 x 64 bitmap, world units per pixel as given.
    platform::Rect PaintedInk(KxDbTextWin* text, double unitsPerPixel)
    {
        // The zoom is set before the text is built and its fonts are made, since the pixel size of
        // the font depends on it.
        disp_test::SetPixelTransform(*list, unitsPerPixel);
        const std::vector<const CDispObj*> objects = Shown(text);
        EXPECT_EQ(objects.size(), 1u);
        // A stroke-font style would give a CDispLine here; the cast then yields null and the
        // caller gets an empty rectangle.
        auto* shown = const_cast<CDispText*>(dynamic_cast<const CDispText*>(objects.front()));
        if (!shown)
            return {};
        disp_test::PaintTarget target;
        // The font of the display style exists between CreateFonts and DeleteFonts, so selecting
        // and drawing have to stay between the two. The ink is read from the bitmap afterwards and
        // no longer needs it.
        list->CreateFonts(target.dc);
        target.dc.SelectFont(*shown->style->font);
        target.dc.SetTextColor(disp_test::kBlack);
        shown->Draw(target.dc, *list);
        list->DeleteFonts(target.dc);
        return target.InkBounds();
    }

    KxDbTextStyle* face = nullptr;
    KxDbView* view = nullptr;
    CDispList* list = nullptr;
};

TEST_F(WindowTextTest, ANegativeHeightMakesALabelOfThatManyPixels)
{
    KxDbTextWin* text = NewTextWin(*block);
    // Drops the events fired by creating the text, so that the list compared below holds those of
    // SetHeight alone.
    FiredEvents().clear();
    text->SetHeight(-12);
    EXPECT_TRUE(text->IsLabel());
    EXPECT_EQ(text->height, 12);
    // One call acts as two setters: the label switch is changed first, then the height is stored
    // as 12, and each change reports the drawing as modified before it reports its own property.
    const std::vector<FiredEvent> expected{{FiredEvent::PropChanged, drawing.get(), kx::kEventDrawingModified},
                                           {FiredEvent::EntProp, text, kxPropWinTextLabel},
                                           {FiredEvent::PropChanged, drawing.get(), kx::kEventDrawingModified},
                                           {FiredEvent::EntProp, text, kxPropWinTextHeight}};
    EXPECT_EQ(FiredEvents(), expected);
    text->SetHeight(12);
    EXPECT_TRUE(text->IsLabel()); // a positive height leaves the switch alone
    // The flag is cleared by hand so that the next check can tell whether setting the pixel offset
    // raises it again; it must not.
    text->SetFlagBits(kEntFlagRefresh, false);
    text->SetLabelOffsetX(5);
    EXPECT_FALSE(text->HasFlag(kEntFlagRefresh));
    // Out of range values are refused through the return value, here a width factor of 25 and an
    // alignment of 9.
    EXPECT_FALSE(text->SetWidthFactor(25));
    EXPECT_FALSE(text->SetAlignment(9));
    EXPECT_TRUE(text->SetAlignment(11)); // Aligned: taken, though the row does not offer it
}

TEST_F(WindowTextTest, OneDisplayTextWhosePixelSizeFollowsTheZoomUnlessItIsALabel)
{
    // This bit of the style is what arrives as bold in the display style checked below.
    face->SetFlagBit12(true);
    KxDbTextWin* world = MakeText(u"H%%d", 2);
    // WorldAt gives the world point that falls on pixel (10, 40) at the given zoom, so the
    // position has to be set anew whenever the zoom changes.
    world->SetPosition(disp_test::WorldAt(10, 40, 0.1));
    world->SetAngle(kPi / 2);
    std::vector<const CDispObj*> objects = Shown(world);
    ASSERT_EQ(objects.size(), 1u);
    const auto* shown = dynamic_cast<const CDispText*>(objects[0]);
    ASSERT_NE(shown, nullptr);
    // The control code %%d is already turned into a degree sign in the display text, and the angle
    // of pi/2 radians arrives as 90 degrees.
    EXPECT_EQ(shown->text, u"H\u00B0");
    EXPECT_EQ(shown->style->faceName, u"DejaVu Sans");
    EXPECT_EQ(shown->style->bold, 1);
    EXPECT_NEAR(shown->style->angle, 90, 1e-9);
    EXPECT_FALSE(shown->style->fixedPixel);

    // Back to horizontal, with capitals that have no descenders, so that the height of the ink is
    // the height of the text.
    world->SetAngle(0);
    world->SetText(u"HH");
    const platform::Rect near = PaintedInk(world, 0.1); // 2 units are 20 pixels
    world->SetPosition(disp_test::WorldAt(10, 40, 0.2));
    const platform::Rect far = PaintedInk(world, 0.2);
    EXPECT_NEAR(near.Height(), 20, 1);
    EXPECT_NEAR(far.Height(), 10, 1);

    KxDbTextWin* label = MakeText(u"HH", -16);
    // At both zooms the label stays 16 pixels high and stands on pixel row 40, where a world text
    // would halve from the first zoom to the second.
    for (const double upp : {0.1, 0.2}) {
        label->SetPosition(disp_test::WorldAt(10, 40, upp));
        const platform::Rect ink = PaintedInk(label, upp);
        EXPECT_NEAR(ink.Height(), 16, 1) << upp;
        EXPECT_EQ(ink.bottom, 40) << upp;
    }
    // The pixel offset moves the label on the screen.
    KxDbTextWin* moved = MakeText(u"HH", -16);
    // The label was last placed for 0.2 units per pixel, so both texts are painted at that zoom
    // and differ by the offset alone.
    moved->SetPosition(label->position);
    moved->SetLabelOffsetX(8);
    EXPECT_EQ(PaintedInk(moved, 0.2).left, PaintedInk(label, 0.2).left + 8);
}

TEST_F(WindowTextTest, AStrokeFontStyleShowsACross)
{
    KxDbTextWin* text = MakeText(u"AB", 4);
    // Replaces the TrueType style given by MakeText, which is enough to turn the display from one
    // text into two lines.
    text->SetTextStyle(static_cast<KxDbTextStyle*>(drawing->TextStyles().FindByName(u"Standard")));
    text->SetPosition({10, 10});
    const std::vector<const CDispObj*> objects = Shown(text);
    ASSERT_EQ(objects.size(), 2u);
    // The horizontal line comes first, then the vertical one. For a height of 4 at (10, 10) each
    // reaches 1 unit to either side, from 9 to 11.
    const auto* across = dynamic_cast<const CDispLine*>(objects[0]);
    const auto* up = dynamic_cast<const CDispLine*>(objects[1]);
    ASSERT_TRUE(across && up);
    EXPECT_POINT_NEAR(across->Start(), 9, 10, 1e-12);
    EXPECT_POINT_NEAR(across->End(), 11, 10, 1e-12);
    EXPECT_POINT_NEAR(up->Start(), 10, 9, 1e-12);
    EXPECT_POINT_NEAR(up->End(), 10, 11, 1e-12);
}

class WindowTextRecordTest : public WindowTextTest, public ::testing::WithParamInterface<StreamForm> {};

TEST_P(WindowTextRecordTest, TheRecordKeepsAllButThePixelOffset)
{
    // The other drawing has the Standard style only.
    KxDbTextWin* text = MakeText(u"Côte 12,5 m²", -14);
    KxDbTextStyle* standard = static_cast<KxDbTextStyle*>(drawing->TextStyles().FindByName(u"Standard"));
    text->SetTextStyle(standard);
    text->SetPosition({3, 4});
    text->SetAngle(0.5);
    text->SetWidthFactor(0.8);
    text->SetAlignment(4);
    // Set to a value other than 0, so that the 0 found in the copy shows that the offset was
    // dropped and not merely never set.
    text->SetLabelOffsetY(7);
    auto* copy = static_cast<KxDbTextWin*>(RoundTrip(*text, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Text(), text->Text());
    ASSERT_NE(copy->Style(), nullptr);
    EXPECT_EQ(copy->Style()->Name(), u"Standard");
    // The style must be resolved to the one of the receiving drawing; a pointer back into the
    // source drawing would pass the name check but fail here.
    EXPECT_EQ(copy->Style()->Drawing(), other.get());
    EXPECT_POINT_NEAR(copy->position, 3, 4, 0);
    // The height of -14 travels as a positive 14 plus the label switch, and both must come back.
    EXPECT_EQ(copy->height, 14);
    EXPECT_TRUE(copy->IsLabel());
    EXPECT_EQ(copy->rotation, 0.5);
    EXPECT_EQ(copy->widthFactor, 0.8);
    EXPECT_EQ(copy->alignment, 4);
    EXPECT_EQ(copy->labelOffsetY, 0);
    // A clone in the same block drops the pixel offset like the record does, but keeps the very
    // same style object.
    auto* clone = static_cast<KxDbTextWin*>(text->Clone(block));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->labelOffsetY, 0);
    EXPECT_EQ(clone->Style(), standard);
}

INSTANTIATE_TEST_SUITE_P(Forms, WindowTextRecordTest,
                         ::testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

TEST_F(WindowTextTest, TransformsGripsAndSnap)
{
    // The text has no height of its own, so scaling has to start from the style: 3 times 2 gives
    // 6, which is then stored in the text. Without a base point the scaling is about the origin
    // and takes (1, 1) to (2, 2).
    KxDbTextWin* text = MakeText(u"AB", 0);
    face->SetHeight(3);
    text->SetPosition({1, 1});
    text->Scale(nullptr, 2, 2);
    EXPECT_EQ(text->height, 6);
    EXPECT_POINT_NEAR(text->position, 2, 2, 0);
    // The mirror line is the y axis: x changes sign, and a direction of 0 turns into pi.
    text->Mirror(CGeLine(CGePoint(0, 0), CGePoint(0, 10)));
    EXPECT_POINT_NEAR(text->position, -2, 2, 1e-12);
    EXPECT_NEAR(text->rotation, kPi, 1e-12);
    EXPECT_FALSE(text->IsLabel());
    KxGrip grip;
    ASSERT_TRUE(text->GetGrip(1, grip));
    EXPECT_EQ(grip.gripKind, kGripRotation);
    EXPECT_FALSE(text->GetGrip(2, grip));
    // The rotation grip takes its angle from the third argument; the empty point plays no part in
    // the result.
    ASSERT_TRUE(text->MoveGrip(1, {}, 0.25, true));
    EXPECT_EQ(text->rotation, 0.25);
    KxSnapQuery query;
    // The insertion point is now (-2, 2), so this point lies 3 units straight above it.
    query.point = {-2, 5};
    query.modes = kSnapInsertion;
    ASSERT_TRUE(text->HitTest(query));
    EXPECT_EQ(query.distance, 3);
}

TEST_F(WindowTextTest, PropertyRowsAndTexts)
{
    // Needed before the captions are compared, as the rows take their texts from the registered
    // strings.
    RegisterEntityStrings();
    KxDbTextWin* text = MakeText(u"AB", 0);
    ASSERT_EQ(text->GetSubCount(), 11);
    KxPropDesc row;
    ASSERT_TRUE(text->ListProps(6, row));
    // The row offers 0 to 8, fewer than the setter accepts, since SetAlignment also takes 11.
    EXPECT_EQ(row.choices, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_TRUE(text->ListProps(10, row));
    EXPECT_EQ(row.caption, u"Height in pixels");
    EXPECT_EQ(row.kind, kPropKindSwitch);
    ASSERT_TRUE(text->ListProps(0, row));
    EXPECT_EQ(row.caption, u"TrueType Text");

    const struct {
        int id;
        const char16_t* typed;
        const char16_t* shown;
    } cases[] = {
        {kxPropWinTextX, u"1.5", u"1.5"},     {kxPropWinTextHeight, u"0", u"By Style"},
        {kxPropWinTextHeight, u"-9", u"9.0"}, {kxPropWinTextLabel, u"0", u"0"},
        {kxPropWinTextAlignment, u"5", u"5"}, {kxPropWinTextString, u"%%p1", u"%%p1"},
    };
    // The cases run in order on one text and build on each other: typing -9 as height switches the
    // label on and reads back as 9.0, and the next case switches it off again. The last one leaves
    // %%p1 as the string for the check after the loop.
    for (const auto& c : cases) {
        EXPECT_TRUE(text->SetPropText(c.id, c.typed)) << c.id;
        std::u16string shown;
        ASSERT_TRUE(text->GetPropText(c.id, shown)) << c.id;
        EXPECT_EQ(shown, c.shown) << c.id;
    }
    EXPECT_FALSE(text->SetPropText(kxPropWinTextWidthFactor, u"30"));
    // The string property returns the codes as typed, while this one returns what is displayed, so
    // %%p1 becomes a plus-minus sign and 1.
    ASSERT_TRUE(text->GetProp(kPropWinTextDisplayString));
    EXPECT_EQ(TextCell(), u"\u00B11");
    // Values are handed over in shared cells: the caller fills the cell that matches the kind
    // before calling PutProp, a handle for the style and an integer for the offset.
    ValueCells().handle = face;
    EXPECT_TRUE(text->PutProp(kxPropWinTextStyle, PropCellKind::Handle));
    ValueCells().intValue = -3;
    EXPECT_TRUE(text->PutProp(kxPropWinTextOffsetX, PropCellKind::Int));
    EXPECT_EQ(text->labelOffsetX, -3);
}

} // namespace

} // namespace window_text_test
