// The dimension style sheet driven page by page through the drawing window's DIMS command: the
// sample drawing rebuilt after every change, the styles listed, added, renamed, deleted and made
// current, every dimension of the style rebuilt at OK, what survives save and reopen and what
// Cancel puts back; the sample's geometry on its own; the drawing operations the sheet relies on.
#include "database/block.h"
#include "database/block_table.h"
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/dim_style_dialog.h"
#include "dialogs/dim_style_sample.h"
#include "engine/api/builtin_strings.h"

#include "engine/commands/window_fixture.h"
#include "entities/circle.h"
#include "entities/dim_angular.h"
#include "entities/dim_linear.h"
#include "entities/dim_radial.h"
#include "entities/entity_creation.h"
#include "entities/leader.h"
#include "entities/polyline.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/paint.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/window.h"
#include "scratch_folder.h"

#include <algorithm>
#include <cmath>

namespace dim_style_dialog_test {

using namespace kx;
using namespace kx::test;
using platform::DialogDriver;
namespace lid = dim_list_id;
namespace gid = dim_geometry_id;
namespace tid = dim_text_id;
namespace uid = dim_units_id;

// Name of the block that holds the sample in the drawing while the sheet is open. Plate looks the
// sample up by it, so it has to match the name the dialog uses.
constexpr char16_t kSampleBlock[] = u"*@# DimStyle Block #@*";

// Drives the sheet by scripted steps: RunDims queues them and issues DIMS, and the steps reach the
// controls through Page. Tests make a change in one step and mostly check what follows from it in
// a later one, or after RunDims has returned.
class DimStyleDialogTest : public DrawingWindowTest {
protected:
    // The base fixture comes first; the strings are registered before a sheet opens because the
    // tests compare its titles and messages with them.
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        RegisterBuiltinStrings();
        RegisterDialogStrings();
    }
    void TearDown() override
    {
        // Checked before the reset, which would discard the scripts this looks for. A script left
        // over means that a command did not open its dialog, so none of its expectations ran.
        EXPECT_EQ(platform::PendingDialogScripts(), 0) << "a scripted dialog never opened";
        platform::ResetDialogScripts();
        DrawingWindowTest::TearDown();
    }

    using Step = std::function<void(DialogDriver& sheet)>;
    // The next sheet runs the steps, then OK or Cancel; DIMS opens it.
    void RunDims(std::vector<Step> steps, bool ok)
    {
        std::vector<platform::DialogScriptStep> sheetSteps(steps.begin(), steps.end());
        // The closing click comes last, after the test's own steps, and captures ok by value
        // because the script is run later from the dialog.
        sheetSteps.push_back([ok](DialogDriver& sheet) { sheet.Click(ok ? platform::kIdOk : platform::kIdCancel); });
        platform::ScriptDialog(platform::kPropertySheetTemplate, std::move(sheetSteps));
        // The script has to be queued by now, as the command opens the sheet and comes back after
        // it was closed. Callers can therefore check the drawing right after RunDims.
        window->ExecCommandText(u"DIMS");
    }
    static DialogDriver Page(DialogDriver& sheet, int index)
    {
        // Switches tabs only when another page is in front, so a step can ask for the page it is
        // already on without causing a page change.
        if (platform::PropertySheetCurrentPage(sheet.Dialog()) != index)
            sheet.Choose(platform::property_sheet_id::Tabs, index);
        return DialogDriver(platform::PropertySheetPageWindow(sheet.Dialog(), index));
    }
    static std::u16string Text(const DialogDriver& page, int item)
    {
        return platform::GetDialogItemText(page.Dialog(), item);
    }
    static bool Enabled(DialogDriver& page, int item)
    {
        return platform::IsEnabled(platform::GetDialogItem(page.Dialog(), item));
    }

    KxDbDimStyle* Style(std::u16string_view name) const
    {
        // A name not found gives null, and the cast keeps it null, so tests can use the result
        // directly as a check that the style exists.
        return static_cast<KxDbDimStyle*>(drawing.DimStyles().FindByName(name));
    }
    KxDbDimStyle* Standard() const { return Style(u"Standard"); }
    // The sample's plate, while the sheet is open.
    KxDbPolyline* Plate() const
    {
        // The plate is the first entity of the sample block, the order that
        // SevenEntitiesAtTheirPlacesScaledByTheTextHeight checks. Without the block the result is
        // null.
        auto* block = static_cast<KxDbBlock*>(drawing.Blocks().FindByName(kSampleBlock));
        return block ? static_cast<KxDbPolyline*>(block->FirstEntity()) : nullptr;
    }
    // The second vertex is the plate's right corner, at x = 40 for a text height of 2.5 and at 80
    // for 5. Gives 0 when there is no sample.
    double PlateRight() const { return Plate() ? Plate()->FirstVertex()->NextVertex()->point.x : 0; }

    // Has to stand before useBoxes, which is built from it and puts it in place of the message box
    // service for the length of a test.
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
};

// The pixels of the repainted control in the colour, in the columns from left up to right.
int Pixels(platform::Window* control, uint32_t rgb, int left = 0, int right = 1 << 20)
{
    // The control is invalidated and updated at once, so the surface read below shows the present
    // state and not an earlier painting.
    platform::InvalidateRect(control, nullptr, true);
    platform::UpdateWindow(control);
    const auto surface = platform::GetWindowSurface(control);
    int count = 0;
    // A control without a surface counts as 0 pixels. The default right edge of 1 << 20 is cut to
    // the surface's width, so by default whole rows are counted.
    for (int y = 0; surface && y < surface->Height(); ++y)
        for (int x = left; x < std::min(right, surface->Width()); ++x)
            count += (surface->PixelAt(x, y) & 0xFFFFFF) == rgb;
    return count;
}

TEST(DimStyleSampleTest, SevenEntitiesAtTheirPlacesScaledByTheTextHeight)
{
    // 2.5 is the height at which the coordinates below hold as written; 5 doubles them all through
    // s.
    for (double height : {2.5, 5.0}) {
        KxDbDrawing drawing;
        drawing.InitDefaults();
        KxDbDimStyle* style = drawing.DimStyles().Add(u"Sample");
        style->values.textHeight = height;
        bool existed = false;
        KxDbBlock* block = drawing.Blocks().Add(&existed, u"sample");
        BuildDimStyleSample(*block, *style);
        // Built twice on the same block: if the second call added to the first there would be 14
        // entities and not 7.
        BuildDimStyleSample(*block, *style); // again: nothing accumulates
        const double s = height / 2.5;
        std::vector<KxDbEntity*> entities;
        for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity())
            entities.push_back(entity);
        ASSERT_EQ(entities.size(), 7u);
        const uint16_t types[] = {kEntPolyline, kEntCircle, kEntDimRot, kEntDimRot, kEntDimAli, kEntDimAng, kEntDimDia};
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(entities[i]->TypeCode(), types[i]) << i;
            // The first two entities are the plate and the hole; from index 2 on they are
            // dimensions, so the cast to KxDbDim holds.
            if (i >= 2) {
                EXPECT_EQ(static_cast<KxDbDim*>(entities[i])->DimStyle(), style) << i;
            }
        }
        auto* plate = static_cast<KxDbPolyline*>(entities[0]);
        EXPECT_TRUE(plate->IsClosed());
        EXPECT_FALSE(plate->HasFlag(kEntFlagFilled));
        EXPECT_EQ(plate->Color() & 0xFFFFFF, 0x0099CCu);
        // Corners at scale 1, in vertex order. PlateRight relies on the second one being (40, 0).
        const CGePoint corners[] = {{11.17425, 0},        {40, 0},       {25.961813, 24.302758}, {14.10972, 24.302758},
                                    {14.10972, 27.77842}, {0, 27.77842}, {0, 11.17425}};
        ASSERT_EQ(plate->VertexCount(), 7);
        int n = 0;
        for (KxVertex* v = plate->FirstVertex(); v; v = v->NextVertex(), ++n) {
            EXPECT_NEAR(v->point.x, corners[n].x * s, 1e-9) << n;
            EXPECT_NEAR(v->point.y, corners[n].y * s, 1e-9) << n;
            // The last vertex carries the bulge, so the closing segment from (0, 11.17425) back to
            // (11.17425, 0) is an arc while the other six are straight.
            EXPECT_EQ(v->bulge, n == 6 ? 0.4 : 0.0) << n;
        }
        auto* hole = static_cast<KxDbCircle*>(entities[1]);
        EXPECT_NEAR(hole->GetRadius(), 6.1 * s, 1e-9);
        EXPECT_NEAR(hole->GetCenter().x, 11.17425 * s, 1e-9);
        auto* top = static_cast<KxDbDimRot*>(entities[2]);
        // The top dimension ends at the plate's corner (14.10972, 27.77842), the fifth in the list
        // above.
        EXPECT_NEAR(top->defPoint2.x, 14.10972 * s, 1e-9);
        EXPECT_NEAR(top->defPoint2.y, 27.77842 * s, 1e-9);
        auto* left = static_cast<KxDbDimRot*>(entities[3]);
        // Half of pi: this dimension measures vertically.
        EXPECT_NEAR(left->angle, 1.5707963267948966, 1e-12);
        auto* corner = static_cast<KxDbDimAng*>(entities[5]);
        EXPECT_NEAR(corner->center.x, 40 * s, 1e-9);
        // The legs reach 0.7 of the way along the slanted side from (40, 0) to (25.961813,
        // 24.302758). That side is about 28.066 long, so at scale 1 the legs are about 19.646 and
        // the second leg point has x = 20.354.
        const double legs = 0.7 * std::hypot(40 - 25.961813, 24.302758) * s;
        EXPECT_NEAR(corner->Radius(), legs, 1e-9) << "the arc passes the first leg point";
        EXPECT_NEAR(corner->defPoint1.DistanceTo(corner->center), legs, 1e-9);
        EXPECT_NEAR(corner->defPoint2.x, 40 * s - legs, 1e-9);
        auto* diameter = static_cast<KxDbDimDia*>(entities[6]);
        EXPECT_NEAR(diameter->Radius(), 6.1 * s, 1e-6);
    }
}

TEST_F(DimStyleDialogTest, EachPageChangesTheStyleAndTheSampleAndOkRebuildsItsDimensions)
{
    KxDbBlock& model = *drawing.Blocks().FirstBlock();
    // The points lie 20 from the origin, on both axes and at 45 degrees, which makes a quarter arc
    // of about 31.4. Two arrowheads of the default 2.5 fit inside it; two of the size 20 typed
    // below do not.
    KxDbDimAng* corner = AddDimAng(model, {0, 0}, {20, 0}, {0, 20}, {14.1421, 14.1421}, 0.5);
    // Measures the dimension once, so the assertion below shows where the arrowheads were before
    // the sheet changed their size.
    window->ExecCommandText(u"REGEN");
    ASSERT_FALSE(corner->arrowsOutside);
    // Taken before the sheet opens, to show afterwards that neither the sample's block nor a view
    // was left in the drawing.
    const int blocks = drawing.Blocks().Count(), views = drawing.Views().Count();
    const uint32_t red = GetPaletteColor(1) & 0xFFFFFF;
    // Cleared after the setup, so the modified flag checked at the end comes from the sheet.
    drawing.ClearModified();
    RunDims({[&](DialogDriver& sheet) {
                 EXPECT_EQ(platform::GetWindowText(sheet.Dialog()), u"Dimension Styles");
                 DialogDriver list = Page(sheet, dim_style_page::List);
                 EXPECT_EQ(platform::ListGetCount(list.Item(lid::Styles)), 1);
                 EXPECT_EQ(Text(list, lid::Name), u"Standard");
                 EXPECT_EQ(Text(list, lid::Current), u"Standard");
                 EXPECT_FALSE(Enabled(list, lid::Name)) << "the standard style keeps its name";
                 EXPECT_FALSE(Enabled(list, lid::Delete));
                 EXPECT_DOUBLE_EQ(PlateRight(), 40);
                 sheet.Choose(platform::property_sheet_id::Tabs, dim_style_page::Geometry);
             },
             [&](DialogDriver& sheet) {
                 DialogDriver page = Page(sheet, dim_style_page::Geometry);
                 EXPECT_EQ(platform::GetWindowText(sheet.Dialog()), u"Modify Dimension Style: Standard");
                 // The stored colour number is one less than the row: row 2 gives 1 here, and row
                 // 5 gives 4 in the test of the list page.
                 page.Choose(gid::LineColour, 2);     // palette colour 1
                 page.Choose(gid::LineWeight, 3 + 7); // 0.25 mm
                 // Both arrowheads are equal at this point, so choosing the first also changes the
                 // second. The next steps give the second its own value, 5, and then change the
                 // first to 4, which must leave the 5 alone.
                 page.Choose(gid::Arrow1, 3);
             },
             [&](DialogDriver& sheet) {
                 DialogDriver page = Page(sheet, dim_style_page::Geometry);
                 EXPECT_EQ(platform::ComboGetCurSel(page.Item(gid::Arrow2)), 3) << "an equal second arrowhead follows";
                 page.Choose(gid::Arrow2, 5);
             },
             [&](DialogDriver& sheet) {
                 DialogDriver page = Page(sheet, dim_style_page::Geometry);
                 page.Choose(gid::Arrow1, 4);
             },
             [&](DialogDriver& sheet) {
                 DialogDriver page = Page(sheet, dim_style_page::Geometry);
                 page.Choose(gid::MarkType, 0);
                 // Typed after the mark type was set to none. The size must not bring the mark
                 // back, so centerMark is expected to stay 0.
                 page.Type(gid::MarkSize, u"7");
                 page.Type(gid::ArrowSize, u"20");
             },
             [&](DialogDriver& sheet) {
                 // The style itself is read while the sheet is still open: changes reach it at
                 // once and do not wait for OK.
                 const KxDimStyleValues& v = Standard()->values;
                 EXPECT_EQ(v.dimLineColor, 1);
                 EXPECT_EQ(v.dimLineWeight, 25);
                 EXPECT_EQ(v.arrow1, 4);
                 EXPECT_EQ(v.arrow2, 5) << "a second arrowhead of its own stays";
                 EXPECT_EQ(v.centerMark, 0) << "no mark whatever size is typed";
                 EXPECT_EQ(v.arrowSize, 20);
                 Page(sheet, dim_style_page::Text).Type(tid::Height, u"5");
             },
             [&](DialogDriver& sheet) {
                 // The plate's right corner has gone from 40 to 40 * 5 / 2.5 = 80, so the sample
                 // was rebuilt after the height typed in the previous step.
                 EXPECT_DOUBLE_EQ(PlateRight(), 80) << "the sample follows the text height";
                 DialogDriver page = Page(sheet, dim_style_page::Text);
                 // The style has no separate field for the frame here: ticking it and typing an
                 // offset of 1 are stored together as textGap = -1.
                 page.Check(tid::Frame, true);
                 page.Type(tid::Offset, u"1");
                 page.Choose(tid::Vertical, 0);
             },
             [&](DialogDriver& sheet) { Page(sheet, dim_style_page::Text).Choose(tid::Alignment, 0); },
             [&](DialogDriver& sheet) { Page(sheet, dim_style_page::Units).Choose(uid::Format, 2); },
             [&](DialogDriver& sheet) {
                 DialogDriver page = Page(sheet, dim_style_page::Units);
                 platform::Window* precision = page.Item(uid::Precision);
                 // Nine entries for precisions 0 to 8, rewritten to suit the chosen format; here
                 // they show feet and inches. The row number is the precision, so row 3 is stored
                 // as 3.
                 EXPECT_EQ(platform::ComboGetCount(precision), 9);
                 EXPECT_EQ(platform::ComboGetText(precision, 0), u"0'-0\" ");
                 EXPECT_EQ(platform::ComboGetText(precision, 8), u"0'-0.00000000\" ");
                 page.Choose(uid::Precision, 3);
             },
             [&](DialogDriver& sheet) { Page(sheet, dim_style_page::Units).Choose(uid::Separator, 0); },
             [&](DialogDriver& sheet) {
                 DialogDriver page = Page(sheet, dim_style_page::Units);
                 page.Type(uid::Prefix, u"L=");
                 page.Type(uid::Suffix, u" m");
                 page.Check(uid::LinearZeros, false);
                 // The angular format is stored as its row, 1. The linear format is stored as its
                 // row plus one, so row 2 chosen above becomes 3.
                 page.Choose(uid::AngularFormat, 1);
             },
             [&](DialogDriver& sheet) {
                 DialogDriver page = Page(sheet, dim_style_page::Units);
                 EXPECT_EQ(platform::ComboGetText(page.Item(uid::AngularPrecision), 2), u"0d00'00\" ");
                 page.Choose(uid::AngularPrecision, 2);
             },
             [&](DialogDriver& sheet) { sheet.Choose(platform::property_sheet_id::Tabs, dim_style_page::Preview); },
             [&](DialogDriver& sheet) {
                 DialogDriver page = Page(sheet, dim_style_page::Preview);
                 // The pixels are counted by colour: 0x0099CC is the plate's own, and the
                 // palette's colour 1 was given to the dimension lines on the geometry page.
                 EXPECT_GT(Pixels(page.Item(kDimStylePreviewId), 0x0099CC), 0) << "the plate";
                 EXPECT_GT(Pixels(page.Item(kDimStylePreviewId), red), 0) << "the dimension lines in their new colour";
             }},
            true);
    const KxDimStyleValues& v = Standard()->values;
    EXPECT_EQ(v.textHeight, 5);
    EXPECT_EQ(v.textGap, -1) << "a frame is a negative gap";
    EXPECT_EQ(v.textVertical, 0);
    EXPECT_EQ(v.textHorizontal, 1);
    EXPECT_EQ(v.linearUnitFormat, 3);
    EXPECT_EQ(v.linearPrecision, 3);
    EXPECT_EQ(v.decimalSeparator, u'.');
    // Prefix and suffix are kept in one string, with <> between them in the place of the measured
    // value.
    EXPECT_EQ(v.textTemplate, u"L=<> m");
    // Bit 8 goes with the zeros box that was unticked; the other bits are not looked at.
    EXPECT_EQ(v.linearZeroSuppression & 8, 0);
    EXPECT_EQ(v.angularUnitFormat, 1);
    EXPECT_EQ(v.angularPrecision, 2);
    // The dimension was not touched by the test, so the change shows that OK rebuilt the
    // dimensions that use the style.
    EXPECT_TRUE(corner->arrowsOutside) << "the dimension measured its arrowheads again";
    EXPECT_TRUE(drawing.IsModified());
    EXPECT_EQ(drawing.Blocks().Count(), blocks) << "the sample's block goes with the sheet";
    EXPECT_EQ(drawing.Views().Count(), views);

    ScratchFolder files;
    char16_t error[256] = {};
    ASSERT_TRUE(drawing.SaveFile(files.WidePath("dims.kxd"), nullptr, 0, error));
    // A second drawing does the loading, so the values found in it can have come from the file
    // alone.
    KxDbDrawing reopened;
    ASSERT_TRUE(reopened.LoadFile(files.WidePath("dims.kxd"), error));
    auto* standard = static_cast<KxDbDimStyle*>(reopened.DimStyles().FindByName(u"Standard"));
    ASSERT_TRUE(standard);
    // Compared as a whole with the edited style, which covers the values changed on the different
    // pages in one check.
    EXPECT_EQ(standard->values, v);
}

TEST_F(DimStyleDialogTest, PagesShowTheStylesValuesAndOkWritesBackOnlyWhatWasTyped)
{
    KxDimStyleValues expected = Standard()->values;
    // The page shows this as 1.23457. Had OK read the field back from its text, the style would
    // lose the last digit and the comparison at the end would fail.
    expected.extensionBeyond = 1.234567; // finer than the pages show it
    Standard()->values = expected;
    // The remembered page outlives a sheet, so another test could have left it on Geometry.
    // Starting on the list makes the first step go through a page change.
    RememberedDimStylePage() = dim_style_page::List;
    RunDims({[&](DialogDriver& sheet) {
                 DialogDriver page = Page(sheet, dim_style_page::Geometry);
                 EXPECT_EQ(Text(page, gid::ArrowSize), u"2.5");
                 EXPECT_EQ(Text(page, gid::Beyond), u"1.23457");
                 EXPECT_EQ(Text(page, gid::Offset), u"0.625");
                 page.Type(gid::ArrowSize, u"5");
             },
             [&](DialogDriver& sheet) {
                 DialogDriver page = Page(sheet, dim_style_page::Text);
                 EXPECT_EQ(Text(page, tid::Height), u"2.5");
                 EXPECT_EQ(Text(page, tid::Offset), u"0.625");
                 EXPECT_EQ(platform::ComboGetCurSel(page.Item(tid::Vertical)), 1) << "above the line";
                 page.Type(tid::Height, u"5");
             }},
            true);
    // The copy taken before the sheet opened gets just the two typed values; whatever else differs
    // in the style was written without having been typed.
    expected.arrowSize = 5;
    expected.textHeight = 5;
    EXPECT_EQ(Standard()->values, expected);
}

TEST_F(DimStyleDialogTest, ListPageAddsRenamesDeletesAndSetsCurrentAndCancelPutsAllBack)
{
    KxDbDimStyle* used = drawing.DimStyles().Add(u"Used");
    KxDbDimStyle* spare = drawing.DimStyles().Add(u"Spare");
    KxDbDimRot* dim = AddDimRot(*drawing.Blocks().FirstBlock(), {0, 0}, {10, 0}, {5, 5}, 0);
    // This reference is what makes the style Used impossible to delete further down, while Spare
    // has none and goes without a question.
    dim->SetDimStyle(used);
    auto list = [](DialogDriver& sheet) { return Page(sheet, dim_style_page::List); };
    // Finds the row by exact name, searching from the start of the list, so the steps do not
    // depend on the order of the styles.
    auto choose = [](DialogDriver page, std::u16string_view name) {
        page.Choose(lid::Styles, platform::ListFindString(page.Item(lid::Styles), -1, name, true));
    };
    // The same steps run first with Cancel and then with OK. The second round also leans on the
    // first: a Style1 or Cotes left behind by Cancel would upset the names expected here.
    for (bool ok : {false, true}) {
        drawing.ClearModified();
        RunDims({[&](DialogDriver& sheet) { list(sheet).Click(lid::New); },
                 [&](DialogDriver& sheet) {
                     DialogDriver page = list(sheet);
                     EXPECT_EQ(Text(page, lid::Name), u"Style1") << "the new style is shown";
                     EXPECT_TRUE(Enabled(page, lid::Name));
                     // Differs from the existing style Used in case alone, and still counts as
                     // taken. The style keeps the name Style1 until a free name is typed.
                     platform::SetDialogItemText(page.Dialog(), lid::Name, u"used");
                     EXPECT_TRUE(Style(u"Style1")) << "a taken name is refused";
                     page.Type(lid::Name, u"Cotes");
                 },
                 [&](DialogDriver& sheet) { list(sheet).Click(lid::SetCurrent); },
                 [&](DialogDriver& sheet) {
                     EXPECT_EQ(Text(list(sheet), lid::Current), u"Cotes");
                     choose(list(sheet), u"Spare");
                 },
                 [&](DialogDriver& sheet) { list(sheet).Click(lid::Delete); },
                 [&](DialogDriver& sheet) {
                     EXPECT_LT(platform::ListFindString(list(sheet).Item(lid::Styles), -1, u"Spare", true), 0)
                         << "a deleted style leaves the list";
                     choose(list(sheet), u"Used");
                 },
                 [&](DialogDriver& sheet) {
                     // The answer has to be waiting before the click, because the message box
                     // opens while the click is being handled.
                     boxes.Answer(platform::MessageAnswer::Ok);
                     list(sheet).Click(lid::Delete);
                 },
                 [&](DialogDriver& sheet) {
                     EXPECT_GE(platform::ListFindString(list(sheet).Item(lid::Styles), -1, u"Used", true), 0)
                         << "a used style stays";
                     sheet.Choose(platform::property_sheet_id::Tabs, dim_style_page::Geometry);
                 },
                 [&](DialogDriver& sheet) {
                     EXPECT_EQ(platform::GetWindowText(sheet.Dialog()), u"Modify Dimension Style: Used");
                     DialogDriver geometry = Page(sheet, dim_style_page::Geometry);
                     geometry.Choose(gid::ExtColour, 5);
                     geometry.Type(gid::Beyond, u"3");
                 }},
                ok);
        // The list of shown boxes keeps growing over both rounds: one after Cancel, two after OK.
        // That leaves one box for each round, from Used, and none from deleting Spare.
        ASSERT_EQ(boxes.Shown().size(), ok ? 2u : 1u);
        EXPECT_EQ(boxes.Shown().back().text, DialogText(u"DG_DS_NODEL"));
        if (!ok) {
            EXPECT_FALSE(Style(u"Cotes"));
            EXPECT_FALSE(Style(u"Style1"));
            EXPECT_EQ(drawing.DimStyles().Active(), Standard());
            // Deleting in the list marks the style as temporary, and Cancel takes the mark off
            // again. The pointer is read in the Cancel round alone, since the style is gone after
            // OK.
            EXPECT_FALSE(spare->IsTemporary()) << "Cancel keeps the deleted style";
            // The style was added with default values, so equality with a default-constructed set
            // shows that the colour and the extension typed on the geometry page were taken back.
            EXPECT_EQ(used->values, KxDimStyleValues{});
            EXPECT_FALSE(drawing.IsModified());
        }
    }
    EXPECT_TRUE(Style(u"Cotes"));
    EXPECT_EQ(drawing.DimStyles().Active(), Style(u"Cotes"));
    // The style left the list when Delete was clicked, but it is OK that removes it from the
    // drawing's table.
    EXPECT_FALSE(Style(u"Spare")) << "OK deletes the marked style";
    EXPECT_EQ(used->values.extLineColor, 4);
    EXPECT_EQ(used->values.extensionBeyond, 3);
    // The dimension still points to the same style object, now holding the edited values.
    EXPECT_EQ(dim->DimStyle(), used);
}

TEST_F(DimStyleDialogTest, ALockedDrawingChangesNothingAndTheSheetReopensOnItsLastPage)
{
    // Set before the sheet opens. The sheet can still be opened and its controls used, but the New
    // button and the edits below must leave the drawing as it was.
    drawing.readOnly = true;
    RunDims({[&](DialogDriver& sheet) { Page(sheet, dim_style_page::List).Click(lid::New); },
             [&](DialogDriver& sheet) {
                 // Still one row after New was clicked in the step before.
                 EXPECT_EQ(platform::ListGetCount(Page(sheet, dim_style_page::List).Item(lid::Styles)), 1);
                 sheet.Choose(platform::property_sheet_id::Tabs, dim_style_page::Geometry);
             },
             [&](DialogDriver& sheet) {
                 DialogDriver page = Page(sheet, dim_style_page::Geometry);
                 page.Choose(gid::LineColour, 3);
                 page.Type(gid::ArrowSize, u"9");
             }},
            true);
    EXPECT_EQ(Standard()->values, KxDimStyleValues{});
    EXPECT_EQ(drawing.DimStyles().Count(), 1);
    // The page is remembered even though the drawing was locked, because it belongs to the dialog
    // and not to the drawing.
    EXPECT_EQ(RememberedDimStylePage(), dim_style_page::Geometry);
    RunDims({[&](DialogDriver& sheet) {
                EXPECT_EQ(platform::PropertySheetCurrentPage(sheet.Dialog()), dim_style_page::Geometry);
                DialogDriver page = Page(sheet, dim_style_page::Geometry);
                // The 9 typed into the first sheet was dropped, so the new sheet shows the style's
                // own 2.5.
                EXPECT_EQ(Text(page, gid::ArrowSize), u"2.5") << "the values are still shown";
            }},
            false);
}

TEST_F(DimStyleDialogTest, UnitsPageShowsWhatTheStyleStoresAndCutsTheTemplate)
{
    KxDimStyleValues& v = Standard()->values;
    // A separator that the list has no row for. The page shows it as row 2, but must not write
    // that back unless the user chooses a row, which the last check confirms.
    v.decimalSeparator = u';';
    v.linearUnitFormat = 5;
    v.linearPrecision = 8;
    v.angularUnitFormat = 2;
    Standard()->SetTextTemplate(u"pre<>suf");
    RunDims({[&](DialogDriver& sheet) { sheet.Choose(platform::property_sheet_id::Tabs, dim_style_page::Units); },
             [&](DialogDriver& sheet) {
                 DialogDriver page = Page(sheet, dim_style_page::Units);
                 EXPECT_EQ(platform::ComboGetCurSel(page.Item(uid::Separator)), 2) << "any other separator: space";
                 EXPECT_EQ(Text(page, uid::Prefix), u"pre");
                 EXPECT_EQ(Text(page, uid::Suffix), u"suf");
                 platform::Window* precision = page.Item(uid::Precision);
                 EXPECT_EQ(platform::ComboGetCurSel(precision), 8);
                 EXPECT_EQ(platform::ComboGetText(precision, 0), u"0");
                 // The denominator is 2 to the power of the row: row 1 gives 1/2 and row 8 gives
                 // 1/256. Shorter entries are filled up with spaces to the length of the longest,
                 // here 7 characters.
                 EXPECT_EQ(platform::ComboGetText(precision, 1), u"0 1/2  ");
                 EXPECT_EQ(platform::ComboGetText(precision, 8), u"0 1/256");
                 EXPECT_EQ(platform::ComboGetText(page.Item(uid::AngularPrecision), 3), u"0.000g");
                 // Ten letters of prefix, two characters for <> and six of suffix would make 18.
                 // The cut to 15 keeps the prefix and the <> whole and leaves three letters of the
                 // suffix, KLM.
                 page.Type(uid::Prefix, u"ABCDEFGHIJ");
                 page.Type(uid::Suffix, u"KLMNOP");
                 // Row 3 is stored as format 4. The precision list is filled anew for it, so the
                 // next step checks both its texts and that row 8 is still selected.
                 page.Choose(uid::Format, 3);
             },
             [&](DialogDriver& sheet) {
                 platform::Window* precision = Page(sheet, dim_style_page::Units).Item(uid::Precision);
                 EXPECT_EQ(platform::ComboGetText(precision, 1), u"0'-0 1/2\"  ");
                 EXPECT_EQ(platform::ComboGetText(precision, 8), u"0'-0 1/256\"");
                 EXPECT_EQ(platform::ComboGetCurSel(precision), 8) << "the stored precision stays selected";
             }},
            true);
    EXPECT_EQ(v.textTemplate, u"ABCDEFGHIJ<>KLM") << "15 characters at most";
    EXPECT_EQ(v.linearUnitFormat, 4);
    EXPECT_EQ(v.decimalSeparator, u';') << "unchanged until chosen";
}

TEST_F(DimStyleDialogTest, ArrowheadListsShowEachArrowheadsPictureBeforeItsName)
{
    // The dark pixels of the picture column of the closed list.
    auto pictureInk = [](platform::Window* combo) { return Pixels(combo, 0, 7, 18); };
    RunDims({[&](DialogDriver& sheet) { sheet.Choose(platform::property_sheet_id::Tabs, dim_style_page::Geometry); },
             [&](DialogDriver& sheet) {
                 DialogDriver page = Page(sheet, dim_style_page::Geometry);
                 // The threshold of 10 dark pixels asks for a filled shape and leaves its exact
                 // outline open.
                 EXPECT_GT(pictureInk(page.Item(gid::LeaderArrow)), 10) << "closed filled";
                 page.Choose(gid::LeaderArrow, 19);
             },
             [&](DialogDriver& sheet) {
                 DialogDriver page = Page(sheet, dim_style_page::Geometry);
                 // Zero also shows that the name begins no further left than x = 18; otherwise its
                 // letters would be counted in the picture's columns 7 to 17.
                 EXPECT_EQ(pictureInk(page.Item(gid::LeaderArrow)), 0) << "none";
             }},
            false);
}

TEST_F(DimStyleDialogTest, TheEditedStyleTakesATextStyleOnlyWhileTheSheetIsOpen)
{
    KxDbTextStyle* other = drawing.TextStyles().Add(u"Other", u"");
    ASSERT_TRUE(other);
    KxDbTextStyle* first = Standard()->TextStyle();
    // The call reports success even with no sheet open, so the return value does not tell whether
    // a style was changed; the next line checks that.
    EXPECT_TRUE(KxDbDimStyle::SetEditedTextStyle(other));
    EXPECT_EQ(Standard()->TextStyle(), first) << "no sheet open";
    RunDims({[&](DialogDriver&) {
                // Cleared inside the step, after the sheet has opened, so the flag checked below
                // is due to SetEditedTextStyle and not to the opening.
                drawing.ClearModified();
                EXPECT_TRUE(KxDbDimStyle::SetEditedTextStyle(other));
                EXPECT_EQ(Standard()->TextStyle(), other);
                EXPECT_TRUE(drawing.IsModified());
            }},
            true);
    // OK keeps the text style that was set from outside the sheet's own controls.
    EXPECT_EQ(Standard()->TextStyle(), other);
}

TEST_F(DimStyleDialogTest, OnlyDimensionsAndLeadersAreMarkedForRegeneration)
{
    KxDbBlock& model = *drawing.Blocks().FirstBlock();
    KxDbEntity* line = AddLinePts(model, {0, 0}, {1, 1});
    KxDbEntity* dim = AddDimRot(model, {0, 0}, {10, 0}, {5, 5}, 0);
    KxDbEntity* leader = AddLeader(model, {0, 0}, {5, 5}, u"note", 1);
    // Cleared by hand on all three, so a flag found afterwards was set by MarkDimsForRegen and not
    // when the entity was created.
    for (KxDbEntity* entity : {line, dim, leader})
        entity->SetFlagBits(kEntFlagRefresh, false);
    drawing.MarkDimsForRegen();
    // The line is the counterexample: without it, marking the whole drawing would pass as well.
    EXPECT_FALSE(line->HasFlag(kEntFlagRefresh));
    EXPECT_TRUE(dim->HasFlag(kEntFlagRefresh));
    EXPECT_TRUE(leader->HasFlag(kEntFlagRefresh));
}

} // namespace dim_style_dialog_test
