// The linetype dialogs: the Linetype Manager (edits in place, deletion on OK, the current linetype),
// Load Linetypes reading a linetype file with shape and text elements and asking before a reload,
// and Select Linetype offering neither ByLayer nor ByBlock.
#include "database/linetype_file.h"
#include "dialogs/linetypes_dialog.h"
#include "dialogs/load_linetypes_dialog.h"
#include "dialogs/select_linetype_dialog.h"
#include "dialogs/yes_no_all_dialog.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "foundation/engine_settings.h"

#include "layer_dialog_fixture.h"
#include "platform/ui/file_dialog.h"
#include "scratch_folder.h"

#include <algorithm>

namespace linetypes_dialog_test {

using namespace kx;
using platform::DialogDriver;
using platform::MessageAnswer;
namespace id = linetypes_id;
namespace col = linetype_column;
namespace vk = platform::key;

// Writes a sample linetype file to a scratch folder, points the settings at it and drives the
// linetype dialogs with scripted clicks on their grids. Scripts are queued before the dialog
// opens, and a nested dialog takes its own script while the outer one is still running. Results
// are read from the grid rows during a script and from the drawing's linetype table both during
// and after it. The listing function is also tested directly on the sample text, without a dialog.
constexpr char kLinFile[] = "*DASHED,Dashed __ __ __\n"
                            "A,.5,-.25\n"
                            "*GAS_LINE,Gas line ----GAS----GAS----\n"
                            "A,.5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25\n"
                            "*FENCE,Fence ----[]----[]----\n"
                            "A,.25,-.1,[BOX,ltypeshp.shx,x=-.1,s=.1],-.1,1\n"
                            "*SHORT,two characters\n"
                            "A,\n"
                            "A,.3,-.1\n"
                            "*LAST,no line feed after the header\n";

// The drawing, the clock and the message boxes used here come from the layer dialog fixture; this
// class adds the linetype file and the helpers that read and click a grid.
class LinetypesDialogTest : public test::LayerDialogTest {
protected:
    // The file is written before its path goes into the settings, so the load dialog finds it and
    // has no need to ask for one.
    void SetUp() override
    {
        LayerDialogTest::SetUp();
        folder.Write("topo.lin", kLinFile);
        CurrentSettings().linetypeFile = folder.WidePath("topo.lin");
    }
    // A name that is not in the table gives null, which the tests use to check that a linetype was
    // not loaded or is gone.
    KxDbLinetype* Linetype(std::u16string_view name) const
    {
        return static_cast<KxDbLinetype*>(drawing.Linetypes().FindByName(name));
    }
    // Opens the manager with one step; its answer.
    bool Run(std::function<void(DialogDriver&, CVyCtrlGrid&)> step)
    {
        // The step runs inside LinetypesDialog, once the grid exists, and must end by closing the
        // dialog. The result is true after OK and false after Cancel.
        platform::ScriptDialog(kLinetypesTemplate,
                               {[step](DialogDriver& d) { step(d, GridOf(d.Dialog(), id::Grid)); }});
        return LinetypesDialog(nullptr, drawing);
    }
    // Rows are read in the order the grid shows them, which is sorted by name and not the order of
    // the file or of the additions.
    static std::vector<std::u16string> Column(CVyCtrlGrid& grid, int column)
    {
        std::vector<std::u16string> texts;
        for (int line = 0; line < platform::ListViewItemCount(grid.list); ++line)
            texts.push_back(grid.GetRowAt(line)->GetCellText(grid, column));
        return texts;
    }
    static int LineOfText(CVyCtrlGrid& grid, std::u16string_view text, int column = 0)
    {
        for (int line = 0; line < platform::ListViewItemCount(grid.list); ++line)
            if (grid.GetRowAt(line)->GetCellText(grid, column) == text)
                return line;
        // ADD_FAILURE records the failure without stopping the test, so a row number still has to
        // be returned; the caller goes on with row 0.
        ADD_FAILURE() << "no such row";
        return 0;
    }
    void ClickLine(CVyCtrlGrid& grid, int line, int column, std::initializer_list<std::uint32_t> held = {})
    {
        // Time moves on two seconds before each click, so two calls on the same cell count as two
        // single clicks and not as a double click.
        clock.Advance(std::chrono::seconds(2));
        // The cell rectangle is in the list's client coordinates, while injected mouse input takes
        // screen coordinates, so the cell's middle is converted first.
        const platform::Rect cell = platform::ListViewCellRect(grid.list, line, column);
        const platform::Point at =
            platform::ClientToScreen(grid.list, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        // Held keys go down before the mouse button and come up only after Drain, so that the
        // click is handled while they still count as pressed.
        for (std::uint32_t key : held)
            platform::InjectKey(key, true);
        platform::InjectMouseMove(at);
        platform::InjectMouseButton(platform::MouseButton::Left, true, at);
        platform::InjectMouseButton(platform::MouseButton::Left, false, at);
        Drain();
        for (std::uint32_t key : held)
            platform::InjectKey(key, false);
        Drain();
    }

    ScratchFolder folder;
};

TEST_F(LinetypesDialogTest, TheFileListsEachHeaderWithTheFirstLongEnoughLineAfterIt)
{
    // SHORT shows the skipping: its first line "A," has two characters, so "A,.3,-.1" becomes its
    // definition. LAST has no definition line after it and is not listed.
    const std::vector<LinetypeFileListing> listed = ListLinetypeEntries(kLinFile);
    std::vector<std::u16string> names, definitions;
    for (const LinetypeFileListing& entry : listed) {
        names.push_back(entry.name);
        definitions.push_back(entry.definition);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"DASHED", u"GAS_LINE", u"FENCE", u"SHORT"}))
        << "a header without a line feed is no header";
    EXPECT_EQ(definitions.back(), u"A,.3,-.1") << "a two-character line is skipped, not taken";
    EXPECT_EQ(listed[1].description, u"Gas line ----GAS----GAS----");
    // The line "A,.9" follows a definition already taken and has no header of its own, so it adds
    // no entry.
    EXPECT_EQ(ListLinetypeEntries("*A,a\nA,.5\nA,.9\n").size(), 1u) << "only the first definition counts";
}

TEST_F(LinetypesDialogTest, LoadAddsTheMarkedDefinitionsWithTheirShapesAndTexts)
{
    // This script waits until the manager's Load button opens the load dialog. It is queued first
    // because Run does not return before the manager closes.
    platform::ScriptDialog(
        kLoadLinetypesTemplate, {[this](DialogDriver& d) {
            CVyCtrlGrid& grid = GridOf(d.Dialog(), load_linetypes_id::Grid);
            EXPECT_EQ(Column(grid, 0), (std::vector<std::u16string>{u"DASHED", u"FENCE", u"GAS_LINE", u"SHORT"}));
            EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), load_linetypes_id::Path), folder.WidePath("topo.lin"));
            // In the sorted grid row 1 is FENCE and row 2 is GAS_LINE. Control adds the second row
            // to the selection; without it, only GAS_LINE would be loaded.
            ClickLine(grid, 1, 0);
            ClickLine(grid, 2, 0, {vk::Control});
            d.Click(platform::kIdOk);
        }});
    const bool confirmed = Run([](DialogDriver& d, CVyCtrlGrid& grid) {
        Push(d, id::Load);
        // Five rows are the two loaded linetypes and the three standard ones: ByLayer, ByBlock and
        // Continuous.
        EXPECT_EQ(static_cast<int>(Column(grid, col::Name).size()), 5);
        // GAS_LINE comes before FENCE in the file, so FENCE is added last although the grid lists
        // it first.
        EXPECT_EQ(grid.currentRow->GetCellText(grid, col::Name), u"FENCE")
            << "the last one added, in the file's order, is selected";
        d.Click(id::Ok);
    });
    EXPECT_TRUE(confirmed);
    KxDbLinetype* gas = Linetype(u"GAS_LINE");
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas->Description(), u"Gas line ----GAS----GAS----");
    const KxLinetypeElements& elements = gas->Elements();
    // Only the first count slots are in use, so the search ends there and not at the end of the
    // array. "Not found" is therefore begin plus count, which the assertion below rules out before
    // the iterator is read.
    const auto text = std::find_if(elements.slots.begin(), elements.slots.begin() + elements.count,
                                   [](const KxLinetypeElement& e) { return e.text == u"GAS"; });
    ASSERT_NE(text, elements.slots.begin() + elements.count) << "the text element came with the definition";
    EXPECT_EQ(text->source, u"STANDARD");
    const KxLinetypeElements& fence = Linetype(u"FENCE")->Elements();
    EXPECT_TRUE(std::any_of(fence.slots.begin(), fence.slots.begin() + fence.count,
                            [](const KxLinetypeElement& e) { return e.shapeName == u"BOX"; }));
    EXPECT_EQ(Linetype(u"DASHED"), nullptr);
    EXPECT_TRUE(drawing.IsModified());
}

TEST_F(LinetypesDialogTest, AReloadIsAskedAndYesToAllAnswersTheRest)
{
    // Both linetypes start with patterns and descriptions that differ from the file's, so the
    // checks can tell which parts a reload replaces.
    drawing.Linetypes().Add(u"DASHED", u"A,1,-1", u"Mine");
    drawing.Linetypes().Add(u"FENCE", u"A,2,-2", u"Mine too");
    // One answer is enough for two reloads: DASHED comes first in the file and is asked about, and
    // Yes to All covers FENCE.
    platform::ScriptDialog(kYesNoAllTemplate, {[](DialogDriver& d) {
                               EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Reload Linetype");
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), yes_no_all_id::Message),
                                         u"Linetype \"DASHED\" is already loaded. Reload it?");
                               d.Click(yes_no_all_id::YesToAll);
                           }});
    platform::ScriptDialog(kLoadLinetypesTemplate, {[this](DialogDriver& d) {
                               CVyCtrlGrid& grid = GridOf(d.Dialog(), load_linetypes_id::Grid);
                               ClickLine(grid, 0, 0, {vk::Control}); // DASHED
                               ClickLine(grid, 1, 0, {vk::Control}); // FENCE
                               d.Click(platform::kIdOk);
                           }});
    // Both are filled in by the dialog. They start as false and null, so the checks below can only
    // pass if it set them.
    bool reloaded = false;
    KxDbLinetype* last = nullptr;
    EXPECT_TRUE(LoadLinetypesDialog(nullptr, drawing, reloaded, last));
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(last, Linetype(u"DASHED")) << "the reload asked about; FENCE was not asked";
    // The file's pattern has replaced "A,1,-1".
    EXPECT_EQ(Linetype(u"DASHED")->Format(), u"A,.5,-.25");
    EXPECT_EQ(Linetype(u"FENCE")->Description(), u"Mine too") << "name and description stay";
    EXPECT_NE(Linetype(u"FENCE")->Format(), u"A,2,-2");
}

TEST_F(LinetypesDialogTest, AMissingFileIsAskedForAndNoChoiceLoadsNothing)
{
    // This replaces the path from SetUp with a file that does not exist, which brings up the
    // open-file dialog. Cancel there ends the call with false, so no script for the load dialog is
    // queued.
    CurrentSettings().linetypeFile = folder.WidePath("absent.lin");
    platform::ScriptDialog(platform::kOpenFileTemplate, {[](DialogDriver& d) { d.Click(platform::kIdCancel); }});
    bool reloaded = false;
    KxDbLinetype* last = nullptr;
    EXPECT_FALSE(LoadLinetypesDialog(nullptr, drawing, reloaded, last));
}

TEST_F(LinetypesDialogTest, UnusedLinetypesAreDeletedOnOkAndUsedOrStandardOnesExplained)
{
    KxDbLinetype* unused = drawing.Linetypes().Add(u"DOTS", u"A,0,-.2", u"");
    KxDbLinetype* used = drawing.Linetypes().Add(u"USED", u"A,1,-.5", u"");
    // The layer's reference is what keeps USED from being deleted; the Refs column counts it as 1.
    Layer(u"Bati")->SetLinetype(used);
    ASSERT_TRUE(unused && used);
    EXPECT_TRUE(Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        EXPECT_EQ(grid.GetRowAt(LineOfText(grid, u"USED", col::Name))->GetCellText(grid, col::Refs), u"1");
        ClickLine(grid, LineOfText(grid, u"DOTS", col::Name), col::Name);
        ClickLine(grid, LineOfText(grid, u"USED", col::Name), col::Name, {vk::Control});
        // The answer is queued before the push, because Delete shows its message box before Push
        // returns.
        boxes.Answer(MessageAnswer::Ok);
        Push(d, id::Delete);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // The first 48 characters are the sentence of 46 and two line feeds. The explanation after
        // them is not compared.
        EXPECT_EQ(boxes.Shown()[0].text.substr(0, 48), u"1 of the 2 selected linetypes was not deleted.\n\n");
        // Delete only marks the linetype as temporary. It can still be found by name until OK
        // removes it.
        EXPECT_TRUE(Linetype(u"DOTS")->IsTemporary());
        d.Click(id::Ok);
    }));
    EXPECT_EQ(Linetype(u"DOTS"), nullptr);
    EXPECT_NE(Linetype(u"USED"), nullptr);
}

TEST_F(LinetypesDialogTest, EditsInPlaceAndTheCurrentLinetype)
{
    drawing.Linetypes().Add(u"DASHED", u"A,.5,-.25", u"");
    drawing.Linetypes().Add(u"DOTS", u"A,0,-.2", u"");
    EXPECT_FALSE(Run([this](DialogDriver& d, CVyCtrlGrid& grid) {
        CVyTRow* dashed = grid.GetRowAt(LineOfText(grid, u"DASHED", col::Name));
        // The length is the sum of dash and gap times the scale: .5 + .25 gives 0.750 at scale 1
        // and 1.500 at scale 2.
        EXPECT_EQ(dashed->GetCellText(grid, col::Length), u"0.750");
        EXPECT_TRUE(dashed->EditCell(grid, col::Scale, u"0"));
        EXPECT_EQ(Linetype(u"DASHED")->Scale(), 1.0) << "0 gives 1";
        EXPECT_TRUE(dashed->EditCell(grid, col::Scale, u"2"));
        EXPECT_EQ(dashed->GetCellText(grid, col::Length), u"1.500");
        // A negative scale is refused and leaves the 2 in place, whereas 0 above was accepted and
        // turned into 1.
        EXPECT_FALSE(dashed->EditCell(grid, col::Scale, u"-1"));
        // Names are compared without regard to case, so "dots" clashes with DOTS.
        EXPECT_FALSE(dashed->EditCell(grid, col::Name, u"dots")) << "a name another linetype has";
        CVyTRow* continuous =
            grid.GetRowAt(LineOfText(grid, drawing.Linetypes().FindContinuous()->GetDisplayName(), col::Name));
        EXPECT_FALSE(continuous->EditCell(grid, col::Name, u"Plain")) << "standard linetypes keep their names";

        // A second click on a name starts the editor.
        const int line = LineOfText(grid, u"DOTS", col::Name);
        ClickLine(grid, line, col::Name);
        ClickLine(grid, line, col::Name);
        EXPECT_NE(grid.edit, nullptr);
        // The editor opened by the second click is closed before the next button is pushed.
        grid.CloseEditor(false);
        // Set Current takes the selected row, DOTS, and works at once: the table's active linetype
        // has changed before the dialog closes.
        Push(d, id::SetCurrent);
        EXPECT_EQ(drawing.Linetypes().Active(), Linetype(u"DOTS"));
        EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::CurrentLine), u"Current Linetype : DOTS");
        d.Click(platform::kIdCancel);
    }));
    EXPECT_EQ(Linetype(u"DASHED")->Scale(), 2.0) << "Cancel keeps the edits";
}

TEST_F(LinetypesDialogTest, SelectLinetypeOffersNeitherByLayerNorByBlockAndAnswersTheClickedOne)
{
    drawing.Linetypes().Add(u"DASHED", u"A,.5,-.25", u"Dashes");
    // The variable carries the choice in and out. It starts as Continuous, so the check for DASHED
    // shows that the clicked row was returned.
    KxDbLinetype* chosen = drawing.Linetypes().FindContinuous();
    platform::ScriptDialog(kSelectLinetypeTemplate, {[this](DialogDriver& d) {
                               CVyCtrlGrid& grid = GridOf(d.Dialog(), select_linetype_id::Grid);
                               EXPECT_EQ(Column(grid, 0), (std::vector<std::u16string>{u"Continuous", u"DASHED"}));
                               EXPECT_EQ(Column(grid, 1)[1], u"Dashes");
                               ClickLine(grid, 1, 0);
                               d.Click(select_linetype_id::Ok);
                           }});
    EXPECT_TRUE(SelectLinetypeDialog(nullptr, drawing, chosen));
    EXPECT_EQ(chosen, Linetype(u"DASHED"));

    // The second run starts from DASHED, and Cancel must return false without touching it.
    platform::ScriptDialog(kSelectLinetypeTemplate, {[](DialogDriver& d) { d.Click(platform::kIdCancel); }});
    EXPECT_FALSE(SelectLinetypeDialog(nullptr, drawing, chosen));
    EXPECT_EQ(chosen, Linetype(u"DASHED"));
}

} // namespace linetypes_dialog_test
