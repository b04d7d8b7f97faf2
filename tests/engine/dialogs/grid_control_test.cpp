// The grid control driven by the pointer and the keys as a user would: the current row and cell,
// the marking, the in-place editors with rows that accept or refuse a value, sorting by the header,
// dragging a row onto the owner's target, and how the lines are painted.
#include "dialogs/grid_control.h"

#include "engine/foundation/window_system_fixture.h"
#include "platform/core/number_text.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace kx;
namespace vk = platform::key;

namespace {

// These are column ids, chosen apart from the positions 0, 1 and 2. Rows and most handlers are
// given the id, while list view calls, currentColumn and sortColumn count positions: a right click
// at position 1 is reported with 12.
constexpr int32_t kName = 11, kValue = 12, kSwatch = 13;

// A row with a name and a number; the number takes only digits.
class GridTestRow : public CVyTRow {
public:
    GridTestRow(std::u16string n, int v) : name(std::move(n)), value(v) {}

    // The swatch column has no text of its own; its cells are painted through OnCellPaint.
    std::u16string GetCellText(CVyCtrlGrid&, int32_t column) override
    {
        return column == kName ? name : column == kValue ? platform::FormatInteger(value) : u"";
    }
    // Returning false refuses the text and leaves the row as it was. The text is logged before it
    // is judged, so edits also holds refused ones. For the number, an empty text or a character
    // that is no digit is refused: in "4x" the x is found at index 1. A minus sign is refused the
    // same way.
    bool EditCell(CVyCtrlGrid&, int32_t column, std::u16string_view text) override
    {
        edits.emplace_back(text);
        if (column == kName) {
            name = text;
            return true;
        }
        if (text.empty() || text.find_first_not_of(u"0123456789") != std::u16string_view::npos)
            return false;
        value = int(platform::ParseInteger(text));
        return true;
    }
    // The cast holds because the grids here are filled with GridTestRow alone. The two comparisons
    // give 1, 0 or -1 without a subtraction that could overflow. Descending negates the result: 3
    // against 1 gives 1 ascending and -1 descending.
    int Compare(const CVyTRow& other, int32_t column, bool ascending) const override
    {
        const auto& that = static_cast<const GridTestRow&>(other);
        const int order = column == kValue ? (value > that.value) - (value < that.value) : name.compare(that.name);
        return ascending ? order : -order;
    }

    std::u16string name;
    int value;
    // Every text offered to EditCell, in order. A dropped edit adds nothing here, which tells it
    // from a refused one.
    std::vector<std::u16string> edits;
};

// Serves the grid's parent and, in the drag test, the drop target; neither needs any behaviour of
// its own.
std::intptr_t GridHostProc(platform::Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    return platform::DefaultWindowProc(w, kind, wp, lp);
}

// Each test starts with the lines c 3, a 1, b 2, unsorted, the first row current and no change
// recorded. Input is injected at screen positions and then dispatched, so the grid is driven
// through its windows rather than by direct calls.
class GridControlTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        platform::RegisterWindowClass({u"GridTestHost", &GridHostProc, 0, platform::Cursor::Arrow, 0xFFFFFF});
        host = MakeWindow(u"GridTestHost", platform::style::Visible, {100, 100, 600, 450}, nullptr);
        ASSERT_TRUE(grid.AddColumn(grid_kind::Left, kName, u"Name", 100, true));
        ASSERT_TRUE(grid.AddColumn(grid_kind::Right, kValue, u"Value", 80, true));
        // Kind and flag are combined in one value. The column is not sortable and stands at x 180
        // to 220, after widths of 100 and 80, which the painting test counts on.
        ASSERT_TRUE(grid.AddColumn(grid_kind::OwnerPainted | grid_kind::Action, kSwatch, u"", 40, false));
        // Position and size within the host. Starting at x 50 leaves a strip on the left for the
        // drop target, and ending at y 240 leaves room below for the second grid of the drop-down
        // test.
        ASSERT_TRUE(grid.Create(50, 40, 300, 200, host, 7));
        grid.OnCurrentRowChanged = [this](CVyCtrlGrid&, CVyTRow* row) { changes.push_back(row); };
        Fill({{u"c", 3}, {u"a", 1}, {u"b", 2}});
    }

    // The rectangle gives edges, not a size: {100, 100, 600, 450} makes a window of 500 by 350 at
    // (100, 100).
    static platform::Window* MakeWindow(std::u16string_view cls, std::uint32_t style, platform::Rect r,
                                        platform::Window* parent)
    {
        platform::WindowSpec spec;
        spec.className = cls;
        spec.style = style;
        spec.x = r.left;
        spec.y = r.top;
        spec.width = r.Width();
        spec.height = r.Height();
        spec.parent = parent;
        return platform::CreateWindow(spec);
    }

    // The owner's fill sequence; the first row becomes current.
    void Fill(std::vector<std::pair<std::u16string, int>> content)
    {
        // Both this call and SelectRow below can reach OnCurrentRowChanged, which is why changes
        // is cleared last: tests then see only what they cause.
        grid.DeleteAllRows();
        for (auto& [name, value] : content) {
            // Adding to rows goes with raising rowCount by hand. Rebuild comes once both are
            // complete, and selecting a row comes after that, when the lines exist.
            grid.rows.Emplace<GridTestRow>(name, value);
            ++grid.rowCount;
        }
        grid.Rebuild();
        grid.SelectRow(Row(0));
        changes.clear();
    }

    // Counts in the order the rows were added, which sorting does not alter, whereas AtLine counts
    // the lines as shown. With the first fill sorted by value, Row(1) and AtLine(0) are both a.
    // Past the end the result is null.
    GridTestRow* Row(int n) const
    {
        CVyObject* row = grid.rows.Head();
        while (row && n-- > 0)
            row = row->Next();
        return static_cast<GridTestRow*>(row);
    }
    GridTestRow* AtLine(int line) const { return static_cast<GridTestRow*>(grid.GetRowAt(line)); }
    std::vector<std::u16string> Names() const
    {
        std::vector<std::u16string> names;
        for (int line = 0; line < grid.rowCount; ++line)
            names.push_back(AtLine(line)->name);
        return names;
    }
    // Read in line order, so after a sort the entries do not match Row's numbering.
    std::vector<bool> Marks() const
    {
        std::vector<bool> marks;
        for (int line = 0; line < grid.rowCount; ++line)
            marks.push_back(AtLine(line)->marked);
        return marks;
    }

    // Injected input takes effect only when its messages are dispatched. The loop runs until the
    // queue is empty, so messages posted by the handlers meanwhile are handled too before a test
    // checks anything.
    static void Drain()
    {
        platform::Message m;
        while (platform::PeekMessage(m))
            platform::DispatchMessage(m);
    }
    // The centre of the cell in screen coordinates, which the injection calls take. The column is
    // a position, not an id: position 1 spans 100 to 180, so the point lies 140 from the line's
    // left.
    platform::Point CellPoint(int line, int column) const
    {
        const platform::Rect cell = platform::ListViewCellRect(grid.list, line, column);
        return platform::ClientToScreen(grid.list, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    }
    // A click apart in time from the one before, so that two are never a double click; the keys are
    // held while it is handled.
    void ClickAt(platform::Point at, platform::MouseButton button = platform::MouseButton::Left,
                 std::initializer_list<std::uint32_t> held = {})
    {
        clock.Advance(std::chrono::seconds(2));
        for (std::uint32_t key : held)
            platform::InjectKey(key, true);
        platform::InjectMouseMove(at);
        platform::InjectMouseButton(button, true, at);
        platform::InjectMouseButton(button, false, at);
        Drain(); // with the keys still held
        for (std::uint32_t key : held)
            platform::InjectKey(key, false);
        // The key releases are dispatched as well, so that the next input does not start with them
        // still waiting.
        Drain();
    }
    void Click(int line, int column, std::initializer_list<std::uint32_t> held = {})
    {
        ClickAt(CellPoint(line, column), platform::MouseButton::Left, held);
    }
    // The clock is moved only before the first press, which keeps it apart from an earlier click.
    // The two presses then share the same time and point and count as a double click.
    void DoubleClick(int line, int column)
    {
        clock.Advance(std::chrono::seconds(2));
        const platform::Point at = CellPoint(line, column);
        platform::InjectMouseMove(at);
        for (int n = 0; n < 2; ++n) {
            platform::InjectMouseButton(platform::MouseButton::Left, true, at);
            platform::InjectMouseButton(platform::MouseButton::Left, false, at);
        }
        Drain();
    }
    // The key goes to whichever window has the focus: the list after a plain click, the edit box
    // while one is open.
    static void Key(std::uint32_t key)
    {
        platform::InjectKey(key, true);
        platform::InjectKey(key, false);
        Drain();
    }
    void HeaderClick(int column)
    {
        const platform::Rect cell = platform::ListViewCellRect(grid.list, 0, column);
        ClickAt(platform::ClientToScreen(grid.list, {(cell.left + cell.right) / 2, 5}));
    }

    platform::Window* host = nullptr;
    CVyCtrlGrid grid;
    // The argument of each OnCurrentRowChanged call, in order; null stands for no current row.
    std::vector<CVyTRow*> changes;
};

TEST_F(GridControlTest, ColumnsAreCheckedAndLinesCarryTheirRows)
{
    EXPECT_EQ(platform::GetClassName(grid.hwnd), u"VyGridWnd");
    EXPECT_EQ(platform::GetControlId(grid.list), grid_id::List);
    EXPECT_EQ(platform::ListViewColumnCount(grid.list), 3);
    EXPECT_EQ(platform::ListViewGetColumnWidth(grid.list, 1), 80);
    EXPECT_EQ(platform::ListViewRowHeight(grid.list), 18);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"c", u"a", u"b"}));
    // The real texts come from the rows through GetCellText, so the list view cannot be asked for
    // them.
    EXPECT_EQ(platform::ListViewGetItemText(grid.list, 0, 1), u"!") << "the list holds placeholders only";
    EXPECT_EQ(grid.currentRow, Row(0));
    EXPECT_EQ(grid.GetRowAt(3), nullptr);

    CVyCtrlGrid other;
    // The low byte of 0x104 is 4, past the last kind. The column is still added, with Left as its
    // kind.
    EXPECT_TRUE(other.AddColumn(0x104, 1, u"bad kind", 10, false));
    EXPECT_EQ(other.columns[0].kind, grid_kind::Left) << "a kind beyond 3 is not stored";
    // Starts at 1 because the column above already takes one place. The loop fills the rest, and
    // the column after it must be refused without changing the count.
    for (int n = 1; n < CVyCtrlGrid::kMaxColumns; ++n)
        ASSERT_TRUE(other.AddColumn(grid_kind::Left, n, u"c", 10, false));
    EXPECT_FALSE(other.AddColumn(grid_kind::Left, 100, u"one too many", 10, false));
    EXPECT_EQ(other.columnCount, CVyCtrlGrid::kMaxColumns);
}

TEST_F(GridControlTest, CurrentRowFollowsClicksSelectionAndDeletion)
{
    Click(2, 0);
    EXPECT_EQ(grid.currentRow, Row(2));
    EXPECT_EQ(grid.currentRowIndex, 2);
    EXPECT_EQ(changes, std::vector<CVyTRow*>{Row(2)});

    // Right click below the last line: the current line again, and the handler without a row.
    std::vector<std::pair<CVyTRow*, int32_t>> rightClicks;
    grid.OnRightClick = [&](CVyCtrlGrid&, CVyTRow* row, int32_t column) { rightClicks.emplace_back(row, column); };
    ClickAt(CellPoint(1, 1), platform::MouseButton::Right);
    grid.SelectRow(Row(2));
    const platform::Rect last = platform::ListViewCellRect(grid.list, 2, 0);
    ClickAt(platform::ClientToScreen(grid.list, {last.left + 5, last.bottom + 30}), platform::MouseButton::Right);
    EXPECT_EQ(rightClicks, (std::vector<std::pair<CVyTRow*, int32_t>>{{Row(1), kValue}, {nullptr, 0}}));
    EXPECT_EQ(platform::ListViewSelectedItem(grid.list), 2);
    EXPECT_EQ(grid.currentRow, Row(2));

    changes.clear();
    EXPECT_TRUE(grid.SelectRow(Row(1)));
    EXPECT_EQ(changes, std::vector<CVyTRow*>{Row(1)}) << "told once";
    EXPECT_EQ(platform::ListViewSelectedItem(grid.list), 1);
    // A row on the stack that no list holds. The grid must look it up before acting, since
    // deleting it would free memory the grid does not own.
    GridTestRow stranger(u"x", 0);
    EXPECT_FALSE(grid.SelectRow(&stranger));
    EXPECT_FALSE(grid.DeleteRow(&stranger));

    // Deleting the current row leaves the grid without one until a row is selected again.
    // DeleteAllRows below differs: it does tell the handler, once, with null.
    changes.clear();
    EXPECT_TRUE(grid.DeleteRow(Row(1)));
    EXPECT_EQ(grid.currentRow, nullptr);
    EXPECT_EQ(grid.rowCount, 2);
    EXPECT_TRUE(changes.empty()) << "deleting the current row calls no handler";
    grid.SelectRow(Row(0));
    changes.clear();
    grid.DeleteAllRows();
    EXPECT_EQ(changes, std::vector<CVyTRow*>{nullptr});
    EXPECT_EQ(grid.rowCount, 0);
}

TEST_F(GridControlTest, CurrentColumnMovesWithClicksAndStopsAtTheEnds)
{
    Click(0, 1);
    EXPECT_EQ(grid.currentColumn, 1);
    // Each step goes on from the column the one before left. The repeated Right and Left press
    // against the last and first columns.
    const std::pair<std::uint32_t, int> steps[] = {
        {vk::Right, 2}, {vk::Right, 2}, {vk::Left, 1}, {vk::Left, 0}, {vk::Left, 0}};
    for (auto [key, column] : steps) {
        Key(key);
        EXPECT_EQ(grid.currentColumn, column);
    }
}

// The marks and the current row are separate states, and each click starts from what the previous
// one left, so the steps cannot be reordered without new expected values.
TEST_F(GridControlTest, MarkingWithPlainShiftAndControlClicks)
{
    Fill({{u"r0", 0}, {u"r1", 1}, {u"r2", 2}, {u"r3", 3}, {u"r4", 4}});
    Click(1, 0);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false, false, false}));

    Click(3, 0, {vk::Shift});
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, true, true, false})) << "from the previous current line";
    EXPECT_EQ(grid.currentRowIndex, 3);

    Click(0, 0, {vk::Control});
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, true, true, false})) << "toggled on";
    EXPECT_EQ(grid.currentRowIndex, 3) << "the current row stays";
    Click(2, 0, {vk::Control});
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, false, true, false})) << "toggled off";
    // shownMarked is what the last painting showed, not what is wanted now. It agrees with marked
    // here because the click was drained and the lines repainted.
    EXPECT_TRUE(AtLine(2)->shownMarked == false && AtLine(0)->shownMarked);

    Click(4, 2, {vk::Control});
    EXPECT_EQ(grid.currentRowIndex, 4) << "ctrl + click in an action column moves the current row";
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, false, true, false}));

    Click(1, 2);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, true, false, true, false}))
        << "a plain click on a marked row in an action column keeps the marks";
    Click(2, 2);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true, false, false})) << "an unmarked row: only it";

    // Control is held around Key, which drains while it is still down; a release before that could
    // turn this into a plain A.
    platform::InjectKey(vk::Control, true);
    Key('A');
    platform::InjectKey(vk::Control, false);
    Drain();
    EXPECT_EQ(Marks(), std::vector<bool>(5, true));
    Click(0, 0);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(GridControlTest, EnterOpensTheEditBoxAndTheRowAcceptsOrRefusesTheValue)
{
    Click(1, 1);
    Key(vk::Return);
    ASSERT_TRUE(platform::IsWindow(grid.edit));
    EXPECT_EQ(platform::GetControlId(grid.edit), grid_id::Edit);
    EXPECT_EQ(platform::GetWindowText(grid.edit), u"1");
    int start = -1, end = -1;
    platform::GetEditSelection(grid.edit, start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 1)) << "its whole text selected";
    EXPECT_EQ(platform::GetFocus(), grid.edit);
    EXPECT_EQ(ActiveEditingGrid(), &grid);

    // The old text is selected, so typing replaces it: the box holds 42, not 142.
    platform::InjectText(u"42");
    Key(vk::Tab);
    EXPECT_TRUE(platform::IsWindow(grid.edit)) << "Tab is swallowed";
    Key(vk::Return);
    EXPECT_FALSE(platform::IsWindow(grid.edit));
    EXPECT_EQ(ActiveEditingGrid(), nullptr);
    EXPECT_EQ(Row(1)->value, 42);

    // The current row and column outlive a closed editor, so Enter opens the same cell again
    // without a click.
    Key(vk::Return);
    platform::InjectText(u"4x");
    Key(vk::Return);
    EXPECT_EQ(Row(1)->edits.back(), u"4x");
    EXPECT_EQ(Row(1)->value, 42) << "the row refused the text";

    Key(vk::Return);
    platform::InjectText(u"7");
    Key(vk::Escape);
    EXPECT_FALSE(platform::IsWindow(grid.edit));
    EXPECT_EQ(Row(1)->value, 42) << "Escape drops the edit";
    // The two texts are 42 and 4x. The 7 dropped by Escape was never offered to the row.
    EXPECT_EQ(Row(1)->edits.size(), 2u);

    Row(2)->readOnly = true;
    Click(2, 1);
    Key(vk::Return);
    EXPECT_FALSE(platform::IsWindow(grid.edit)) << "a read-only row opens no editor";
}

TEST_F(GridControlTest, LeavingTheEditBoxOtherwiseDiscardsTheText)
{
    // No case commits, so the value is still 3 at the start of the next one and the cases stay
    // independent.
    struct Case {
        const char* how;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"another cell clicked", [this] { Click(2, 0); }},
        {"focus moved away",
         [this] {
             platform::SetFocus(grid.list);
             // The fixture's clock is moved by hand, so anything the grid does on a timer falls
             // due without real waiting, and the drain lets it run.
             clock.Advance(std::chrono::milliseconds(150));
             Drain();
         }},
        {"column resized",
         [this] {
             platform::ListViewSetColumnWidth(grid.list, 0, 60);
             clock.Advance(std::chrono::milliseconds(150));
             Drain();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Click(0, 1);
        Key(vk::Return);
        ASSERT_TRUE(platform::IsWindow(grid.edit));
        platform::InjectText(u"99");
        // The typed text must reach the box before it is left; otherwise an unchanged value would
        // prove nothing.
        Drain();
        c.leave();
        EXPECT_FALSE(platform::IsWindow(grid.edit));
        EXPECT_EQ(Row(0)->value, 3);
        EXPECT_EQ(ActiveEditingGrid(), nullptr);
    }
}

TEST_F(GridControlTest, UpAndDownCommitAndMoveInTheRowListOrder)
{
    // Set by position, as a header click would do, but without the click; Rebuild then sorts the
    // lines and leaves the row list alone.
    grid.sortColumn = 1;
    grid.Rebuild(); // lines: a 1, b 2, c 3; the row list: c, a, b
    ASSERT_EQ(Names(), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    Click(0, 1);
    ASSERT_EQ(grid.currentRow, Row(1));
    Key(vk::Return);
    platform::InjectText(u"5");
    // Down commits like Enter and then moves. In the list c, a, b the row after a is b. The editor
    // is closed by the move, so the Enter below opens a new one on b, and Up takes the same path
    // back to a.
    Key(vk::Down);
    EXPECT_EQ(Row(1)->value, 5);
    EXPECT_EQ(grid.currentRow, Row(2)) << "the next in the row list, b";
    Key(vk::Return);
    platform::InjectText(u"8");
    Key(vk::Up);
    EXPECT_EQ(Row(2)->value, 8);
    EXPECT_EQ(grid.currentRow, Row(1));
}

TEST_F(GridControlTest, HandlersDecideOnClicksDoubleClicksAndEnter)
{
    std::vector<int32_t> clicked, doubled, entered;
    bool startEdit = false;
    // The handler decides through edit whether an editor opens. startEdit is captured by
    // reference, so the test can switch the answer between clicks.
    grid.OnCellClick = [&](CVyCtrlGrid&, CVyTRow*, int32_t column, bool& edit) {
        clicked.push_back(column);
        edit = startEdit;
    };
    grid.OnDoubleClick = [&](CVyCtrlGrid&, CVyTRow*, int32_t column, bool& edit) {
        doubled.push_back(column);
        edit = true;
    };
    // Clearing edit holds back the editor that Enter opens when no handler is set.
    grid.OnEnterKey = [&](CVyCtrlGrid&, CVyTRow*, int32_t column, bool& edit) {
        entered.push_back(column);
        edit = false;
    };
    Click(1, 0);
    EXPECT_EQ(clicked, std::vector<int32_t>{kName});
    EXPECT_FALSE(platform::IsWindow(grid.edit));
    Key(vk::Return);
    EXPECT_EQ(entered, std::vector<int32_t>{kName});
    EXPECT_FALSE(platform::IsWindow(grid.edit));
    startEdit = true;
    Click(2, 1);
    ASSERT_TRUE(platform::IsWindow(grid.edit));
    EXPECT_EQ(platform::GetWindowText(grid.edit), u"2");
    Key(vk::Escape);
    EXPECT_EQ(platform::GetFocus(), grid.list) << "the keys go back to the list";
    // With single clicks no longer opening an editor, the one that appears next must come from the
    // double click handler.
    startEdit = false;
    DoubleClick(0, 0);
    EXPECT_EQ(doubled, std::vector<int32_t>{kName});
    ASSERT_TRUE(platform::IsWindow(grid.edit));
    EXPECT_EQ(platform::GetWindowText(grid.edit), u"c");
    Key(vk::Escape);

    std::vector<CVyTRow*> inserted, deleted;
    grid.OnInsertKey = [&](CVyCtrlGrid&, CVyTRow* row) { inserted.push_back(row); };
    // The grid only reports the key and leaves the row in the list, as the comparison with Row(0)
    // below needs. Since currentRow is already null, a handler has to work with the row it is
    // given.
    grid.OnDeleteKey = [&](CVyCtrlGrid& g, CVyTRow* row) {
        EXPECT_EQ(g.currentRow, nullptr) << "forgotten before the call";
        deleted.push_back(row);
    };
    Key(vk::Insert);
    Key(vk::Delete);
    EXPECT_EQ(inserted, std::vector<CVyTRow*>{Row(0)});
    EXPECT_EQ(deleted, std::vector<CVyTRow*>{Row(0)});
}

TEST_F(GridControlTest, HeaderClicksSortBothWaysWithTheArrow)
{
    HeaderClick(1);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_EQ(platform::ListViewGetColumnBitmap(grid.list, 1), grid.arrowUp);
    HeaderClick(1);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"c", u"b", u"a"}));
    EXPECT_EQ(platform::ListViewGetColumnBitmap(grid.list, 1), grid.arrowDown);
    HeaderClick(1);
    EXPECT_TRUE(grid.sortAscending) << "twice on the sort column: ascending again";

    HeaderClick(2);
    EXPECT_EQ(grid.sortColumn, 1) << "not sortable: nothing changes";
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"a", u"b", u"c"}));

    // Row(0) is the row c with value 3. Renamed, it sorts first by name but last by value, so the
    // order below can only come from the name column.
    Row(0)->name = u"0";
    HeaderClick(0);
    EXPECT_EQ(grid.sortColumn, 0);
    EXPECT_TRUE(grid.sortAscending) << "another column sorts ascending";
    EXPECT_EQ(platform::ListViewGetColumnBitmap(grid.list, 1), nullptr);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"0", u"a", u"b"}));

    // The arrows' pictures: black triangles with grey edges on the button face.
    const platform::Color face = grid.arrowUp->PixelAt(0, 0);
    EXPECT_EQ(grid.arrowUp->PixelAt(3, 0), platform::Rgb(128, 128, 128));
    EXPECT_EQ(grid.arrowUp->PixelAt(3, 1), platform::Rgb(0, 0, 0));
    // Compared with a corner pixel outside the triangle, so the test does not fix the face colour.
    // The up arrow has its tip in the top row at x 3, the down arrow in the bottom row.
    EXPECT_EQ(grid.arrowUp->PixelAt(2, 1), face);
    EXPECT_EQ(grid.arrowUp->PixelAt(0, 7), platform::Rgb(0, 0, 0));
    EXPECT_EQ(grid.arrowUp->PixelAt(7, 7), face);
    EXPECT_EQ(grid.arrowDown->PixelAt(6, 0), platform::Rgb(0, 0, 0));
    EXPECT_EQ(grid.arrowDown->PixelAt(3, 7), platform::Rgb(128, 128, 128));
    EXPECT_EQ(grid.arrowDown->PixelAt(0, 1), platform::Rgb(128, 128, 128));
}

TEST_F(GridControlTest, DropDownOffersTheOwnersValuesAndCommitsTheChoice)
{
    CVyCtrlGrid choices;
    choices.AddColumn(grid_kind::Left, kName, u"Name", 100, false);
    choices.AddColumn(grid_kind::DropDown, kValue, u"Value", 80, false);
    ASSERT_TRUE(choices.Create(50, 260, 300, 80, host, 8));
    choices.rows.Emplace<GridTestRow>(u"only", 2);
    choices.rowCount = 1;
    choices.Rebuild();
    choices.SelectRow(static_cast<CVyTRow*>(choices.rows.Head()));
    // The handler leaves edit as it receives it, and a single click still opens the drop-down.
    choices.OnCellClick = [](CVyCtrlGrid&, CVyTRow*, int32_t, bool&) {};
    choices.OnDropDownCount = [](CVyCtrlGrid&, int32_t, int& count) { count = 3; };
    // The items carry 0, 10 and 20, and the one matching the row is flagged as current: value 2
    // gives 20, so item 2 is selected on opening.
    choices.OnDropDownItem = [](CVyCtrlGrid&, CVyTRow* row, int32_t, int n, std::uintptr_t& value, bool& current) {
        value = std::uintptr_t(n * 10);
        current = n * 10 == static_cast<GridTestRow*>(row)->value * 10;
    };
    std::vector<std::uintptr_t> committed;
    // The commit carries the item's value and not its index: choosing item 1 yields 10.
    choices.OnDropDownCommit = [&](CVyCtrlGrid&, CVyTRow*, int32_t column, std::uintptr_t value) {
        EXPECT_EQ(column, kValue);
        committed.push_back(value);
    };
    const platform::Rect cell = platform::ListViewCellRect(choices.list, 0, 1);
    ClickAt(platform::ClientToScreen(choices.list, {cell.left + 5, cell.top + 5}));
    ASSERT_TRUE(platform::IsWindow(choices.dropDown));
    EXPECT_EQ(platform::ComboGetCount(choices.dropDown), 3);
    EXPECT_EQ(platform::ComboGetCurSel(choices.dropDown), 2);
    EXPECT_FALSE(platform::IsEnabled(choices.list)) << "the list waits for the choice";
    EXPECT_FALSE(platform::ComboIsDropped(choices.dropDown));

    platform::ComboChooseItem(choices.dropDown, 1);
    Drain();
    EXPECT_EQ(committed, std::vector<std::uintptr_t>{10});
    EXPECT_FALSE(platform::IsWindow(choices.dropDown));
    EXPECT_TRUE(platform::IsEnabled(choices.list));
    EXPECT_EQ(ActiveEditingGrid(), nullptr);

    ClickAt(platform::ClientToScreen(choices.list, {cell.left + 5, cell.top + 5}));
    ASSERT_TRUE(platform::IsWindow(choices.dropDown));
    Key(vk::Escape);
    EXPECT_FALSE(platform::IsWindow(choices.dropDown));
    EXPECT_EQ(committed.size(), 1u) << "Escape chooses nothing";

    // A click on the list, disabled while the drop-down is open, closes it and reaches the list.
    choices.rows.Emplace<GridTestRow>(u"second", 1);
    choices.rowCount = 2;
    choices.Rebuild();
    choices.SelectRow(static_cast<CVyTRow*>(choices.rows.Head()));
    ClickAt(platform::ClientToScreen(choices.list, {cell.left + 5, cell.top + 5}));
    ASSERT_TRUE(platform::IsWindow(choices.dropDown));
    const platform::Rect other = platform::ListViewCellRect(choices.list, 1, 0);
    ClickAt(platform::ClientToScreen(choices.list, {other.left + 5, other.top + 5}));
    EXPECT_FALSE(platform::IsWindow(choices.dropDown));
    EXPECT_TRUE(platform::IsEnabled(choices.list));
    EXPECT_EQ(committed.size(), 1u);
    EXPECT_EQ(choices.currentRowIndex, 1);
}

// The owner's window that takes dragged rows: the drop target is a child of it.
struct DropLog {
    std::vector<GridDropQuery> queries;
    // Written back into the query by the owner: 1 accepts the row at that point, 0 refuses it.
    int32_t answer = 1;
};
// A window procedure takes no context of its own, so the log is reached through this pointer. It
// points to a local of the test, which sets it back to null before the log goes.
DropLog* dropLog = nullptr;

std::intptr_t DropOwnerProc(platform::Window* w, std::uint32_t kind, std::uintptr_t wp, std::intptr_t lp)
{
    if (kind == platform::Message::User && wp == 108 && dropLog) {
        // The query is both question and reply. It is copied first, so the log keeps the code that
        // was sent; then the code is overwritten with the answer. The return value carries
        // nothing.
        auto* query = reinterpret_cast<GridDropQuery*>(lp);
        dropLog->queries.push_back(*query);
        query->code = dropLog->answer;
        return 0;
    }
    return platform::DefaultWindowProc(w, kind, wp, lp);
}

TEST_F(GridControlTest, ARowDraggedOntoTheTargetLeftOfTheGridIsOfferedAndDropped)
{
    DropLog log;
    dropLog = &log;
    platform::RegisterWindowClass({u"GridTestDropOwner", &DropOwnerProc, 0, platform::Cursor::Arrow, 0xFFFFFF});
    platform::Window* owner = MakeWindow(u"GridTestDropOwner", platform::style::Visible, {0, 0, 0, 0}, nullptr);
    platform::Window* target =
        MakeWindow(u"GridTestHost", platform::style::Child | platform::style::Visible, {2, 2, 45, 300}, host);
    grid.dropTarget = target;
    grid.notifyWindow = owner;
    // The parameter must match the 108 the owner checks for. Codes count from baseCode: 375 asks
    // during a move and 376, one more, announces the drop.
    grid.messageParam = 108;
    grid.baseCode = 375;

    const platform::Point from = CellPoint(1, 0);
    const platform::Point over = platform::ClientToScreen(target, {10, 10});
    clock.Advance(std::chrono::seconds(2));
    platform::InjectMouseMove(from);
    platform::InjectMouseButton(platform::MouseButton::Left, true, from);
    // Ten pixels each way turn the press into a drag. The pointer is still outside the target, so
    // the cursor refuses and the owner is not asked yet.
    platform::InjectMouseMove({from.x + 10, from.y + 10});
    Drain();
    ASSERT_TRUE(grid.dragging);
    EXPECT_EQ(grid.draggedRow, Row(1));
    // With the capture the grid keeps receiving moves and the release once the pointer has left
    // its window.
    EXPECT_EQ(platform::GetCapture(), grid.hwnd);
    EXPECT_EQ(platform::GetCursor(), platform::Cursor::No);

    platform::InjectMouseMove(over);
    Drain();
    ASSERT_EQ(log.queries.size(), 1u);
    EXPECT_EQ(log.queries[0].code, 375);
    EXPECT_EQ(std::make_pair(log.queries[0].x, log.queries[0].y), std::make_pair(over.x, over.y));
    EXPECT_EQ(platform::GetCursor(), platform::Cursor::Hand);
    log.answer = 0;
    // One pixel further makes a new move, and so a new question that gets the changed answer.
    platform::InjectMouseMove({over.x, over.y + 1});
    Drain();
    EXPECT_EQ(platform::GetCursor(), platform::Cursor::No);

    platform::InjectMouseButton(platform::MouseButton::Left, false, over);
    Drain();
    // Two moves over the target and the release. The drop is sent even though the last move was
    // refused, so the owner has to decide again when it comes.
    ASSERT_EQ(log.queries.size(), 3u);
    EXPECT_EQ(log.queries[2].code, 376) << "the drop";
    EXPECT_FALSE(grid.dragging);
    EXPECT_EQ(grid.draggedRow, nullptr);
    EXPECT_EQ(platform::GetCapture(), nullptr);
    dropLog = nullptr;
}

TEST_F(GridControlTest, LinesShowTheCurrentAndMarkedRowsAndTheOwnersCells)
{
    std::vector<platform::Rect> painted;
    grid.OnCellPaint = [&](platform::Canvas& dc, const platform::Rect& inner, CVyCtrlGrid&, CVyTRow*, int32_t column) {
        EXPECT_EQ(column, kSwatch);
        painted.push_back(inner);
        dc.FillRect(inner, platform::Brush::SolidColor(platform::Rgb(0, 200, 0)));
    };
    // The two flags are made to disagree, so that shownMarked can become true only through
    // painting.
    Row(2)->marked = true;
    Row(2)->shownMarked = false;
    Row(1)->background = int32_t(platform::Rgb(250, 240, 200));
    // Writing the fields directly asks for no repaint, so the list is invalidated before the
    // pixels are read.
    platform::InvalidateRect(grid.list, nullptr, false);
    Drain();
    const auto surface = platform::GetWindowSurface(grid.list);
    ASSERT_TRUE(surface);
    const auto pixel = [&](int line, int x) {
        const platform::Rect row = platform::ListViewCellRect(grid.list, line, -1);
        return surface->PixelAt(row.left + x, row.top + 9);
    };
    EXPECT_EQ(pixel(0, 50), platform::Rgb(10, 36, 106)) << "the current row";
    EXPECT_EQ(pixel(1, 50), platform::Rgb(250, 240, 200)) << "the row's own background";
    // Each channel is 10 above the current row's colour, so the two kinds of highlight stay apart.
    EXPECT_EQ(pixel(2, 50), platform::Rgb(20, 46, 116)) << "a marked row";
    EXPECT_TRUE(Row(2)->shownMarked) << "what was shown is noted";
    EXPECT_EQ(pixel(1, 99), platform::Rgb(191, 192, 193)) << "the separator at the cell's right";
    EXPECT_EQ(pixel(0, 1), platform::Rgb(255, 255, 255)) << "the current cell's frame in the text colour";
    EXPECT_EQ(pixel(1, 190), platform::Rgb(0, 200, 0)) << "the owner's cell";
    // The rows' texts: the name from the left of its cell, the number against the right of its own.
    const auto inked = [&](int line, int x0, int x1) {
        const platform::Rect row = platform::ListViewCellRect(grid.list, line, -1);
        for (int y = row.top; y < row.bottom; ++y)
            for (int x = x0; x < x1; ++x)
                if (surface->PixelAt(x, y) == platform::Rgb(0, 0, 0))
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(1, 2, 12));
    EXPECT_TRUE(inked(1, 165, 177));
    EXPECT_FALSE(inked(1, 101, 160));
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted[0], (platform::Rect{181, 1, 219, 17})) << "the cell less a pixel on each side";
}

} // namespace
