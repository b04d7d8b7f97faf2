/*
 * Runs the whole workspace, built with a real main form, against the fake engine. A test acts
 * through named actions, status bar clicks, dialogs or engine events fired by hand, then reads the
 * engine's record of calls, commands and saved files, its properties keyed by handle and number,
 * and the state of the windows. Modal dialogs, menus and message boxes block, so their scripts and
 * answers are queued before the step that opens them. Later tests also paint real surfaces and
 * move a manual clock to bring tooltips up. The engine has to be installed before the form exists
 * and removed only after it is gone.
 */
#include "app/fake_engine.h"
#include "app/shell_fixture.h"

#include "app/desktop/tool_bar_pictures.h"
#include "app/desktop/tools.h"
#include "app/main_window/main_form.h"
#include "app/model/engine_api.h"
#include "app/tables/table_window.h"
#include "app/view/open_drawings.h"
#include "app/view/working_view.h"

#include "platform/core/clock.h"
#include "platform/core/service_slot.h"
#include "platform/core/utf.h"
#include "platform/forms/input_dialog.h"
#include "platform/gfx/pixel_checks.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/tooltip.h"
#include "scratch_folder.h"

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <netdb.h>
#include <optional>
#include <set>
#include <unistd.h>

using namespace platform;
using fake_engine::CallIndex;
using fake_engine::Engine;
using fake_engine::kDrawing;
using fake_engine::kView;
using fake_engine::kWindow;

namespace {

// Reads a property straight from the fake engine's table. Indexing makes a property nobody wrote
// read as 0, so an expected 0 proves something only where another value was there before.
int Int(KxHandle object, int identifier)
{
    return Engine().ints[{object, identifier}];
}
// The text counterpart of Int: a property nobody wrote reads as an empty string.
std::u16string Text(KxHandle object, int identifier)
{
    return Engine().texts[{object, identifier}];
}

// Gives each test a fresh engine record and a fresh main form with its workspace. What startup did
// is already in the record when a test body begins, so tests clear the lists or compare with an
// earlier count.
class WorkspaceTest : public shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        fake_engine::Install();
        // Building the form already calls the engine, from kxPropPutStr to kxWndSetFocus, so the
        // fake has to be in place by now.
        form = std::make_unique<TMainForm>();
    }
    void TearDown() override
    {
        // The form's destruction still calls the engine, ending with kxUninitialize, so it must
        // come before the fake is removed.
        form.reset();
        fake_engine::Remove();
        ShellTest::TearDown();
    }
    forms::Action& Action(std::u16string_view name) { return Workspace()->FindAction(name); }
    // Counts calls by exact name since the list was last cleared, startup included. kxDrwNew, for
    // one, has already been called when a test begins, hence the counts taken beforehand.
    int Count(const std::string& name) const
    {
        return static_cast<int>(std::count(Engine().calls.begin(), Engine().calls.end(), name));
    }

    // Owns the main form, and the workspace goes with it. It is null until SetUp; a test may reset
    // it early, since TearDown's own reset then does nothing.
    std::unique_ptr<TMainForm> form;
};

// Checks what construction alone does: the engine's start sequence, the texts handed to it, and
// the geometry of docks, panels and bars before the user touches anything.
TEST_F(WorkspaceTest, StartCallsTheEngineInOrderAndLaysTheMainWindowOut)
{
    // Only the relative order counts. Other calls may fall between these fourteen names without
    // failing the test.
    const std::vector<std::string> order = {
        "kxPropPutStr",    "kxInitialize",       "kxStrFileLoad",        "kxCreateCmdwin", "kxCreatePropwin",
        "kxCreateDrawing", "kxOnEventMouseMove", "kxOnEventFontReplace", "kxCreateWindow", "kxDrwNew",
        "kxPropwinUpdate", "kxWndResize",        "kxCmdwinResize",       "kxWndSetFocus"};
    // Starts at 1 because each name is compared with the one before it: thirteen comparisons that
    // together fix the whole order.
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(CallIndex(order[i - 1]), CallIndex(order[i])) << order[i - 1] << " before " << order[i];
    // Counts names, not live handlers: an entry can hold a null handler, as kxOnEventEntProp does
    // while no listener wants it.
    EXPECT_EQ(Engine().handlers.size(), 35u);
    EXPECT_EQ(Text(nullptr, kxPropGlobalHatchPatternFile), GetProgramFolder() + u"hatches.pat");
    EXPECT_EQ(Text(nullptr, kxPropGlobalLinetypeFile), GetProgramFolder() + u"topo.lin");
    EXPECT_EQ(Text(kWindow, kxPropWindowText), u"DESSIN");
    EXPECT_TRUE(boxes.Shown().empty()) << "the language file lies beside the program";

    EXPECT_EQ(form->Caption(), u"   Sans Nom  ");
    EXPECT_EQ(CurrentView()->GetDrawing(), kDrawing);
    // Menu, docks, drawing panel, command pane and status bar from the top down.
    const int bottom = form->ClientHeight();
    // From here the layout is checked as a chain, each part's bottom edge against the top of the
    // part below, so a gap or an overlap shows at the pair where it happens.
    EXPECT_EQ(Workspace()->stBar.Bounds().bottom, bottom);
    EXPECT_EQ(Workspace()->PanCmd.Bounds().bottom, Workspace()->stBar.Top());
    EXPECT_EQ(Workspace()->PanCmd.Height(), 100);
    EXPECT_EQ(Workspace()->SplitBas.Bounds().bottom, Workspace()->PanCmd.Top());
    EXPECT_EQ(form->MainMenu1.Top(), 0);
    EXPECT_EQ(Workspace()->dTopTop.Top(), form->MainMenu1.Height());
    EXPECT_EQ(Workspace()->tbFichier.Parent(), &Workspace()->dTopTop);
    // Docked after it: on its row when there is room, else at the start of the next row.
    const bool besideFichier =
        Workspace()->tbDessin.Left() == Workspace()->tbFichier.Left() + Workspace()->tbFichier.Width() &&
        Workspace()->tbDessin.Top() == Workspace()->tbFichier.Top();
    // The wrapped case: the bar starts at the left edge, exactly one tbFichier height lower. Which
    // case holds depends on the widths the captions give the bars, so either is accepted.
    const bool belowFichier = Workspace()->tbDessin.Left() == 0 &&
        Workspace()->tbDessin.Top() == Workspace()->tbFichier.Top() + Workspace()->tbFichier.Height();
    EXPECT_TRUE(besideFichier || belowFichier) << Workspace()->tbDessin.Left() << "," << Workspace()->tbDessin.Top();
    EXPECT_LE(Workspace()->tbDessin.Left() + Workspace()->tbDessin.Width(), Workspace()->dTopTop.Width())
        << "within the dock";
    EXPECT_EQ(Workspace()->tbModif.Parent(), &Workspace()->dLeft);
    // The drawing panel begins under both top docks, so the height of dTop is added to the bottom
    // of dTopTop.
    EXPECT_EQ(Workspace()->PanDessin.Top(), Workspace()->dTopTop.Bounds().bottom + Workspace()->dTop.Height());
    // Everything to the left of the drawing adds up: navigation bar, splitter, then the left dock.
    EXPECT_EQ(Workspace()->PanDessin.Left(),
              form->navBar.Width() + form->Splitter1.Width() + Workspace()->dLeft.Width());
    EXPECT_EQ(Workspace()->PanDessin.Bounds().right, form->ClientWidth()) << "the property panel starts hidden";
    EXPECT_EQ(Workspace()->stBar.PanelCount(), 9);
    // Asserted rather than expected, because the lines below read items by index. The valid
    // indexes are 0 to 12, and the page setup test uses 12.
    ASSERT_EQ(Workspace()->cbFormatPage.Count(), 13);
    EXPECT_EQ(Workspace()->cbFormatPage.ItemText(1), u"A4 (210 x 297)");
    // An item's code is not its index: the item at index 1 carries code 5.
    EXPECT_EQ(Workspace()->cbFormatPage.ItemCode(1), 5);
    EXPECT_EQ(Workspace()->cbFormatPage.ItemIndex(), 0);
    EXPECT_EQ(Workspace()->stBar.Panel(5).text, u"ACCR");
    EXPECT_TRUE(Action(u"SnapOk").Checked());
    EXPECT_FALSE(Action(u"PointPoint").Checked());
}

// Destroys the form inside the test body, so that the engine's record can still be read before
// TearDown removes the fake.
TEST_F(WorkspaceTest, ShutDownSwitchesEventsOffDeletesTheDrawingThenStopsAndFreesTheEngine)
{
    // Drops the startup calls, so that the first entry is the first call of the shutdown.
    Engine().calls.clear();
    form.reset();
    // The list belongs to the fake engine, not to the form, so the reference stays valid after the
    // reset.
    const auto& calls = Engine().calls;
    // front() and back() on an empty vector are undefined, so the test stops here if nothing was
    // called.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "kxEventsEnable");
    EXPECT_LT(CallIndex("kxDeleteDrawing"), CallIndex("kxUninitialize"));
    EXPECT_EQ(calls.back(), "kxUninitialize");
    EXPECT_EQ(Engine().drawings, 0);
    EXPECT_EQ(FindProgram(), nullptr) << "the workspace and its view went with the main form";
    EXPECT_FALSE(EngineApi::IsLoaded());
}

TEST_F(WorkspaceTest, SavingADrawingWithoutANameAsksForOneAndACancelSavesNothing)
{
    // Three names count as no name: empty, a single blank and "Nouveau". Each has to open the Save
    // As dialog instead of saving under that text.
    for (const char16_t* name : {u"", u" ", u"Nouveau"}) {
        Engine().texts[{kDrawing, kxPropDrawingFileName}] = name;
        // Queued before the action, because Execute returns only after the dialog has closed.
        ScriptDialog(kSaveFileTemplate, {[](DialogDriver& d) { d.Press(key::Escape); }});
        Action(u"fSauve").Execute();
        EXPECT_TRUE(Engine().saved.empty()) << "name of " << std::u16string_view(name).size() << " units";
        // Zero left over proves the dialog did open; an action that did nothing at all would also
        // leave the saved list empty.
        EXPECT_EQ(PendingDialogScripts(), 0);
    }
    // With a real name the action saves at once under it. No script is queued, since no dialog is
    // expected.
    Engine().texts[{kDrawing, kxPropDrawingFileName}] = u"/tmp/plan.kxd";
    Action(u"fSauve").Execute();
    EXPECT_EQ(Engine().saved, std::vector<std::u16string>{u"/tmp/plan.kxd"});
}

// Runs the naming rule over typed names and chosen types, then checks that the question about
// replacing a file uses the name after the rule has been applied.
TEST_F(WorkspaceTest, SaveAsKeepsAnExtensionTheEngineWritesAndOtherwiseGivesTheChosenTypesInLowerCase)
{
    const ScratchFolder scratch;
    const std::u16string folder = scratch.Root().u16string() + u"/";
    // One round of the dialog: the type to choose, the name typed, and the name the engine must
    // receive.
    struct Case {
        int filter; // 0-based; -1 leaves the type the dialog opens with
        const char16_t* typed;
        const char16_t* saved;
    };
    // "plan.txt" becomes "plan.kxd" because its extension is not kept, while "plan1.KXD" keeps its
    // capitals. A bare "plan3" takes .dwg from type 0 and "plan4" .dxf from type 1, but
    // "plan5.kxd" stays as typed although type 1 is chosen.
    for (const Case& c :
         {Case{-1, u"plan.txt", u"plan.kxd"}, Case{-1, u"plan1.KXD", u"plan1.KXD"}, Case{-1, u"plan2", u"plan2.kxd"},
          Case{0, u"plan3", u"plan3.dwg"}, Case{1, u"plan4", u"plan4.dxf"}, Case{1, u"plan5.kxd", u"plan5.kxd"}}) {
        Engine().saved.clear();
        // No list index is -1, so the check below also fails if the dialog's script never ran.
        int shownType = -1;
        ScriptDialog(kSaveFileTemplate,
                     {[&](DialogDriver& d) {
                          // Read before the script chooses a type, so this is the type the dialog
                          // opened with.
                          shownType = ComboGetCurSel(d.Item(file_dialog_id::Filter));
                          if (c.filter >= 0)
                              d.Choose(file_dialog_id::Filter, c.filter);
                          // The folder is typed along with the name, so the result does not depend
                          // on the folder the dialog started in.
                          d.Type(file_dialog_id::FileName, folder + c.typed);
                      },
                      [](DialogDriver& d) { d.Click(kIdOk); }});
        Action(u"fSaveAs").Execute();
        EXPECT_EQ(shownType, 2) << "the program's own type first";
        EXPECT_EQ(Engine().saved, std::vector<std::u16string>{folder + c.saved}) << Utf16ToUtf8(c.typed);
        // The drawing takes the name really saved, not the one typed, and the title shows it
        // between blanks.
        EXPECT_EQ(CurrentView()->GetDrawingName(), folder + c.saved);
        EXPECT_EQ(form->Caption(), u"   " + folder + c.saved + u"  ");
    }

    // The question before replacing is about the file that would be written, not the name typed.
    scratch.Write("plan.kxd", "mine");
    // Emptied so that the check at the end sees only this attempt.
    Engine().saved.clear();
    // Answering No to the question leaves the Save As dialog open, which is why the script below
    // needs a third step to cancel it.
    boxes.Answer(MessageAnswer::No);
    ScriptDialog(kSaveFileTemplate,
                 {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, folder + u"plan.txt"); },
                  [](DialogDriver& d) { d.Click(kIdOk); }, [](DialogDriver& d) { d.Click(kIdCancel); }});
    // Taken just before the action, so that exactly one new box can be required whatever came
    // earlier.
    const size_t before = boxes.Shown().size();
    Action(u"fSaveAs").Execute();
    ASSERT_EQ(boxes.Shown().size(), before + 1);
    EXPECT_EQ(boxes.Shown().back().text, folder + u"plan.kxd existe déjà.\nVoulez-vous le remplacer ?");
    EXPECT_TRUE(Engine().saved.empty());
    EXPECT_EQ(PendingDialogScripts(), 0);
}

TEST_F(WorkspaceTest, TheDrawingsFileDialogsStartInTheDrawingsFolder)
{
    const ScratchFolder scratch;
    const std::filesystem::path plans = scratch.Root() / "plans";
    std::filesystem::create_directories(plans);
    const std::filesystem::path plan = scratch.Write("plans/plan.kxd", "x");
    Engine().texts[{kDrawing, kxPropDrawingFileName}] = plan.u16string();
    // Links in the path are resolved here, because a temporary folder may be reached through one
    // and the comparison is between plain strings.
    const std::u16string expected = std::filesystem::weakly_canonical(plans).u16string();
    // Opens one dialog, notes the folder it shows and leaves it with Escape, so no file is chosen
    // and the drawing keeps its name for the next case.
    const auto shownFolder = [&](std::u16string_view templateName, const std::function<void()>& open) {
        std::u16string shown;
        // The script runs inside open(), while the captured local still exists; it must not
        // outlive this call.
        ScriptDialog(templateName, {[&](DialogDriver& d) {
                         shown = GetWindowText(d.Item(file_dialog_id::Folder));
                         d.Press(key::Escape);
                     }});
        open();
        // If another template opened, or none, the script would still be waiting and this would
        // show it.
        EXPECT_EQ(PendingDialogScripts(), 0);
        return shown;
    };
    // Pairs each way into a dialog with the template it must open. The last goes through a button
    // of the reference panel rather than an action.
    const struct {
        const char* what;
        std::u16string_view dialog;
        std::function<void()> open;
    } cases[] = {
        {"Save As", kSaveFileTemplate, [&] { Action(u"fSaveAs").Execute(); }},
        {"Open", kOpenFileTemplate, [&] { Action(u"fOuvrir").Execute(); }},
        {"add a drawing", kOpenFileTemplate, [&] { Action(u"fAddDrw").Execute(); }},
        {"attach a file as a block", kOpenFileTemplate, [&] { Action(u"fFileBlocAdd").Execute(); }},
        {"the references' \"+\"", kOpenFileTemplate, [&] { Workspace()->panRef.Button2.Click(); }},
    };
    // All cases share one drawing name, so each dialog has to derive the same folder from it,
    // whatever the one before did.
    for (const auto& c : cases)
        EXPECT_EQ(shownFolder(c.dialog, c.open), expected) << c.what;
}

// Follows the question through both ways of replacing the drawing: Cancel stops the operation and
// No goes on without saving.
TEST_F(WorkspaceTest, NewAndOpenAskBeforeReplacingAModifiedDrawing)
{
    // The flag the workspace reads to decide whether to ask at all.
    Engine().ints[{kDrawing, kxPropDrawingModified}] = 1;
    // Startup has already made one new drawing, so the checks work from this count rather than
    // from zero.
    const int before = Count("kxDrwNew");
    boxes.Answer(MessageAnswer::Cancel);
    Action(u"fNew").Execute();
    EXPECT_EQ(Count("kxDrwNew"), before) << "cancelled: the drawing stays";
    boxes.Answer(MessageAnswer::Cancel);
    // A cancelled question gives an empty name and loads nothing. The path names no file, but the
    // question comes first, so that never matters.
    EXPECT_EQ(Workspace()->OpenDrawing(u"/nonexistent.kxd"), u"");
    EXPECT_TRUE(Engine().loaded.empty());
    boxes.Answer(MessageAnswer::No);
    Action(u"fNew").Execute();
    EXPECT_EQ(Count("kxDrwNew"), before + 1);
    // Two cancels and one No make three boxes. The same count at the end shows that the last
    // opening asked nothing.
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].caption, u"Fermeture ");

    // Unmodified: nothing asked; an existing file loads without a dialog.
    const ScratchFolder scratch;
    // The file has to exist on disk, so that it can be opened without a dialog.
    const std::filesystem::path file = scratch.Write("open.kxd", "x");
    EXPECT_EQ(Workspace()->OpenDrawing(file.u16string()), file.u16string());
    EXPECT_EQ(Engine().loaded, std::vector<std::u16string>{file.u16string()});
    EXPECT_EQ(boxes.Shown().size(), 3u);
}

TEST_F(WorkspaceTest, ActionsRunEngineCommandsOrFileOperationsByTag)
{
    // Startup may have run commands of its own, and the comparison below is with the complete
    // list.
    Engine().commands.clear();
    Action(u"ZoomAll").Execute();
    Action(u"ZoomPan").Execute();
    Action(u"_Custom").Execute();
    // Each pair is a command number and its parameter. ZoomPan goes through as command 0 and
    // _Custom as 30000, so the tags reach the engine unchanged.
    EXPECT_EQ(Engine().commands, (std::vector<std::pair<int, int>>{{kxCmdZoomExtents, 0}, {0, 0}, {30000, 0}}));
    boxes.Answer(MessageAnswer::Ok);
    Action(u"fPurge").Execute();
    EXPECT_EQ(Count("kxDrwPurge"), 1);
    EXPECT_EQ(ShownTexts(), std::vector<std::u16string>{u"Impossible de charger le fichier"}) << "purge answered 0";
    // Error 1 is the user's own cancel. The regeneration still fails, but the count of boxes must
    // stay at the one shown for the purge.
    Engine().errorCode = 1;
    Action(u"fRegen").Execute();
    EXPECT_EQ(boxes.Shown().size(), 1u) << "a cancel by the user says nothing";
    // These two actions must each hand the focus back to the drawing once, which makes exactly two
    // more calls.
    const int focus = Count("kxWndSetFocus");
    Action(u"fClearXData").Execute();
    Action(u"fTrier").Execute();
    EXPECT_EQ(Count("kxWndSetFocus"), focus + 2);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    boxes.Answer(MessageAnswer::Ok);
    // Printing a drawing with nothing in it ends in a message.
    Action(u"fImprime").Execute();
    EXPECT_EQ(ShownTexts().back(), u"Dessin Vide");
}

// The snap modes live in three places: the view's mode property, the check marks and
// SavedSnapModes. The test switches snapping off and on and checks that the saved value brings the
// other two back.
TEST_F(WorkspaceTest, SnapActionsKeepTheViewAndTheirCheckMarksInStep)
{
    Action(u"sNoeud").Execute();
    Action(u"sMilieu").Execute();
    EXPECT_EQ(Int(kView, kxPropViewObjectSnap), 1);
    // The modes are bits: sNoeud is 1 and sMilieu is 4, so both together give 5.
    EXPECT_EQ(Int(kView, kxPropViewObjectSnapMode), 5);
    EXPECT_EQ(Workspace()->SavedSnapModes, 5);

    Action(u"SnapOk").Execute(); // off
    EXPECT_EQ(Int(kView, kxPropViewObjectSnap), 0);
    EXPECT_FALSE(Action(u"sNoeud").Checked());
    // Switching off clears the marks but not the saved modes, which are what switching on again
    // restores.
    EXPECT_EQ(Workspace()->SavedSnapModes, 5);
    Engine().commands.clear();
    // With snapping off, choosing a mode runs a command with parameter 1 instead of changing the
    // view, so the view's mode stays 0.
    Action(u"sCentre").Execute();
    EXPECT_EQ(Engine().commands, (std::vector<std::pair<int, int>>{{kSnapCentreTag, 1}}))
        << "snapping off: the engine is told";
    EXPECT_EQ(Int(kView, kxPropViewObjectSnapMode), 0);

    // Clears any mark the command left, so that the modes found after F3 are the saved 5 and
    // nothing more.
    Action(u"sCentre").SetChecked(false);
    // F3 in the main window switches snapping on again.
    form->Show(true);
    // Injected keys go to the window that has the focus, so the form has to be shown and focused
    // first.
    SetFocus(form->Handle());
    // The function keys are numbered in a row, so F1 + 2 is F3. The press and the release are only
    // queued until ProcessMessages handles them.
    InjectKey(key::F1 + 2, true);
    InjectKey(key::F1 + 2, false);
    ProcessMessages();
    EXPECT_TRUE(Action(u"SnapOk").Checked());
    EXPECT_EQ(Int(kView, kxPropViewObjectSnapMode), 5);
    EXPECT_TRUE(Action(u"sNoeud").Checked());
    EXPECT_TRUE(Action(u"sMilieu").Checked());

    Workspace()->stBarPanelClick(8);
    EXPECT_EQ(Int(kView, kxPropViewGrid), 1);
    // A dark panel means the switch is off, so it reads opposite to the view's property.
    EXPECT_FALSE(Workspace()->stBar.Panel(8).dark);
    Workspace()->stBarPanelClick(8);
    EXPECT_EQ(Int(kView, kxPropViewGrid), 0);
    EXPECT_TRUE(Workspace()->stBar.Panel(8).dark);

    // A right click on this panel moves the property panel to the other side and leaves it hidden;
    // the left click that follows shows it there.
    Workspace()->stBarPanelRightClick(4);
    EXPECT_FALSE(Workspace()->PanProp.Visible()) << "only the side changes";
    Workspace()->stBarPanelClick(4);
    EXPECT_TRUE(Workspace()->PanProp.Visible());
    EXPECT_LE(Workspace()->PanProp.Bounds().right, Workspace()->PanDessin.Left()) << "shown on the left";
    EXPECT_EQ(Workspace()->stBar.Panel(4).dark, false);
}

// Covers the way from an engine event to the program's listeners and back: who is called, how the
// answers combine into the return code, and how listeners leave the list.
TEST_F(WorkspaceTest, EngineEventsReachTheirViewAndTheListenersAnswerTogether)
{
    ListenerList& listeners = Workspace()->Listeners();
    // Static because the callbacks are plain function pointers: a lambda that captures a local
    // could not be converted to one.
    static int calledWith = 0;
    // The cast drops the signature, so the parameters here have to match those of a mouse event
    // exactly; the compiler no longer checks it.
    const auto two = reinterpret_cast<ListenerCallback>(+[](KxHandle, int button, int, int, int, double, double) {
        calledWith = button;
        return 2;
    });
    const auto three =
        reinterpret_cast<ListenerCallback>(+[](KxHandle, int, int, int, int, double, double) { return 3; });
    EXPECT_EQ(listeners.AddListener(18, program_event::MouseUp, two, nullptr), 1);
    // Adding the very same listener again is refused with 0, so it is called only once for an
    // event.
    EXPECT_EQ(listeners.AddListener(18, program_event::MouseUp, two, nullptr), 0);
    EXPECT_EQ(listeners.AddListener(19, program_event::MouseUp, three, kWindow), 1);
    EXPECT_EQ(listeners.AddListener(20, program_event::MouseUp, three, reinterpret_cast<KxHandle>(0x99)), 1);
    fake_engine::Fire<KxEventMouseUp>("kxOnEventMouseUp", kWindow, 1, 0, 5, 5, 0.0, 0.0);
    // The answers are added: 2 from the listener without a target plus 3 from the one bound to
    // kWindow. A duplicate would have made 7, and the listener bound to 0x99 would have made 8.
    EXPECT_EQ(Engine().returnCode, 5) << "the other window's listener stays out";
    EXPECT_EQ(calledWith, 1);

    // Control with the context button opens the snap menu and keeps the press from the engine.
    forms::ScriptStickyMenu({[](forms::StickyMenu& open) { open.ClickItem(open.RowCount() - 1); }});
    calledWith = 0;
    // The first 2 is the button and the second the Control key. The press is answered with 1,
    // which tells the engine it has been dealt with.
    fake_engine::Fire<KxEventMouseDown>("kxOnEventMouseDown", kWindow, 2, 2, 5, 5, 0.0, 0.0);
    EXPECT_EQ(Engine().returnCode, 1);
    fake_engine::Fire<KxEventMouseDown>("kxOnEventMouseDown", kWindow, 1, 0, 5, 5, 0.0, 0.0);
    EXPECT_EQ(Engine().returnCode, 0) << "no listener: the engine handles the press";

    fake_engine::Fire<KxEventMouseMove>("kxOnEventMouseMove", kWindow, 0, 0, 1, 1, 1.5, -2.0);
    EXPECT_EQ(Workspace()->stBar.Panel(0).text, u"1.500   -2.000");

    // Leaves listener 19, bound to kWindow, and listener 20, bound to 0x99; only the first is
    // collected for kWindow.
    listeners.RemoveListener(18, program_event::MouseUp, nullptr);
    EXPECT_EQ(listeners.CollectListeners(program_event::MouseUp, kWindow).size(), 1u);
    // A null target takes nothing away here: both listeners left are bound to a window, so the
    // count stays 2.
    listeners.RemoveTargetListeners(nullptr);
    EXPECT_EQ(listeners.Count(), 2u);
    // Takes listener 19 with it, because that one was bound to this view's window; listener 20
    // stays.
    CurrentView()->ClearDrawingState();
    EXPECT_EQ(listeners.Count(), 1u) << "listeners bound to the view's window go with its drawing";

    // Events no listener holds are answered without a walk; the list knows again once one comes.
    EXPECT_TRUE(listeners.MayListen(program_event::MouseUp));
    // The listener was added with target 0x99 and is removed with a null last argument, so null
    // matches it whatever it was bound to.
    listeners.RemoveListener(20, program_event::MouseUp, nullptr);
    EXPECT_FALSE(listeners.MayListen(program_event::MouseUp));
    EXPECT_EQ(listeners.AddListener(21, program_event::MouseUp, two, nullptr), 1);
    calledWith = 0;
    fake_engine::Fire<KxEventMouseUp>("kxOnEventMouseUp", kWindow, 1, 0, 5, 5, 0.0, 0.0);
    EXPECT_EQ(calledWith, 1);
    // Only the new listener answers now, so its 2 arrives alone.
    EXPECT_EQ(Engine().returnCode, 2);
    listeners.ClearListeners();
    EXPECT_FALSE(listeners.MayListen(program_event::MouseUp));

    // The entity events that only reach listeners are handled while one hears them: they come for
    // every change of an entity, and with no handler the engine calls nothing.
    const auto entityChangeHandler = [] { return Engine().handlers.at("kxOnEventEntProp"); };
    // The entry exists but is null, so the engine has nothing to call. The handler comes with the
    // first listener for the event and goes again with the last.
    EXPECT_EQ(entityChangeHandler(), nullptr);
    EXPECT_EQ(listeners.AddListener(22, program_event::EntProp, two, nullptr), 1);
    EXPECT_NE(entityChangeHandler(), nullptr);
    listeners.RemoveListener(22, program_event::EntProp, nullptr);
    EXPECT_EQ(entityChangeHandler(), nullptr);
}

// Drawing changes come two for each vertex of a polyline built one at a time. While the layer panel
// waits to follow the drawing and no listener hears them, the program's handler asks only whether a
// change names the drawing anew; a listener that comes, or the follow once run, has them handled whole.
TEST_F(WorkspaceTest, WhileTheLayerPanelWaitsToFollowTheDrawingItsChangesAskOnlyForTheTitle)
{
    // A reference to the live panel, so FollowPending is read afresh at each check.
    const TTFLayer& panel = *Workspace()->LayerPanel();
    // Looks the handler up at each call, because the program replaces it as the panel's state and
    // the listeners change.
    const auto changeHandler = [] { return Engine().handlers.at("kxOnEventPropChanged"); };
    const auto change = [](int number) {
        fake_engine::Fire<KxEventPropChanged>("kxOnEventPropChanged", kDrawing, number, kDrawing);
    };
    // Lets any follow left over from startup run first; otherwise the handler noted below might
    // already be the short one.
    ProcessMessages();
    ASSERT_FALSE(panel.FollowPending());
    // Kept to compare against: the test tells the handlers apart by their address only.
    const auto whole = changeHandler();
    change(kxEventDrawingModified);
    ASSERT_TRUE(panel.FollowPending());
    EXPECT_NE(changeHandler(), whole) << "the follow waits: the next changes add nothing to it";

    Engine().texts[{kDrawing, kxPropDrawingFileName}] = u"/tmp/plan.kxd";
    // The number passed is that of the file name property, the change that the short handler still
    // has to act on.
    change(kxPropDrawingFileName);
    EXPECT_EQ(form->Caption(), u"   /tmp/plan.kxd  ") << "a new name still reaches the title";

    // Static for the same reason as any listener's data here: the callback cannot capture. It is
    // cleared at once because a static outlives one run of the test.
    static std::vector<int> heard;
    heard.clear();
    const auto listener = reinterpret_cast<ListenerCallback>(+[](KxHandle, int number, KxHandle) {
        heard.push_back(number);
        return 0;
    });
    ListenerList& listeners = Workspace()->Listeners();
    // The follow is still waiting, so only the arrival of this listener can make the program
    // handle the change whole.
    ASSERT_EQ(listeners.AddListener(23, program_event::PropChanged, listener, nullptr), 1);
    change(kxEventDrawingModified);
    // The same change is fired again after the removal, so a single entry in heard shows that the
    // listener was really let go.
    listeners.RemoveListener(23, program_event::PropChanged, nullptr);
    change(kxEventDrawingModified);
    EXPECT_EQ(heard, std::vector<int>{kxEventDrawingModified}) << "heard while listened to, and only then";

    // The follow runs from the message queue. Once it has, the flag drops and the first handler is
    // back, ready to ask for the next follow.
    ProcessMessages();
    EXPECT_FALSE(panel.FollowPending());
    EXPECT_EQ(changeHandler(), whole) << "the follow ran: a change asks for the next one";
    change(kxEventDrawingModified);
    EXPECT_TRUE(panel.FollowPending());
}

TEST_F(WorkspaceTest, TheViewsHighlightsArePaintedOverItsWindowInBothPhasesUntilANewDrawing)
{
    using platform::test::PixelsOf;
    using platform::test::Row;
    // Small enough to compare pixel by pixel; the white ground makes each red pixel one that the
    // highlights painted.
    auto bitmap = platform::test::WhiteBitmap(40, 20);
    platform::Canvas canvas(platform::CanvasKind::Memory, bitmap);
    // The canvas itself travels through the event as the device handle, so the program paints
    // straight onto the bitmap.
    const KxHandle dc = &canvas;
    // Only the phase changes between the calls; the rest names the window, the view and the whole
    // 40 by 20 area.
    const auto paint = [&](int phase) {
        fake_engine::Fire<KxEventPaint>("kxOnEventPaint", kWindow, kView, phase, dc, 0, 0, 40, 20);
    };
    paint(1);
    EXPECT_TRUE(PixelsOf(*bitmap, platform::test::kRed).empty()) << "an empty list paints nothing";

    // The leading 0 moves to a point and the 1 draws a line to the next. The colour has red in its
    // low byte, so 255 is pure red, and the line runs along row 10 from x 5 to x 30.
    CurrentView()->paint.AddPoint(0, 5, 10, 0, 255, 1);
    CurrentView()->paint.AddPoint(1, 30, 10, 0, 255, 1);
    paint(0);
    EXPECT_EQ(PixelsOf(*bitmap, platform::test::kRed), Row(10, 5, 30));
    // Puts the position back at the origin, so that finding it at (30, 15) afterwards can only
    // come from the second painting.
    canvas.MoveTo({0, 0});
    CurrentView()->paint.Clear();
    CurrentView()->paint.AddPoint(0, 5, 15, 0, 255, 1);
    CurrentView()->paint.AddPoint(1, 30, 15, 0, 255, 1);
    paint(1);
    EXPECT_EQ(canvas.CurrentPosition(), (platform::Point{30, 15})) << "painted after the engine's own drawing too";

    // The second line is still in the list here, so the empty count shows that the new drawing
    // cleared it.
    CurrentView()->NewDrawing(u"");
    EXPECT_EQ(CurrentView()->paint.Count(), 0) << "a new drawing starts without the old highlights";
}

TEST_F(WorkspaceTest, EventsFindTheirViewByWindowOrDrawingAndFallBackOnTheCurrentOne)
{
    // A handle no view owns, so that each lookup with it has to take the fallback.
    const KxHandle unknown = reinterpret_cast<KxHandle>(0x9999);
    ProgramContext& program = Program();
    const cLV& views = *FindWorkspaceParts()->views;
    WorkingView& working = Workspace()->Working();
    ccOrv* const current = working.View();
    ASSERT_NE(current, nullptr);
    // Both lookups, by window and by drawing, fall back on the view in use rather than answering
    // null.
    EXPECT_EQ(views.FindByWindow(unknown), current);
    EXPECT_EQ(views.FindByDrawing(unknown), current);
    {
        // The view enters the list when it is built and leaves it when this block ends, which the
        // check after the block relies on.
        ccOrv second(program, form.get(), Workspace()->NewViewSurroundings());
        // With equal drawing handles the lookups below could not tell the two views apart, so the
        // test stops here.
        ASSERT_NE(second.GetDrawing(), current->GetDrawing());
        EXPECT_EQ(views.FindByDrawing(second.GetDrawing()), &second);
        EXPECT_EQ(views.FindByDrawing(current->GetDrawing()), current);
        EXPECT_EQ(views.Views().size(), 2u);
        // The view in use is the one the workspace says, whichever the list holds.
        working.Set(&second);
        EXPECT_EQ(views.FindByWindow(unknown), &second);
        EXPECT_EQ(working.Drawing(), second.GetDrawing());
        // Done before the block ends, so that the workspace does not go on using a view that is
        // about to be destroyed.
        working.Set(current);
    }
    EXPECT_EQ(views.Views(), std::vector<ccOrv*>{current}) << "a view leaves the list as it goes";
    // The view is still in the list, yet the lookup answers null: the fallback is the workspace's
    // choice and not a view from the list.
    working.Set(nullptr);
    EXPECT_EQ(views.FindByWindow(unknown), nullptr);
    EXPECT_EQ(working.Drawing(), nullptr) << "without a view the parts find no drawing";
    // Put back so that the form is taken down with its own view in use.
    working.Set(current);
}

TEST_F(WorkspaceTest, FileProgressShowsInTheStatusBarAndALoadClearsOnlyItsOwnDrawingsTableLinks)
{
    // Builds distinct handles 0x5001 to 0x5003. They are only keys in the fake engine's tables and
    // are not followed as pointers.
    const auto layer = [](int n) { return reinterpret_cast<KxHandle>(static_cast<std::intptr_t>(0x5000 + n)); };
    const KxHandle other = reinterpret_cast<KxHandle>(0x7000);
    Engine().layers[kDrawing] = {layer(1), layer(2)};
    Engine().layers[other] = {layer(3)};
    // Any value but 0 will do as a link: a cleared one must read 0, and the 77 shows which links
    // were left alone.
    for (int n : {1, 2, 3})
        Engine().ints[{layer(n), kxPropRecordUserInt1 + 4}] = 77;

    // The third argument says what the event brings: 0 is the start or the end, told apart by the
    // next value, 0 or 1; 2 brings the number of items and 3 the item reached.
    fake_engine::Fire<KxEventFioProgress>("kxOnEventFioProgress", other, 0, 0, u"ref.kxd");
    EXPECT_EQ(Workspace()->stBar.Panel(2).text, u"Chargement ...");
    EXPECT_TRUE(Workspace()->Jauge.Visible());
    fake_engine::Fire<KxEventFioProgress>("kxOnEventFioProgress", other, 2, 40, u"");
    fake_engine::Fire<KxEventFioProgress>("kxOnEventFioProgress", other, 3, 10, u"");
    EXPECT_EQ(Workspace()->Jauge.Max(), 40);
    EXPECT_EQ(Workspace()->Jauge.Position(), 10);
    // Past 500 items the gauge moves by a five-hundredth of them, and at the last.
    fake_engine::Fire<KxEventFioProgress>("kxOnEventFioProgress", other, 2, 1000, u"");
    std::vector<int> positions;
    // With 1000 items the step is 2, so the gauge moves at 2, 4 and the last item. Item 1 moves
    // nothing, which is why the first position read is still the 10 from the load before.
    for (int item : {1, 2, 3, 4, 5, 1000}) {
        fake_engine::Fire<KxEventFioProgress>("kxOnEventFioProgress", other, 3, item, u"");
        positions.push_back(Workspace()->Jauge.Position());
    }
    EXPECT_EQ(positions, (std::vector<int>{10, 2, 2, 4, 4, 1000}));
    // The end of a load clears the links on the layers of the drawing it names: layer 3 belongs to
    // the other drawing and is cleared, layer 1 is not.
    fake_engine::Fire<KxEventFioProgress>("kxOnEventFioProgress", other, 0, 1, u"ref.kxd");
    EXPECT_EQ(Workspace()->stBar.Panel(2).text, u"");
    EXPECT_FALSE(Workspace()->Jauge.Visible());
    EXPECT_EQ(Int(layer(3), kxPropRecordUserInt1 + 4), 0);
    EXPECT_EQ(Int(layer(1), kxPropRecordUserInt1 + 4), 77) << "the current drawing's open tables keep their links";
    // The same end event for the current drawing now clears both of its layers.
    fake_engine::Fire<KxEventFioProgress>("kxOnEventFioProgress", kDrawing, 0, 1, u"plan.kxd");
    EXPECT_EQ(Int(layer(1), kxPropRecordUserInt1 + 4), 0);
    EXPECT_EQ(Int(layer(2), kxPropRecordUserInt1 + 4), 0);

    fake_engine::Fire<KxEventRegen>("kxOnEventRegen", kDrawing, kView, 0);
    EXPECT_EQ(Workspace()->stBar.Panel(2).text, u"Regénération ...");
    // A regeneration reports a percentage: 0 puts the gauge and the text up and 100 takes them
    // away.
    fake_engine::Fire<KxEventRegen>("kxOnEventRegen", kDrawing, kView, 100);
    EXPECT_FALSE(Workspace()->Jauge.Visible());
    EXPECT_EQ(Workspace()->stBar.Panel(2).text, u"");
}

TEST_F(WorkspaceTest, NumberInputAcceptsTheNumberItProposesWhateverTheDecimalSeparator)
{
    // With a comma as separator, the proposed text "1,50" has to be read back as 1.5. Accepting it
    // unchanged tests both directions.
    form->Context().decimalSeparator = u',';
    double value = 0;
    std::u16string proposed;
    ScriptDialog(forms::kInputDialogTemplate, {[&](DialogDriver& d) {
                     proposed = GetDialogItemText(d.Dialog(), forms::kInputDialogEditId);
                     d.Click(kIdOk);
                 }});
    // The 2 is the number of decimals and 1.5 the value proposed. The answer is 1 for OK and 2 for
    // a cancel.
    EXPECT_EQ(Workspace()->CheckNumericInput(u"Gisement", u"Valeur", 2, value, 1.5), 1);
    EXPECT_EQ(proposed, u"1,50");
    EXPECT_EQ(value, 1.5);
    EXPECT_TRUE(boxes.Shown().empty());

    boxes.Answer(MessageAnswer::Ok);
    // Two scripts for two showings: "abc" is refused with a message, the dialog comes back, and
    // the second script leaves it with Escape.
    ScriptDialog(
        forms::kInputDialogTemplate,
        {[](DialogDriver& d) { d.Type(forms::kInputDialogEditId, u"abc"); }, [](DialogDriver& d) { d.Click(kIdOk); }});
    ScriptDialog(forms::kInputDialogTemplate, {[](DialogDriver& d) { d.Press(key::Escape); }});
    EXPECT_EQ(Workspace()->CheckNumericInput(u"Gisement", u"Valeur", 2, value, 3.25), 2);
    // A cancel leaves the proposed 3.25 in the value, not the 1.5 it held before the call.
    EXPECT_EQ(value, 3.25);
    EXPECT_EQ(ShownTexts(), std::vector<std::u16string>{u"Entrez une valeur numérique !"});
}

TEST_F(WorkspaceTest, InputPanelRunsTheGivenPanelUnderTheGivenTitleAndAnswersTheChoice)
{
    // The workspace owns the panel's window. The dialog only borrows it, and the last check finds
    // it back under the same parent, even after a cancel.
    forms::Panel fields(u"Fields", Workspace()->Handle());
    fields.SetBounds(0, 0, 200, 30);
    std::u16string caption, content;
    ScriptDialog(forms::kCustomInputDialogTemplate, {[&](DialogDriver& d) {
                     caption = GetWindowText(d.Dialog());
                     content = GetDialogItemText(d.Dialog(), forms::kInputDialogContentId);
                     d.Click(kIdOk);
                 }});
    EXPECT_EQ(Workspace()->ShowInputPanel(fields, u"Gisement", u"Saisissez les valeurs"), 1);
    EXPECT_EQ(caption, u"Gisement");
    EXPECT_EQ(content, u"Saisissez les valeurs");
    ScriptDialog(forms::kCustomInputDialogTemplate, {[](DialogDriver& d) { d.Press(key::Escape); }});
    EXPECT_EQ(Workspace()->ShowInputPanel(fields, u"Gisement", u""), 2);
    EXPECT_EQ(GetParent(fields.Handle()), Workspace()->Handle());
}

TEST_F(WorkspaceTest, TheCommandsViewAsksForAnAbscissaAndAnOrdinateOnOnePanel)
{
    form->Context().decimalSeparator = u',';
    const AbscissaOrdinatePanel& panel = Workspace()->panAbsOrd;
    // Queues one answer to the panel. The texts and the button are captured by value because the
    // script runs long after this lambda has returned.
    const auto answer = [&](std::u16string along, std::u16string across, int button) {
        ScriptDialog(forms::kCustomInputDialogTemplate, {[&panel, along, across, button](DialogDriver& d) {
                         SetWindowText(panel.aeAbscisse, along);
                         SetWindowText(panel.aeOrdonnee, across);
                         d.Click(button);
                     }});
    };
    WorkingView& view = Workspace()->Working();
    // Both the values proposed and the place for the result, so they tell later whether a cancel
    // left them alone.
    double abscissa = 1.5, ordinate = -2;
    std::u16string caption, shownAlong, shownAcross;
    ScriptDialog(forms::kCustomInputDialogTemplate, {[&](DialogDriver& d) {
                     caption = GetWindowText(d.Dialog());
                     shownAlong = GetWindowText(panel.aeAbscisse);
                     shownAcross = GetWindowText(panel.aeOrdonnee);
                     SetWindowText(panel.aeAbscisse, u"12,5");
                     SetWindowText(panel.aeOrdonnee, u"-3");
                     d.Click(kIdOk);
                 }});
    EXPECT_EQ(view.AskAbscissaOrdinate(u"POINT ALIGNE", u"Abscisse et ordonnée", abscissa, ordinate), 1);
    EXPECT_EQ(caption, u"POINT ALIGNE");
    // The fields show three decimals with the comma of the setting above, and typed text without
    // decimals, such as "-3", is accepted as well.
    EXPECT_EQ(shownAlong, u"1,500") << "the panel proposes the values it is given";
    EXPECT_EQ(shownAcross, u"-2,000");
    EXPECT_EQ(abscissa, 12.5);
    EXPECT_EQ(ordinate, -3);

    // A field that holds no number is refused and the panel asked again; a cancel changes nothing.
    boxes.Answer(MessageAnswer::Ok);
    // Two showings are scripted: the first has a valid 4 but a bad second field, so neither is
    // taken; the second is valid in both but cancelled. The values must still be 12.5 and -3.
    answer(u"4", u"abc", kIdOk);
    answer(u"4", u"1", kIdCancel);
    EXPECT_EQ(view.AskAbscissaOrdinate(u"POINT ALIGNE", u"", abscissa, ordinate), 2);
    EXPECT_EQ(ShownTexts(), std::vector<std::u16string>{u"Entrez une valeur numérique !"});
    EXPECT_EQ(abscissa, 12.5);
    EXPECT_EQ(ordinate, -3);
    EXPECT_EQ(PendingDialogScripts(), 0);
}

// The table window hears selections only while shown: ShowTable adds its listener and Hide removes
// it.
TEST_F(WorkspaceTest, TheShownTableWindowFollowsTheDrawingsSelectionUntilHidden)
{
    const KxHandle layer = reinterpret_cast<KxHandle>(0x7001), entity = reinterpret_cast<KxHandle>(0x7002);
    WorkingView& view = Workspace()->Working();
    LayerTableWindows& tables = form->Workspace()->LayerPanel()->Tables;
    // A local of the test, so it is destroyed before TearDown takes down the form whose view and
    // tables it uses.
    TFSig window(view, tables.List(), tables.Services());
    window.AttachToLayer(layer);
    window.Model = std::make_unique<cSIG>();
    window.ShowTable();
    EXPECT_EQ(Workspace()->Listeners().CollectListeners(program_event::Selection, nullptr).size(), 1u);
    window.Table.SetRowCount(4);
    // Ties the entity to row 3, which is how a selection in the drawing finds its row.
    window.Table.SetObject(0, 3, reinterpret_cast<std::intptr_t>(entity));

    fake_engine::Fire<KxEventSelection>("kxOnEventSelection", kDrawing, KxHandle(), 1, 1, entity, 1);
    EXPECT_EQ(window.TableView.SelectedRow(), 3);

    window.Hide();
    EXPECT_TRUE(Workspace()->Listeners().CollectListeners(program_event::Selection, nullptr).empty());
    // Moves off row 3 first; otherwise a window that still followed the selection could not be
    // told from one that had stopped.
    window.TableView.SelectRow(0);
    fake_engine::Fire<KxEventSelection>("kxOnEventSelection", kDrawing, KxHandle(), 1, 1, entity, 1);
    EXPECT_EQ(window.TableView.SelectedRow(), 0);
}

TEST_F(WorkspaceTest, TheColourButtonRunsTheColourCommandThenShowsTheCurrentColourOrItsLayers)
{
    EXPECT_EQ(Workspace()->bColor.Parent(), &Workspace()->tbFichier);
    const KxHandle layer = reinterpret_cast<KxHandle>(0x5000);
    // The current layer is stored as a number equal to the layer's handle, so both have to be
    // 0x5000 for the button to find the layer's colour.
    Engine().ints[{kDrawing, kxPropDrawingCurrentLayer}] = 0x5000;
    Engine().texts[{layer, kxPropLayerColor}] = u"0,0,255";
    struct Case {
        const char16_t* current;
        int fill;
    };
    // Fills have red in the low byte: 255,128,0 is 255 + 128 x 256 = 0x80FF. ByLayer takes the
    // layer's 0,0,255, which gives 0xFF0000, and ByBlock gives 0.
    for (const Case& c : {Case{u"255,128,0", 0x80FF}, Case{u"ByLayer", 0xFF0000}, Case{u"ByBlock", 0}}) {
        Engine().commands.clear();
        Engine().texts[{kDrawing, kxPropDrawingColor}] = c.current;
        ClickButton(Workspace()->bColor.Button());
        EXPECT_EQ(Engine().commands, (std::vector<std::pair<int, int>>{{kxCmdColor, 0}}));
        EXPECT_EQ(Workspace()->bColor.Fill(), c.fill);
        EXPECT_EQ(Workspace()->bColor.Text(), c.current);
        // White text on the black fill and black on the two others.
        EXPECT_EQ(Workspace()->bColor.TextColour(), c.fill == 0 ? 0xFFFFFF : 0) << "readable over its fill";
        form->Show(true);
        ProcessMessages();
        const auto surface = GetWindowSurface(Workspace()->bColor.Button());
        ASSERT_TRUE(surface);
        // A minimum rather than an exact count, because the text and the edges cover part of the
        // fill.
        EXPECT_GT(platform::test::PixelsOf(*surface, CanvasColour(c.fill)).size(), 100u) << "filled";
    }
}

TEST_F(WorkspaceTest, ThePageSetupOffersTheScalesShowingOneInFiveHundred)
{
    ASSERT_EQ(Workspace()->cbEchelle.Count(), 14);
    EXPECT_EQ(Workspace()->cbEchelle.ItemText(0), u"< perso>");
    EXPECT_EQ(Workspace()->cbEchelle.ItemText(13), u"1/50000");
    EXPECT_EQ(Workspace()->cbEchelle.Text(), u"1/500");
    // Here the item's code is the scale's denominator, the same number the edit field beside the
    // list shows.
    EXPECT_EQ(Workspace()->cbEchelle.ItemCode(Workspace()->cbEchelle.ItemIndex()), 500);
    EXPECT_EQ(Workspace()->aeEchelle.Text(), u"500");
    ASSERT_EQ(Workspace()->rgOrient.Count(), 2);
    EXPECT_EQ(Workspace()->rgOrient.ItemText(0), u"Portrait");
    EXPECT_EQ(Workspace()->rgOrient.ItemText(1), u"Paysage");
    EXPECT_EQ(Workspace()->rgOrient.ItemIndex(), 0);
}

TEST_F(WorkspaceTest, MiseEnPageShowsThePagePanelOnTheMainWindowWhoseFormatsAndScalesFillItsValues)
{
    EXPECT_FALSE(Workspace()->panMEP.Visible());
    // The action is a switch: the first run shows the panel, and the same action at the end hides
    // it.
    Action(u"dMiseEnPage").Execute();
    EXPECT_EQ(Workspace()->panMEP.Parent(), form.get());
    EXPECT_TRUE(Workspace()->panMEP.Visible());
    EXPECT_EQ(Workspace()->panMEP.Width(), form->ClientWidth()) << "along the top of the main window";
    EXPECT_EQ(Workspace()->cbFormatPage.Parent(), &Workspace()->panMEP);
    EXPECT_TRUE(Workspace()->cbFormatPage.Visible());

    // Sizes are expected as text in millimetres with two decimals, the width first.
    struct Case {
        int format, orientation;
        const char16_t *width, *height;
    };
    // A format of one's own keeps what was there.
    for (const Case& c :
         {Case{1, 0, u"210.00", u"297.00"}, Case{2, 0, u"297.00", u"420.00"}, Case{2, 1, u"420.00", u"297.00"},
          Case{0, 1, u"420.00", u"297.00"}, Case{12, 1, u"1414.00", u"1000.00"}}) {
        // Set before the format's handler runs, because that handler fills both fields for the
        // orientation in force: format 2 gives 297 x 420 upright and 420 x 297 lying.
        Workspace()->rgOrient.SetItemIndex(c.orientation);
        Workspace()->cbFormatPage.SetItemIndex(c.format);
        // The test calls the handler itself after setting the index. For format 0 it must leave
        // the fields alone, so that case expects the 420 x 297 of the case before it, and the
        // order of the cases matters.
        Workspace()->cbFormatPage.OnChange();
        EXPECT_EQ(Workspace()->aePageLong.Text(), c.width) << c.format << " " << c.orientation;
        EXPECT_EQ(Workspace()->aePageHaut.Text(), c.height) << c.format << " " << c.orientation;
    }
    Workspace()->cbEchelle.SelectCode(2500);
    Workspace()->cbEchelle.OnChange();
    EXPECT_EQ(Workspace()->aeEchelle.Text(), u"2500");
    // Item 0 is the user's own scale and has no denominator to offer, so the 2500 chosen before
    // must remain.
    Workspace()->cbEchelle.SetItemIndex(0);
    Workspace()->cbEchelle.OnChange();
    EXPECT_EQ(Workspace()->aeEchelle.Text(), u"2500") << "a scale of one's own keeps its denominator";

    Action(u"dMiseEnPage").Execute();
    EXPECT_FALSE(Workspace()->panMEP.Visible()) << "the action puts the panel away again";
}

TEST_F(WorkspaceTest, TheNetworkActionsShowTheHostNameItsAddressAndWhetherItIsConnected)
{
    char host[256] = {};
    // One byte less than the buffer, which starts as zeros, so the name is terminated even if the
    // system cuts it off.
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    std::string address;
    addrinfo hints{};
    // IPv4 only, which is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    // A machine whose name does not resolve leaves the address empty, and the action is then
    // expected to show an empty text.
    if (addrinfo* found = nullptr; getaddrinfo(host, nullptr, &hints, &found) == 0) {
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof text);
        address = text;
        freeaddrinfo(found);
    }
    // Each of the three actions shows one box, and each box needs an answer waiting.
    for (int i = 0; i < 3; ++i)
        boxes.Answer(MessageAnswer::Ok);
    Action(u"WEBNom").Execute();
    Action(u"WEBIP").Execute();
    Action(u"WEBConnect").Execute();
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].text, Utf8ToUtf16(host));
    EXPECT_EQ(boxes.Shown()[1].text, Utf8ToUtf16(address));
    EXPECT_TRUE(boxes.Shown()[2].text == u"0" || boxes.Shown()[2].text == u"1") << "a number in decimal";
}

TEST_F(WorkspaceTest, TheSnapMenuStaysOpenWhileItsModesAndSwitchesAreUsed)
{
    // The indexes used below depend on this number: 2 is the midpoint mode and 11, the last, the
    // snap action.
    ASSERT_EQ(Workspace()->bgSnap.Buttons().size(), 12u);
    EXPECT_EQ(Workspace()->bgSnap.ButtonAction(Workspace()->bgSnap.Buttons()[2]), &Action(u"sMilieu"));
    EXPECT_EQ(Workspace()->bgSnap.ButtonAction(Workspace()->bgSnap.Buttons()[11]), &Action(u"snap"));
    bool openAfterClicks = false, nodeChecked = false;
    // The second step runs after the clicks of the first, so it can tell whether the menu survived
    // them. Its click on the last row then closes the menu.
    forms::ScriptStickyMenu({[&](forms::StickyMenu&) {
                                 ClickButton(Workspace()->bgSnap.Buttons()[0]);       // sNoeud
                                 ClickButton(Workspace()->snapSwitches.Buttons()[1]); // Polaire
                             },
                             [&](forms::StickyMenu& open) {
                                 openAfterClicks = open.IsOpen();
                                 nodeChecked = Action(u"sNoeud").Checked();
                                 open.ClickItem(open.RowCount() - 1);
                             }});
    // Returns once the menu has closed, so the flags its script filled can be read right after.
    Workspace()->stBarPanelClick(5);
    EXPECT_TRUE(openAfterClicks);
    EXPECT_TRUE(nodeChecked);
    // Only sNoeud was chosen, so its bit, 1, is the whole value.
    EXPECT_EQ(Workspace()->SavedSnapModes, 1);
    EXPECT_EQ(Int(kView, kxPropViewPolar), 1) << "polar tracking from its check box";
    EXPECT_TRUE(Action(u"SnapOk").Checked()) << "opening the menu switches nothing";
    EXPECT_EQ(Int(kView, kxPropViewObjectSnap), 1);
    EXPECT_TRUE(Action(u"sNoeud").Checked()) << "the mode chosen stays shown";
    EXPECT_EQ(Workspace()->bgSnap.Parent(), Workspace()) << "the group goes home";
}

TEST_F(WorkspaceTest, DockingACommandsBarFirstBringsTheOtherBarsHomeAndTakesTheViewsOwnBarApart)
{
    // Gives the view a bar of its own by hand, so that there is something for the docking to take
    // apart.
    CurrentView()->privateToolBar =
        std::make_unique<forms::ToolBar>(u"own", CurrentView()->dockPanel->Handle(), u"own");
    // Belongs to the workspace and is only lent to the bar, so it has to survive the bar's end and
    // return to its parent.
    forms::ComboBox lent(u"lent", Workspace()->Handle());
    CurrentView()->privateToolBar->AddControl(lent, 80);
    ASSERT_EQ(lent.Parent(), CurrentView()->privateToolBar.get());

    EXPECT_EQ(Workspace()->DockToolBar(Workspace()->tbConvert), 0);
    EXPECT_EQ(CurrentView()->privateToolBar, nullptr);
    EXPECT_EQ(lent.Parent(), Workspace()) << "the lent control goes home";
    EXPECT_EQ(Workspace()->tbConvert.Parent(), CurrentView()->dockPanel);
    // Docking a second bar sends the first one home, so the view holds one command bar at a time.
    Workspace()->DockToolBar(Workspace()->tbHelmert);
    EXPECT_EQ(Workspace()->tbConvert.Parent(), Workspace());
    EXPECT_EQ(Workspace()->tbHelmert.Parent(), CurrentView()->dockPanel);
    EXPECT_EQ(Workspace()->tbHelmert.Left(), form->ToolBar.Left() + form->ToolBar.Width())
        << "the place the conversion bar left is free, after the main window's KML bar";
    EXPECT_EQ(Workspace()->RestoreToolBars(), 1);
    EXPECT_EQ(Workspace()->tbHelmert.Parent(), Workspace());
    EXPECT_EQ(Workspace()->RestoreToolBars(), 1) << "nothing to bring home";
}

// Messages waiting in the queue, dispatched; then the clock moved on by the tooltips' delay and the
// timers dispatched too.
void DispatchThenWaitForTooltips(ManualClock& clock)
{
    // Takes two rounds because one thing leads to the other: the first dispatches the pointer's
    // move and lets the delay pass, the second dispatches the timers now due and moves the clock
    // on once more.
    for (int step = 0; step < 2; ++step) {
        Message m;
        while (PeekMessage(m))
            DispatchMessage(m);
        clock.Advance(std::chrono::milliseconds(600));
    }
    // A last pass for whatever the second step of the clock made due.
    Message m;
    while (PeekMessage(m))
        DispatchMessage(m);
}

// Where the picture stands, pixel for pixel, on the surface; none when it does not.
std::optional<Point> PictureOn(const Bitmap& surface, const Bitmap& picture)
{
    // Tries each place where the picture fits whole, row by row, and answers the first match. A
    // picture larger than the surface leaves the loops without a turn, so the answer is none.
    for (int top = 0; top + picture.Height() <= surface.Height(); ++top)
        for (int left = 0; left + picture.Width() <= surface.Width(); ++left) {
            // Both inner loops test this flag, so a place is given up at its first differing
            // pixel.
            bool same = true;
            for (int y = 0; same && y < picture.Height(); ++y)
                for (int x = 0; same && x < picture.Width(); ++x)
                    same = surface.PixelAt(left + x, top + y) == picture.PixelAt(x, y);
            if (same)
                return Point{left, top};
        }
    return std::nullopt;
}

// The bars docked at start show on each button a picture of its own (the zoom bar's too): no two
// alike, each where its button is drawn. A short caption stays beside its picture; a long one is
// left out of a bar along the top, and the button's tooltip names it.
TEST_F(WorkspaceTest, DockedButtonsShowPicturesOfTheirOwnAndTheirTooltipsNameALongCaption)
{
    ManualClock clock;
    // Installed before the form is shown, so that the tooltips' timers run on this clock and not
    // on real time.
    ScopedService<ManualClock> ticking(clock);
    form->Show(true);
    // Equal pictures fall together in a set, so its size matches the number of buttons only if no
    // two are alike.
    std::set<std::vector<Color>> pictures;
    std::size_t count = 0;
    int shortCaptions = 0, longCaptions = 0;
    for (forms::ToolBar* bar : {&Workspace()->tbFichier, &Workspace()->tbDessin, &Workspace()->tbModif,
                                &Workspace()->tbMesure, &Workspace()->tbZoom})
        for (Window* button : bar->Buttons()) {
            const forms::Action& action = *bar->ButtonAction(button);
            const std::string name = Utf16ToUtf8(action.Name());
            const auto picture = ToolBarPicture(action.Name());
            ASSERT_NE(picture, nullptr) << name;
            std::vector<Color> pixels;
            for (int y = 0; y < picture->Height(); ++y)
                for (int x = 0; x < picture->Width(); ++x)
                    pixels.push_back(picture->PixelAt(x, y));
            pictures.insert(pixels);
            ++count;
            if (bar == &Workspace()->tbZoom)
                continue; // not docked at start
            // Paints the button now, so that the surface read next is up to date.
            UpdateWindow(button);
            const auto surface = GetWindowSurface(button);
            const std::optional<Point> at = PictureOn(*surface, *picture);
            ASSERT_TRUE(at) << name << " does not show its picture";
            // Text ink inside the button's edges and away from the picture: its caption.
            bool captionDrawn = false;
            // The first four pixels along each edge are left out so that the border does not count
            // as text, and so are the columns of the picture, whose own black would.
            for (int y = 4; y < surface->Height() - 4; ++y)
                for (int x = 4; x < surface->Width() - 4; ++x)
                    captionDrawn |=
                        (x < at->x || x >= at->x + picture->Width()) && surface->PixelAt(x, y) == Rgb(0, 0, 0);
            const std::u16string caption = GetWindowText(button);
            // A caption counts as long only when it exceeds the bar's own limit; one exactly at
            // the limit still has to be drawn.
            const bool isLong = caption.size() > forms::ToolBar::kLongCaption;
            // A side bar's buttons are as wide as its widest: a long caption shows where it has room.
            EXPECT_TRUE(isLong ? bar->Vertical() || !captionDrawn : captionDrawn) << name;
            (isLong ? longCaptions : shortCaptions)++;
            if (!isLong)
                continue;
            // Rests the pointer on the middle of the button, in screen coordinates as the injected
            // move needs them.
            InjectMouseMove(ClientToScreen(button, {surface->Width() / 2, surface->Height() / 2}));
            DispatchThenWaitForTooltips(clock);
            // Only the beginning is compared, so the tooltip may say more after the caption.
            EXPECT_TRUE(ToolTipShownText(bar->Hints()).starts_with(caption))
                << name << ": " << Utf16ToUtf8(ToolTipShownText(bar->Hints()));
        }
    EXPECT_EQ(pictures.size(), count) << "two buttons show the same picture";
    // Without one caption of each kind the loop would have passed without checking that branch.
    EXPECT_GT(shortCaptions, 0);
    EXPECT_GT(longCaptions, 0);
}

// The coordinate-system menu's two lists say which system each one chooses in a tooltip while the
// pointer rests on them.
TEST_F(WorkspaceTest, TheCoordinateSystemListsSayWhichSystemTheyChooseInTheirTooltips)
{
    ManualClock clock;
    ScopedService<ManualClock> ticking(clock);
    form->Show(true);
    std::vector<std::u16string> shown;
    // The pointer has to move while the menu is open, so the whole check runs inside the menu's
    // script and only the texts are kept for later.
    forms::ScriptStickyMenu({[&](forms::StickyMenu& menu) {
        for (forms::ComboBox* list : {&Workspace()->cbSysSource, &Workspace()->cbSysDest}) {
            InjectMouseMove(ClientToScreen(list->Handle(), {10, 8}));
            DispatchThenWaitForTooltips(clock);
            // A list without a tooltip window adds an empty text, so the comparison fails with
            // both lists shown instead of stopping the script halfway.
            shown.push_back(list->HintWindow() ? ToolTipShownText(list->HintWindow()) : u"");
        }
        // Closes the menu by its first row; otherwise the click on the status bar below would not
        // return.
        menu.ClickItem(0); // Annuler
    }});
    // Panel 0, the one that shows the coordinates, opens the coordinate-system menu.
    Workspace()->stBarPanelClick(0);
    EXPECT_EQ(shown,
              (std::vector<std::u16string>{u"Systeme de coordonnées Origine", u"Systeme de coordonnées Destination"}));
}

} // namespace
