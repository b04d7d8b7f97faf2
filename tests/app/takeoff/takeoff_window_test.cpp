// The take-off window on a real drawing: the grid of the rows, rows switched off and on, selected,
// transferred and erased, the grid and the rows saved, and the one window of the run going with the
// take-off it was made on.
#include "app/commands/program_command_fixture.h"
#include "app/desktop/long_work_fixture.h"
#include "app/model/model_fixture.h"
#include "app/program_context_fixture.h"
#include "app/tables/saved_file_fixture.h"

#include "app/model/engine_events.h"
#include "app/model/engine_properties.h"
#include "app/model/selection_set.h"
#include "app/takeoff/takeoff.h"
#include "app/takeoff/takeoff_window.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/forms/menus.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <filesystem>
#include <fstream>

namespace takeoff_window_test {

using saved_file_fixture::ReadFile;
using saved_file_fixture::ScriptFile;

using Column = TFormMetre::Column;

// Every test starts from the same small drawing: two identical lines on layer A and one square on
// layer B, which the take-off turns into two rows. The window is reached through the take-off, as
// ShowForm makes it and hands it back in shownWindow. Tests then call the window's handlers
// directly, or send mouse messages to the grid, and check the effect in three places: the grid,
// the take-off's rows and the properties of the drawing's entities.
class TakeoffWindowTest : public model_test::ModelTest {
protected:
    // The order matters: the base class supplies drawing and modelSpace, the entities must be
    // there before Compute groups them, and Compute must run before ShowForm because the tests
    // read the filled grid without pressing "Calcul" first.
    void SetUp() override
    {
        ModelTest::SetUp();
        view.drawing = drawing;
        previousBoxes = platform::InstallService(&boxes);
        folder = model_test::ScratchFile("takeoff");
        // The folder is emptied first, since files left by an earlier run would let the checks
        // that a file exists pass without anything being saved.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        layerA = EngineApi::kxDrwAddLayer(drawing, u"A", u"1", nullptr, 0);
        layerB = EngineApi::kxDrwAddLayer(drawing, u"B", u"1", nullptr, 0);
        lines = {Line(layerA), Line(layerA)};
        square = Square(layerB);
        takeoff = std::make_unique<cMetre>(modelSpace);
        takeoff->Compute(modelSpace, nullptr);
        takeoff->ShowForm(view, nullptr, shownWindow, LentWorks());
        ASSERT_NE(shownWindow, nullptr);
    }
    // The take-off goes first, while the drawing, the view and the scripted boxes are still in
    // place, and its window goes with it. The rest undoes state that outlives a test: dialog
    // scripts not used up, engine events that a test switched off, and the message box service.
    void TearDown() override
    {
        takeoff.reset();
        platform::ResetDialogScripts();
        SwitchEngineEvents(true);
        platform::InstallService(previousBoxes);
        ModelTest::TearDown();
    }

    // From (0,0) to (3,4) a line is 5 long, so the row of two lines shows 10,000 in the length
    // column.
    KxHandle Line(KxHandle layer)
    {
        const KxHandle line = EngineApi::kxBlockAddLine(modelSpace, 0, 0, 3, 4);
        cEnt(line).SetLayer(layer);
        return line;
    }
    // Four corners of a 10 by 10 square give a length of 40,000 and a surface of 100,000 in the
    // grid. The length includes the side from the last corner back to the first, although no fifth
    // vertex is added.
    KxHandle Square(KxHandle layer)
    {
        const KxHandle polyline = EngineApi::kxBlockAddPolyline(modelSpace, 0, 1, 0);
        for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}})
            EngineApi::kxPlineAddVer(polyline, nullptr, x, y);
        cEnt(polyline).SetLayer(layer);
        return polyline;
    }
    TFormMetre& Window() const { return *shownWindow; }
    // What the windows the test makes show their computations with: the works the test lends.
    LongWorkStarter LentWorks()
    {
        // The lambda holds the fixture and reads works at each call, not when the window is made.
        // A test can therefore lend works after SetUp has already opened the window.
        return [this](const std::u16string& caption) { return BeginLongWork(works, caption); };
    }
    std::u16string Cell(Column column, int line) const { return std::u16string(Window().TMetre.Cell(column, line)); }
    // The grid line that shows the row of that type label.
    int LineOf(const std::u16string& label) const
    {
        for (int line = 1; line < Window().TMetre.RowCount(); ++line)
            if (Cell(Column::kType, line) == label)
                return line;
        return -1;
    }
    // Makes the line current, which is what the select, draw, info, transfer and erase actions
    // work on. The layer column is used because a click there switches no row on or off.
    void Choose(int line) { Window().TMetreView.SelectCell(Column::kLayer, line); }
    // The folder dialog of "Metre.Txt" will choose the scratch folder.
    void ScriptRowsFolder()
    {
        // The two steps are only stored here and run when the window opens the folder dialog, so
        // this must be called before the click that opens it.
        platform::ScriptDialog(
            platform::kBrowseFolderTemplate,
            {[&](platform::DialogDriver& d) { d.Type(platform::file_dialog_id::FileName, folder.u16string()); },
             [](platform::DialogDriver& d) { d.Click(platform::kIdOk); }});
    }
    // How many of the drawing's entities the program's loaders still see.
    int Loadable() const
    {
        cSelect all;
        all.LoadAll(modelSpace, nullptr, false);
        return all.Count();
    }

    program_context_fixture::TestProgram program;
    // Collects what the window reports to the view: the messages, read back in order, and the
    // highlighted entities.
    program_command_fixture::TestView view;
    // Answers are queued before the action that asks and are used up in order. Shown() keeps every
    // box since the start of the test, so its size also proves that no further question was asked.
    platform::ScriptedMessageBoxes boxes;
    platform::MessageBoxes* previousBoxes = nullptr;
    std::filesystem::path folder;
    KxHandle layerA = nullptr, layerB = nullptr;
    std::vector<KxHandle> lines;
    KxHandle square = nullptr;
    // The program's one take-off window, as the workspace keeps it, and the works lent to it: unseen
    // unless a test lends works.
    TFormMetre* shownWindow = nullptr;
    LongWorkStarter works;
    // Owns the rows and decides how long the window lives: resetting it sets shownWindow back to
    // null, so Window() must not be called after that.
    std::unique_ptr<cMetre> takeoff;
};

TEST_F(TakeoffWindowTest, TheGridShowsEachRowAndFindsItByItsIdCell)
{
    const platform::forms::StringGrid& grid = Window().TMetre;
    // The title line and the two rows.
    ASSERT_EQ(grid.RowCount(), 3);
    ASSERT_EQ(grid.ColumnCount(), 11);
    const std::vector<std::u16string> headers = {u"",          u"Layer", u"Type",  u"Bloc",    u"Ligne", u"Coul.",
                                                 u"Epaisseur", u"Nbre",  u"Long.", u"Surface", u"ID"};
    for (int column = 0; column < 11; ++column)
        EXPECT_EQ(grid.Cell(column, 0), headers[column]);
    const int squareLine = LineOf(takeoff->GetRow(0)->GetTypeLabel());
    EXPECT_EQ(squareLine, 1) << "rows in the take-off's order";
    const std::vector<std::u16string> squareCells = {u"B",     u"1 CONTOUR", u"",       u"ByLayer", u"256",
                                                     u"0,000", u"1",         u"40,000", u"100,000", u"0"};
    // Column 0 holds the tick image and is checked as an integer further down, so the expected
    // texts begin at column 1 and are read at column - 1.
    for (int column = 1; column < 11; ++column)
        EXPECT_EQ(grid.Cell(column, 1), squareCells[column - 1]) << "column " << column;
    EXPECT_EQ(grid.Cell(Column::kLayer, 2), u"A");
    EXPECT_EQ(grid.Cell(Column::kCount, 2), u"2");
    EXPECT_EQ(grid.Cell(Column::kLength, 2), u"10,000");
    EXPECT_EQ(grid.Integer(Column::kImage, 2), TFormMetre::kIncludedImage);

    EXPECT_EQ(Window().RowOfGridLine(2), takeoff->GetRow(1));

    // The colour cell carries a swatch of the colour, the layer's for a colour by layer (B's is red).
    EXPECT_EQ(Window().SwatchColour(Column::kColour, 1), static_cast<int>(platform::Rgb(255, 0, 0)));
    EXPECT_EQ(Window().SwatchColour(Column::kLayer, 1), -1);
    platform::Window* gridWindow = Window().TMetreView.Handle();
    // The repaint is forced so that the pixels read below show the grid as it is now and not an
    // older or still empty surface.
    platform::InvalidateRect(gridWindow, nullptr, true);
    platform::UpdateWindow(gridWindow);
    const auto surface = platform::GetWindowSurface(gridWindow);
    ASSERT_TRUE(surface);
    using platform::forms::StringGridView;
    EXPECT_EQ(Window().TMetreView.CellBox(Column::kLayer, 1).Width(), 112) << "columns at their design widths";
    const platform::Rect colour = Window().TMetreView.CellBox(Column::kColour, 1);
    EXPECT_EQ(surface->PixelAt(colour.left + 8, colour.top + 9), platform::Rgb(255, 0, 0));
    // An ID cell must be a number as a whole: "1x" must not be read as 1 and lead to row 1. The
    // loop also tries the title line (0), the line just past the end (3) and a negative line, and
    // each must give null.
    Window().TMetre.SetCell(Column::kId, 2, u"1x");
    for (int line : {0, 2, 3, -1})
        EXPECT_EQ(Window().RowOfGridLine(line), nullptr) << "line " << line;
    // Shown again, the grid keeps what it shows until something refills it.
    Window().Show();
    EXPECT_EQ(grid.Cell(Column::kId, 2), u"1x");
}

TEST_F(TakeoffWindowTest, AnEmptyTakeoffFillsAnEmptyGridAfterItsMessage)
{
    for (KxHandle e : lines)
        cEnt(e).Erase(1);
    cEnt(square).Erase(1);
    Window().bCalculClick();
    EXPECT_EQ(view.messages, (std::vector<std::u16string>{u"Aucune donnée dans le dessin"}));
    // With no rows the grid still has its title line and one blank line under it. The blank line
    // has no ID, so it leads to no row.
    EXPECT_EQ(Window().TMetre.RowCount(), 2);
    EXPECT_EQ(Window().RowOfGridLine(1), nullptr);
}

TEST_F(TakeoffWindowTest, TheImageCellSwitchesARowOffInTheTakeoffUntilClickedAgain)
{
    const int line = LineOf(u"2 LIGNE");
    ASSERT_GT(line, 0);
    // The image cell's dark pixels: a ticked box has more than an empty grey one.
    const auto darkPixels = [&] {
        // Counts the pixels of the cell whose low byte is under 0x40. If no surface can be had the
        // loop does not run and the count is 0, which fails the check for more than 10 dark pixels
        // instead of passing unnoticed.
        platform::Window* gridWindow = Window().TMetreView.Handle();
        platform::InvalidateRect(gridWindow, nullptr, true);
        platform::UpdateWindow(gridWindow);
        const auto surface = platform::GetWindowSurface(gridWindow);
        const platform::Rect cell = Window().TMetreView.CellBox(Column::kImage, line);
        int dark = 0;
        for (int y = cell.top; surface && y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                dark += (surface->PixelAt(x, y) & 0xFF) < 0x40;
        return dark;
    };
    const int included = darkPixels();
    EXPECT_GT(included, 10) << "a ticked box is drawn";
    Window().TMetreClickCell(Column::kImage, line);
    EXPECT_LT(darkPixels(), included) << "the switched-off row's box is empty";
    EXPECT_EQ(Window().TMetre.Integer(Column::kImage, line), TFormMetre::kExcludedImage);
    EXPECT_FALSE(Window().RowOfGridLine(line)->IsIncluded());
    EXPECT_EQ(Window().TMetreGetCellColor(line).text, static_cast<int>(platform::kGrayText));
    // Switching a row off concerns the take-off alone: the loader still finds both lines and the
    // square, three entities in all.
    EXPECT_EQ(Loadable(), 3) << "the rest of the program still sees the two lines";
    EXPECT_EQ(Window().StatusBar1.Panel(0).text, u"0\\0  2  1//   2 LIGNE   /");

    Window().TMetreClickCell(Column::kLayer, line); // any other column switches nothing
    EXPECT_FALSE(Window().RowOfGridLine(line)->IsIncluded());
    Window().TMetreClickCell(Column::kImage, line);
    EXPECT_TRUE(Window().RowOfGridLine(line)->IsIncluded());
    EXPECT_EQ(Window().TMetre.Integer(Column::kImage, line), TFormMetre::kIncludedImage);
    EXPECT_EQ(Loadable(), 3);

    // Switched off once more, so that the "Calcul" below has an excluded row to carry over.
    Window().TMetreClickCell(Column::kImage, line);
    // Calcul copies the ticks into the grouping and keeps the events as they were.
    Window().ckLayer.SetChecked(false);
    // Events are switched off beforehand because a "Calcul" that simply switched them on at its
    // end would otherwise go unnoticed. It has to put back the state it found.
    SwitchEngineEvents(false);
    Window().bCalculClick();
    EXPECT_FALSE(EngineEventsOn());
    // The unticked box reaches the take-off as byLayer 0, and rows no longer grouped by layer show
    // an empty layer cell.
    EXPECT_EQ(takeoff->byLayer, 0);
    EXPECT_EQ(Cell(Column::kLayer, 1), u"");
    // The switched-off lines stay out of the rows made anew: they come back switched off.
    const int again = LineOf(u"2 LIGNE");
    EXPECT_EQ(Cell(Column::kCount, again), u"2");
    EXPECT_FALSE(Window().RowOfGridLine(again)->IsIncluded());
    EXPECT_EQ(Window().TMetre.Integer(Column::kImage, again), TFormMetre::kExcludedImage);
    EXPECT_EQ(Loadable(), 3);
}

// "Calcul" is long work stepped per object; cancelled part way, the take-off, its grouping, its
// switched-off rows and the grid stay as they were, and the next "Calcul" counts as if none was
// cancelled.
TEST_F(TakeoffWindowTest, ACalculCancelledPartWayLeavesTheTakeoffAndTheGridAsTheyWere)
{
    const int lineRow = LineOf(u"2 LIGNE");
    ASSERT_GT(lineRow, 0);
    Window().TMetreClickCell(Column::kImage, lineRow);
    const std::vector<std::u16string> shown = long_work_fixture::GridCells(Window().TMetre);
    // The address of the row is kept, not its contents: rows made anew with equal values would
    // still fail the comparison after the cancelled work.
    const cUnMetre* firstRow = takeoff->GetRow(0);
    const int rowCount = takeoff->GetRowCount();
    // A fourth object and a changed grouping make sure that a finished "Calcul" would give other
    // rows. Without them, unchanged rows would not prove that the cancelled one was dropped.
    Line(layerB);
    Window().ckLayer.SetChecked(false);
    {
        // The block limits how long the cancelling works are lent, so the "Calcul" after it runs
        // to its end. With four objects in the drawing, the three steps counted stop the work part
        // way.
        long_work_fixture::CancellingWorks cancelling(2, works);
        Window().bCalculClick();
        EXPECT_EQ(cancelling.captions, (std::vector<std::u16string>{u"Calcul du métré"}));
        EXPECT_EQ(cancelling.steps, 3) << "the work stops at its cancelled step";
    }
    EXPECT_TRUE(view.messages.empty());
    // The box is already unticked here, yet byLayer is still 1: the new grouping takes hold
    // together with the new rows or not at all.
    EXPECT_EQ(takeoff->byLayer, 1) << "the grouping stays the one the rows were made with";
    EXPECT_EQ(takeoff->GetRowCount(), rowCount);
    EXPECT_EQ(takeoff->GetRow(0), firstRow);
    EXPECT_EQ(long_work_fixture::GridCells(Window().TMetre), shown);
    ASSERT_NE(Window().RowOfGridLine(lineRow), nullptr);
    EXPECT_FALSE(Window().RowOfGridLine(lineRow)->IsIncluded());
    EXPECT_EQ(Cell(Column::kCount, lineRow), u"2");

    // Unseen work runs to its end: the new line counts, the two switched off stay switched off.
    Window().bCalculClick();
    EXPECT_EQ(takeoff->byLayer, 0);
    int counted = 0, switchedOff = 0;
    for (int i = 0; i < takeoff->GetRowCount(); ++i)
        (takeoff->GetRow(i)->IsIncluded() ? counted : switchedOff) += takeoff->GetRow(i)->GetCount();
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(switchedOff, 2);
}

TEST_F(TakeoffWindowTest, GroupedByLayerARowIsStillFoundByItsIdCell)
{
    EXPECT_TRUE(Window().ckGroupe.Checked() && Window().ckContract.Checked()) << "both ticked at start";
    EXPECT_EQ(Window().ckContract.Caption(), u"Développer");
    EXPECT_EQ(Window().ckEpaisseur.Caption(), u"Par Épaisseur");
    EXPECT_EQ(Window().TMetre.GroupColumn(), -1) << "a fill leaves the grid ungrouped";
    // The box starts ticked although the filled grid is not grouped, so the first click unticks it
    // and the second one ticks it and really groups the grid.
    Window().ckGroupe.Click();
    Window().ckGroupe.Click();
    const platform::forms::StringGrid& grid = Window().TMetre;
    ASSERT_EQ(grid.GroupColumn(), Column::kLayer);
    EXPECT_EQ(Window().TMetreView.ColumnWidth(Column::kLayer), 53) << "the widths follow the columns shown";
    // Layer A's header and its line row, then layer B's.
    ASSERT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cell(1, 1), u"A (1)");
    EXPECT_EQ(Window().RowOfGridLine(1), nullptr) << "a header has no row";
    // Grouping takes the layer column out of the lines and moves the columns after it one to the
    // left. The ID is then found at kId - 1, and a lookup with the fixed kId would miss it.
    EXPECT_EQ(grid.Cell(Column::kId - 1, 2), u"1") << "the ID is the tenth column";
    EXPECT_EQ(Window().RowOfGridLine(2), takeoff->GetRow(1));
    EXPECT_EQ(Window().RowOfGridLine(4), takeoff->GetRow(0));
    Window().TMetreClickCell(Column::kImage, 4);
    EXPECT_FALSE(takeoff->GetRow(0)->IsIncluded()) << "the square's row switched off";

    // The title line's corner flips "Développer", which collapses or expands every group.
    Window().TMetreView.OnFixedCellClick(0, 0);
    EXPECT_FALSE(Window().ckContract.Checked());
    // Collapsed, the title line and the two headers remain. The second corner click brings both
    // rows back.
    EXPECT_EQ(grid.RowCount(), 3);
    Window().TMetreView.OnFixedCellClick(0, 0);
    EXPECT_EQ(grid.RowCount(), 5);

    Window().ckGroupe.Click();
    EXPECT_EQ(grid.GroupColumn(), -1);
    EXPECT_EQ(grid.Cell(Column::kLayer, 1), u"A") << "the lines keep the grouped order";
    EXPECT_EQ(Window().RowOfGridLine(1), takeoff->GetRow(1));
}

TEST_F(TakeoffWindowTest, LineTypeAndBlockCellsPickFromTheDrawingsListsAndChangeOnlyTheGrid)
{
    using platform::forms::CellEditor;
    // The block is added after the window was opened and must still be offered below, so the list
    // cannot be one taken when the window was made.
    EngineApi::kxDrwAddBlock(drawing, u"ARBRE", 0, 0);
    EXPECT_EQ(Window().TMetreGetEditorType(Column::kLineType, 1), CellEditor::PickList);
    EXPECT_EQ(Window().TMetreGetEditorType(Column::kBlock, 2), CellEditor::PickList);
    // The title line gets no pick list even in a column that has one.
    EXPECT_EQ(Window().TMetreGetEditorType(Column::kLineType, 0), CellEditor::Normal);
    EXPECT_EQ(Window().TMetreGetEditorType(Column::kLayer, 1), CellEditor::Normal);
    const std::vector<std::u16string> lineTypes = Window().EditorItems(Column::kLineType);
    ASSERT_GE(lineTypes.size(), 2u);
    EXPECT_EQ(lineTypes[0], u"") << "an empty first entry";
    const std::vector<std::u16string> blocks = Window().EditorItems(Column::kBlock);
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), u"ARBRE"), blocks.end());
    EXPECT_EQ(std::find(blocks.begin(), blocks.end(), u""), blocks.end());

    // Chosen in the list dropped by a second click on the cell.
    const auto click = [&] {
        using platform::forms::StringGridView;
        platform::SendMessage(Window().TMetreView.Handle(), platform::Message::LButtonDown, 0,
                              platform::PackPoint(Window().TMetreView.CellBox(Column::kBlock, 1).left + 10,
                                                  StringGridView::kRowHeight + 9));
    };
    click();
    // The choice is scripted between the two clicks because the second click opens the list and
    // needs its answer ready. The entry number is the position of ARBRE in the list, since the
    // drawing may hold other blocks.
    platform::ScriptMenuChoice(platform::forms::MenuEntryId(
        static_cast<int>(std::find(blocks.begin(), blocks.end(), u"ARBRE") - blocks.begin())));
    click();
    EXPECT_EQ(Cell(Column::kBlock, 1), u"ARBRE");
    EXPECT_EQ(takeoff->GetRow(0)->GetBlockName(), u"") << "the take-off keeps its rows";
    Window().bCalculClick();
    EXPECT_EQ(Cell(Column::kBlock, 1), u"") << "the next fill shows the computed values";
}

TEST_F(TakeoffWindowTest, SelectingARowTwiceSelectsThenUnselectsItsObjectsAndDeselectClearsEveryRow)
{
    // The row is looked up once and chosen by its line. The select action works as a switch: the
    // first call selects the row's two lines, the second unselects them, and the row's colour
    // follows, with -1 meaning no fill of its own.
    const int line = LineOf(u"2 LIGNE");
    Choose(line);
    Window().aSelect.Execute();
    EXPECT_TRUE(cEnt(lines[0]).IsSelected() && cEnt(lines[1]).IsSelected());
    EXPECT_FALSE(cEnt(square).IsSelected());
    const TFormMetre::CellColours selected = Window().TMetreGetCellColor(line);
    EXPECT_EQ(selected.fill, static_cast<int>(platform::Rgb(192, 220, 192)));
    EXPECT_EQ(selected.text, static_cast<int>(platform::Rgb(255, 0, 0)));
    EXPECT_EQ(Window().lbSelection.Caption(), u"Sélection  :0");
    Window().aSelect.Execute();
    EXPECT_FALSE(cEnt(lines[0]).IsSelected());
    EXPECT_EQ(Window().TMetreGetCellColor(line).fill, -1);

    // Two rows are selected while the second one is current, so clearing just the current row
    // would leave the two lines selected.
    Window().aSelect.Execute();
    Choose(LineOf(u"1 CONTOUR"));
    Window().aSelect.Execute();
    Window().aDesectionne.Execute();
    for (KxHandle e : {lines[0], lines[1], square})
        EXPECT_FALSE(cEnt(e).IsSelected());
    for (int i = 0; i < takeoff->GetRowCount(); ++i)
        EXPECT_FALSE(takeoff->GetRow(i)->IsSelected());
    EXPECT_EQ(Window().CurrentRow(), nullptr) << "no line stays current";

    // A choice in a layer's filter drop-down unselects every row.
    const auto filterLayer = [&](int entry) { // "<Tout>", "A", "B"
        platform::ScriptMenuChoice(platform::forms::MenuEntryId(entry));
        // The press lands 5 pixels from the right edge of the layer title, on its drop-down. The
        // menu entry is scripted before it, for the same reason as with a pick list.
        platform::SendMessage(Window().TMetreView.Handle(), platform::Message::LButtonDown, 0,
                              platform::PackPoint(Window().TMetreView.CellBox(Column::kLayer, 0).right - 5, 9));
    };
    Choose(line);
    Window().aSelect.Execute();
    ASSERT_TRUE(cEnt(lines[0]).IsSelected());
    // Entry 1 keeps layer A, whose row is the selected one. It is unselected although its line
    // stays in view, so the clearing does not depend on a line being hidden.
    filterLayer(1);
    EXPECT_EQ(Window().TMetre.RowCount(), 2) << "layer A's line alone";
    EXPECT_FALSE(cEnt(lines[0]).IsSelected());
    EXPECT_FALSE(takeoff->GetRow(1)->IsSelected());
    filterLayer(0);
    EXPECT_EQ(Window().TMetre.RowCount(), 3);

    Choose(line);
    Window().aDraw.Execute();
    EXPECT_EQ(view.highlights.Count(), 2) << "the row's two lines highlighted";
    Window().aInfo.Execute();
    ASSERT_FALSE(view.messages.empty());
    // The message is checked from the layer onwards here and by its beginning below, which leaves
    // the ID text between them open. The message gives the row number 2, its grid line, where the
    // saved "Metre.Txt" gives the same row number 1, its index.
    EXPECT_NE(
        view.messages.back().find(u"\nLAYER  :  A\nTYPE  : 2 LIGNE\nBLOCK : \nTYPE DE LIGNE : ByLayer\nCOULEUR  : 256\n"
                                  u"EPAISSEUR  : 0,000\nNOMBRE : 2\nLONGUEUR : 10,000\nSURFACE : 0,000"),
        std::u16string::npos);
    EXPECT_EQ(view.messages.back().rfind(u"#Ligne  : 2\nID  : ", 0), 0u);
}

TEST_F(TakeoffWindowTest, ATransferAgreedMovesTheSourceObjectsOntoTheReceivingRow)
{
    // A second row of lines, on layer B.
    const KxHandle other = Line(layerB);
    Window().bCalculClick();
    const int source = 3, target = 2;
    ASSERT_EQ(Cell(Column::kLayer, source), u"B");
    ASSERT_EQ(Cell(Column::kLayer, target), u"A");

    // Anything but yes leaves no transfer pending.
    boxes.Answer(platform::MessageAnswer::No);
    Choose(source);
    Window().Fusionne1Click();
    EXPECT_FALSE(Window().TransferPending());
    Window().TMetreClickCell(Column::kLayer, target);
    EXPECT_EQ(takeoff->GetRowCount(), 3);

    // A transfer asks twice: once when it is started and once when the receiving row is clicked.
    // Both answers are queued ahead.
    boxes.Answer(platform::MessageAnswer::Yes);
    boxes.Answer(platform::MessageAnswer::Yes);
    Window().Fusionne1Click();
    EXPECT_TRUE(Window().TransferPending());
    Window().TMetreClickCell(Column::kLayer, target);
    // Box 0 is the question refused above, so the two boxes of this transfer are numbers 1 and 2.
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[1].text, u"Cliquez sur le Metre en réception,\nOn continue");
    EXPECT_EQ(boxes.Shown()[2].text,
              u"La sélection de 1\nB  ByLayer   .....\nSeront copiés dans \nA  ByLayer   .....\n On continue ?");
    EXPECT_EQ(view.messages.back(), u"3");
    // The object itself is changed: the line from layer B now lies on layer A. The new "Calcul"
    // result follows from that, with 2 + 1 = 3 lines in one row.
    EXPECT_EQ(PropHandle(other, kxPropEntLayer), layerA);
    EXPECT_FALSE(Window().TransferPending());
    EXPECT_EQ(Window().TMetre.RowCount(), 3) << "the grid refilled without the source row";
    EXPECT_EQ(Cell(Column::kCount, LineOf(u"2 LIGNE")), u"3");

    // Declined at the confirmation: nothing moves, nothing stays pending.
    boxes.Answer(platform::MessageAnswer::Yes);
    boxes.Answer(platform::MessageAnswer::No);
    Choose(1);
    Window().Fusionne1Click();
    Window().TMetreClickCell(Column::kLayer, 2);
    EXPECT_FALSE(Window().TransferPending());
    EXPECT_EQ(PropHandle(square, kxPropEntLayer), layerB);
}

TEST_F(TakeoffWindowTest, APendingTransferEndsWithTheRowsItCameFrom)
{
    boxes.Answer(platform::MessageAnswer::Yes);
    Choose(1);
    Window().Fusionne1Click();
    ASSERT_TRUE(Window().TransferPending());
    // Computed again, the rows the transfer named are gone: the click asks nothing and moves nothing.
    Window().bCalculClick();
    EXPECT_FALSE(Window().TransferPending());
    boxes.Answer(platform::MessageAnswer::Yes);
    Window().Fusionne1Click();
    // The window is not told of this Compute, so its transfer still looks pending. The click must
    // notice by itself that the rows it was started from have been replaced. Two boxes in all, one
    // per start, show that no confirmation was asked.
    takeoff->Compute(modelSpace, nullptr); // from elsewhere than the window
    Window().TMetreClickCell(Column::kLayer, 2);
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(PropHandle(square, kxPropEntLayer), layerB);
}

TEST_F(TakeoffWindowTest, ErasingARowErasesItsObjectsAndRemovesItsLineAtOnce)
{
    const int line = LineOf(u"2 LIGNE");
    Choose(line);
    // A refusal must leave both the objects and the rows alone. It comes first because the erasing
    // below cannot be undone for a second try.
    boxes.Answer(platform::MessageAnswer::No);
    Window().Supprimer1Click();
    EXPECT_FALSE(cEnt(lines[0]).IsErased());
    EXPECT_EQ(takeoff->GetRowCount(), 2);

    // An excluded row erased: its objects do not keep the exclusion mark.
    Window().TMetreClickCell(Column::kImage, line);
    Choose(line);
    boxes.Answer(platform::MessageAnswer::Yes);
    Window().Supprimer1Click();
    EXPECT_EQ(boxes.Shown().back().text, u"On supprime les 2 Objets de la sélection ?");
    EXPECT_TRUE(cEnt(lines[0]).IsErased() && cEnt(lines[1]).IsErased());
    EXPECT_FALSE(PropBool(lines[0], kxPropEntHidden));
    EXPECT_EQ(takeoff->GetRowCount(), 1);
    // The title line and the square's row remain, without a "Calcul" in between: the row is taken
    // out of the take-off and the grid together.
    EXPECT_EQ(Window().TMetre.RowCount(), 2);
    EXPECT_EQ(LineOf(u"2 LIGNE"), -1);
}

TEST_F(TakeoffWindowTest, TheGridIsSavedByTheEntryChosenAndTheRowsIntoTheChosenFolder)
{
    // The number is the entry of the file type list: here 5 is the web page, 4 the CSV text and 2
    // the workbook. The entry decides the format, and the name typed without an extension is
    // completed from it.
    ScriptFile(platform::kSaveFileTemplate, 5, folder / "metre");
    Window().SpeedButton3.Click();
    EXPECT_TRUE(std::filesystem::exists(folder / "metre.htm")) << "a name without one gets the entry's extension";
    EXPECT_TRUE(Window().Form.Visible()) << "shown again after the dialog";
    ScriptFile(platform::kSaveFileTemplate, 4, folder / "Metre.CSV");
    Window().SpeedButton3.Click();
    // The extension typed in capitals counts as the entry's own, so the name is kept as typed and
    // not rewritten in small letters.
    EXPECT_FALSE(std::filesystem::exists(folder / "Metre.csv"));
    EXPECT_EQ(view.messages.back(), u"Fichier " + (folder / "Metre.CSV").u16string() + u" enregistré");
    const std::string csv = ReadFile(folder / "Metre.CSV");
    // Each line begins with a semicolon because the image column comes first and has no text.
    EXPECT_NE(csv.find(";Layer;Type;Bloc;Ligne;Coul.;Epaisseur;Nbre;Long.;Surface;ID\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(";A;2 LIGNE;;ByLayer;256;0,000;2;10,000;0,000;1\r\n"), std::string::npos) << csv;
    ScriptFile(platform::kSaveFileTemplate, 2, folder / "metre");
    Window().SpeedButton3.Click();
    EXPECT_TRUE(std::filesystem::exists(folder / "metre.xlsx"));
    // Another extension typed gives way to the entry's: the workbook is not written as text.
    ScriptFile(platform::kSaveFileTemplate, 4, folder / "liste.xlsx");
    Window().SpeedButton3.Click();
    EXPECT_FALSE(std::filesystem::exists(folder / "liste.xlsx"));
    // The text is the same as in the earlier CSV file, which shows that entry 4 chose the format
    // and that the typed ".xlsx" had no say in it.
    EXPECT_EQ(ReadFile(folder / "liste.csv"), csv);

    ScriptRowsFolder();
    for (const platform::forms::Button* button :
         {&Window().bCalcul, &Window().bInfo, &Window().Button2, &Window().SpeedButton3})
        EXPECT_NE(button->Caption(), button->Name()) << "a button says what it does";
    Window().Button2.Click();
    EXPECT_EQ(ReadFile(folder / "Metre.Txt"),
              "#Ligne  : 0/LAYER  :  B/TYPE  : 1 CONTOUR/BLOCK : /TYPE DE LIGNE : ByLayer/COULEUR  : 256/EPAISSEUR  : "
              "0,000/NOMBRE : 1/LONGUEUR : 40,000/SURFACE : 100,000\r\n"
              "#Ligne  : 1/LAYER  :  A/TYPE  : 2 LIGNE/BLOCK : /TYPE DE LIGNE : ByLayer/COULEUR  : 256/EPAISSEUR  : "
              "0,000/NOMBRE : 2/LONGUEUR : 10,000/SURFACE : 0,000\r\n");
    // Every scripted step was used, so each dialog expected so far did open.
    EXPECT_EQ(platform::PendingDialogScripts(), 0);

    // A row switched off counts for nothing: it is left out of the file.
    Window().TMetreClickCell(Column::kImage, 1);
    ScriptRowsFolder();
    Window().Button2.Click();
    EXPECT_EQ(ReadFile(folder / "Metre.Txt"),
              "#Ligne  : 1/LAYER  :  A/TYPE  : 2 LIGNE/BLOCK : /TYPE DE LIGNE : ByLayer/COULEUR  : 256/EPAISSEUR  : "
              "0,000/NOMBRE : 2/LONGUEUR : 10,000/SURFACE : 0,000\r\n");
}

TEST_F(TakeoffWindowTest, OneWindowServesTheRunAndGoesWithTheTakeoffItWasMadeOn)
{
    TFormMetre* first = shownWindow;
    EXPECT_EQ(takeoff->Window(), first);
    EXPECT_TRUE(first->Form.Visible());
    first->Form.Close();
    EXPECT_FALSE(first->Form.Visible()) << "closing hides";
    EXPECT_EQ(shownWindow, first);

    // Declared in the test and so destroyed before TearDown, while shownWindow, a member of the
    // fixture, is still there to be cleared when this take-off's window goes.
    cMetre other(modelSpace);
    other.ShowForm(view, nullptr, shownWindow, LentWorks());
    EXPECT_EQ(shownWindow, first) << "a second take-off shows the window of the first";
    // A window already shown is brought back as it is and stays bound to its first take-off, so
    // the second one gets null from Window().
    EXPECT_EQ(&shownWindow->WindowTakeoff(), takeoff.get());
    EXPECT_EQ(other.Window(), nullptr);
    EXPECT_TRUE(first->Form.Visible());

    takeoff.reset();
    EXPECT_EQ(shownWindow, nullptr) << "the window went with its take-off";
    // With shownWindow null again the same call now makes a new window, this time bound to the
    // take-off that asks for it.
    other.ShowForm(view, nullptr, shownWindow, LentWorks());
    ASSERT_NE(shownWindow, nullptr);
    EXPECT_EQ(&shownWindow->WindowTakeoff(), &other);

    cMetre unmeasured;
    EXPECT_NE(shownWindow, nullptr) << "a plain take-off leaves the window alone";
}

} // namespace takeoff_window_test
