// The layouts manager through LAYOUT: layouts made, renamed, made current, deleted and restored, the
// model and layouts holding objects kept, viewports and zoom synchronisation at OK; and the page
// setup of a layout's paper.
#include "dialogs/layouts_dialog.h"
#include "dialogs/page_dialog.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/paper_size.h"
#include "display/default_printer.h"
#include "entities/entity_creation.h"
#include "entities/viewport.h"
#include "window_dialog_fixture.h"

#include <array>
#include <cmath>
#include <vector>

namespace layouts_dialog_test {

using namespace kx;
using namespace kx::test;
using platform::DialogDriver;
using platform::MessageAnswer;
namespace id = layouts_id;
namespace col = layout_column;
namespace pid = page_id;
namespace vk = platform::key;

// Each test opens the LAYOUT dialog over the fixture's window and drawing, and checks the views
// behind the grid rows. Row 0 is the model and the layouts follow it. Deleting marks a view as
// temporary, and marked views go when the dialog closes, even by Cancel, whereas viewports for new
// layouts and the zoom switch wait for OK. A click on a layout's paper opens the page setup as a
// nested dialog, so its script must be queued before Run. The last test calls that page setup
// directly, without the grid.
class LayoutsDialogTest : public WindowDialogTest {
protected:
    void Run(std::function<void(DialogDriver&, CVyCtrlGrid&)> step)
    {
        RunWithGrid(u"LAYOUT", kLayoutsTemplate, id::Grid, std::move(step));
    }
    // The cast relies on this grid holding CLoRow rows. The line must exist, which is why the
    // tests check the row count or the layouts first.
    static KxDbView* ViewAt(CVyCtrlGrid& grid, int line) { return static_cast<CLoRow*>(grid.GetRowAt(line))->view; }
    // Follows the drawing's own chain of views, the model's included, so it also works once the
    // dialog and its rows are gone.
    std::vector<std::u16string> ViewNames() const
    {
        std::vector<std::u16string> names;
        for (KxDbView* view = drawing.Views().FirstView(); view; view = view->NextView())
            names.push_back(view->Name());
        return names;
    }
    static std::u16string CurrentLine(DialogDriver& d)
    {
        return platform::GetDialogItemText(d.Dialog(), id::CurrentLine);
    }
};

TEST_F(LayoutsDialogTest, LayoutsAreMadeRenamedMadeCurrentDeletedAndRestored)
{
    KxDbView* model = View();
    // The stored name is kept apart from the displayed "Model", because the clash tested further
    // down is with the stored one.
    const std::u16string modelName = model->Name();
    ASSERT_EQ(model->GetDisplayName(), u"Model");
    Run([&](DialogDriver& d, CVyCtrlGrid& grid) {
        ASSERT_EQ(grid.rowCount, 1);
        EXPECT_EQ(CurrentLine(d), u"Current Layout : Model");
        EXPECT_EQ(grid.GetRowAt(0)->GetCellText(grid, col::Name), u"Model") << "the model row is named";

        Push(d, id::New);
        ASSERT_EQ(grid.rowCount, 2);
        // The view is held by pointer, so the checks go on following the same layout after its
        // name changes.
        KxDbView* layout = ViewAt(grid, 1);
        EXPECT_EQ(grid.currentRow, grid.GetRowAt(1));
        EXPECT_EQ(layout->Name(), u"Layout1");
        EXPECT_TRUE(layout->IsPaperLayout());
        EXPECT_TRUE(drawing.IsModified());

        // Renames: refused for the model view and for another view's name in any case.
        CVyTRow* layoutRow = grid.GetRowAt(1);
        EXPECT_FALSE(grid.GetRowAt(0)->EditCell(grid, col::Name, u"Plan"));
        EXPECT_FALSE(layoutRow->EditCell(grid, col::Name, modelName));
        // An empty name is refused as well, and the check after it shows that none of the three
        // attempts altered the layout.
        EXPECT_FALSE(layoutRow->EditCell(grid, col::Name, u""));
        EXPECT_EQ(layout->Name(), u"Layout1");
        ClickCell(grid, 1, col::Name);
        ClickCell(grid, 1, col::Name);
        ASSERT_TRUE(platform::IsWindow(grid.edit)) << "a second click on the name renames";
        platform::SetWindowText(grid.edit, u"Plan de masse");
        PressKey(vk::Return);
        EXPECT_EQ(layout->Name(), u"Plan de masse");

        // Made current, then deleted while current: the window goes back to the model.
        Push(d, id::SetCurrent);
        // The window's view and the drawing's active view are two separate records, and both have
        // to follow the change, here and again after the deletion.
        EXPECT_EQ(window->View(), layout);
        EXPECT_EQ(drawing.Views().Active(), layout);
        EXPECT_EQ(CurrentLine(d), u"Current Layout : Plan de masse");
        // The layout's row is still selected, so Delete acts on it. No answer is queued, as an
        // empty layout is marked without a message.
        Push(d, id::Delete);
        EXPECT_TRUE(layout->IsTemporary());
        EXPECT_EQ(window->View(), model);
        EXPECT_EQ(drawing.Views().Active(), model);

        boxes.Answer(MessageAnswer::Ok);
        Push(d, id::SetCurrent);
        // One box in all also proves that the deletion before it raised none.
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, u"A deleted layout cannot be made current.");

        // Deleting it again restores it.
        Push(d, id::Delete);
        EXPECT_FALSE(layout->IsTemporary());

        // The model stays.
        ClickCell(grid, 0, col::Status);
        // The row clicked is now the model, whose deletion is refused with a message, so an answer
        // has to be ready before Delete.
        boxes.Answer(MessageAnswer::Ok);
        Push(d, id::Delete);
        ASSERT_EQ(boxes.Shown().size(), 2u);
        // Only the first sentence, 36 characters long, is compared; what follows it is left out.
        EXPECT_EQ(boxes.Shown()[1].text.substr(0, 36), u"The selected layout was not deleted.");
        EXPECT_FALSE(model->IsTemporary());

        // A second layout, deleted and left so: it goes when the dialog closes.
        Push(d, id::New);
        ClickCell(grid, 2, col::Status);
        Push(d, id::Delete);
        EXPECT_TRUE(ViewAt(grid, 2)->IsTemporary());
        // Cancel does not save the marked layout: it is missing from the names read after closing.
        // The first layout stays because its deletion was taken back.
        d.Click(platform::kIdCancel);
    });
    EXPECT_EQ(ViewNames(), (std::vector<std::u16string>{modelName, u"Plan de masse"}));
    EXPECT_EQ(drawing.Blocks().FindByName(u"*Paper_Space2"), nullptr) << "its paper space went with it";
}

TEST_F(LayoutsDialogTest, AtOkNewLayoutsGetAViewportOnAModelThatHoldsObjectsAndTheZoomSwitchIsApplied)
{
    // Switched on beforehand so that the box must open checked, and clearing it later makes a
    // visible difference.
    drawing.SetSyncLayoutsZoom(true);
    KxDbView* filled = nullptr;
    // The new layout's view comes back through the pointer argument. It is given a line so that it
    // counts as holding objects.
    drawing.Blocks().AddPaperSpace(u"Cartouche", &filled);
    ASSERT_NE(filled, nullptr);
    AddLinePts(*filled->Block(), {0, 0}, {10, 10});
    drawing.ClearModified();

    // With an empty model, a new layout gets no viewport.
    Run([](DialogDriver& d, CVyCtrlGrid&) {
        EXPECT_TRUE(platform::IsDialogButtonChecked(d.Dialog(), id::SyncZoom));
        Push(d, id::New);
        d.Click(id::Ok);
    });
    // The number is the first one free among the layout names, and "Cartouche" takes none.
    auto* empty = static_cast<KxDbView*>(drawing.Views().FindByName(u"Layout1"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Block()->CountEnts(), 0);

    // From here on the model holds something to show, which is the condition for a new layout to
    // get its viewport.
    AddLinePts(*drawing.ModelSpace(), {0, 0}, {100, 50});
    Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        // A layout holding objects is kept.
        ClickCell(grid, 1, col::Status);
        boxes.Answer(MessageAnswer::Ok);
        Push(d, id::Delete);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        Push(d, id::New);
        // Clearing the box is a request that OK carries out; the drawing's setting is read after
        // the dialog has closed.
        d.Check(id::SyncZoom, false);
        d.Click(id::Ok);
    });
    // "Layout1" remains from the first opening, so this one is numbered 2.
    auto* made = static_cast<KxDbView*>(drawing.Views().FindByName(u"Layout2"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Block()->CountEnts(), 1) << "the viewport on the model";
    EXPECT_EQ(empty->Block()->CountEnts(), 0) << "only the layouts made in this opening";
    EXPECT_FALSE(drawing.SyncLayoutsZoom());
    EXPECT_TRUE(drawing.IsModified());
}

TEST_F(LayoutsDialogTest, RowsSortByCurrentViewNamePaperAndObjects)
{
    KxDbView *a3 = nullptr, *a4 = nullptr;
    drawing.Blocks().AddPaperSpace(u"b", &a3);
    drawing.Blocks().AddPaperSpace(u"C", &a4);
    ASSERT_TRUE(a3 && a4);
    // Writes the A3 sheet, code 4, straight into the layout's record. The other layout keeps the
    // A4 it was made with.
    GetPaperSize(a3->Layout().paper, 4);
    AddLinePts(*a4->Block(), {0, 0}, {1, 1});
    Run([this, a3, a4](DialogDriver& d, CVyCtrlGrid& grid) {
        CVyTRow& model = *grid.GetRowAt(0);
        // The rows open in the order the layouts were made. Sorted by name, "C" would stand before
        // "b".
        CVyTRow& first = *grid.GetRowAt(1);  // "b", A3, empty
        CVyTRow& second = *grid.GetRowAt(2); // "C", A4, one object
        ASSERT_EQ(static_cast<CLoRow&>(first).view, a3);
        ASSERT_EQ(static_cast<CLoRow&>(second).view, a4);
        // A negative result puts the row first. The last argument gives the direction, and passing
        // false turns the sign round.
        EXPECT_LT(model.Compare(first, col::Status, true), 0) << "the window's view first";
        EXPECT_GT(model.Compare(first, col::Status, false), 0);
        // Capital C is 0x43 and small b is 0x62, so "b" compares as the greater.
        EXPECT_GT(first.Compare(second, col::Name, true), 0) << "names compare with their case: C before b";
        // A3 has the lower code and therefore comes first, although it is the larger sheet; the
        // sides play no part in the order.
        EXPECT_LT(first.Compare(second, col::Paper, true), 0) << "by paper code";
        EXPECT_LT(first.Compare(second, col::Objects, true), 0);
        EXPECT_EQ(second.GetCellText(grid, col::Objects), u"1");
        d.Click(platform::kIdCancel);
    });
}

TEST_F(LayoutsDialogTest, APaperSizeClickOpensThePageSetupOfThatLayout)
{
    drawing.Blocks().AddPaperSpace(u"A3", nullptr);
    drawing.ClearModified();
    // Queued for the click on the layout's row. It must outlast the click on the model's row,
    // which opens nothing.
    platform::ScriptDialog(kPageTemplate, {[](DialogDriver& d) {
                               d.ChooseText(pid::Size, u"A3,  297 x 420");
                               d.Check(pid::Landscape, true);
                               d.Click(platform::kIdOk);
                           }});
    Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        ClickCell(grid, 0, col::Paper);
        // The script still waiting is the proof that no page setup opened for the model.
        EXPECT_EQ(platform::PendingDialogScripts(), 1) << "the model view has no page";
        ClickCell(grid, 1, col::Paper);
        EXPECT_EQ(ViewAt(grid, 1)->Layout().paper.code, 4);
        // Cancelling the layouts dialog does not undo the page setup, which had its own OK: the
        // new paper is still there afterwards.
        d.Click(platform::kIdCancel);
    });
    const KxPaperSize& paper = static_cast<KxDbView*>(drawing.Views().FindByName(u"A3"))->Layout().paper;
    // The width stays at 297 although the sheet lies on its side. The record keeps the upright
    // sides, 297 x 420, and the orientation separately.
    EXPECT_EQ(paper.width, 297);
    EXPECT_EQ(paper.orientation, kPaperLandscape);
    EXPECT_TRUE(drawing.IsModified());
}

// A layout turned to landscape keeps each viewport's size and scale, so that its plan prints as
// before; a frame only moves as little as it takes to stay on the sheet, or is centred across a
// sheet narrower than itself.
TEST_F(LayoutsDialogTest, AViewportKeepsItsSizeAndScaleWhenItsSheetTurns)
{
    KxDbView* layout = nullptr;
    KxDbBlock* paper = drawing.Blocks().AddPaperSpace(u"Plan", &layout);
    ASSERT_TRUE(paper && layout);
    const auto rect = [](std::array<double, 4> corners) {
        CGeRect r;
        r.Set(corners[0], corners[1], corners[2], corners[3]);
        return r;
    };
    // The expected frames below hold only for this sheet, which measures 297 x 210 once turned.
    ASSERT_EQ(layout->GetPaperRect(), rect({0, 0, 210, 297})); // A4 portrait
    // A printer that reaches no nearer than 5 mm to the paper's edges.
    KxPrinterRecord& printer = PrinterRecord();
    // With 5 mm on every side, the printable part of the turned sheet runs from 5 to 292 across
    // and from 5 to 205 up.
    printer.marginLeft = printer.marginBottom = printer.marginRight = printer.marginTop = 5;
    // In the first case the top, 280.5, comes down 75.5 to the limit of 205, which takes the
    // bottom from 150 to 74.5. The second frame already lies within 5 to 205. The third is 277
    // high and cannot fit in 200, so it is centred on 105: 105 - 138.5 = -33.5 and 105 + 138.5 =
    // 243.5. None of them moves sideways, as all lie between 5 and 292.
    const struct {
        const char* what;
        std::array<double, 4> frame, turned;
    } cases[] = {
        {"170 x 130 16.5 mm from the top moves down inside the margin", {20, 150, 190, 280.5}, {20, 74.5, 190, 205}},
        {"near the bottom left stays", {10, 10, 100, 100}, {10, 10, 100, 100}},
        {"taller than the printed part is centred up and down", {20, 10, 190, 287}, {20, -33.5, 190, 243.5}},
    };
    std::vector<KxDbViewport*> viewports;
    for (const auto& c : cases)
        viewports.push_back(AddViewport(*paper, rect(c.frame), {500, 500}, 1 / 1.88, 0));
    // What each viewport shows is recorded before the sheet turns, as there is nothing to compare
    // with afterwards.
    std::vector<CGeRect> shownBefore;
    for (KxDbViewport* viewport : viewports) {
        ASSERT_NE(viewport, nullptr);
        shownBefore.push_back(viewport->ViewWindow());
    }
    platform::ScriptDialog(kPageTemplate, {[](DialogDriver& d) {
                               // Only the orientation is touched, so the paper stays A4 and any
                               // movement comes from the turn alone.
                               d.Check(pid::Landscape, true);
                               d.Click(platform::kIdOk);
                           }});
    Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        ClickCell(grid, 1, col::Paper);
        d.Click(platform::kIdCancel);
    });
    ASSERT_EQ(layout->Layout().paper.orientation, kPaperLandscape);
    // The viewports were added in the order of the cases, so one index serves both, as well as the
    // windows recorded before.
    for (size_t i = 0; i < viewports.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const CGeRect& now = viewports[i]->SheetRect();
        const CGeRect wanted = rect(cases[i].turned);
        // The frame may be off by rounding, since it is moved by sums and differences. The window
        // on the model must not change at all and is compared exactly.
        EXPECT_TRUE(std::abs(now.x1 - wanted.x1) < 1e-9 && std::abs(now.y1 - wanted.y1) < 1e-9 &&
                    std::abs(now.x2 - wanted.x2) < 1e-9 && std::abs(now.y2 - wanted.y2) < 1e-9)
            << now.x1 << ", " << now.y1 << " - " << now.x2 << ", " << now.y2;
        EXPECT_DOUBLE_EQ(viewports[i]->ViewScale(), 1 / 1.88) << "the plan's scale stays";
        EXPECT_EQ(viewports[i]->ViewWindow(), shownBefore[i]) << "it shows what it showed";
    }
}

TEST_F(LayoutsDialogTest, ThePageSetupTakesASheetOrASizeOfOnesOwn)
{
    KxPaperSize paper;
    GetPaperSize(paper, 4); // A3
    paper.orientation = kPaperLandscape;

    // User-defined chosen with Album selected shows the sides the other way round.
    platform::ScriptDialog(kPageTemplate, {[](DialogDriver& d) {
                               // A listed sheet shows its stored upright width, 297, even in
                               // landscape, and the field is locked. The first entry is the
                               // user-defined size, which unlocks it and shows 420.
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), pid::Width), u"297.0");
                               EXPECT_FALSE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), pid::Width)));
                               d.Choose(pid::Size, 0);
                               EXPECT_TRUE(platform::IsEnabled(platform::GetDialogItem(d.Dialog(), pid::Width)));
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), pid::Width), u"420.0");
                               d.Click(platform::kIdCancel);
                           }});
    // Cancel answers false and leaves the record alone, although another size had been chosen in
    // the list.
    EXPECT_FALSE(PageDialog(paper, nullptr));
    EXPECT_EQ(paper.code, 4) << "Cancel keeps the record";

    struct Case {
        const char16_t* width;
        const char16_t* height;
        bool landscape;
        double storedWidth, storedHeight;
    };
    // The sides are stored with the smaller one first: 300 x 200 becomes 200 x 300. Text that is
    // no number, such as "big", counts as 0, and 0 x 150.5 is already in that order, so landscape
    // does not swap it.
    for (const Case& c : {Case{u"300", u"200", false, 200, 300}, Case{u"big", u"150.5", true, 0, 150.5}}) {
        platform::ScriptDialog(kPageTemplate, {[&c](DialogDriver& d) {
                                   d.Choose(pid::Size, 0);
                                   d.Type(pid::Width, c.width);
                                   d.Type(pid::Height, c.height);
                                   // Set from the case and not from the sides: 300 wide by 200
                                   // high with portrait chosen is still stored as portrait.
                                   d.Check(c.landscape ? pid::Landscape : pid::Portrait, true);
                                   d.Click(platform::kIdOk);
                               }});
        // The same record goes through both passes, so the second opening starts from the size the
        // first one stored.
        ASSERT_TRUE(PageDialog(paper, nullptr));
        EXPECT_EQ(paper.code, kPaperUserDefined);
        EXPECT_EQ(paper.width, c.storedWidth);
        EXPECT_EQ(paper.height, c.storedHeight);
        EXPECT_EQ(paper.orientation, c.landscape ? kPaperLandscape : kPaperPortrait) << "from the radios";
    }
}

} // namespace layouts_dialog_test
