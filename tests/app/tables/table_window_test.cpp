// The attribute table window on a real drawing: values typed by column type reach the entities and a
// saved drawing, the grid sorts and filters, follows the drawing's selection, and the point values
// generator asks before it overwrites anything.
#include "app/commands/program_command_fixture.h"
#include "app/desktop/long_work_fixture.h"
#include "app/model/model_fixture.h"
#include "app/program_context_fixture.h"
#include "app/tables/table_layer_fixture.h"
#include "app/tables/table_window_services_fixture.h"

#include "app/model/drawing_records.h"
#include "app/model/engine_properties.h"
#include "app/model/table_cursor.h"
#include "app/tables/table_window.h"
#include "app/tables/table_window_exports.h"
#include "app/tables/table_window_top.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/forms/input_dialog.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/window.h"

#include <chrono>
#include <thread>

namespace table_window_test {

using platform::forms::CellEditor;
using platform::forms::FilterKind;

// Runs an attribute table window against a drawing holding one table layer and three points, then
// compares what the grid shows with what the entities store. Values go in through TypeValue or
// through messages sent to the grid's handle, and come back through cSIG::GetValue, whose field
// index is one less than the grid column. Rows 0 and 1 hold the headings and the filters, so the
// points start at row 2, in the order they were added. Selection comes from the drawing through
// the window list and goes back to it through clicks on the grid. Refusals land in view.messages,
// and answers to questions are queued in boxes before the call that asks them.
class TableWindowTest : public model_test::ModelTest {
protected:
    // The order matters: the base makes the drawing, the view is given it, and the layer and its
    // points exist before the window opens, because the window fills its grid from them on
    // opening.
    void SetUp() override
    {
        ModelTest::SetUp();
        view.drawing = drawing;
        previousBoxes = platform::InstallService(&boxes);
        // The first number is the field index, shown in grid column index + 1. The fourth text is
        // the format: 10.2 means ten characters, two of them decimals. The last field has no
        // decimals part and an empty fifth text, so that both fallbacks can be checked.
        layer = table_layer_fixture::AddTableLayer(drawing, u"Regards",
                                                   {{0, u"NB", u"N", u"5.0", u"NB"},
                                                    {1, u"COTE", u"I", u"5.0", u"COTE"},
                                                    {2, u"SURF", u"R", u"10.2", u"SURF"},
                                                    {3, u"AIRE", u"D", u"24.15", u"AIRE"},
                                                    {4, u"VU", u"B", u"1.0", u"VU"},
                                                    {5, u"NOM", u"T", u"80.0", u"NOM"},
                                                    {6, u"Z", u"R", u"10", u""}});
        for (double x : {1.0, 2.0, 3.0}) {
            const KxHandle point = EngineApi::kxBlockAddPoint(modelSpace, x, 0);
            cEnt(point).SetLayer(layer);
            points.push_back(point);
        }
        window = OpenWindow(layer);
    }
    void TearDown() override
    {
        // The window goes first because closing it clears its number on the layer, which needs the
        // drawing that the base TearDown takes away. The previous message boxes come back before
        // the fixture's own are destroyed.
        window.reset();
        platform::InstallService(previousBoxes);
        ModelTest::TearDown();
    }
    std::unique_ptr<TFSig> OpenWindow(KxHandle onLayer)
    {
        // The caller owns the window. It registers itself in the fixture's list, so OfLayer finds
        // it until it is destroyed.
        return TFSig::Open(view, windows, &services, onLayer, kSourceOwnTable, std::make_unique<cSIG>());
    }
    // The texts of one column from row 2 down, in the order shown. A filter lowers RowCount, so
    // rows it hides are missing from the result.
    std::vector<std::u16string> Column(int column) const
    {
        std::vector<std::u16string> texts;
        for (int r = 2; r < window->Table.RowCount(); ++r)
            texts.emplace_back(window->Table.Cell(column, r));
        return texts;
    }

    program_context_fixture::TestProgram program;
    program_command_fixture::TestView view;
    table_window_services_fixture::FakeTableWindowServices services;
    platform::ScriptedMessageBoxes boxes;
    // What was installed before SetUp, kept so that TearDown can put it back.
    platform::MessageBoxes* previousBoxes = nullptr;
    KxHandle layer = nullptr;
    std::vector<KxHandle> points;
    // The windows the test opens, before them.
    TableWindowList windows;
    // Declared after the list, the services and the view it was opened with, so that it is
    // destroyed before them even without TearDown.
    std::unique_ptr<TFSig> window;
};

// One row is filled column by column, first checked on the live entity and then again after
// saving, reopening and opening a second window on the copy.
TEST_F(TableWindowTest, ValuesTypedByColumnTypeReachTheEntitiesAndTheSavedDrawing)
{
    EXPECT_EQ(window->Form.Caption(), u"TABLE : Korrin_Regards");
    EXPECT_EQ(windows.OfLayer(layer), window.get());
    EXPECT_EQ(window->Model->Owner, window.get());
    ASSERT_EQ(window->Table.RowCount(), 5);
    // The heading is Z although that field's last text is empty.
    EXPECT_EQ(window->Table.Cell(7, 0), u"Z");
    const CellEditor expected[] = {CellEditor::PositiveNumeric, CellEditor::Numeric,  CellEditor::Float,
                                   CellEditor::Float,           CellEditor::CheckBox, CellEditor::Normal};
    for (int column = 1; column <= 6; ++column)
        EXPECT_EQ(window->EditorFor(column, 2), expected[column - 1]) << column;
    EXPECT_EQ(window->EditorFor(1, 1), CellEditor::Normal) << "the filter row keeps the default";
    // The decimals come from the format: R 10.2 gives two, R 10 states none and gets three, and N
    // gets no format at all, so its text is shown as typed.
    EXPECT_EQ(window->FloatFormatFor(3, 2), u"%0.2f");
    EXPECT_EQ(window->FloatFormatFor(7, 2), u"%0.3f");
    EXPECT_EQ(window->FloatFormatFor(1, 2), u"");

    const int row = window->FindRow(points[1]);
    ASSERT_EQ(row, 3);
    EXPECT_TRUE(window->TypeValue(1, row, u"12"));
    EXPECT_FALSE(window->TypeValue(1, row, u"-3"));
    EXPECT_TRUE(window->TypeValue(2, row, u"-3"));
    // A decimal comma is accepted and stored as a point: 12,5 is read back below as 12.5.
    EXPECT_TRUE(window->TypeValue(3, row, u"12,5"));
    EXPECT_FALSE(window->TypeValue(4, row, u"1/2/2024"));
    EXPECT_TRUE(window->TypeValue(4, row, u"12,5"));
    EXPECT_TRUE(window->Table.ToggleCheckBox(5, row));
    EXPECT_TRUE(window->TypeValue(6, row, u"https://example.org/?a=1&b=2"));
    // The two are -3 in column 1 and 1/2/2024 in column 4. The values taken in between add no
    // message.
    EXPECT_EQ(view.messages.size(), 2u) << "each refused value is told";
    EXPECT_EQ(cSIG::GetValue(points[1], 0), u"12");
    EXPECT_EQ(cSIG::GetValue(points[1], 1), u"-3");
    EXPECT_EQ(cSIG::GetValue(points[1], 2), u"12.5");
    EXPECT_EQ(cSIG::GetValue(points[1], 3), u"12.5");
    // Ticking the check box stores the letter T, not a number or a word.
    EXPECT_EQ(cSIG::GetValue(points[1], 4), u"T");
    EXPECT_EQ(cSIG::GetValue(points[1], 5), u"https://example.org/?a=1&b=2");
    EXPECT_TRUE(window->TypeValue(7, row, u"2,5"));
    // Formatting touches the shown text alone: the entity keeps 12.5 while the grid shows 12.50.
    EXPECT_EQ(window->TableView.ShownText(3, row), u"12.50") << "R 10.2 shows two decimals";
    EXPECT_EQ(window->TableView.ShownText(7, row), u"2.500") << "R 10 shows three";
    EXPECT_EQ(window->TableView.ShownText(1, row), u"12") << "N shows as typed";

    EXPECT_TRUE(window->TypeValue(1, row, u""));
    EXPECT_EQ(cSIG::GetValue(points[1], 0), u"") << "a cell emptied in the grid stays empty";

    window.reset();
    EXPECT_EQ(cTable::AttachLayer(layer).GetSigWindow(), 0) << "a closed window leaves its layer";
    const KxHandle copy = SaveAndReopen("table.kxd");
    // Handles belong to the drawing they came from, so the layer of the reopened copy is looked up
    // again by name.
    const KxHandle copyLayer = FindNamedObject(copy, u"Korrin_Regards", cTable::kLayer);
    ASSERT_NE(copyLayer, nullptr);
    // The view must point at the copy before the window is opened on it. Assigning the new window
    // replaces the null left by the reset above.
    view.drawing = copy;
    window = OpenWindow(copyLayer);
    ASSERT_EQ(window->Table.RowCount(), 5);
    // Columns 4 and 6 are fields 3 and 5. The values stand in the middle row, which shows that the
    // copy keeps both the order of the points and which of them was filled.
    EXPECT_EQ(Column(4), (std::vector<std::u16string>{u"", u"12.5", u""}));
    EXPECT_EQ(Column(6), (std::vector<std::u16string>{u"", u"https://example.org/?a=1&b=2", u""}));
}

// The same rules as for TypeValue, but reached through clicks and keys. SendMessage returns once
// the grid has handled the message, so the entity can be read on the next line.
TEST_F(TableWindowTest, ValuesTypedIntoTheGridOnScreenGoThroughTheColumnsEditor)
{
    // Clicks a little inside the cell and types the keys. A non-zero end key closes the edit; with
    // 0 the cell is left open, for the next click or focus change to finish. The position is
    // computed from the default cell sizes, so it holds for a grid that is not scrolled.
    const auto clickThenType = [&](int column, int row, const std::u16string& keys, std::uint32_t end) {
        platform::Window* handle = window->TableView.Handle();
        platform::SendMessage(handle, platform::Message::LButtonDown, 0,
                              platform::PackPoint(column * platform::forms::StringGridView::kColumnWidth + 10,
                                                  row * platform::forms::StringGridView::kRowHeight + 9));
        for (char16_t c : keys)
            platform::SendMessage(handle, platform::Message::Char, c);
        if (end)
            platform::SendMessage(handle, platform::Message::KeyDown, end);
    };
    clickThenType(3, 2, u"12,5", platform::key::Return);
    EXPECT_EQ(cSIG::GetValue(points[0], 2), u"12.5");
    // Letters reach the editor of a numeric column and are refused when Return commits them: one
    // message, and the entity still has no value.
    clickThenType(1, 2, u"abc", platform::key::Return);
    EXPECT_EQ(view.messages, std::vector<std::u16string>{u"Valeur refusée pour la colonne NB : abc"});
    EXPECT_EQ(cSIG::GetValue(points[0], 0), u"");
    clickThenType(6, 3, u"Nord", platform::key::Escape);
    EXPECT_EQ(cSIG::GetValue(points[1], 5), u"") << "Escape drops the typed text";
    // No end key is needed here, because the tick is stored as soon as Space arrives.
    clickThenType(5, 4, u" ", 0);
    EXPECT_EQ(cSIG::GetValue(points[2], 4), u"T") << "Space ticks a check box";

    // A cell left by a click on another, or by the focus going to a button, keeps what was typed,
    // or says why it cannot.
    clickThenType(4, 2, u"7,25", 0);
    // This click commits the 7,25 left open in column 4. Its own text stays open until the focus
    // moves to the button below.
    clickThenType(6, 2, u"Sud", 0);
    EXPECT_EQ(cSIG::GetValue(points[0], 3), u"7.25");
    platform::SetFocus(window->Controls->bSave.Handle());
    EXPECT_EQ(cSIG::GetValue(points[0], 5), u"Sud");
    view.messages.clear();
    clickThenType(4, 3, u"123456789", 0);
    // Typing nothing, this click serves to leave the cell above. Nine digits are one more than
    // AIRE takes, so leaving it gives the refusal and stores nothing.
    clickThenType(1, 3, u"", 0);
    EXPECT_EQ(view.messages,
              std::vector<std::u16string>{u"Valeur refusée pour la colonne AIRE : 123456789 "
                                          u"(8 chiffre(s) au plus avant la virgule)"});
    EXPECT_EQ(cSIG::GetValue(points[1], 3), u"");
}

// A number is refused only when it does not fit its column's width, and the user is told why: the
// width counts the sign, and the decimals with their point.
TEST_F(TableWindowTest, NumbersTooWideForTheirColumnAreRefusedWithTheReason)
{
    const int row = window->FindRow(points[0]);
    // Digits allowed before the decimal separator are the width less the decimals and their point,
    // less one for a minus sign. AIRE 24.15 leaves 24 - 15 - 1 = 8, or 7 when negative; SURF 10.2
    // leaves 10 - 2 - 1 = 7; NB 5.0 has no decimals and so no point, which leaves 5. The last case
    // is a text column, where twelve digits are just characters.
    const struct {
        int column;
        const char16_t* typed;
        const char16_t* refusal; // empty: taken
    } cases[] = {
        {4, u"12345678", u""},
        {4, u"-1234567,5", u""},
        {4, u"123456789",
         u"Valeur refus\u00E9e pour la colonne AIRE : 123456789 (8 chiffre(s) au plus avant la virgule)"},
        {4, u"-12345678",
         u"Valeur refus\u00E9e pour la colonne AIRE : -12345678 (7 chiffre(s) au plus avant la virgule)"},
        {1, u"99999", u""},
        {1, u"100000", u"Valeur refus\u00E9e pour la colonne NB : 100000 (5 chiffre(s) au plus avant la virgule)"},
        {3, u"1234567,25", u""},
        {3, u"12345678",
         u"Valeur refus\u00E9e pour la colonne SURF : 12345678 (7 chiffre(s) au plus avant la virgule)"},
        {6, u"123456789012", u""},
    };
    for (const auto& c : cases) {
        view.messages.clear();
        // The cases share one entity, so a refused value is compared with what the previous case
        // for that column left there, not with an empty text.
        const std::u16string before = cSIG::GetValue(points[0], c.column - 1);
        // A refusal text that starts with the terminating zero is empty, which means the value
        // must be taken.
        EXPECT_EQ(window->TypeValue(c.column, row, c.typed), *c.refusal == 0) << platform::Utf16ToUtf8(c.typed);
        if (*c.refusal) {
            EXPECT_EQ(view.messages, std::vector<std::u16string>{c.refusal});
            EXPECT_EQ(cSIG::GetValue(points[0], c.column - 1), before) << "a refused value changes nothing";
        } else {
            EXPECT_TRUE(view.messages.empty()) << platform::Utf16ToUtf8(c.typed);
        }
    }
}

// Sorting and filtering move rows about, so a row number found earlier may name another entity.
// The test looks rows up again with FindRow after each change.
TEST_F(TableWindowTest, SortingAndFilteringKeepEachRowWithItsEntity)
{
    // Chosen so that the two orders differ: by number they run 9.5, 20, 100, by characters 100,
    // 20, 9.5.
    const std::u16string surfaces[] = {u"100", u"9.5", u"20"};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(window->TypeValue(3, window->FindRow(points[i]), surfaces[i]));
    window->Table.SortByColumn(3, true);
    EXPECT_EQ(Column(3), (std::vector<std::u16string>{u"9.5", u"20", u"100"}));
    // The second point holds 9.5, the smallest value, so sorting brings it from row 3 up to row 2.
    EXPECT_EQ(window->FindRow(points[1]), 2);
    ASSERT_TRUE(window->TypeValue(6, 2, u"petit"));
    EXPECT_EQ(cSIG::GetValue(points[1], 5), u"petit") << "a sorted row still stores on its own entity";

    window->Table.ApplyFilter({3, FilterKind::NotEqual, u"20"});
    EXPECT_EQ(Column(3), (std::vector<std::u16string>{u"9.5", u"100"}));
    // The third point holds 20 and is filtered out. Row 0 is the heading row and never an
    // entity's, so 0 can stand for not found.
    EXPECT_EQ(window->FindRow(points[2]), 0);
    std::vector<std::u16string> values;
    // Row 2 has petit and row 3 nothing in this column; the empty value is listed like the other.
    window->ListColumnValues(6, values);
    EXPECT_EQ(values, (std::vector<std::u16string>{u"petit", u""}));
    window->Table.ClearFilters();
    EXPECT_EQ(window->Table.RowCount(), 5);
}

// The table's fill is long work stepped per object under the table's name; cancelled, at its first
// step or part way, the window stays as it was, hidden or shown, with the rows it had.
TEST_F(TableWindowTest, AFillCancelledLeavesTheWindowAsItWas)
{
    // Added after the window was opened, so the grid does not hold it yet. A fill that went
    // through would give six rows instead of five, which makes a cancelled one easy to tell apart.
    const KxHandle added = EngineApi::kxBlockAddPoint(modelSpace, 4, 0);
    cEnt(added).SetLayer(layer);
    const std::vector<std::u16string> shown = long_work_fixture::GridCells(window->Table);
    const std::u16string name = cTable::AttachLayer(layer).GetName();
    for (const bool visible : {true, false})
        for (const int cancelAt : {0, 2}) {
            window->Form.Show(visible);
            // Created afresh in each turn and gone at its end, so the fill after the loops runs to
            // completion.
            long_work_fixture::CancellingWorks cancelling(cancelAt, services.longWorks);
            window->ShowTable();
            EXPECT_EQ(cancelling.captions, std::vector<std::u16string>{u"Remplissage de la table " + name});
            // Steps count from 0: a cancel at step 0 comes after one step, a cancel at step 2
            // after three.
            EXPECT_EQ(cancelling.steps, cancelAt + 1);
            EXPECT_EQ(long_work_fixture::GridCells(window->Table), shown) << cancelAt;
            EXPECT_EQ(window->Form.Visible(), visible) << cancelAt;
        }
    EXPECT_TRUE(view.messages.empty());

    window->ShowTable();
    EXPECT_TRUE(window->Form.Visible());
    ASSERT_EQ(window->Table.RowCount(), 6);
    // Column 0 keeps the entity's handle as the cell's object. The fourth point stands at row 2 +
    // 3 = 5.
    EXPECT_EQ(window->Table.Object(0, 5), reinterpret_cast<std::intptr_t>(added));
}

// The steps build on one another: the window is activated, follows the drawing, is clicked, loses
// activation and is hidden, with the selected row carried from one stage to the next.
TEST_F(TableWindowTest, TheGridFollowsTheDrawingAndTheDrawingTheGrid)
{
    // The window taken up by the user, as a click on it does.
    ASSERT_TRUE(window->Form.Visible());
    platform::ActivateWindow(window->Form.Handle());
    EXPECT_EQ(windows.Current(), window.get());
    EXPECT_EQ(PropHandle(drawing, kxPropDrawingCurrentLayer), layer) << "the table's layer becomes current";
    EXPECT_TRUE(PropBool(nullptr, kxPropGlobalSelectByLayer));
    EXPECT_FALSE(window->GenerateVisible) << "own tables have no generator";

    EXPECT_EQ(services.listening, std::vector<bool>{true}) << "showing a table listens to the drawing's selection";
    windows.DrawingSelected(points[0]);
    EXPECT_EQ(window->TableView.SelectedRow(), 2);
    ASSERT_EQ(window->Highlight.Count(), 1);
    windows.DrawingSelected(points[2]);
    EXPECT_EQ(window->TableView.SelectedRow(), 4);
    EXPECT_EQ(window->Highlight.Count(), 1) << "one highlighted entity at a time";

    // The jump takes an entity's identifier, not its handle. An unknown one returns false and
    // leaves the row where it was.
    EXPECT_TRUE(window->JumpToEntity(cEnt(points[1]).GetId()));
    EXPECT_EQ(window->TableView.SelectedRow(), 3);
    EXPECT_FALSE(window->JumpToEntity(-5));
    EXPECT_EQ(window->TableView.SelectedRow(), 3);

    // Emptied first, so that the count of 1 checked after the click can come from the click alone.
    window->Highlight.Clear();
    platform::SendMessage(window->TableView.Handle(), platform::Message::LButtonDown, 0,
                          platform::PackPoint(70, 4 * platform::forms::StringGridView::kRowHeight + 9));
    EXPECT_EQ(window->TableView.SelectedRow(), 4) << "a clicked row";
    EXPECT_EQ(window->Highlight.Count(), 1) << "highlights its entity";

    // The red pixels of a row's identifier, as the grid paints it.
    const auto redPixels = [&](int row) {
        platform::Window* grid = window->TableView.Handle();
        // The grid is repainted at once, because the pixels read below must show the current
        // colours and not an earlier painting.
        platform::InvalidateRect(grid, nullptr, true);
        platform::UpdateWindow(grid);
        const auto surface = platform::GetWindowSurface(grid);
        // CellBox counts rows as they stand on screen, where the two fixed rows come first. With
        // TopRow at 2, row 3 is box row 3; scrolled down by one, it would be box row 2.
        const platform::Rect cell = window->TableView.CellBox(0, row - window->TableView.TopRow() + 2);
        int red = 0;
        for (int y = cell.top; surface && y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x) {
                const platform::Color c = surface->PixelAt(x, y);
                // The limits are loose so that the blended edges of the characters count too.
                // Without a surface the outer loop does not run and the result is 0, which the
                // later check for more than 5 would catch.
                red += platform::RedOf(c) > 0xC0 && platform::GreenOf(c) < 0x60 && platform::BlueOf(c) < 0x60;
            }
        return red;
    };
    // -1 means that the cell has no colour of its own. The pixel count of 0 that follows is the
    // baseline for the red text expected after SelectAll.
    EXPECT_EQ(window->ColoursFor(0, 3).text, -1);
    EXPECT_EQ(redPixels(3), 0);
    window->SelectAll();
    for (KxHandle p : points)
        EXPECT_TRUE(cEnt(p).IsSelected());
    EXPECT_EQ(window->ColoursFor(0, 3).text, 255) << "a selected entity's row shows red";
    EXPECT_GT(redPixels(3), 5) << "and its identifier is painted so";
    // The marker belongs to one cell: column 2 gets the fill while column 3 of the same row keeps
    // none.
    window->Table.SetObject(2, 3, TFSig::kMarkerEmpty);
    EXPECT_EQ(window->ColoursFor(2, 3).fill, 13041617);
    EXPECT_EQ(window->ColoursFor(3, 3).fill, -1);

    // Another window taken up: picking is no longer limited to the layer, which stays current.
    program.Show(true);
    platform::ActivateWindow(program.Handle());
    EXPECT_FALSE(PropBool(nullptr, kxPropGlobalSelectByLayer));
    EXPECT_EQ(PropHandle(drawing, kxPropDrawingCurrentLayer), layer);
    window->Hide();
    EXPECT_EQ(services.listening, (std::vector<bool>{true, false}));
    windows.DrawingSelected(points[0]);
    // The first point is at row 2, so a window still following the drawing would have left row 4.
    EXPECT_EQ(window->TableView.SelectedRow(), 4) << "no window follows the drawing once hidden";
}

// Each owner's list numbers its own windows and keeps its own current one: a window of another list
// is neither found nor moved through this one, and its going leaves this one's current window.
TEST_F(TableWindowTest, EachListFindsAndFollowsItsOwnWindowsOnly)
{
    const KxHandle otherLayer =
        table_layer_fixture::AddTableLayer(drawing, u"Bornes", {{0, u"NOM", u"T", u"20.0", u"NOM"}});
    const KxHandle otherPoint = EngineApi::kxBlockAddPoint(modelSpace, 9.0, 0);
    cEnt(otherPoint).SetLayer(otherLayer);
    // Declared before its window so that it outlives it, like the fixture's own list.
    TableWindowList others;
    std::unique_ptr<TFSig> other =
        TFSig::Open(view, others, &services, otherLayer, kSourceOwnTable, std::make_unique<cSIG>());
    // With equal numbers a lookup by number alone would give the wrong window. That is why OfLayer
    // must return null when asked for a layer whose window is in the other list.
    ASSERT_EQ(cTable::AttachLayer(otherLayer).GetSigWindow(), cTable::AttachLayer(layer).GetSigWindow())
        << "both layers name their windows by the same number, each in its own list";
    EXPECT_EQ(others.OfLayer(otherLayer), other.get());
    EXPECT_EQ(others.OfLayer(layer), nullptr);
    EXPECT_EQ(windows.OfLayer(otherLayer), nullptr);
    EXPECT_EQ(windows.OfLayer(layer), window.get());
    EXPECT_EQ(windows.Current(), window.get());
    EXPECT_EQ(others.Current(), other.get());

    // The third point takes this window to row 4. The first point, told to the other list, would
    // have taken it to row 2.
    windows.DrawingSelected(points[2]);
    others.DrawingSelected(points[0]);
    EXPECT_EQ(window->TableView.SelectedRow(), 4) << "the other list moved no row of this one's window";
    others.DrawingSelected(otherPoint);
    EXPECT_EQ(other->TableView.SelectedRow(), 2);

    other.reset();
    EXPECT_EQ(others.Current(), nullptr);
    EXPECT_EQ(windows.Current(), window.get());
}

TEST_F(TableWindowTest, TheTopRowHoldsTheSearchFieldAndTheButtonsInTheirOrder)
{
    TableWindowTop& top = *window->Top;
    TableWindowControls& files = *window->Controls;
    const platform::forms::Control* row[] = {&top.bGO,      &files.bSave,        &top.bImprime,       &files.bExport,
                                             &files.bRecup, &top.AdvGlowButton2, &top.AdvGlowButton6, &top.Button2};
    for (const platform::forms::Control* control : row) {
        EXPECT_EQ(control->Parent(), &files.panTop) << "one top panel";
        EXPECT_TRUE(control->Visible());
    }
    // A control may touch its left neighbour but not overlap it: its left edge is at or past the
    // neighbour's right edge.
    for (size_t i = 1; i < std::size(row); ++i)
        EXPECT_GE(row[i]->Left(), row[i - 1]->Left() + row[i - 1]->Width()) << "left to right, apart";
    EXPECT_EQ(files.panTop.Height(), 41);
    // The grid fills what the top row, the check panel and the status bar leave, in that order.
    window->OriginCode = kSourceTableWindow;
    // OriginCode takes effect on activation, so a change to it is followed by Activate here and
    // further down.
    window->Activate();
    const auto bottomOf = [](const platform::forms::Control& c) { return c.Top() + c.Height(); };
    EXPECT_EQ(window->TableView.Top(), bottomOf(files.panTop));
    EXPECT_EQ(bottomOf(window->TableView), files.panControle.Top());
    EXPECT_EQ(bottomOf(files.panControle), window->stBar.Top());
    EXPECT_EQ(bottomOf(window->stBar), window->Form.ClientHeight());
    EXPECT_EQ(window->stBar.PanelCount(), 2);
    EXPECT_EQ(window->stBar.Panel(0).width, 200);
    EXPECT_FALSE(window->Jauge.Visible());
    window->OriginCode = kSourceOwnTable;
    window->Activate();
    EXPECT_EQ(top.bGO.Text(), u"0");
    EXPECT_FALSE(top.bVisuFiche.Visible());
    EXPECT_FALSE(top.bFiche.Visible());
    EXPECT_FALSE(top.bGenere.Visible());

    // Each control of the row tells its purpose once the pointer rests on it.
    window->Form.Show(true);
    // A delay of 1 keeps the waits below short.
    platform::ToolTipSetDelay(top.hints, 1);
    const std::pair<const platform::forms::Control*, std::u16string> tips[] = {
        {&top.bGO, u"Recherche objet"},
        {&top.Button2, u"Sélectionne tous les objets "},
        {&files.bRecup, u"Met à jour des données d'un fichier EXCEL (*.XLS)"},
    };
    for (const auto& [control, tip] : tips) {
        platform::InjectMouseMove(platform::ClientToScreen(control->Handle(), {5, 5}));
        // Tips appear through messages, so the loop pumps the queue between pauses. It gives up
        // after 500 pauses of 2 ms, about a second, and the check after it then fails with the
        // text actually shown.
        for (int i = 0; i < 500 && platform::ToolTipShownText(top.hints) != tip; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            platform::Message m;
            while (platform::PeekMessage(m))
                platform::DispatchMessage(m);
        }
        EXPECT_EQ(platform::ToolTipShownText(top.hints), tip);
    }

    // The search field jumps to the row of the typed identifier, and nowhere for an unknown one.
    top.bGO.SetText(platform::FormatInteger(cEnt(points[2]).GetId()));
    // Setting the text is enough for the jump; no key or button follows it.
    EXPECT_EQ(window->TableView.SelectedRow(), 4);
    top.bGO.SetText(u"999999");
    EXPECT_EQ(window->TableView.SelectedRow(), 4);

    top.Button2.Click();
    for (KxHandle p : points)
        EXPECT_TRUE(cEnt(p).IsSelected()) << "Select Tout";

    // The colouring button asks for its settings; closed, nothing changes.
    platform::ScriptDialog(platform::forms::kCustomInputDialogTemplate, {[](platform::DialogDriver& d) { d.Close(); }});
    top.AdvGlowButton6.Click();
    // The script was queued before the click and has been used up, which proves that the dialog
    // opened. Closing it left the colour by layer.
    EXPECT_EQ(platform::PendingDialogScripts(), 0) << "the colour settings were asked";
    EXPECT_EQ(cEnt(points[0]).GetColor(), u"ByLayer");

    // A window made by the layer manager offers the generator once active, which asks first.
    window->OriginCode = kSourceTableWindow;
    window->Activate();
    EXPECT_TRUE(top.bGenere.Visible());
    // The answer is queued before the click that asks. After No, the first point still has no ICO
    // value.
    boxes.Answer(platform::MessageAnswer::No);
    top.bGenere.Click();
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(cEnt(points[0]).GetXDataValue(u"ICO"), u"");
}

TEST_F(TableWindowTest, AClickOnTheEntityColumnGivesTheDrawingTheGridsSelectedRows)
{
    // This point is on no table layer, so the grid has no row for it. It starts selected to show
    // that a click in column 0 replaces the drawing's whole selection.
    const KxHandle elsewhere = EngineApi::kxBlockAddPoint(modelSpace, 9, 9);
    EngineApi::kxBlockSelectEnt(modelSpace, elsewhere, 1);
    const auto clickEntityCell = [&](int row, std::uint32_t keys) {
        platform::SendMessage(window->TableView.Handle(), platform::Message::LButtonDown, keys,
                              platform::PackPoint(10, row * platform::forms::StringGridView::kRowHeight + 9));
    };
    const auto selected = [&] {
        std::vector<bool> states;
        for (KxHandle p : points)
            states.push_back(cEnt(p).IsSelected());
        return states;
    };
    struct Case {
        int row;
        std::uint32_t keys;
        std::vector<bool> expected;
    };
    // Each case starts from the selection left by the one before. A plain click keeps its row
    // alone; Control turns one row on or off and makes it the current one, even when turned off.
    // That is why Shift on row 4 then takes rows 2 to 4.
    const Case cases[] = {
        {2, 0, {true, false, false}},
        {4, platform::mouse_keys::Control, {true, false, true}},
        {2, platform::mouse_keys::Control, {false, false, true}},
        {4, platform::mouse_keys::Shift, {true, true, true}}, // from the current row, 2
        {3, 0, {false, true, false}},
    };
    for (const Case& c : cases) {
        clickEntityCell(c.row, c.keys);
        EXPECT_EQ(selected(), c.expected) << c.row << " " << c.keys;
    }
    EXPECT_FALSE(cEnt(elsewhere).IsSelected()) << "what the grid does not hold leaves the selection";
    // Returns the number of entities selected, here the one of row 3 left by the last case.
    EXPECT_EQ(window->ApplyGridSelection(), 1);
    EXPECT_EQ(window->TableView.SelectedRow(), 3) << "the current row stays";
    EXPECT_EQ(platform::GetFocus(), window->TableView.Handle());
}

TEST_F(TableWindowTest, GeneratingPointValuesAsksBeforeOverwriting)
{
    // One point with a value is enough for the question to be asked.
    cEnt(points[0]).SetXDataValue(u"ICO", u"mine");
    boxes.Answer(platform::MessageAnswer::No);
    EXPECT_FALSE(window->GeneratePointValues());
    EXPECT_EQ(cEnt(points[0]).GetXDataValue(u"ICO"), u"mine");

    boxes.Answer(platform::MessageAnswer::Yes);
    EXPECT_TRUE(window->GeneratePointValues());
    for (KxHandle p : points) {
        const std::u16string icon = cEnt(p).GetXDataValue(u"ICO");
        const std::u16string angle = cEnt(p).GetXDataValue(u"IAN");
        ASSERT_FALSE(icon.empty());
        // Guards the substr below: with fewer than four characters, size() - 4 would wrap round to
        // a huge position. More than four also means that something stands before the .000.
        ASSERT_GT(angle.size(), 4u);
        EXPECT_TRUE(platform::ParseInt(icon) >= 0 && platform::ParseInt(icon) <= 19);
        EXPECT_EQ(angle.substr(angle.size() - 4), u".000");
    }
    // One question for each of the two calls, not one for each point.
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

} // namespace table_window_test
