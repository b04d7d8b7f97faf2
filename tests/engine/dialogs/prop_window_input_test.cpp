// The property window's paint and input: painted colours, collapsing groups, the current row and
// the keys, the split drag, the buttons and the right-button table commands.
#include "prop_window_fixture.h"

#include "commands/layer_dialog_hook.h"

#include "engine/api/kadrix_ids.h"
#include "foundation/engine_options.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/paint.h"

namespace kx::test {
namespace {

// Drives the property window with mouse and key messages and judges the outcome by painted pixels,
// row state, the line entity, the options and the commands run. SetUp selects one line from (0,0)
// to (10,0), so each test begins with that line's rows. Rows are looked up by property id, header
// number or editability instead of by fixed index. Coordinates come from the window's own margins
// and row positions, so a test has to lay out again after changing a group before it relies on
// them.
class PropWindowInputTest : public PropWindowFixture {
protected:
    void SetUp() override
    {
        // The base set-up creates the drawing and the window that Line and Select work on, so it
        // has to run first.
        PropWindowFixture::SetUp();
        line = Line(0, 0, 10, 0);
        Select({line});
    }
    // Forces the pending paint before reading, since the surface could otherwise still show the
    // state before the last change. The point is in the client coordinates of the property window.
    platform::Color Pixel(platform::Point at)
    {
        platform::UpdateWindow(props->Hwnd());
        platform::Canvas dc(platform::CanvasKind::Memory, platform::GetWindowSurface(props->Hwnd()));
        return dc.GetPixel(at);
    }
    // Finds the n-th header, counting from 0. The countdown runs on header rows alone because &&
    // stops early: for n = 1 the first header compares 1 with 0 and leaves n at 0, so the second
    // one matches. Gives -1 when there are too few headers.
    int Header(int n) const
    {
        for (int i = 0; i < props->RowCount(); ++i)
            if (props->Row(i).IsHeader() && n-- == 0)
                return i;
        return -1;
    }
    // The search begins one row below the given one, so passing -1 covers the whole list.
    // Collapsed groups are not taken into account here.
    int FirstEditableAfter(int from) const
    {
        for (int i = from + 1; i < props->RowCount(); ++i)
            if (!props->Row(i).IsHeader() && !props->Row(i).readOnly)
                return i;
        return -1;
    }

    KxDbLine* line = nullptr;
};

TEST_F(PropWindowInputTest, PaintsHeadersRowsAndTheCurrentRow)
{
    const int header = Header(0);
    const int current = RowOf(kxPropLineStartX);
    ASSERT_GE(current, 0);
    props->SetCurrentRow(current);
    // Between the header's caption and its collapse glyph.
    EXPECT_EQ(Pixel({props->RightBorder() - 25, RowMiddle(header)}), platform::Rgb(128, 128, 150));
    EXPECT_EQ(Pixel({props->LeftMargin() + 40, RowMiddle(current) + 1}), platform::Rgb(10, 36, 106));
    const int other = FirstEditableAfter(current);
    ASSERT_GE(other, 0);
    EXPECT_EQ(Pixel({props->LeftMargin() + 40, RowMiddle(other) + 1}), platform::Rgb(237, 236, 234));
    EXPECT_EQ(Pixel({props->RightBorder() - 3, RowMiddle(other) + 1}), platform::Rgb(255, 255, 255));

    // Without a drawing only the background is painted.
    window.reset();
    props->Update(true);
    EXPECT_EQ(Pixel({props->RightBorder() - 25, RowMiddle(header)}), platform::Rgb(237, 236, 234));
}

// The strip runs from 18 to 3 pixels left of the right border, both ends included; 19 and 2 are
// the nearest misses on either side.
TEST_F(PropWindowInputTest, OnlyTheCollapseStripTogglesAGroup)
{
    const int header = Header(0);
    const int r = props->RightBorder();
    const struct {
        int x;
        bool toggles;
    } cases[] = {{r - 19, false}, {r - 18, true}, {r - 10, true}, {r - 3, true}, {r - 2, false}, {r - 60, false}};
    for (const auto& test : cases) {
        // Read again for each click, because the toggles add up: the three hits flip the same
        // group three times, so no fixed state could be expected.
        const bool before = props->Row(header).collapsed;
        Click({test.x, RowMiddle(header)});
        EXPECT_EQ(props->Row(header).collapsed != before, test.toggles) << r - test.x;
    }
}

TEST_F(PropWindowInputTest, ClickedRowsBecomeCurrentAndEditableOnesOpenTheirEditor)
{
    int readOnly = -1;
    for (int i = 0; i < props->RowCount() && readOnly < 0; ++i)
        if (!props->Row(i).IsHeader() && props->Row(i).readOnly)
            readOnly = i;
    // Without a read-only row the index would still be -1 and the clicks below would have no row
    // to aim at.
    ASSERT_GE(readOnly, 0);
    Click(NameCell(readOnly));
    EXPECT_EQ(props->CurrentRow(), readOnly);
    EXPECT_EQ(props->Editor(), nullptr);
    Key(platform::key::Return);
    EXPECT_EQ(props->Editor(), nullptr) << "Enter on a read-only row does nothing";

    // A text row opens its edit box; Enter commits to the entity, Escape leaves it alone.
    const int startX = RowOf(kxPropLineStartX);
    Click(ValueCell(startX));
    ASSERT_NE(props->Editor(), nullptr);
    platform::SetWindowText(props->Editor(), u"7");
    // The key goes to the property window and not to the edit box, so it is the window that ends
    // the edit.
    Key(platform::key::Return);
    EXPECT_EQ(props->Editor(), nullptr);
    EXPECT_DOUBLE_EQ(line->Start().x, 7);
    EXPECT_EQ(props->Row(startX).intValue, 7) << "the values are read back";

    Click(ValueCell(startX));
    ASSERT_NE(props->Editor(), nullptr);
    platform::SetWindowText(props->Editor(), u"9");
    Key(platform::key::Escape);
    EXPECT_EQ(props->Editor(), nullptr);
    // Still the 7 committed before; the 9 typed into the editor was dropped.
    EXPECT_DOUBLE_EQ(line->Start().x, 7);

    // A click elsewhere in the window commits.
    Click(ValueCell(startX));
    platform::SetWindowText(props->Editor(), u"4");
    // This point lies in the description area, so no other row is hit and the commit comes from
    // leaving the editor alone.
    Click({props->LeftMargin() + 2, props->DescriptionTop() + 4});
    EXPECT_DOUBLE_EQ(line->Start().x, 4);
}

TEST_F(PropWindowInputTest, KeysMoveOverEditableShownRowsOnly)
{
    // -1 stands for no current row, from which Down must land on the first editable row.
    props->SetCurrentRow(-1);
    Key(platform::key::Down);
    const int first = FirstEditableAfter(-1);
    EXPECT_EQ(props->CurrentRow(), first);
    Key(platform::key::Down);
    const int second = FirstEditableAfter(first);
    EXPECT_EQ(props->CurrentRow(), second);
    Key(platform::key::Up);
    EXPECT_EQ(props->CurrentRow(), first);
    Key(platform::key::Up);
    EXPECT_EQ(props->CurrentRow(), first) << "nothing editable above: the row stays";

    // Rows of a collapsed group are skipped.
    const int group = Header(1);
    ASSERT_GT(group, 0);
    props->Row(group).collapsed = true;
    // Setting the flag on the row does not move anything by itself; the layout has to be computed
    // again.
    props->Layout();
    props->SetCurrentRow(group - 1);
    Key(platform::key::Down);
    // Two outcomes are right: the row stays if nothing editable follows, or it lands beyond the
    // header. The loop below then rules out the hidden rows of the group itself.
    EXPECT_TRUE(props->CurrentRow() == group - 1 || props->CurrentRow() > group);
    for (int i = group + 1; i < props->RowCount() && !props->Row(i).IsHeader(); ++i)
        EXPECT_NE(props->CurrentRow(), i);
    EXPECT_EQ(props->ScrollOffset(), 0) << "moves never scroll";
}

TEST_F(PropWindowInputTest, SplitDragStaysInsideItsBounds)
{
    const int row = RowOf(kxPropLineStartX);
    const int y = RowMiddle(row);
    SendToProps(platform::Message::MouseMove, {props->SplitX(), y});
    SendToProps(platform::Message::LButtonDown, {props->SplitX(), y});
    ASSERT_TRUE(props->DraggingSplit());
    // With one line selected and no scroll bar the width is 260 - 10 - 4 = 246. The lower limit is
    // then int(73.8) = 73 pixels, a ratio of 73/246, and the upper one int(172.2) = 172 pixels.
    // Limits are cut to whole pixels before dividing, so the expected values repeat that order. A
    // move to 10% or left of the margin stops at 73.
    const int width = props->RowsWidth();
    const struct {
        int x;
        double expected;
    } moves[] = {
        {props->LeftMargin() + int(width * 0.3), double(int(width * 0.3)) / width},
        {props->LeftMargin() + int(width * 0.1), double(int(width * 0.3)) / width},
        {props->LeftMargin() - 3, double(int(width * 0.3)) / width},
        {props->LeftMargin() + int(width * 0.7), double(int(width * 0.7)) / width},
        {props->LeftMargin() + int(width * 0.9), double(int(width * 0.7)) / width},
    };
    for (const auto& move : moves) {
        SendToProps(platform::Message::MouseMove, {move.x, y});
        EXPECT_DOUBLE_EQ(props->Split(), move.expected) << move.x;
    }
    SendToProps(platform::Message::LButtonUp, {props->LeftMargin() + 40, y});
    EXPECT_FALSE(props->DraggingSplit());
}

TEST_F(PropWindowInputTest, ButtonsFlipShiftSelectionAndShowTheirTips)
{
    // Aims at the middle of the buttons; neighbouring ones lie one button size plus 4 pixels
    // apart.
    const int y = 6 + props->ButtonSize() / 2;
    const int first = props->ButtonsLeft() + 1 + props->ButtonSize() / 2;
    const int second = first + props->ButtonSize() + 4;
    SendToProps(platform::Message::MouseMove, {first, y});
    EXPECT_EQ(props->TooltipText(), u"Using SHIFT for selection");
    SendToProps(platform::Message::MouseMove, {second, y});
    EXPECT_EQ(props->TooltipText(), u"Selection Options");

    const bool before = CurrentOptions().pickAdd;
    SendToProps(platform::Message::LButtonDown, {first, y});
    EXPECT_TRUE(props->ButtonPressed(0));
    SendToProps(platform::Message::LButtonUp, {first, y});
    EXPECT_FALSE(props->ButtonPressed(0));
    // Compared with the value read before the press, so the test holds whichever way the option
    // was set at first.
    EXPECT_NE(CurrentOptions().pickAdd, before);
    SendToProps(platform::Message::MouseMove, {first, y});
    EXPECT_EQ(props->TooltipText(), u"") << "no tip over the button just released";

    // Buttons 2 and 3 have no command: each says so, and neither opens a dialog nor changes an option.
    const int third = second + props->ButtonSize() + 4;
    for (const int x : {second, third}) {
        // Emptied before each click, so that the exact comparison proves one message per button.
        View()->commandHistory.clear();
        Click({x, y});
        EXPECT_EQ(View()->commandHistory, u"This command is not available.");
    }
    EXPECT_NE(CurrentOptions().pickAdd, before) << "buttons 2 and 3 change no option";
}

TEST_F(PropWindowInputTest, RightButtonRunsTheTableCommandOfTheRow)
{
    // The layer row's command is the built-in LAYER, which asks for the layer manager.
    static int managerOpenings = 0;
    managerOpenings = 0;
    KxDialogSlot<KxLayerManagerDialog>::Register([](platform::Window*, KxViewState*, int& result) {
        ++managerOpenings;
        result = 2;
        return true;
    });
    // Clears the slot on every way out, including the early return of a failed ASSERT, so that
    // later tests do not meet this handler.
    struct Unregister {
        ~Unregister() { KxDialogSlot<KxLayerManagerDialog>::Register(nullptr); }
    } unregister;
    const int layer = RowOf(kxPropEntLayer);
    ASSERT_GE(layer, 0);
    props->SetCurrentRow(layer);
    SendToProps(platform::Message::RButtonDown, NameCell(layer));
    EXPECT_EQ(managerOpenings, 1);
    EXPECT_EQ(props->CurrentRow(), -1) << "the rows were built again";

    // The linetype scale belongs to the drawing's rows, which are listed once nothing is selected
    // and the rows are built again.
    Model()->Unselect();
    props->Update(true);
    // A row without a table dialog does nothing.
    const int scale = RowOf(kxPropDrawingLinetypeScale);
    ASSERT_GE(scale, 0);
    props->SetCurrentRow(scale);
    // Emptied so that any entry found afterwards must come from this click.
    CommandLog().clear();
    SendToProps(platform::Message::RButtonDown, NameCell(scale));
    EXPECT_TRUE(CommandLog().empty());
    EXPECT_EQ(managerOpenings, 1);
    EXPECT_EQ(props->CurrentRow(), scale);
}

} // namespace
} // namespace kx::test
