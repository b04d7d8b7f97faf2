// The property window's colour lists: their "Select Color..." entries open the colour dialog, whose
// colour goes to the selected entities (through the drawing's colour list) or becomes the drawing's
// current colour; a right click on the drawing's colour row opens the same dialog.
#include "prop_window_fixture.h"

#include "database/prop_desc.h"
#include "dialogs/colour_dialog.h"
#include "engine/api/kadrix_ids.h"
#include "foundation/color_value.h"
#include "platform/ui/dialog.h"

namespace kx::test {
namespace {

namespace cid = colour_dialog_id;

// Adds one helper to the property window fixture: it plays a whole colour pick, from the click on
// the row to the answer in the dialog. The tests then compare the entity or the drawing with the
// drawing's colour list.
class PropWindowColourTest : public PropWindowFixture {
protected:
    // Opens the row's list and chooses its colour-selection entry, the colour dialog answering with
    // the typed text (none: Cancel).
    void PickColour(int row, std::optional<std::u16string> typed)
    {
        // Drops the current row, so a repeated pick on the same row starts with a first click like
        // the one before.
        props->SetCurrentRow(-1);
        Click(ValueCell(row));
        platform::Window* list = props->Editor();
        ASSERT_NE(list, nullptr);
        // The entry is found by its item data, not by position, because the list gets longer as
        // colours are added to the drawing. Either of two codes may match, one for entity rows and
        // one for the drawing's row.
        int entry = -1;
        for (int i = 0; i < platform::ComboGetCount(list); ++i) {
            // Cuts the item data to 32 bits and reads it as signed, so that it compares with the
            // codes whatever their sign.
            const int32_t value = int32_t(uint32_t(platform::ComboGetItemData(list, i)));
            if (value == kChoicePickColor || value == kChoicePickDrawingColor)
                entry = i;
        }
        ASSERT_GE(entry, 0);
        platform::ScriptDialog(kColourDialogTemplate, {[typed](platform::DialogDriver& d) {
                                   // Opened from the list, the dialog starts at ByBlock whatever
                                   // colour the row has, which is what the refused picks below
                                   // must not commit.
                                   EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), cid::New), u"ByBlock");
                                   if (!typed) {
                                       d.Click(platform::kIdCancel);
                                       return;
                                   }
                                   d.Type(cid::New, *typed);
                                   d.Click(platform::kIdOk);
                               }});
        // Choosing the entry is what opens the dialog, so the script is already queued at this
        // point.
        platform::ComboChooseItem(list, entry);
        // Lets posted messages run before the caller looks at the rows.
        Pump();
    }
};

TEST_F(PropWindowColourTest, EntityRowTakesTheChosenColourThroughTheColourList)
{
    KxDbLine* line = Line(0, 0, 10, 0);
    line->SetColor(IndexColor(2));
    Select({line});
    // The size before the pick; the new colour must add exactly one entry to it.
    const size_t listed = drawing.ColorList().size();

    PickColour(RowOf(kxPropEntColor), u"1,2,3");
    EXPECT_EQ(line->Color(), MakeRgb(1, 2, 3));
    EXPECT_EQ(drawing.ColorList().size(), listed + 1);
    const int row = RowOf(kxPropEntColor);
    // The row holds a position in the drawing's colour list, not the colour itself.
    EXPECT_EQ(props->Row(row).intValue, ColorListPosition(&drawing, MakeRgb(1, 2, 3)));
    // The one extra choice is the colour-selection entry, which is not a listed colour.
    EXPECT_EQ(props->Row(row).choices.size(), drawing.ColorList().size() + 1) << "the rows were rebuilt";

    PickColour(row, u"1,2,3");
    EXPECT_EQ(drawing.ColorList().size(), listed + 1) << "a listed colour is not added again";
    PickColour(row, std::nullopt);
    EXPECT_EQ(line->Color(), MakeRgb(1, 2, 3)) << "Cancel commits nothing";
}

TEST_F(PropWindowColourTest, AColourThatCannotBeListedOrARefusedPickCommitsNothing)
{
    KxDbLine* line = Line(0, 0, 10, 0);
    line->SetColor(IndexColor(2));
    Select({line});
    // Fills the list to its limit. The loop runs on the list's size and not on a fixed count,
    // because a colour that is already listed does not add an entry.
    for (int red = 0; drawing.ColorList().size() < KxDbDrawing::kMaxColorListSize; ++red)
        drawing.AddColorToList(MakeRgb(red, 9, 9));
    // Kept to show that a colour with no room in the list is not replaced by the last one that has
    // a position.
    const uint32_t lastListed = drawing.ColorList().back();
    PickColour(RowOf(kxPropEntColor), u"1,2,3");
    EXPECT_EQ(line->Color(), IndexColor(2)) << "not the colour of the list's last position";
    EXPECT_NE(line->Color(), lastListed);

    drawing.readOnly = true;
    // ByLayer is typed so that a commit would be visible: the line has colour 2, and neither
    // ByLayer nor ByBlock may replace it.
    PickColour(RowOf(kxPropEntColor), u"ByLayer");
    EXPECT_EQ(line->Color(), IndexColor(2)) << "nor the dialog's starting ByBlock on a read-only drawing";
}

TEST_F(PropWindowColourTest, DrawingRowMakesTheChosenColourCurrent)
{
    drawing.SetColor(kColorByLayer);
    // The colour was set behind the window's back, so its rows are refreshed before the pick.
    props->Update(true);
    PickColour(RowOf(kxPropDrawingColor), u"4");
    EXPECT_EQ(drawing.Color(), IndexColor(4));
    // The typed 4 must also have a position in the colour list, since the row refers to colours by
    // position.
    EXPECT_GE(ColorListPosition(&drawing, IndexColor(4)), 0);
}

TEST_F(PropWindowColourTest, RightClickOnTheDrawingColourRowOpensTheColourDialog)
{
    drawing.SetColor(IndexColor(3));
    props->Update(true);
    platform::ScriptDialog(kColourDialogTemplate, {[](platform::DialogDriver& d) {
                               // Unlike the list's entry, the right click opens the dialog on the
                               // drawing's present colour, 3 here and not ByBlock.
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), cid::New), u"3");
                               d.Type(cid::New, u"6");
                               d.Click(platform::kIdOk);
                           }});
    // The click goes to the name cell, so the whole row answers and not just its value; the dialog
    // runs before the colour is checked.
    SendToProps(platform::Message::RButtonDown, NameCell(RowOf(kxPropDrawingColor)));
    EXPECT_EQ(drawing.Color(), IndexColor(6));
}

} // namespace
} // namespace kx::test
