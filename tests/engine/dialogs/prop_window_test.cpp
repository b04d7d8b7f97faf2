// The property window's rows: what it lists for the drawing and for a selection, its filter list,
// the values that differ, the split ratio, the scroll bar and the collapsed groups.
#include "prop_window_fixture.h"

#include "database/block_table.h"
#include "database/paper_size.h"
#include "database/view.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/view_table.h"
#include "engine/api/Kadrix.h"
#include "engine/api/host_windows.h"
#include "foundation/lang_tables.h"

namespace kx::test {
namespace {

// Changes the drawing, the selection or the layout shown and then reads back the rows, the filter
// list and the scroll state that the property window derived from it. Update(true) rebuilds the
// rows and the filter list, while Update(false) reads the values into the rows already there.
// Tests that select entities directly have to call Update themselves; picks, zooms, Escape and
// view changes made through the drawing window refresh it on their own. The class adds nothing to
// the fixture, so each test starts with an empty selection.
class PropWindowRowsTest : public PropWindowFixture {};

TEST_F(PropWindowRowsTest, NothingSelectedListsTheDrawingAndViewRows)
{
    EXPECT_EQ(FilterTexts(), std::vector<std::u16string>{u"No selection"});
    EXPECT_EQ(props->KindFilter(), 0);
    EXPECT_EQ(props->RowsAsked(), 19);
    ASSERT_GT(props->RowCount(), 0);
    EXPECT_TRUE(props->Row(0).IsHeader());
    EXPECT_EQ(props->Row(0).name, u"General");

    KxDbView* layout = nullptr;
    drawing.Blocks().AddPaperSpace(u"Sheet", &layout);
    drawing.Views().SetActiveRecord(layout);
    // No Update follows: changing the view through the drawing window is enough to bring in the 7
    // layout rows, 19 + 7 = 26.
    window->SelectView(layout, false);
    EXPECT_EQ(props->RowsAsked(), 26) << "the layout rows follow in paper space";
    EXPECT_EQ(props->RowCount(), 26);
}

TEST_F(PropWindowRowsTest, FilterListNamesTheKindsSelected)
{
    KxDbLine* a = Line(0, 0, 10, 0);
    KxDbLine* b = Line(0, 5, 10, 5);
    KxDbCircle* c = AddCircleAt(*Model(), CGePoint(20, 20), false, 3);
    struct Case {
        std::vector<KxDbEntity*> selected;
        std::vector<std::u16string> texts;
        int kindFilter;
    };
    // A single kind gets a count only from two entities on. With several kinds a total comes first
    // and each kind carries its count, even when it is 1. The last case selects line, circle, line
    // and still gets one entry for both lines.
    const Case cases[] = {
        {{a}, {u"Line"}, a->TypeCode()},
        {{a, b}, {u"Line (2)"}, a->TypeCode()},
        {{a, c}, {u"All (2)", u"Line (1)", u"Circle (1)"}, kSelKindAll},
        {{a, c, b}, {u"All (3)", u"Line (2)", u"Circle (1)"}, kSelKindAll},
    };
    for (const Case& test : cases) {
        // SelectEnt adds to the selection, so the entities of the previous case have to go first.
        Model()->Unselect();
        for (KxDbEntity* entity : test.selected)
            Model()->SelectEnt(*entity, true);
        props->Update(true);
        EXPECT_EQ(FilterTexts(), test.texts);
        EXPECT_EQ(props->KindFilter(), test.kindFilter);
        // Eight rows are common to all kinds. The cases with one kind hold lines alone, so the
        // line's own row count is the one to add.
        const int rows = test.kindFilter == kSelKindAll ? 8 : 8 + a->GetSubCount();
        EXPECT_EQ(props->RowsAsked(), rows) << "only the common rows until one kind is chosen";
    }

    // Choosing a kind lists that kind's rows.
    platform::ComboSetCurSel(props->FilterList(), 2);
    platform::SendMessage(props->Hwnd(), platform::Message::Command,
                          platform::PackCommand(KxPropWindow::kFilterListId, platform::notify::ComboSelChange));
    EXPECT_EQ(props->KindFilter(), c->TypeCode());
    EXPECT_EQ(props->RowsAsked(), 8 + c->GetSubCount());

    // The kinds are named in the user's language, as their rows' heading is.
    FindLangString(CurrentLangTable(), u"PROP_LINE")->SetText(u"Ligne");
    props->Update(true);
    EXPECT_EQ(FilterTexts(), (std::vector<std::u16string>{u"All (3)", u"Ligne (2)", u"Circle (1)"}));
}

// With nothing selected the window shows what the next object gets: a layer the host makes current
// (from its own layer panel) shows there at once.
TEST_F(PropWindowRowsTest, ALayerTheHostMakesCurrentShowsWithNothingSelected)
{
    // A second property window, made through the public interface, takes the place of the
    // fixture's own in the drawing window. That is why the layer row is searched for here instead
    // of with RowOf, which looks at the fixture's window.
    KxHandle handle = kxCreatePropwin(host, 0, 0, kWidth, kHeight);
    ASSERT_TRUE(handle);
    ASSERT_EQ(kxWndSetPropwin(window.get(), handle), 1);
    ASSERT_EQ(kxPropwinUpdate(handle, 1), 1);
    const KxPropWindow& shown = *LivePropWindowOf(handle);
    int layerRow = -1;
    for (int i = 0; i < shown.RowCount(); ++i)
        if (shown.Row(i).id == kxPropDrawingCurrentLayer)
            layerRow = i;
    ASSERT_GE(layerRow, 0);
    // Reads the row afresh at each call, so the same expression gives the state before and after
    // the change.
    const auto value = [&] { return std::make_pair(shown.Row(layerRow).valueText, shown.Row(layerRow).intValue); };
    const auto before = value();

    KxDbLayer* trees = drawing.Layers().Add(u"Arbres", 0x80000003, nullptr, -3, false, true);
    ASSERT_EQ(kxPropPutHandle(&drawing, kxPropDrawingCurrentLayer, trees), 1);
    // Taken with no update in between; the rebuild below then has to give the same text and
    // number, which shows that the immediate refresh was complete.
    const auto after = value();
    EXPECT_NE(after, before);
    ASSERT_EQ(kxPropwinUpdate(handle, 1), 1);
    EXPECT_EQ(value(), after) << "as the window rebuilt shows it";
    // Detached first, so that the drawing window does not keep a window that is about to be
    // deleted.
    kxWndSetPropwin(window.get(), nullptr);
    DeleteHostWindows();
}

TEST_F(PropWindowRowsTest, DifferingValuesShowVaries)
{
    KxDbLine* a = Line(0, 0, 10, 0);
    // Starts at x = 3 where the other line starts at 0, while both end at x = 10. So the start row
    // differs and falls back to 0, and the end row keeps its common 10.
    KxDbLine* b = Line(3, 0, 10, 0);
    Select({a, b});
    const int startX = RowOf(kxPropLineStartX);
    const int endX = RowOf(kxPropLineEndX);
    ASSERT_GE(startX, 0);
    ASSERT_GE(endX, 0);
    EXPECT_TRUE(props->Row(startX).varies);
    EXPECT_EQ(props->Row(startX).valueText, u"*VARIES*");
    EXPECT_EQ(props->Row(startX).intValue, 0);
    EXPECT_FALSE(props->Row(endX).varies);
    EXPECT_EQ(props->Row(endX).intValue, 10);

    // Values read again keep the rows, the current row and the collapsed groups.
    props->SetCurrentRow(endX);
    props->Row(0).collapsed = true;
    // Both lines now start at the origin, so reading the values again has to clear the mark.
    b->SetStart(CGePoint(0, 0));
    props->Update(false);
    EXPECT_FALSE(props->Row(startX).varies);
    EXPECT_EQ(props->CurrentRow(), endX);
    EXPECT_TRUE(props->Row(0).collapsed);
}

TEST_F(PropWindowRowsTest, SplitRatioIsKeptStrictlyInsideItsBounds)
{
    const struct {
        double ratio;
        bool kept;
    } cases[] = {{0.2, false}, {0.8, false}, {0.21, true}, {0.79, true}, {-1, false}, {0.5, true}};
    // Both bounds are exclusive: 0.2 and 0.8 are refused, 0.21 and 0.79 are taken. A refused ratio
    // leaves the one before it, so -1 keeps the 0.79 set just earlier.
    for (const auto& test : cases) {
        const double before = props->Split();
        EXPECT_EQ(props->SetSplit(test.ratio), test.kept) << test.ratio;
        EXPECT_EQ(props->Split(), test.kept ? test.ratio : before) << test.ratio;
    }
}

TEST_F(PropWindowRowsTest, ScrollBarOnlyForContentTallerThanTheRows)
{
    Select({Line(0, 0, 10, 0)});
    EXPECT_FALSE(props->ScrollBarShown());
    EXPECT_EQ(props->ScrollOffset(), 0);
    // 260 - 10 - 4 = 246 pixels while no scroll bar takes up room.
    EXPECT_EQ(props->RowsWidth(), kWidth - 2 * 5 - 4);

    props->Resize(0, 0, kWidth, 160);
    ASSERT_TRUE(props->ScrollBarShown());
    EXPECT_TRUE(platform::IsVisible(props->ScrollBar()));
    EXPECT_EQ(props->RowsWidth(), kWidth - 5 - KxPropWindow::kScrollBarWidth - 7);
    // More steps than the content needs, so the offset has to stop at its limit instead of running
    // on.
    for (int i = 0; i < 50; ++i)
        platform::SendMessage(props->Hwnd(), platform::Message::VScroll, uintptr_t(platform::ScrollCode::PageDown));
    EXPECT_EQ(props->ScrollOffset(), props->ContentHeight() - props->RowsHeight() + 3)
        << "the last row stays 3 pixels above the bottom";
    for (int i = 0; i < 50; ++i)
        platform::SendMessage(props->Hwnd(), platform::Message::VScroll, uintptr_t(platform::ScrollCode::LineUp));
    EXPECT_EQ(props->ScrollOffset(), 0);

    props->Resize(0, 0, kWidth, kHeight);
    EXPECT_FALSE(props->ScrollBarShown());
    EXPECT_FALSE(platform::IsVisible(props->ScrollBar()));
}

TEST_F(PropWindowRowsTest, CollapsedGroupKeepsTheGapBeforeTheNextGroup)
{
    Select({Line(0, 0, 10, 0)});
    int second = -1;
    for (int i = 1; i < props->RowCount() && second < 0; ++i)
        if (props->Row(i).IsHeader())
            second = i;
    // At least one row must lie between the two headers, or collapsing the first group would hide
    // nothing.
    ASSERT_GT(second, 1);
    const int h = props->RowHeight();
    // The index of the second header equals the number of rows above it. If it were 9, the header
    // would sit 9 row heights plus one gap below the first; once collapsed, one row height plus
    // the same gap.
    EXPECT_EQ(props->Row(second).y, props->Row(0).y + second * h + KxPropWindow::kGroupGap);

    props->Row(0).collapsed = true;
    props->Layout();
    EXPECT_EQ(props->Row(second).y, props->Row(0).y + h + KxPropWindow::kGroupGap);
    EXPECT_EQ(props->Row(1).y, props->Row(0).y + h) << "hidden rows take the y of the next shown row";
}

TEST_F(PropWindowRowsTest, HiddenWindowKeepsItsRowsUntilShownAndUpdated)
{
    KxDbLine* line = Line(0, 0, 10, 0);
    const int drawingRows = props->RowCount();
    props->SetVisible(false);
    EXPECT_FALSE(platform::IsVisible(props->Hwnd()));
    // Select also asks for a full update, which the hidden window ignores.
    Select({line});
    EXPECT_EQ(props->RowCount(), drawingRows);
    EXPECT_EQ(FilterTexts(), std::vector<std::u16string>{u"No selection"});
    props->SetVisible(true);
    EXPECT_EQ(props->RowCount(), drawingRows) << "showing does not refresh";
    props->Update(true);
    EXPECT_EQ(FilterTexts(), std::vector<std::u16string>{u"Line"});
}

TEST_F(PropWindowRowsTest, DrawingWindowRefreshesItsPropertyWindow)
{
    KxDbLine* line = Line(0, 0, 10, 0);
    View()->Regen(nullptr);
    window->ZoomRect(-10, -10, 20, 20);
    CGeRect pick;
    // A small box around (5, 0), the middle of the line, well away from its ends.
    pick.Set(4, -1, 6, 1);
    window->SelectAtPoint(pick, false);
    ASSERT_EQ(FilterTexts(), std::vector<std::u16string>{u"Line"}) << "a pick rebuilds the rows";
    line->SetStart(CGePoint(2, 0));
    // The line was moved without telling the property window, so the 2 read below can come only
    // from the refresh that the zoom brings.
    window->ZoomScale(2);
    ASSERT_GE(RowOf(kxPropLineStartX), 0);
    EXPECT_EQ(props->Row(RowOf(kxPropLineStartX)).intValue, 2) << "a view move reads the values again";
    window->Escape();
    EXPECT_EQ(FilterTexts(), std::vector<std::u16string>{u"No selection"}) << "escape empties the selection";

    // A click into the drawing window while it lacks the focus drops the current row.
    props->SetCurrentRow(1);
    // Moves the focus away from the drawing window, which is the condition for the click to drop
    // the current row.
    platform::SetFocus(props->Hwnd());
    Send(platform::Message::LButtonDown, {100, 100});
    EXPECT_EQ(props->CurrentRow(), -1);

    // A drawing window deleted before it is detached is never reached again.
    window.reset();
    props->Update(true);
    EXPECT_EQ(props->RowCount(), 0);
    EXPECT_FALSE(platform::IsEnabled(props->FilterList()));
}

// The rows of the drawing describe the layout the window shows, also one shown while the focus is
// elsewhere (in the property window): each layout keeps its own orientation.
TEST_F(PropWindowRowsTest, TheOrientationRowIsThatOfTheLayoutShown)
{
    constexpr int32_t kOrientationRow = 83;
    KxDbView* landscape = nullptr;
    KxDbView* portrait = nullptr;
    ASSERT_NE(drawing.Blocks().AddPaperSpace(u"", &landscape), nullptr);
    ASSERT_NE(drawing.Blocks().AddPaperSpace(u"", &portrait), nullptr);
    // Set before the layout is shown, so the row has to read it from the layout. In the row, 1 is
    // landscape and 0 is portrait.
    landscape->Layout().paper.orientation = kPaperLandscape;
    window->hasFocus = true;
    window->SelectView(landscape, true);
    ASSERT_GE(RowOf(kOrientationRow), 0);
    EXPECT_EQ(props->Row(RowOf(kOrientationRow)).intValue, 1);

    // From here on the drawing window counts as unfocused, yet the rows must follow the view just
    // selected.
    window->hasFocus = false;
    window->SelectView(portrait, true);
    ASSERT_GE(RowOf(kOrientationRow), 0);
    EXPECT_EQ(props->Row(RowOf(kOrientationRow)).intValue, 0) << "the new layout's own orientation";
    Click(ValueCell(RowOf(kOrientationRow))); // makes the row current
    Click(ValueCell(RowOf(kOrientationRow))); // toggles it
    EXPECT_EQ(portrait->Layout().paper.orientation, kPaperLandscape) << "the click turns the layout shown";
    // It was landscape from the start, so a toggle reaching the wrong layout would have turned it
    // to portrait.
    EXPECT_EQ(landscape->Layout().paper.orientation, kPaperLandscape) << "the other layout keeps its own";
}

} // namespace
} // namespace kx::test
