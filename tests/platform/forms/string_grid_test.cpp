// The forms' string grid: sorting with the objects that ride on its cells, filters that hide and
// bring back rows, and typed values that each editor accepts or refuses.
#include "platform/core/number_text.h"
#include "platform/core/utf.h"
#include "platform/forms/input_dialog.h"
#include "platform/forms/menus.h"
#include "platform/forms/string_grid.h"
#include "platform/forms/string_grid_view.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace string_grid_test {

using namespace platform::forms;

// Two fixed rows, then one row per name with its number in column 2 and its row tag as object.
StringGrid MakeGrid(const std::vector<std::pair<std::u16string, std::u16string>>& rows)
{
    // The arguments are two fixed rows and one fixed column, so the first data row is row 2. Row 0
    // serves as titles and row 1 as the filter row.
    StringGrid grid(2, 1);
    grid.SetColumnCount(3);
    grid.SetRowCount(2 + static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = 2 + static_cast<int>(i);
        // The object records where the row started: the first name gets 102 at row 2, the second
        // 103. After a sort or a filter, the object found at a row tells which original row now
        // stands there.
        grid.SetObject(0, row, 100 + row);
        grid.SetCell(1, row, rows[i].first);
        grid.SetCell(2, row, rows[i].second);
    }
    return grid;
}

// Reads the data rows as the grid now shows them: rows taken out by a filter or a collapsed group
// are absent, group header rows are included, and fixed rows are skipped.
std::vector<std::u16string> Column(const StringGrid& grid, int column)
{
    std::vector<std::u16string> texts;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r)
        texts.emplace_back(grid.Cell(column, r));
    return texts;
}

// The numbers are chosen so that text order would give another result: as texts "10" and "100"
// come before "9,5", while by value 9,5 comes first. The comma is read as a decimal separator, and
// the empty cell sorts ahead of the numbers.
TEST(StringGrid, SortingComparesNumbersAsNumbersAndMovesWholeRows)
{
    StringGrid grid = MakeGrid({{u"b", u"10"}, {u"a", u"9,5"}, {u"c", u""}, {u"d", u"100"}});
    grid.SetCell(2, 0, u"title");
    grid.SortByColumn(2, true);
    EXPECT_EQ(Column(grid, 2), (std::vector<std::u16string>{u"", u"9,5", u"10", u"100"}));
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"c", u"a", u"b", u"d"}));
    // The name "c" started at row 4 with object 104 and its empty number brings it to row 2, so
    // the object must be found there with the cells.
    EXPECT_EQ(grid.Object(0, 2), 104) << "the row's object travels with it";
    EXPECT_EQ(grid.Cell(2, 0), u"title") << "fixed rows stay";
    grid.SortByColumn(1, false);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"d", u"c", u"b", u"a"}));
    EXPECT_EQ(grid.SortColumn(), 1);
}

TEST(StringGrid, FiltersHideRowsUntilClearedInTheirFormerOrder)
{
    // A filter holds its column, its kind, the text compared and, for OneOf, the list of values.
    // The texts in kept are in grid order, since a filter hides rows without reordering them.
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
    // Each case gets a new grid because filters accumulate: on a shared grid the second case would
    // only see what the first one left.
    for (const Case& c : cases) {
        StringGrid grid = MakeGrid({{u"Rouge", u"1"}, {u"Vert", u"2"}, {u"Rose", u"3"}, {u"Bleu", u"4"}});
        grid.ApplyFilter(c.filter);
        EXPECT_EQ(Column(grid, 1), c.kept) << static_cast<int>(c.filter.kind);
        // Hidden rows leave RowCount but stay counted apart, so kept and hidden together must
        // still make the four rows.
        EXPECT_EQ(grid.HiddenRowCount(), 4 - static_cast<int>(c.kept.size()));
    }

    // The first filter keeps Rouge and Rose, the names containing "o"; the second then drops
    // Rouge, whose number is 1. Clearing must restore Vert and Bleu between and after them rather
    // than at the end.
    StringGrid grid = MakeGrid({{u"Rouge", u"1"}, {u"Vert", u"2"}, {u"Rose", u"3"}, {u"Bleu", u"4"}});
    grid.ApplyFilter({1, FilterKind::Contains, u"o"});
    grid.ApplyFilter({2, FilterKind::NotEqual, u"1"});
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"Rose"})) << "filters add up";
    grid.ClearFilters();
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"Rouge", u"Vert", u"Rose", u"Bleu"}));
    // Vert was built at row 3 with object 103, so a hidden row comes back with its object as well
    // as its texts.
    EXPECT_EQ(grid.Object(0, 3), 103);
}

// Follows one grid through grouping, sorting, filtering, collapsing and ungrouping. Each step
// starts from the state the previous one left, so the row numbers used below depend on this order.
TEST(StringGrid, GroupsGatherRowsUnderHeadersUntilUngroupedWithTheirColumnBack)
{
    StringGrid grid = MakeGrid({{u"b", u"2"}, {u"a", u"10"}, {u"b", u"1"}, {u"a", u"3"}});
    grid.SetCell(1, 0, u"Layer");
    grid.SetCell(2, 0, u"N");
    // Column 1 becomes the headers and the number column moves from 2 to 1. The rows are then:
    // header "a (2)" at 2, 10 and 3 at rows 3 and 4, header "b (2)" at 5, 2 and 1 at rows 6 and 7.
    grid.GroupOn(1);
    EXPECT_EQ(grid.GroupColumn(), 1);
    EXPECT_EQ(grid.ColumnCount(), 2) << "the grouped column leaves the grid";
    EXPECT_EQ(grid.Cell(1, 0), u"N");
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"a (2)", u"10", u"3", u"b (2)", u"2", u"1"}));
    EXPECT_TRUE(grid.IsGroupHeader(2) && grid.IsGroupHeader(5));
    EXPECT_FALSE(grid.IsGroupHeader(3));
    EXPECT_EQ(grid.Object(0, 3), 103) << "rows keep their cells";
    EXPECT_FALSE(grid.EditCell(1, 2, u"x")) << "a header takes no value";

    grid.SortByColumn(1, true);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"a (2)", u"3", u"10", u"b (2)", u"1", u"2"}))
        << "each group sorted apart";
    // Column 1 is now the number column, as the sort above also assumes. No row of group b has the
    // value 3, yet its header remains, and the header of a still says 2 with one row showing.
    grid.ApplyFilter({1, FilterKind::Equal, u"3"});
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"a (2)", u"3", u"b (2)"})) << "headers stay";
    grid.ClearFilters();

    // Row 2 is the header of group a. Collapsing it takes its two rows out of the grid, so the
    // header of b moves up from row 5 to row 3.
    grid.ExpandGroup(2, false);
    EXPECT_FALSE(grid.IsGroupExpanded(2));
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"a (2)", u"b (2)", u"1", u"2"}));
    grid.ExpandAllGroups(false);
    // Two fixed rows and two headers are left; expanding everything adds the four data rows back
    // and gives 8.
    EXPECT_EQ(grid.RowCount(), 4);
    grid.ExpandAllGroups(true);
    EXPECT_EQ(grid.RowCount(), 8);

    // Row 5 is the header of b only because all groups were expanded again just before. It is left
    // collapsed on purpose, so that Ungroup has hidden rows to bring back.
    grid.ExpandGroup(5, false);
    grid.Ungroup();
    EXPECT_EQ(grid.GroupColumn(), -1);
    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(grid.Cell(1, 0), u"Layer");
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"a", u"a", u"b", u"b"})) << "collapsed rows come back";
    // Ungrouping puts the column back but not the original row order: rows stay gathered by group
    // and sorted within it, 3 and 10 for a, then 1 and 2 for b.
    EXPECT_EQ(Column(grid, 2), (std::vector<std::u16string>{u"3", u"10", u"1", u"2"}));

    // Clear is called while a column is taken out by the grouping, so the count of 3 shows that
    // the column is given back and not lost.
    grid.GroupOn(2);
    grid.Clear();
    EXPECT_EQ(grid.GroupColumn(), -1) << "clearing forgets the grouping";
    EXPECT_EQ(grid.ColumnCount(), 3);
}

TEST(StringGrid, MixedColumnsSortEmptiesThenNumbersThenTextsWhicheverWayRound)
{
    // As texts "10" < "1a" < "9" while 9 < 10 by value: an order must still exist.
    StringGrid grid = MakeGrid({{u"a", u"1a"},
                                {u"b", u"10"},
                                {u"c", u""},
                                {u"d", u"9"},
                                {u"e", u"-2,5"},
                                {u"f", u"Z"},
                                {u"g", u"9"},
                                {u"h", u"1e3"}});
    // The text "1e3" shows which class a cell falls in: read as the number 1000 it follows 10 and
    // precedes every text, whereas as a text it would come after "1a".
    grid.SortByColumn(2, true);
    EXPECT_EQ(Column(grid, 2), (std::vector<std::u16string>{u"", u"-2,5", u"9", u"9", u"10", u"1e3", u"1a", u"Z"}));
    // The two cells holding 9 belong to "d" and "g", in that order in the grid. Index 2 is the
    // first of them, after the empty cell and -2,5.
    EXPECT_EQ(Column(grid, 1)[2], u"d") << "equal cells keep their order";
    grid.SortByColumn(2, false);
    EXPECT_EQ(Column(grid, 2), (std::vector<std::u16string>{u"Z", u"1a", u"1e3", u"10", u"9", u"9", u"-2,5", u""}));
    // Descending is not the ascending result reversed, which would put "g" before "d". The classes
    // and values turn round, but ties keep their grid order.
    EXPECT_EQ(Column(grid, 1)[4], u"d") << "in either direction";

    // Contains pairs that differ as texts but are equal in value: 0.30 with 0,3 and -0 with 0.
    // Rows "a" and "b", then "d" and "f", must therefore stay in that order in both directions.
    StringGrid numbers = MakeGrid(
        {{u"a", u"0.30"}, {u"b", u"0,3"}, {u"c", u"12345678901234567"}, {u"d", u"-0"}, {u"e", u"-5"}, {u"f", u"0"}});
    numbers.SortByColumn(2, true);
    EXPECT_EQ(Column(numbers, 1), (std::vector<std::u16string>{u"e", u"d", u"f", u"a", u"b", u"c"}));
    numbers.SortByColumn(2, false);
    EXPECT_EQ(Column(numbers, 1), (std::vector<std::u16string>{u"c", u"a", u"b", u"d", u"f", u"e"}))
        << "equal numbers keep their order both ways";
}

TEST(StringGrid, ColumnsOfPlainDecimalsSortAsTheirValuesWhicheverWayTheyAreRead)
{
    // Plain decimals sort on whole numbers scaled to their most decimals, counted when close together,
    // unless a scaled one grows too large or the column spans too wide a range: every column must
    // still order as its values do, equal values in their order, both ways.
    const std::vector<std::vector<std::u16string>> columns = {
        {u"10", u"9,5", u"-0", u"0", u"0.30", u"0,3", u"-2.75", u"+3", u"007", u"-2.750", u"3.", u"1.005"},
        {u"0.5", u"123456789012345", u"-0.25", u"0,50", u"7"},
        {u"99999999999", u"0", u"-99999999999", u"0.0", u"1"},
        {u"0.000000000000001", u"0.000000000000002", u"0.000000000000001", u"-0.000000000000001"},
        {u"5", u"5", u"5"},
        {u"5000000", u"0", u"-1", u"5000000", u"2.5", u"-1.0"},
    };
    // The columns cover mixed decimals and signs, a very large value beside small fractions, a
    // wide range, fifteen decimals, a single repeated value, and large values beside a fraction.
    // Each one is sorted in both directions on a newly built grid.
    for (const std::vector<std::u16string>& texts : columns)
        for (const bool ascending : {true, false}) {
            std::vector<std::pair<std::u16string, std::u16string>> rows;
            // Column 1 holds each row's original index as text, so reading it after the sort gives
            // the permutation itself. Equal values can then be told apart, which their number
            // texts alone would not allow.
            for (size_t i = 0; i < texts.size(); ++i)
                rows.emplace_back(platform::FormatInteger(static_cast<long long>(i)), texts[i]);
            StringGrid grid = MakeGrid(rows);
            grid.SortByColumn(2, ascending);

            // The expected order is worked out without the grid: indices 0, 1, 2 and so on are
            // sorted stably by the value each text parses to.
            std::vector<size_t> expected(texts.size());
            std::iota(expected.begin(), expected.end(), size_t(0));
            // The comma is turned into a dot before parsing, so that "9,5" and "0,3" are compared
            // by value in the reference order too.
            const auto value = [&](size_t i) {
                std::u16string dotted = texts[i];
                std::replace(dotted.begin(), dotted.end(), u',', u'.');
                return platform::ParseDouble(dotted);
            };
            // For a descending sort the operands are exchanged instead of reversing an ascending
            // result. With a stable sort this leaves equal values in their original order, which
            // is the rule the grid is held to.
            std::stable_sort(expected.begin(), expected.end(),
                             [&](size_t a, size_t b) { return ascending ? value(a) < value(b) : value(b) < value(a); });
            std::vector<std::u16string> order;
            for (const size_t i : expected)
                order.push_back(platform::FormatInteger(static_cast<long long>(i)));
            EXPECT_EQ(Column(grid, 1), order) << platform::Utf16ToUtf8(texts[1]) << (ascending ? " up" : " down");
        }
}

TEST(StringGrid, OneColumnsFilterGoesWhileTheOthersStayAndRowsAreReused)
{
    StringGrid grid = MakeGrid({{u"Rouge", u"1"}, {u"Vert", u"2"}, {u"Rose", u"1"}, {u"Bleu", u"2"}});
    // The first filter keeps Rouge and Rose, and both have the number 1, so the second filter
    // hides nothing more. Removing the first one therefore changes no visible row, but Filters
    // must drop to the single entry for column 2.
    grid.ApplyFilter({1, FilterKind::Contains, u"o"});
    grid.ApplyFilter({2, FilterKind::Equal, u"1"});
    // ColumnValues returns the texts in sorted order, not row order, and includes Vert and Bleu
    // although both are hidden at this point.
    EXPECT_EQ(grid.ColumnValues(1), (std::vector<std::u16string>{u"Bleu", u"Rose", u"Rouge", u"Vert"}))
        << "hidden rows' values too";
    grid.RemoveFilter(1);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"Rouge", u"Rose"}));
    ASSERT_EQ(grid.Filters().size(), 1u);
    EXPECT_EQ(grid.Filters()[0].column, 2);
    grid.RemoveFilter(2);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"Rouge", u"Vert", u"Rose", u"Bleu"}));

    // Three rows leave two fixed ones and Rouge. Growing back to six exposes the places that held
    // Vert, Rose and Bleu, where neither the texts nor objects such as 103 may reappear.
    grid.SetRowCount(3);
    grid.SetRowCount(6);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"Rouge", u"", u"", u""})) << "reused rows start empty";
    EXPECT_EQ(grid.Object(0, 3), 0);
    // Cuts off column 2 and gives back two columns. The cells of the columns that remained, and
    // the object in column 0, must survive both changes.
    grid.SetColumnCount(2);
    grid.SetColumnCount(4);
    EXPECT_EQ(grid.Cell(1, 2), u"Rouge");
    EXPECT_EQ(grid.Cell(2, 2), u"") << "a column taken away and given back is empty";
    EXPECT_EQ(grid.Object(0, 2), 102);
}

TEST(StringGrid, CellsKeepTheirTextsThroughEditsOfEveryLengthAndCopiesFromOtherCells)
{
    // Texts that grow, shrink and empty, rewritten until the room they leave behind has been
    // reclaimed many times, checked against texts kept apart.
    constexpr int kColumns = 4, kRows = 40;
    // One fixed row and one fixed column. The edits below go through SetCell, which writes fixed
    // cells as well, so all 160 cells are exercised.
    StringGrid grid(1, 1);
    grid.SetColumnCount(kColumns);
    grid.SetRowCount(kRows);
    // The texts expected are kept apart from the grid, row after row: the cell at column c of row
    // r is element r * 4 + c.
    std::vector<std::u16string> expected(kColumns * kRows);
    // ASSERT_EQ returns from the function it stands in, which here is the lambda. A mismatch ends
    // this check at its first wrong cell, but the test itself goes on.
    const auto check = [&](const char* when) {
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                ASSERT_EQ(grid.Cell(column, row), expected[row * kColumns + column])
                    << when << ", cell " << column << " " << row;
    };
    // Writes the grid and the expected copy together. The grid comes first because the text is
    // moved away into the copy afterwards.
    const auto set = [&](int column, int row, std::u16string text) {
        grid.SetCell(column, row, text);
        expected[row * kColumns + column] = std::move(text);
    };
    for (int round = 0; round < 20; ++round)
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                // Lengths run from 0 to 22 and change by 7 a round, wrapping at 23: the cell at
                // row 0, column 0 goes 0, 7, 14, 21, then 28 % 23 = 5. Each cell thus grows,
                // shrinks and now and then is empty.
                const auto length = static_cast<size_t>((round * 7 + row * 3 + column * 5) % 23);
                set(column, row, std::u16string(length, static_cast<char16_t>(u'a' + (round + row + column) % 26)));
            }
    check("after the edits");
    // One cell growing over and over: the others move while the room it leaves is reclaimed.
    for (int edit = 0; edit < 3000; ++edit)
        set(2, 5, std::u16string(static_cast<size_t>(edit % 50), static_cast<char16_t>(u'A' + edit % 26)));
    check("after one cell's edits");

    // A cell's own text, or another's, written into a cell, longer or shorter than what it held.
    for (int row = 0; row < kRows; ++row) {
        std::u16string& first = expected[row * kColumns + 1];
        // The doubled text must be taken from column 2 before that column is overwritten further
        // down, in the expected copy as in the grid.
        first = expected[row * kColumns + 2] + expected[row * kColumns + 2];
        grid.SetCell(1, row, std::u16string(grid.Cell(2, row)) + std::u16string(grid.Cell(2, row)));
        // Passes what Cell returned straight to SetCell, without building a separate string first.
        // The source text must stay readable until it has been copied, even if storing it makes
        // the grid move its texts.
        grid.SetCell(3, row, grid.Cell(1, row));
        expected[row * kColumns + 3] = first;
        grid.SetCell(2, row, grid.Cell(1, row));
        expected[row * kColumns + 2] = first;
        // A cell receives the tail of its own text. The start is capped at the text's length
        // because substr throws when it lies beyond the end; erase on the expected copy needs no
        // such cap on its count.
        grid.SetCell(0, row, grid.Cell(0, row).substr(std::min<size_t>(2, grid.Cell(0, row).size())));
        expected[row * kColumns].erase(0, 2);
    }
    check("after the copies");

    // Row 0 is fixed, so the reading below starts at row 1. Row 5 now holds capitals, 98 of them,
    // and capitals precede lower-case letters by code unit, so is_sorted also requires that text
    // before the lower-case ones.
    grid.SortByColumn(1, true);
    std::vector<std::u16string> sorted;
    for (int row = 1; row < kRows; ++row)
        sorted.emplace_back(grid.Cell(1, row));
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end())) << "texts compare as they read";
    // No size is set again between Clear and SetCell: the cell at column 2, row 3 must still exist
    // and take a text after the clearing.
    grid.Clear();
    grid.SetCell(2, 3, u"seul");
    EXPECT_EQ(grid.Cell(2, 3), u"seul");
    EXPECT_EQ(grid.Cell(1, 3), u"") << "cleared cells read empty";
}

TEST(StringGrid, EditorsAcceptOnlyWhatTheyCouldHaveTyped)
{
    // The stored text differs from the typed one where the editor normalises: "12,75" becomes
    // "12.75" and "5/3/2024" becomes "05/03/2024". For a refused value it is not used, and the
    // cell must still hold "before".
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
        {CellEditor::PositiveNumeric, u"", true, u""},     {CellEditor::PickList, u"R Réel", true, u"R Réel"},
        {CellEditor::PickList, u"R", false, u""},          {CellEditor::PickList, u"r réel", false, u""},
        {CellEditor::SpinEdit, u"5", true, u"5"},          {CellEditor::SpinEdit, u"6", false, u""},
        {CellEditor::SpinEdit, u"-1", false, u""},         {CellEditor::SpinEdit, u"2.5", false, u""},
    };
    for (const Case& c : cases) {
        StringGrid grid = MakeGrid({{u"x", u"before"}});
        grid.OnGetEditorType = [&](int, int) { return c.editor; };
        // The two entries serve the PickList cases, which ask for an exact entry: "R Réel" is
        // taken, while the letter alone or another case of it is refused.
        grid.OnGetEditorItems = [](int, int) { return std::vector<std::u16string>{u"T Texte", u"R Réel"}; };
        // The spin range includes its ends: 5 is accepted, 6 and -1 fall outside, and 2.5 is
        // refused although it lies within.
        grid.SpinMin = 0;
        grid.SpinMax = 5;
        // Starts as "none" rather than empty so that a missing call can be told from a call with
        // an empty text, which the accepted empty number makes.
        std::u16string edited = u"none";
        grid.OnCellEdited = [&](int, int, const std::u16string& text) { edited = text; };
        EXPECT_EQ(grid.EditCell(2, 2, c.typed), c.accepted) << std::string(c.typed.begin(), c.typed.end());
        EXPECT_EQ(grid.Cell(2, 2), c.accepted ? c.stored : u"before");
        // The callback receives the normalised text, the same as the cell holds, and is not called
        // at all for a refused value.
        EXPECT_EQ(edited, c.accepted ? c.stored : u"none");
    }

    StringGrid grid = MakeGrid({{u"x", u""}});
    EXPECT_FALSE(grid.EditCell(2, 1, u"filter row")) << "fixed cells take no values";
    EXPECT_FALSE(grid.EditCell(0, 2, u"entity"));
    // No editor type has been supplied for this grid yet, so toggling is refused. Once the
    // callback names a check box, the empty cell toggles first to checked and then to unchecked.
    EXPECT_FALSE(grid.ToggleCheckBox(2, 2)) << "not a check box";
    grid.OnGetEditorType = [](int, int) { return CellEditor::CheckBox; };
    EXPECT_TRUE(grid.ToggleCheckBox(2, 2));
    EXPECT_EQ(grid.Cell(2, 2), StringGrid::kChecked);
    EXPECT_TRUE(grid.ToggleCheckBox(2, 2));
    EXPECT_EQ(grid.Cell(2, 2), StringGrid::kUnchecked);

    // The owner refuses a value before it is stored or reported.
    StringGrid named = MakeGrid({{u"x", u""}});
    // Returning false refuses the value. The edit count ends at 1 after two attempts, so the
    // refused one neither changed the cell nor reached OnCellEdited.
    named.OnCellValidate = [](int, int, const std::u16string& text) { return text != u"taken"; };
    int edits = 0;
    named.OnCellEdited = [&](int, int, const std::u16string&) { ++edits; };
    EXPECT_FALSE(named.EditCell(1, 2, u"taken"));
    EXPECT_EQ(named.Cell(1, 2), u"x");
    EXPECT_TRUE(named.EditCell(1, 2, u"free"));
    EXPECT_EQ(edits, 1);
}

} // namespace string_grid_test

namespace string_grid_test {

using namespace platform;

// Shows a grid in a window and drives it by messages. The data rows are b/2 at row 2, a/10 at row
// 3 and c/1 at row 4, below title row 0 and filter row 1. Tests change the grid directly or
// through the view, since both work on the same object.
class StringGridViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetWindowSystem();
        // Twelve lines high: two for the fixed rows and ten for data. The scrolling test depends
        // on that number.
        form = std::make_unique<Form>(u"F", u"Grille", 400, 12 * StringGridView::kRowHeight);
        grid = MakeGrid({{u"b", u"2"}, {u"a", u"10"}, {u"c", u"1"}});
        // The view works on the fixture's grid, not on a copy: a click that sorts is checked
        // through the grid member, and the grid must outlive the view.
        view = std::make_unique<StringGridView>(u"G", form->Handle(), grid);
        view->SetAlign(Align::Client);
        form->Realign();
        form->Show(true);
    }
    void TearDown() override
    {
        // The view goes before the form whose handle it was created with. The scripts and the
        // window system are reset last, so that nothing left over reaches the next test.
        view.reset();
        form.reset();
        ResetMenus();
        ResetDialogScripts();
        ResetStickyMenuScripts();
        ResetWindowSystem();
    }
    // A click in the middle of a cell.
    void Click(int column, int line)
    {
        // Sends a button press alone, without a release. The position assumes default column
        // widths, and line is a line on the screen: it equals the grid row only while nothing is
        // scrolled or hidden.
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
    // The callbacks are set after the title clicks, so the lists hold just the four clicks that
    // follow. A data cell goes to OnClickCell, the fixed column and filter row go to
    // OnFixedCellClick, and the place below the rows goes to neither.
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
    // A colour is returned as an int so that -1 can mean that the cell keeps its usual background.
    view->OnGetCellFill = [](int c, int r) { return c == 2 && r == 3 ? static_cast<int>(Rgb(255, 0, 0)) : -1; };
    // Painting has to be forced before the surface is read: invalidating marks the window, and
    // UpdateWindow paints it at once.
    InvalidateRect(view->Handle(), nullptr, true);
    UpdateWindow(view->Handle());
    const auto surface = GetWindowSurface(view->Handle());
    ASSERT_TRUE(surface);
    const int y = 3 * StringGridView::kRowHeight + 2, x = 2 * StringGridView::kColumnWidth + 40;
    EXPECT_EQ(surface->PixelAt(x, y), Rgb(255, 0, 0));
    EXPECT_NE(surface->PixelAt(x, y + StringGridView::kRowHeight), Rgb(255, 0, 0));

    grid.SetRowCount(42);
    view->ScrollToMiddle(30);
    // The top row is the wanted row less half the ten visible lines: 30 - 5 = 25.
    EXPECT_EQ(view->TopRow(), 25) << "ten rows shown: row 30 sits fifth";
    view->ScrollToMiddle(41);
    // 41 - 5 would give 36 and leave blank lines at the bottom, so the top stops at 42 - 10 = 32.
    EXPECT_EQ(view->TopRow(), 32) << "the last row stays at the bottom";
    view->ScrollToMiddle(3);
    // 3 - 5 is negative; the top stops at row 2, the first one after the fixed rows.
    EXPECT_EQ(view->TopRow(), 2);
}

TEST_F(StringGridViewTest, ColumnsTakeTheirWidthsAndTheAllowedOnesFollowTheirTitleEdge)
{
    view->SetColumnWidth(0, 20);
    view->SetColumnWidth(1, 150);
    int column = -1, row = -1;
    // Column 0 covers x from 0 to 19 and column 1 from 20 to 169, so the points tested are the
    // last pixel of one column and the first of the next.
    ASSERT_TRUE(view->CellAt(19, 40, column, row));
    EXPECT_EQ(column, 0);
    ASSERT_TRUE(view->CellAt(20 + 149, 40, column, row));
    EXPECT_EQ(column, 1);
    ASSERT_TRUE(view->CellAt(170, 40, column, row));
    EXPECT_EQ(column, 2);
    EXPECT_FALSE(view->CellAt(170 + StringGridView::kColumnWidth, 40, column, row)) << "right of the last column";

    // Column 1 may be resized, column 0 may not; a press on the edge does not sort.
    view->OnColumnSize = [](int c) { return c == 1; };
    // Press, move and release all happen at y 5, inside the title row. The move carries the left
    // button in its key state, as a real drag does.
    const auto dragEdge = [&](int from, int to) {
        SendMessage(view->Handle(), Message::LButtonDown, 0, PackPoint(from, 5));
        SendMessage(view->Handle(), Message::MouseMove, mouse_keys::Left, PackPoint(to, 5));
        SendMessage(view->Handle(), Message::LButtonUp, 0, PackPoint(to, 5));
    };
    dragEdge(170, 100);
    // The edge was dropped at x 100 and the column begins at 20, which leaves a width of 80.
    EXPECT_EQ(view->ColumnWidth(1), 80);
    // The press fell on a title, where a click would sort; -1 says that no sort took place.
    EXPECT_EQ(grid.SortColumn(), -1);
    dragEdge(20, 60);
    EXPECT_EQ(view->ColumnWidth(0), 20);
    // x 0 lies left of where column 1 begins, so taking the distance as it stands would give -20.
    dragEdge(100, 0);
    EXPECT_GT(view->ColumnWidth(1), 0) << "a column never vanishes";
    SendMessage(view->Handle(), Message::MouseMove, 0, PackPoint(300, 5));
    EXPECT_GT(view->ColumnWidth(1), 0) << "the edge is let go on release";
}

TEST_F(StringGridViewTest, PicturesStandBeforeTheTextAndHintsNameTheCellUnderThePointer)
{
    // The number returned is the width the picture takes before the text; 0 means no picture. Only
    // the cell at column 1, row 2 gets one here.
    view->OnDrawCellPicture = [](Canvas& canvas, int c, int r, const Rect& box) {
        if (c != 1 || r != 2)
            return 0;
        canvas.FillRect({box.left, box.top, box.left + 12, box.top + 12}, Brush::SolidColor(Rgb(0, 0, 255)));
        return 12;
    };
    view->OnGetHint = [](int c, int r) { return c == 1 && r >= 2 ? u"Nom" : u""; };
    InvalidateRect(view->Handle(), nullptr, true);
    UpdateWindow(view->Handle());
    const auto surface = GetWindowSurface(view->Handle());
    ASSERT_TRUE(surface);
    const int left = StringGridView::kColumnWidth, top = 2 * StringGridView::kRowHeight;
    EXPECT_EQ(surface->PixelAt(left + 3, top + 3), Rgb(0, 0, 255));
    EXPECT_NE(surface->PixelAt(left + 3, top + StringGridView::kRowHeight + 3), Rgb(0, 0, 255));

    std::u16string hint;
    // Moves the pointer first, because the view answers for the cell last pointed at, then asks as
    // a tooltip control would. SendMessage returns after the view has handled the request, so the
    // local structure can be filled in and read.
    const auto hintAt = [&](int x, int y) {
        SendMessage(view->Handle(), Message::MouseMove, 0, PackPoint(x, y));
        ToolTipNotify ask;
        ask.header.code = tooltip_notify::NeedText;
        SendMessage(view->Handle(), Message::Notify, 0, reinterpret_cast<std::intptr_t>(&ask));
        return ask.text;
    };
    EXPECT_EQ(hintAt(left + 20, top + 5), u"Nom");
    EXPECT_EQ(hintAt(left + 20, 5), u"");
    EXPECT_EQ(hintAt(5, top + 5), u"");
}

TEST_F(StringGridViewTest, EnterMovesOnMakesRowsPastTheLastAndRowsAreInsertedAndDeleted)
{
    view->options = {.enterMovesOn = true, .newRowPastLast = true, .editRows = true};
    const auto press = [&](std::uint32_t key) { SendMessage(view->Handle(), Message::KeyDown, key, 0); };
    // The characters start an edit that replaces the cell's text, and Return stores it and, with
    // the option set, moves to the next cell.
    const auto type = [&](std::u16string_view text) {
        for (char16_t c : text)
            SendMessage(view->Handle(), Message::Char, c, 0);
        press(key::Return);
    };
    Click(1, 4); // the last row, "c"
    type(u"d");
    EXPECT_EQ(grid.Cell(1, 4), u"d");
    EXPECT_EQ(view->CurrentColumn(), 2);
    // Column 2 of row 4 is the last cell, so Return adds row 5 and goes to column 1, the first
    // column that is not fixed.
    type(u"7");
    EXPECT_EQ(grid.RowCount(), 6) << "past the last cell a new row";
    EXPECT_EQ(view->SelectedRow(), 5);
    EXPECT_EQ(view->CurrentColumn(), 1);
    type(u"e");
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"b", u"a", u"d", u"e"}));

    Click(1, 3);
    press(key::Insert);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"b", u"", u"a", u"d", u"e"}));
    // The row formerly at 3 carried object 103, which must move down with "a" rather than stay
    // behind on the new row.
    EXPECT_EQ(grid.Object(0, 3), 0) << "the inserted row is empty";
    // The injected key goes through the message queue, while press sends its message directly.
    // Emptying the queue here makes Control count as held, or released, before the next key.
    const auto control = [](bool down) { // handled before the keys that follow it
        InjectKey(key::Control, down);
        for (Message m; PeekMessage(m);)
            DispatchMessage(m);
    };
    control(true);
    // The inserted row at 3 goes first; "a" then moves up into its place, so the second Delete
    // removes that one.
    press(key::Delete);
    press(key::Delete);
    control(false);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"b", u"d", u"e"}));
    press(key::Delete);
    EXPECT_EQ(grid.RowCount(), 5) << "Delete alone removes no row";

    view->options = {};
    Click(2, 4);
    press(key::Return);
    EXPECT_EQ(view->CurrentColumn(), 2) << "without the option Enter stays";
}

TEST_F(StringGridViewTest, ColumnsOfTheirOwnWidthAndAPickListThatOpensOnASecondClick)
{
    view->SetColumnWidth(0, 20);
    view->SetColumnWidth(1, 150);
    EXPECT_EQ(view->ColumnLeft(2), 170);
    int column = -1, row = -1;
    ASSERT_TRUE(view->CellAt(165, 2 * StringGridView::kRowHeight + 3, column, row));
    EXPECT_EQ(std::pair(column, row), std::pair(1, 2));
    ASSERT_TRUE(view->CellAt(175, 2 * StringGridView::kRowHeight + 3, column, row));
    EXPECT_EQ(column, 2);
    EXPECT_FALSE(view->CellAt(170 + 64 + 1, 3, column, row)) << "right of the last column";

    grid.OnGetEditorType = [&](int c, int) { return c == 2 ? CellEditor::PickList : CellEditor::Normal; };
    grid.OnGetEditorItems = [](int, int) {
        return std::vector<std::u16string>{u"T Texte", u"N Numérique entier", u"R Numérique décimal"};
    };
    // The Click helper cannot be used, as it assumes default widths; x 180 falls in column 2,
    // which begins at 170. The first press only makes the cell current.
    SendMessage(view->Handle(), Message::LButtonDown, 0, PackPoint(180, 3 * StringGridView::kRowHeight + 5));
    // The choice is scripted before the press that opens the list. Entries count from 0, so 2 is
    // "R Numérique décimal".
    ScriptMenuChoice(MenuEntryId(2));
    SendMessage(view->Handle(), Message::LButtonDown, 0, PackPoint(180, 3 * StringGridView::kRowHeight + 5));
    EXPECT_EQ(grid.Cell(2, 3), u"R Numérique décimal");
    for (char16_t c : std::u16string(u"N"))
        SendMessage(view->Handle(), Message::Char, c, 0);
    SendMessage(view->Handle(), Message::KeyDown, key::Return, 0);
    EXPECT_EQ(grid.Cell(2, 3), u"N Numérique entier") << "a typed letter chooses the entry it begins";
}

TEST_F(StringGridViewTest, InADialogTheGridKeepsEnterWhileItMovesOn)
{
    view->options.enterMovesOn = true;
    InputDialog dialog{u"Titre", u"", u""};
    // The dialog borrows the view through a plain pointer; the fixture still owns it and destroys
    // it in TearDown.
    dialog.custom = view.get();
    // The steps are registered before Run because Run returns only once the dialog has closed.
    // They are carried out while it is open.
    ScriptDialog(kCustomInputDialogTemplate,
                 {[&](DialogDriver& d) {
                      SendMessage(view->Handle(), Message::LButtonDown, 0,
                                  PackPoint(StringGridView::kColumnWidth + 5, 2 * StringGridView::kRowHeight + 5));
                      d.Press(key::Return);
                  },
                  [&](DialogDriver& d) {
                      EXPECT_EQ(view->CurrentColumn(), 2) << "Enter moved to the next cell";
                      d.Press(key::Escape);
                  }});
    EXPECT_EQ(dialog.Run(form->Handle()), 2) << "Escape, typing nothing, still cancels";
    // Nothing pending means both steps ran, so the check inside the second was really made.
    EXPECT_EQ(PendingDialogScripts(), 0);
}

// Hidden rows and zero-wide columns take no room: clicks and painting reach the cells beside them.
// A refused sort leaves the rows in place.
TEST_F(StringGridViewTest, HiddenRowsAndNarrowColumnsTakeNoRoomAndSortingMayBeRefused)
{
    view->OnCanSort = [](int) { return false; };
    Click(2, 0);
    EXPECT_EQ(Column(grid, 2), (std::vector<std::u16string>{u"2", u"10", u"1"}));

    std::vector<std::pair<int, int>> clicked;
    view->OnClickCell = [&](int c, int r) { clicked.push_back({c, r}); };
    view->SetRowHidden(2, true);
    view->SetColumnWidth(1, 0);
    Click(1, 2); // the first pixels of what was column 2, on the line row 2 left
    EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_TRUE(view->RowHidden(2));
    EXPECT_FALSE(view->RowHidden(3));

    view->OnGetCellFill = [](int c, int r) { return c == 2 && r == 4 ? static_cast<int>(Rgb(255, 0, 0)) : -1; };
    InvalidateRect(view->Handle(), nullptr, true);
    UpdateWindow(view->Handle());
    const auto surface = GetWindowSurface(view->Handle());
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->PixelAt(StringGridView::kColumnWidth + 40, 3 * StringGridView::kRowHeight + 2), Rgb(255, 0, 0))
        << "row 4 one line up, column 2 one column left";

    std::vector<std::pair<int, int>> pointed;
    view->OnPointerOverCell = [&](int c, int r) { pointed.push_back({c, r}); };
    // The line pointed at shows row 3. The first two positions lie in the same cell and are
    // reported once; the third is past the zero-wide column 1 and so lands in column 2.
    for (int x : {10, 12, StringGridView::kColumnWidth + 10})
        SendMessage(view->Handle(), Message::MouseMove, 0, PackPoint(x, 2 * StringGridView::kRowHeight + 9));
    EXPECT_EQ(pointed, (std::vector<std::pair<int, int>>{{0, 3}, {2, 3}})) << "once per cell";

    view->SetRowHidden(2, false);
    clicked.clear();
    Click(1, 2);
    EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{2, 2}}));
}

TEST_F(StringGridViewTest, AClickOnAGroupHeaderCollapsesAndExpandsItsGroup)
{
    grid.GroupOn(1);
    // Three different names make three groups of one row each, so three headers and three rows
    // follow the two fixed rows.
    ASSERT_EQ(grid.RowCount(), 2 + 6);
    std::vector<std::pair<int, int>> clicked;
    view->OnClickCell = [&](int c, int r) { clicked.push_back({c, r}); };
    Click(1, 2);
    EXPECT_EQ(grid.RowCount(), 2 + 5);
    EXPECT_TRUE(clicked.empty()) << "the owner hears nothing of it";
    // The header answers in the fixed column too, and without a call to OnClickCell.
    Click(0, 2);
    EXPECT_TRUE(grid.IsGroupExpanded(2));
    EXPECT_EQ(grid.RowCount(), 2 + 6);
}

TEST_F(StringGridViewTest, AFilterDropDownKeepsTheRowsOfTheTextChosenUntilAllAreAskedFor)
{
    // An ampersand commonly marks a shortcut letter in a menu text, so this value checks that it
    // comes through the menu unchanged, both as the filter's text and in the callback.
    grid.SetCell(1, 3, u"R&D");
    std::vector<std::u16string> chosen;
    view->OnFilterSelect = [&](int, const std::u16string& text) { chosen.push_back(text); };
    view->SetFilterDropDowns(true);
    // The choice must be scripted before the press that opens the menu. The press lands five
    // pixels from the right edge of the title of column 1, where the drop-down is reached.
    const auto dropDown = [&](int entry) {
        ScriptMenuChoice(MenuEntryId(entry));
        SendMessage(view->Handle(), Message::LButtonDown, 0, PackPoint(2 * StringGridView::kColumnWidth - 5, 9));
    };
    dropDown(2); // "<Tout>", "R&D", "b", "c"
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"b"}));
    EXPECT_EQ(grid.ColumnValues(1), (std::vector<std::u16string>{u"R&D", u"b", u"c"})) << "hidden rows counted";
    // "R&D" is hidden by the filter on "b" at this point. It can show only if the new choice
    // replaces the column's filter instead of adding to it.
    dropDown(1);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"R&D"})) << "another choice starts afresh";
    dropDown(0);
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"b", u"R&D", u"c"}));
    EXPECT_EQ(chosen, (std::vector<std::u16string>{u"b", u"R&D", u"<Tout>"}));
    EXPECT_EQ(grid.SortColumn(), -1) << "the drop-down does not sort";

    view->SetFilterDropDowns(false);
    // The same point as before: with the drop-downs turned off it is an ordinary part of the
    // title, and the press sorts.
    SendMessage(view->Handle(), Message::LButtonDown, 0, PackPoint(2 * StringGridView::kColumnWidth - 5, 9));
    EXPECT_EQ(grid.SortColumn(), 1);
}

TEST_F(StringGridViewTest, ASecondClickOnAListCellDropsItsListWhoseChoiceIsTypedIn)
{
    grid.OnGetEditorType = [](int c, int) { return c == 2 ? CellEditor::PickList : CellEditor::Normal; };
    grid.OnGetEditorItems = [](int, int) { return std::vector<std::u16string>{u"", u"TIRET", u"R&D"}; };
    std::vector<std::u16string> edited;
    grid.OnCellEdited = [&](int, int, const std::u16string& text) { edited.push_back(text); };
    Click(2, 3); // made current, no list yet (an unscripted list would fail the test)
    Click(1, 3);
    Click(1, 3); // plain text: no list
    // Column 1 was current in between, so this click counts as a first one again and only makes
    // the cell current. The scripted choice is used by the click after it.
    Click(2, 3);
    ScriptMenuChoice(MenuEntryId(2));
    Click(2, 3);
    EXPECT_EQ(grid.Cell(2, 3), u"R&D");
    // Entry 0 is the empty text: choosing it clears the cell and is reported as an edit, not taken
    // as a cancelled list.
    ScriptMenuChoice(MenuEntryId(0));
    Click(2, 3);
    EXPECT_EQ(grid.Cell(2, 3), u"");
    EXPECT_EQ(edited, (std::vector<std::u16string>{u"R&D", u""}));
}

TEST_F(StringGridViewTest, AColumnOfItsOwnWidthMovesTheCellsAfterIt)
{
    view->SetColumnWidth(1, 100);
    EXPECT_EQ(view->CellBox(2, 3).left, StringGridView::kColumnWidth + 100);
    EXPECT_EQ(view->ColumnWidth(2), StringGridView::kColumnWidth);
    int column = 0, row = 0;
    // Ninety pixels into a column 100 wide is still column 1; 110 pixels is already column 2.
    ASSERT_TRUE(view->CellAt(StringGridView::kColumnWidth + 90, 3 * StringGridView::kRowHeight + 2, column, row));
    EXPECT_EQ(column, 1);
    ASSERT_TRUE(view->CellAt(StringGridView::kColumnWidth + 110, 2, column, row));
    EXPECT_EQ(column, 2);
    EXPECT_FALSE(view->CellAt(2 * StringGridView::kColumnWidth + 100, 2, column, row)) << "past the last column";
}

TEST_F(StringGridViewTest, ARightClickMakesItsCellCurrentAndItsReleaseAsksForTheMenu)
{
    std::vector<std::pair<int, int>> asked;
    view->OnContextPopup = [&](int c, int r, Point) { asked.push_back({c, r}); };
    const std::intptr_t at = PackPoint(StringGridView::kColumnWidth + 10, 3 * StringGridView::kRowHeight + 9);
    SendMessage(view->Handle(), Message::RButtonDown, 0, at);
    EXPECT_EQ(view->SelectedRow(), 3);
    EXPECT_EQ(view->CurrentColumn(), 1);
    EXPECT_TRUE(asked.empty()) << "no menu while the button is down";
    // The menu is asked for on release, at the cell that the press made current.
    SendMessage(view->Handle(), Message::RButtonUp, 0, at);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 3}}));
}

TEST_F(StringGridViewTest, NormalCellsTakeTheTextColourAndTheDrawingTheOwnerGives)
{
    constexpr Color kBlue = Rgb(0, 0, 255);
    // Block characters fill their area with solid colour, so pixels match the text colour exactly;
    // ordinary letters would leave mostly background and blended edges.
    grid.SetCell(1, 2, u"██████");
    view->OnGetCellTextColour = [](int c, int r) { return c == 1 && r == 2 ? static_cast<int>(kBlue) : -1; };
    grid.SetCell(2, 4, u"█");
    view->OnGetCellAlignment = [](int c, int) { return c == 2 ? draw_text::kRight : draw_text::kLeft; };
    std::vector<std::pair<int, int>> drawn;
    // Also called for ordinary text cells. It draws a bar in column 1, row 3 but returns 0, so
    // that no room is reserved and the text keeps its place. Fixed cells are left out of the
    // record.
    view->OnDrawCellPicture = [&](Canvas& canvas, int c, int r, const Rect& box) {
        if (c >= 1 && r >= 2)
            drawn.push_back({c, r});
        if (c == 1 && r == 3)
            canvas.FillRect({box.left + 5, box.top + 3, box.left + 15, box.bottom - 3}, Brush::SolidColor(kBlue));
        return 0;
    };
    InvalidateRect(view->Handle(), nullptr, true);
    UpdateWindow(view->Handle());
    const auto surface = GetWindowSurface(view->Handle());
    ASSERT_TRUE(surface);
    int blueText = 0;
    for (int x = StringGridView::kColumnWidth; x < 2 * StringGridView::kColumnWidth; ++x)
        blueText += surface->PixelAt(x, 2 * StringGridView::kRowHeight + 9) == kBlue;
    EXPECT_GT(blueText, 5) << "the block characters drawn in the colour asked";
    EXPECT_EQ(surface->PixelAt(StringGridView::kColumnWidth + 8, 3 * StringGridView::kRowHeight + 9), kBlue);
    const int rightCell = 3 * StringGridView::kColumnWidth, line4 = 4 * StringGridView::kRowHeight + 9;
    // The single block is looked for six pixels inside the right edge, and the same distance from
    // the left edge must show no text.
    EXPECT_EQ(surface->PixelAt(rightCell - 6, line4), kText) << "the block drawn against the right edge";
    EXPECT_NE(surface->PixelAt(2 * StringGridView::kColumnWidth + 6, line4), kText);
    // One paint visits each data cell once, row by row and from left to right.
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {1, 3}, {2, 3}, {1, 4}, {2, 4}}));
}

TEST_F(StringGridViewTest, TheFilterRowsDropDownFiltersOnTickedValuesAndOnConditions)
{
    view->SetFilterRow(1);
    // Clicks five pixels from the left of the item, on its check box. Injected input takes screen
    // coordinates, hence the conversion from the list's own. The click is queued, so its effect is
    // checked in the next step, not right after it.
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
    // Each step runs in turn while the menu is open. Item 0, "Tout", starts ticked with all the
    // others, and clicking it unticks everything; the second step then ticks item 2, which is "b".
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
    // The click opens the menu and the script plays out before it returns, so the results can be
    // checked on the lines below.
    Click(1, 1);
    EXPECT_EQ(items, (std::vector<std::u16string>{u"Tout+", u"a+", u"b+", u"c+"}));
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"b"}));
    EXPECT_EQ(FilterSummary(grid, 1), u"b") << "the filter cell shows it";

    // A condition on another column adds up; "Annule" takes one column's filter away, "Annule tout" all.
    std::vector<std::u16string> conditions;
    ScriptStickyMenu({[&](StickyMenu& open) {
        for (int row = 1; row <= 8; ++row)
            conditions.push_back(GetWindowText(open.ItemButton(row)));
        view->FilterMenu()->text.SetText(u"1");
        // Item 3 is "Contient" and uses the text just set. The numbers containing 1 are 10 and 1,
        // for "a" and "c"; the filter on "b" still holds, so no row passes both.
        open.ClickItem(3);
    }});
    Click(2, 1);
    EXPECT_EQ(conditions,
              (std::vector<std::u16string>{u"Commence par", u"Finit par", u"Contient", u"ne contient pas", u"Égal à",
                                           u"Différent de", u"Annule", u"Annule tout"}));
    EXPECT_EQ(FilterSummary(grid, 2), u"Contient 1");
    EXPECT_TRUE(Column(grid, 1).empty());
    // Opened on column 1, item 7 removes that column's filter alone. The condition on column 2
    // stays and lets "a" and "c" through.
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
    // Rows 2 and 4 are checked and row 3 is not, so "b" and "c" are the names expected once the
    // unchecked value is excluded.
    for (int row = 2; row < 5; ++row)
        grid.SetCell(2, row, row == 3 ? StringGrid::kUnchecked : StringGrid::kChecked);
    items.clear();
    ScriptStickyMenu({[&](StickyMenu&) {
                          CheckListBox& list = view->FilterMenu()->values;
                          for (int i = 0; i < list.Count(); ++i)
                              items.push_back(list.ItemText(i));
                          // Every value starts ticked, so this click takes the tick off "Décoché"
                          // and leaves the checked rows. The summary then gives the value by its
                          // displayed name, not as the text stored in the cells.
                          tick(list, 1);
                      },
                      escape});
    Click(2, 1);
    EXPECT_EQ(items, (std::vector<std::u16string>{u"Tout", u"Décoché", u"Coché"}));
    EXPECT_EQ(Column(grid, 1), (std::vector<std::u16string>{u"b", u"c"}));
    EXPECT_EQ(FilterSummary(grid, 2), u"Coché");
}

} // namespace string_grid_test
