// The drawing window's COLOR and BCOLOR commands: the colour dialog on the current colour or border
// colour, the chosen colour going to the selection or the drawing, and to its recent colours.
#include "dialogs/colour_dialog.h"
#include "dialogs/dialog_strings.h"

#include "database/block.h"
#include "database/prop_desc.h"
#include "engine/api/kadrix_ids.h"
#include "engine/commands/window_fixture.h"
#include "foundation/color_value.h"
#include "platform/ui/dialog.h"

namespace kx::test {
namespace {

namespace cid = colour_dialog_id;

// Runs the commands through the drawing window, by text or by id. The colour dialog opens inside
// the command call, so Answer has to come before each command; the drawing, the line and the list
// of recent colours are checked once the call has returned.
class ColourCommandsTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        RegisterDialogStrings();
    }
    // The next colour dialog shows shown and takes typed.
    void Answer(std::u16string shown, std::u16string typed)
    {
        // Both texts are captured by value, because the step runs only when a later command opens
        // the dialog.
        platform::ScriptDialog(kColourDialogTemplate, {[shown, typed](platform::DialogDriver& d) {
                                   EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), cid::New), shown);
                                   d.Type(cid::New, typed);
                                   d.Click(platform::kIdOk);
                               }});
    }
};

TEST_F(ColourCommandsTest, ColorSetsTheCurrentColourOrTheSelectionsAndListsItOnce)
{
    drawing.SetColor(kColorByLayer);
    Answer(u"ByLayer", u"3");
    // Typed in small letters, yet recorded as COLOR in the view's last command.
    window->ExecCommandText(u"color");
    EXPECT_EQ(drawing.Color(), IndexColor(3));
    EXPECT_EQ(View()->lastCommand, u"COLOR");
    // The size with index 3 already listed, as the base for the two comparisons below.
    const size_t listed = drawing.ColorList().size();
    EXPECT_GE(ColorListPosition(&drawing, IndexColor(3)), 0);

    KxDbLine* line = AddLinePts(*drawing.ModelSpace(), CGePoint(0, 0), CGePoint(5, 5));
    drawing.ModelSpace()->SelectEnt(*line, true);
    // The drawing's current colour is still 3 when the line gets 9, 8, 7, which is a new entry and
    // adds one to the list.
    Answer(u"3", u"9,8,7");
    window->ExecCommand(kxCmdColor, 0);
    EXPECT_EQ(line->Color(), MakeRgb(9, 8, 7));
    EXPECT_EQ(drawing.Color(), IndexColor(3)) << "the selection took the colour";
    EXPECT_EQ(drawing.ColorList().size(), listed + 1);

    drawing.ModelSpace()->Unselect();
    // With nothing selected the choice goes to the drawing again. Index 3 is in the list already,
    // so its length stays.
    Answer(u"3", u"3");
    window->ExecCommand(kxCmdColor, 0);
    EXPECT_EQ(drawing.ColorList().size(), listed + 1) << "each colour is listed once";
}

TEST_F(ColourCommandsTest, BcolorSetsTheBorderColour)
{
    drawing.SetBorderColor(IndexColor(5));
    // Kept to show that BCOLOR leaves the drawing's ordinary colour alone.
    const uint32_t colour = drawing.Color();
    Answer(u"5", u"ByBlock");
    window->ExecCommand(kxCmdBcolor, 0);
    EXPECT_EQ(drawing.BorderColor(), kColorByBlock);
    EXPECT_EQ(drawing.Color(), colour);
}

TEST_F(ColourCommandsTest, ReadOnlyDrawingAndSelectionKeepTheirColours)
{
    KxDbLine* line = AddLinePts(*drawing.ModelSpace(), CGePoint(0, 0), CGePoint(5, 5));
    line->SetColor(IndexColor(2));
    drawing.ModelSpace()->SelectEnt(*line, true);
    drawing.SetColor(IndexColor(4));
    // Set last, after the line and the colours are in place.
    drawing.readOnly = true;
    // The dialog shows 4, the drawing's colour, although the selected line has 2: it opens on the
    // current colour even with a selection.
    Answer(u"4", u"1");
    window->ExecCommand(kxCmdColor, 0);
    EXPECT_EQ(line->Color(), IndexColor(2)) << "not recoloured to the current colour";
    EXPECT_EQ(drawing.Color(), IndexColor(4));
}

} // namespace
} // namespace kx::test
