// The forms' string grid: sorting with the objects that ride on its cells, filters that hide and
// bring back rows, and typed values that each editor accepts or refuses.
#include "platform/forms/string_grid.h"
#include "platform/forms/string_grid_view.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

namespace string_grid_test {

using namespace platform::forms;

// Two fixed rows, then one row per name with its number in column 2 and its row tag as object.
StringGrid MakeGrid(const std::vector<std::pair<std::u16string, std::u16string>>& rows)
{
    StringGrid grid(2, 1);
    grid.SetColumnCount(3);
    grid.SetRowCount(2 + static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = 2 + static_cast<int>(i);
        grid.SetObject(0, row, 100 + row);
        grid.SetCell(1, row, rows[i].first);
        grid.SetCell(2, row, rows[i].second);
    }
    return grid;
}

std::vector<std::u16string> Column(const StringGrid& grid, int column)
{
    std::vector<std::u16string> texts;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        texts.push_back(grid.Cell(column, r));
    return texts;
}

TEST(StringGrid, SortingComparesNumbersAsNumbersAndMovesWholeRows)
{
    StringGrid grid = MakeGrid({{u"b", u"10"}, {u"a", u"9,5"}, {u"c", u""}, {u"d", u"100"}});
    grid.SetCell(2, 0, u"title");
    grid.SortByColumn(2, true);
    EXPECT_EQ(Column(grid, 2), (std::vector<std::u16string>{u"", u"9,5", u"10", u"100"}));
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"c", u"a", u"b", u"d"}));
    EXPECT_EQ(grid.Object(0, 2), 104) << "the row's object travels with it";
    EXPECT_EQ(grid.Cell(2, 0), u"title") << "fixed rows stay";
    grid.SortByColumn(1, false);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"d", u"c", u"b", u"a"}));
    EXPECT_EQ(grid.SortColumn(), 1);
}

TEST(StringGrid, FiltersHideRowsUntilClearedInTheirFormerOrder)
{
    struct Case {
        GridFilter filter;
        std::vector<std::u16string> kept;
    };
    const Case cases[] = {
        {{1, FilterKind::StartsWith, u"Ro"}, {u"Rouge", u"Rose"}},
        {{1, FilterKind::EndsWith, u"e"}, {u"Rouge", u"Rose"}},
        {{1, FilterKind::Contains, u"er"}, {u"Vert"}},
        {{1, FilterKind::NotContains, u"o"}, {u"Vert", u"Bleu"}},
        {{1, FilterKind::Equal, u"Rose"}, {u"Rose"}},
        {{1, FilterKind::NotEqual, u"Rose"}, {u"Rouge", u"Vert", u"Bleu"}},
        {{1, FilterKind::OneOf, u"", {u"Vert", u"Bleu"}}, {u"Vert", u"Bleu"}},
    };
    for (const Case& c : cases) {
        StringGrid grid = MakeGrid({{u"Rouge", u"1"}, {u"Vert", u"2"}, {u"Rose", u"3"}, {u"Bleu", u"4"}});
        grid.ApplyFilter(c.filter);
        EXPECT_EQ(Column(grid, 1), c.kept) << static_cast<int>(c.filter.kind);
        EXPECT_EQ(grid.HiddenRowCount(), 4 - static_cast<int>(c.kept.size()));
    }

    StringGrid grid = MakeGrid({{u"Rouge", u"1"}, {u"Vert", u"2"}, {u"Rose", u"3"}, {u"Bleu", u"4"}});
    grid.ApplyFilter({1, FilterKind::Contains, u"o"});
    grid.ApplyFilter({2, FilterKind::NotEqual, u"1"});
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"Rose"})) << "filters add up";
    grid.ClearFilters();
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"Rouge", u"Vert", u"Rose", u"Bleu"}));
    EXPECT_EQ(grid.Object(0, 3), 103);
}

TEST(StringGrid, MixedColumnsSortEmptiesThenNumbersThenTextsWhicheverWayRound)
{
    // As texts "10" < "1a" < "9" while 9 < 10 by value: an order must still exist.
    StringGrid grid = MakeGrid({{u"a", u"1a"}, {u"b", u"10"}, {u"c", u""}, {u"d", u"9"}, {u"e", u"-2,5"},
                                {u"f", u"Z"}, {u"g", u"9"}, {u"h", u"1e3"}});
    grid.SortByColumn(2, true);
    EXPECT_EQ(Column(grid, 2),
              (std::vector<std::u16string>{u"", u"-2,5", u"9", u"9", u"10", u"1e3", u"1a", u"Z"}));
    EXPECT_EQ(Column(grid, 1)[2], u"d") << "equal cells keep their order";
    grid.SortByColumn(2, false);
    EXPECT_EQ(Column(grid, 2),
              (std::vector<std::u16string>{u"Z", u"1a", u"1e3", u"10", u"9", u"9", u"-2,5", u""}));
    EXPECT_EQ(Column(grid, 1)[4], u"d") << "in either direction";

    StringGrid numbers = MakeGrid(
        {{u"a", u"0.30"}, {u"b", u"0,3"}, {u"c", u"12345678901234567"}, {u"d", u"-0"}, {u"e", u"-5"}, {u"f", u"0"}});
    numbers.SortByColumn(2, true);
    EXPECT_EQ(Column(numbers, 1), (std::vector<std::u16string>{u"e", u"d", u"f", u"a", u"b", u"c"}));
    numbers.SortByColumn(2, false);
    EXPECT_EQ(Column(numbers, 1), (std::vector<std::u16string>{u"c", u"a", u"b", u"d", u"f", u"e"}))
        << "equal numbers keep their order both ways";
}

TEST(StringGrid, OneColumnsFilterGoesWhileTheOthersStayAndRowsAreReused)
{
    StringGrid grid = MakeGrid({{u"Rouge", u"1"}, {u"Vert", u"2"}, {u"Rose", u"1"}, {u"Bleu", u"2"}});
    grid.ApplyFilter({1, FilterKind::Contains, u"o"});
    grid.ApplyFilter({2, FilterKind::Equal, u"1"});
    EXPECT_EQ(grid.ColumnValues(1), (std::vector<std::u16string>{u"Bleu", u"Rose", u"Rouge", u"Vert"}))
        << "hidden rows' values too";
    grid.RemoveFilter(1);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"Rouge", u"Rose"}));
    ASSERT_EQ(grid.Filters().size(), 1u);
    EXPECT_EQ(grid.Filters()[0].column, 2);
    grid.RemoveFilter(2);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"Rouge", u"Vert", u"Rose", u"Bleu"}));

    grid.SetRowCount(3);
    grid.SetRowCount(6);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"Rouge", u"", u"", u""})) << "reused rows start empty";
    EXPECT_EQ(grid.Object(0, 3), 0);
    grid.SetColumnCount(2);
    grid.SetColumnCount(4);
    EXPECT_EQ(grid.Cell(1, 2), u"Rouge");
    EXPECT_EQ(grid.Cell(2, 2), u"") << "a column taken away and given back is empty";
    EXPECT_EQ(grid.Object(0, 2), 102);
}

TEST(StringGrid, EditorsAcceptOnlyWhatTheyCouldHaveTyped)
{
    struct Case {
        CellEditor editor;
        std::u16string typed;
        bool accepted;
        std::u16string stored;
    };
    const Case cases[] = {
        {CellEditor::PositiveNumeric, u"42", true, u"42"}, {CellEditor::PositiveNumeric, u"-4", false, u""},
        {CellEditor::PositiveNumeric, u"4.5", false, u""}, {CellEditor::Numeric, u"-4", true, u"-4"},
        {CellEditor::Numeric, u"4a", false, u""},          {CellEditor::Float, u"12,75", true, u"12.75"},
        {CellEditor::Float, u"-1e3", true, u"-1e3"},       {CellEditor::Float, u"inf", false, u""},
        {CellEditor::Float, u"1.2.3", false, u""},         {CellEditor::Date, u"5/3/2024", true, u"05/03/2024"},
        {CellEditor::Date, u"29/02/2023", false, u""},     {CellEditor::Date, u"29/02/2024", true, u"29/02/2024"},
        {CellEditor::Date, u"2024-03-05", false, u""},     {CellEditor::CheckBox, u"T", true, u"T"},
        {CellEditor::CheckBox, u"oui", false, u""},        {CellEditor::Normal, u"a=b", true, u"a=b"},
        {CellEditor::PositiveNumeric, u"", true, u""},
    };
    for (const Case& c : cases) {
        StringGrid grid = MakeGrid({{u"x", u"before"}});
        grid.OnGetEditorType = [&](int, int) { return c.editor; };
        std::u16string edited = u"none";
        grid.OnCellEdited = [&](int, int, const std::u16string& text) { edited = text; };
        EXPECT_EQ(grid.EditCell(2, 2, c.typed), c.accepted) << std::string(c.typed.begin(), c.typed.end());
        EXPECT_EQ(grid.Cell(2, 2), c.accepted ? c.stored : u"before");
        EXPECT_EQ(edited, c.accepted ? c.stored : u"none");
    }

    StringGrid grid = MakeGrid({{u"x", u""}});
    EXPECT_FALSE(grid.EditCell(2, 1, u"filter row")) << "fixed cells take no values";
    EXPECT_FALSE(grid.EditCell(0, 2, u"entity"));
    EXPECT_FALSE(grid.ToggleCheckBox(2, 2)) << "not a check box";
    grid.OnGetEditorType = [](int, int) { return CellEditor::CheckBox; };
    EXPECT_TRUE(grid.ToggleCheckBox(2, 2));
    EXPECT_EQ(grid.Cell(2, 2), StringGrid::kChecked);
    EXPECT_TRUE(grid.ToggleCheckBox(2, 2));
    EXPECT_EQ(grid.Cell(2, 2), StringGrid::kUnchecked);
}

} // namespace string_grid_test

namespace string_grid_test {

using namespace platform;

class StringGridViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetWindowSystem();
        form = std::make_unique<Form>(u"F", u"Grille", 400, 12 * StringGridView::kRowHeight);
        grid = MakeGrid({{u"b", u"2"}, {u"a", u"10"}, {u"c", u"1"}});
        view = std::make_unique<StringGridView>(u"G", form->Handle(), grid);
        view->SetAlign(Align::Client);
        form->Realign();
        form->Show(true);
    }
    void TearDown() override
    {
        view.reset();
        form.reset();
        ResetStickyMenuScripts();
        ResetWindowSystem();
    }
    // A click in the middle of a cell.
    void Click(int column, int line)
    {
        SendMessage(view->Handle(), Message::LButtonDown, 0,
                    PackPoint(column * StringGridView::kColumnWidth + 10, line * StringGridView::kRowHeight + 9));
    }

    std::unique_ptr<Form> form;
    StringGrid grid{2, 1};
    std::unique_ptr<StringGridView> view;
};

TEST_F(StringGridViewTest, TitleClicksSortAndOtherClicksReachTheOwner)
{
    Click(2, 0);
    EXPECT_EQ(Column(grid, 2), (std::vector<std::u16string>{u"1", u"2", u"10"}));
    Click(2, 0);
    EXPECT_EQ(Column(grid, 2), (std::vector<std::u16string>{u"10", u"2", u"1"})) << "a second click reverses";

    std::vector<std::pair<int, int>> clicked, fixedClicked;
    view->OnClickCell = [&](int c, int r) { clicked.push_back({c, r}); };
    view->OnFixedCellClick = [&](int c, int r) { fixedClicked.push_back({c, r}); };
    Click(1, 3);
    Click(0, 4);
    Click(1, 1);
    Click(1, 9); // below the last row
    EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(view->SelectedRow(), 4) << "a click on a row's fixed cell selects the row";
    EXPECT_EQ(view->SelectedRows(), std::vector<int>{4});
    EXPECT_EQ(fixedClicked, (std::vector<std::pair<int, int>>{{0, 4}, {1, 1}}));
}

TEST_F(StringGridViewTest, CellsTakeTheFillTheOwnerAsksAndRowsScrollToTheMiddle)
{
    view->OnGetCellFill = [](int c, int r) { return c == 2 && r == 3 ? static_cast<int>(Rgb(255, 0, 0)) : -1; };
    InvalidateRect(view->Handle(), nullptr, true);
    UpdateWindow(view->Handle());
    const auto surface = GetWindowSurface(view->Handle());
    ASSERT_TRUE(surface);
    const int y = 3 * StringGridView::kRowHeight + 2, x = 2 * StringGridView::kColumnWidth + 40;
    EXPECT_EQ(surface->PixelAt(x, y), Rgb(255, 0, 0));
    EXPECT_NE(surface->PixelAt(x, y + StringGridView::kRowHeight), Rgb(255, 0, 0));

    grid.SetRowCount(42);
    view->ScrollToMiddle(30);
    EXPECT_EQ(view->TopRow(), 25) << "ten rows shown: row 30 sits fifth";
    view->ScrollToMiddle(41);
    EXPECT_EQ(view->TopRow(), 32) << "the last row stays at the bottom";
    view->ScrollToMiddle(3);
    EXPECT_EQ(view->TopRow(), 2);
}

TEST_F(StringGridViewTest, TheFilterRowsDropDownFiltersOnTickedValuesAndOnConditions)
{
    view->SetFilterRow(1);
    const auto tick = [](CheckListBox& list, int item) {
        const Rect row = ListViewCellRect(list.Handle(), item, -1);
        const Point at = ClientToScreen(list.Handle(), {5, row.top + row.Height() / 2});
        InjectMouseButton(MouseButton::Left, true, at);
        InjectMouseButton(MouseButton::Left, false, at);
    };
    const auto escape = [](StickyMenu&) {
        InjectKey(key::Escape, true);
        InjectKey(key::Escape, false);
    };
    std::vector<std::u16string> items;
    ScriptStickyMenu({[&](StickyMenu&) {
                          CheckListBox& list = view->FilterMenu()->values;
                          for (int i = 0; i < list.Count(); ++i)
                              items.push_back(list.ItemText(i) + (list.Checked(i) ? u"+" : u"-"));
                          tick(list, 0);
                      },
                      [&](StickyMenu&) {
                          EXPECT_TRUE(Column(grid, 1).empty()) << "nothing ticked, nothing shown";
                          tick(view->FilterMenu()->values, 2);
                      },
                      escape});
    Click(1, 1);
    EXPECT_EQ(items, (std::vector<std::u16string>{u"Tout+", u"a+", u"b+", u"c+"}));
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"b"}));
    EXPECT_EQ(FilterSummary(grid, 1), u"b") << "the filter cell shows it";

    // A condition on another column adds up; "Annule" takes one column's filter away, "Clear" all.
    ScriptStickyMenu({[&](StickyMenu& open) {
        view->FilterMenu()->text.SetText(u"1");
        open.ClickItem(3); // under the list: Commence par, Fini par, Contient
    }});
    Click(2, 1);
    EXPECT_EQ(FilterSummary(grid, 2), u"Contient 1");
    EXPECT_TRUE(Column(grid, 1).empty());
    ScriptStickyMenu({[&](StickyMenu& open) { open.ClickItem(7); }});
    Click(1, 1);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"a", u"c"}));
    ScriptStickyMenu({[&](StickyMenu& open) { open.ClickItem(8); }});
    Click(1, 1);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"b", u"a", u"c"}));
    EXPECT_TRUE(grid.Filters().empty());
    EXPECT_FALSE(view->FilterMenu()->panel.Visible()) << "the drop-down's list goes with it";

    // A check-box column lists its two values by name.
    grid.OnGetEditorType = [](int column, int) { return column == 2 ? CellEditor::CheckBox : CellEditor::Normal; };
    for (int row = 2; row < 5; ++row)
        grid.SetCell(2, row, row == 3 ? StringGrid::kUnchecked : StringGrid::kChecked);
    items.clear();
    ScriptStickyMenu({[&](StickyMenu& open) {
                          CheckListBox& list = view->FilterMenu()->values;
                          for (int i = 0; i < list.Count(); ++i)
                              items.push_back(list.ItemText(i));
                          tick(list, 1);
                      },
                      escape});
    Click(2, 1);
    EXPECT_EQ(items, (std::vector<std::u16string>{u"Tout", u"Décoché", u"Coché"}));
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"b", u"c"}));
    EXPECT_EQ(FilterSummary(grid, 2), u"Coché");
}

} // namespace string_grid_test
