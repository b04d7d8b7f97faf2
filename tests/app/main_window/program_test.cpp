/*
 * Drives the whole shell from start to shutdown, with the engine library loaded and once without
 * it. Each test builds its own TMainForm, whose construction loads the engine and whose
 * destruction unloads it, so engine handles and views are of use only while the form lives.
 * Answers to message boxes, menus and dialogs are queued before the step that opens them, because
 * the call that shows one does not return until it is dealt with. Results are then read back from
 * the engine's entities, the layers' records and the view's window. The later tests follow a
 * coordinate conversion through the status menu, the SYSCONVERT command and undo.
 */
#include "app/engine_drawing_window.h"
#include "app/save_drawing_as.h"
#include "app/shell_fixture.h"

#include "app/commands/command_list.h"
#include "app/desktop/help.h"
#include "app/desktop/tools.h"
#include "app/desktop/user_folders.h"
#include "app/gis/layer_source_system.h"
#include "app/main_window/main_form.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_api.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"
#include "app/model/line_entities.h"
#include "app/model/table_cursor.h"
#include "app/tables/attribute_table.h"
#include "app/tables/table_window_services.h"
#include "app/view/bulk_work.h"
#include "app/view/open_drawings.h"

#include "platform/core/utf.h"
#include "platform/forms/menus.h"
#include "platform/forms/sticky_menu.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_queue.h"
#include "scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Keeps a test that points the engine at another library file from changing the tests that run
// after it in the same process.
class ProgramTest : public shell_test::ShellTest {
protected:
    void TearDown() override
    {
        // The library path is static state of EngineApi and outlives the form, so it is put back
        // even when a failed ASSERT has left the test body early.
        EngineApi::SetLibraryFile(library);
        ShellTest::TearDown();
    }
    // Read while the fixture is constructed, before a test body can call SetLibraryFile, so it
    // holds the path that was in place beforehand.
    const std::u16string library = EngineApi::LibraryFile();
};

// A load failure must leave a usable shell: one message, a view without a drawing, and actions
// that cope with an engine giving no results. The test goes on to the help message and the way out
// through Quitter, so the shutdown is covered without an engine too.
TEST_F(ProgramTest, WithoutTheEngineLibraryTheShellSaysSoOnceAndRuns)
{
    // Both the path and the answer have to be set before the form exists: the load is tried, and
    // its message shown, inside the constructor.
    EngineApi::SetLibraryFile(u"/nonexistent/libkadrix.so");
    boxes.Answer(MessageAnswer::Ok);
    auto form = std::make_unique<TMainForm>();
    // The whole list is compared, so a second message at the start would fail here as well as a
    // different text.
    EXPECT_EQ(ShownTexts(), std::vector<std::u16string>{u"Impossible de charger KADRIX.DLL"});
    ASSERT_NE(CurrentView(), nullptr);
    EXPECT_EQ(CurrentView()->GetDrawing(), nullptr);
    EXPECT_EQ(form->Caption(), u"   Sans Nom  ");

    // The menus, actions and status bar work on, every engine call answering nothing.
    ScriptMenuChoice(forms::MenuEntryId(0)); // Nouveau
    // Open returns the entry chosen by the script queued just before it, here entry 0.
    EXPECT_EQ(form->MainMenu1.Open(0), 0);
    Workspace()->FindAction(u"ZoomAll").Execute();
    Workspace()->FindAction(u"Grille").Execute();
    Workspace()->stBarPanelClick(8);
    // Escape leaves the save dialog without a name, so nothing is written. The script is used up
    // only if the dialog really opens, which is what the count of pending scripts shows after
    // fSauve has run.
    ScriptDialog(kSaveFileTemplate, {[](DialogDriver& d) { d.Press(key::Escape); }});
    Workspace()->FindAction(u"fSauve").Execute();
    EXPECT_EQ(PendingDialogScripts(), 0) << "a drawing without a name asks for one";
    // The one box counted is still the load failure from the start; the menu, the zoom, the grid,
    // the panel click and the abandoned save added none.
    EXPECT_EQ(boxes.Shown().size(), 1u) << "no further message";
    EXPECT_EQ(form->MainMenu1.Title(1), u"KML");
    EXPECT_EQ(form->MainMenu1.Title(2), u"Cloud");

    form->Context().helpFile = HelpFilePath(u"Veldra.chm");
    boxes.Answer(MessageAnswer::Ok);
    ScriptMenuChoice(forms::MenuEntryId(0));
    form->MainMenu1.Open(3); // Aide
    // Only the last text is looked at, because the load failure stays first in the list.
    EXPECT_EQ(ShownTexts().back(), u"Le fichier d'aide '" + GetProgramFolder() + u"Veldra.chm' est inconnu !");

    // Quitter closes the main window, which ends the loop.
    ScriptMenuChoice(forms::MenuEntryId(8));
    form->MainMenu1.Open(0);
    EXPECT_FALSE(IsWindow(form->Handle()));
    Message m;
    bool quit = false;
    // Messages ahead of Quit are taken off the queue and dropped. The loop also ends when the
    // queue runs empty, so a missing Quit fails the check below instead of hanging the test.
    while (!quit && PeekMessage(m))
        quit = m.kind == Message::Quit;
    EXPECT_TRUE(quit);
    // Quitter destroyed the window but not the form object; the program's context is gone only
    // once the object is destroyed too.
    form.reset();
    EXPECT_EQ(FindProgram(), nullptr);
}

// The main road through the engine library itself.
TEST_F(ProgramTest, MainRoadThroughTheEngineLibrary)
{
    // Declared first and so destroyed last: the form and the environment guard below are done
    // before the folder goes.
    const ScratchFolder scratch;
    const fs::path folder = scratch.Root();
    fs::create_directories(folder / "config");
    // The engine's settings would go under the user's configuration folder: a scratch one here.
    const char* before = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because setenv may invalidate the pointer that getenv returned. Whether
    // there was a value at all is kept apart in the guard, since an unset variable and an empty
    // one both give an empty string here.
    const std::string kept = before ? before : "";
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    // Puts the variable back on each way out of the test, including the early returns of ASSERT
    // and FAIL. The form is declared after it and therefore destroyed before it, so the engine
    // stops while the scratch configuration folder is still in force.
    struct RestoreConfigHome {
        std::string value;
        bool had;
        ~RestoreConfigHome() { had ? ::setenv("XDG_CONFIG_HOME", value.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME"); }
    } restore{kept, before != nullptr};

    auto form = std::make_unique<TMainForm>();
    EXPECT_TRUE(EngineApi::IsLoaded());
    EXPECT_TRUE(boxes.Shown().empty());

    std::vector<std::string> missing;
// Gathers the name of each function whose table entry is null, so one run reports the full list
// rather than the first gap. The check comes before the first direct engine call of the test.
#define ROAD_NEEDS(name)                                                                                               \
    if (!EngineApi::Table().name)                                                                                      \
        missing.push_back(#name);
    ROAD_NEEDS(kxInitialize)
    ROAD_NEEDS(kxCreateDrawing)
    ROAD_NEEDS(kxCreateWindow)
    ROAD_NEEDS(kxDrwNew)
    ROAD_NEEDS(kxDrwLoad)
    ROAD_NEEDS(kxDrwSave)
    ROAD_NEEDS(kxDrwGetFirstObject)
    ROAD_NEEDS(kxBlockAddLine)
    ROAD_NEEDS(kxBlockGetFirstEnt)
    ROAD_NEEDS(kxWndExeCommand)
    ROAD_NEEDS(kxPropGetStr)
#undef ROAD_NEEDS
    if (!missing.empty()) {
        form.reset();
        std::string names;
        for (const std::string& name : missing)
            names += " " + name;
        FAIL() << "the engine does not export:" << names;
    }

    EXPECT_EQ(std::u16string(EngineApi::kxStrGet(u"PROP_YES")), u"Oui") << "the French texts are loaded";

    // A drawing file made here, with one line.
    const std::u16string made = (folder / "ligne.kxd").u16string();
    // This drawing is made with engine calls alone, without a view, so opening it below relies on
    // the file and not on anything the workspace already holds. It is deleted once saved.
    KxHandle maker = EngineApi::kxCreateDrawing();
    EngineApi::kxDrwNew(maker, u"", nullptr);
    ASSERT_NE(EngineApi::kxBlockAddLine(EngineApi::kxDrwGetFirstObject(maker, kxRecordBlock), 0.0, 0.0, 10.0, 10.0),
              nullptr);
    ASSERT_NE(EngineApi::kxDrwSave(maker, made.c_str(), 0, nullptr), 0);
    EngineApi::kxDeleteDrawing(maker);

    EXPECT_EQ(Workspace()->OpenDrawing(made), made);
    // Looks up the current view and its first block at each call: opening or starting a drawing
    // replaces what was there, and a handle kept from before would point at the old one.
    const auto firstEntity = [] { return EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()); };
    EXPECT_NE(firstEntity(), nullptr);
    CurrentView()->Redraw();
    Workspace()->FindAction(u"ZoomAll").Execute();

    // The name is given without an extension; the file is expected as copie.kxd, and the view must
    // take that full name as its own.
    shell_test::SaveDrawingAs((folder / "copie").u16string());
    const fs::path copy = folder / "copie.kxd";
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(CurrentView()->GetDrawingName(), copy.u16string());

    // An empty drawing in between proves that the line found after the reopening comes from the
    // file and not from the drawing that was saved.
    Workspace()->FindAction(u"fNew").Execute();
    EXPECT_EQ(firstEntity(), nullptr);
    EXPECT_EQ(Workspace()->OpenDrawing(copy.u16string()), copy.u16string());
    EXPECT_NE(firstEntity(), nullptr) << "the saved file holds the line";

    // The form goes before the folder is listed, because settings written while the engine stops
    // would otherwise be missed. The config folder was created at the top, as the iterator throws
    // on a folder that does not exist; it lists the contents only, so an untouched folder gives an
    // empty list.
    form.reset();
    EXPECT_FALSE(EngineApi::IsLoaded());
    std::vector<fs::path> written;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "config"))
        written.push_back(entry.path());
    EXPECT_TRUE(written.empty()) << "the engine writes no settings file when the program stops";
}

// The engine unloaded takes its window classes with it: a second load registers them afresh and
// builds the main window again with its own procedures, as a benchmark repeating the start does. The
// engine's callbacks then reach the parts of the workspace that stands, none of the one gone.
TEST_F(ProgramTest, TheEngineLoadedAgainBuildsTheMainWindowAgainWhoseCallbacksReachItsOwnParts)
{
    // The first round is an ordinary start; the second shows that nothing left from it, such as a
    // registered class or a pointer to a workspace part, gets in the way.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto form = std::make_unique<TMainForm>();
        ASSERT_TRUE(EngineApi::IsLoaded());
        form->Show(true);
        ProcessMessages();
        EXPECT_NE(shell_test::EngineDrawingWindow(), nullptr);
        EXPECT_TRUE(IsWindowClassRegistered(u"ClassKxWindow2"));
        EXPECT_TRUE(IsWindowClassRegistered(u"WClassCmdFrame"));

        TFormG& workspace = *form->Workspace();
        // Taken anew in each round, since the parts belong to the workspace of that round's form
        // and the look-up gives null once the form is gone.
        const WorkspaceParts* parts = FindWorkspaceParts();
        ASSERT_NE(parts, nullptr);
        EXPECT_EQ(parts->layerPanel, workspace.LayerPanel());
        EXPECT_EQ(parts->references, workspace.References());
        EXPECT_EQ(parts->commands, workspace.Commands());
        ASSERT_NE(parts->views, nullptr);
        EXPECT_EQ(parts->views->FindByWindow(CurrentView()->GetWindow()), CurrentView());
        // The command events reach this workspace's command list: SYSCONVERT docks its bar.
        bool docked = false;
        // The bar's parent has to be read while the command runs, as the bar leaves the view's
        // dock when the command ends. Stopping the command inside the callback ends it without
        // converting anything.
        shell_test::RunProgramCommand(program_command_id::SysConvert, [&] {
            docked = workspace.tbConvert.Parent() == CurrentView()->dockPanel;
            EngineApi::kxWndStopCommand(CurrentView()->GetWindow());
        });
        EXPECT_TRUE(docked);

        form.reset();
        EXPECT_FALSE(EngineApi::IsLoaded());
        EXPECT_EQ(FindWorkspaceParts(), nullptr);
        for (const char16_t* name : {u"ClassKxWindow2", u"WClassCmdFrame", u"WClassCmdLine", u"CVyTabsClass"})
            EXPECT_FALSE(IsWindowClassRegistered(name)) << Utf16ToUtf8(name);
        // Done after the form is destroyed and the classes are checked, so the next round starts
        // on a fresh window system.
        ResetWindowSystem();
    }
}

// The folders the program prepared before its windows are those its windows use, and the parts
// the workspace builds are the program's while they live.
TEST_F(ProgramTest, TheMainFormStartsWithThePreparedFoldersAndItsWorkspacesPartsAreTheProgramsOwn)
{
    const ScratchFolder scratch;
    ProgramContext start;
    // The two folders are named but not created here; the form's construction has to make them.
    start.tempFolder = scratch.WidePath("Temp");
    start.modelesFolder = scratch.WidePath("Modeles");
    auto form = std::make_unique<TMainForm>(start);
    ASSERT_TRUE(EngineApi::IsLoaded());
    ProgramContext& program = Program();
    // The program's context is the one held by the form, not the local start, whose values are
    // only what the form begins with.
    EXPECT_EQ(&program, &form->Context());
    EXPECT_TRUE(fs::is_directory(scratch.Path("Temp")) && fs::is_directory(scratch.Path("Modeles")))
        << "the folders that were missing are made";
    EXPECT_EQ(program.video, &Workspace()->FVideoForm);
    EXPECT_EQ(Workspace()->FVideoForm.folder, start.tempFolder) << "the photos go to the prepared temporary folder";
    // The engine's callbacks find the workspace's own parts beside the context.
    const WorkspaceParts* parts = FindWorkspaceParts();
    ASSERT_NE(parts, nullptr);
    ASSERT_NE(parts->layerPanel, nullptr);
    EXPECT_EQ(parts->layerPanel, Workspace()->LayerPanel());
    EXPECT_EQ(parts->layerPanel->Parent(), &form->npLayer);
    EXPECT_EQ(program.layerTreeEnabled, 1) << "the panel follows the drawing once the main window is built";
    EXPECT_NE(parts->commands, nullptr);
    EXPECT_EQ(parts->commands, Workspace()->Commands());
    EXPECT_NE(parts->references, nullptr);
    EXPECT_EQ(parts->references, Workspace()->References());
    ASSERT_NE(parts->views, nullptr);
    EXPECT_EQ(parts->views->Views(), std::vector<ccOrv*>{CurrentView()});
    EXPECT_NE(parts->keptTakeoffs, nullptr);
    EXPECT_FALSE(program.touchKeyboardOn);
    // One way to the view the user works in: the callbacks' look-up and the parts handed it agree.
    WorkingView& working = Workspace()->Working();
    ASSERT_NE(working.View(), nullptr);
    EXPECT_EQ(CurrentView(), working.View());
    EXPECT_EQ(&Workspace()->LayerPanel()->Tables.View(), &working) << "the table windows work in the workspace's view";
    // The work object is a temporary that lives until the end of this statement, so the long work
    // is over by the next one; only its type matters here.
    EXPECT_NE(dynamic_cast<BulkWork*>(Workspace()->LayerPanel()->Tables.Services()->StartLongWork(u"Export").get()),
              nullptr)
        << "the table windows' long work shows its progress";
    form.reset();
    EXPECT_EQ(FindProgram(), nullptr);
    EXPECT_EQ(FindWorkspaceParts(), nullptr);
    EXPECT_EQ(CurrentView(), nullptr) << "what the workspace lent the low floors goes with it";
}

// Status panel 0's menu on the current view's converter: it shows the view's systems, a choice in
// either box is the view's at once, its items switch the converted cursor and convert the drawing.
TEST_F(ProgramTest, TheCoordinateSystemMenuChoosesTheViewsSystemsAndConvertsTheDrawing)
{
    auto form = std::make_unique<TMainForm>();
    ASSERT_TRUE(EngineApi::IsLoaded());
    GeoConversion::CConversion& converter = CurrentView()->converter;
    // FindSystem gives an index into the converter's systems, while the lists carry WGS84 as an
    // extra first entry. System i therefore stands at entry i + 1: LAMB93, system 0, is entry 1,
    // and a CC49 at index 7 would be entry 8.
    const int cc49 = converter.FindSystem(u"CC49");
    ASSERT_GT(cc49, 0) << "the systems file is loaded";
    const KxHandle street = EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 650000, 6860000, 654000, 6864000);

    std::u16string sourceShown, destinationShown;
    int entries = 0;
    // The steps run in order against one open menu, which stays up after a choice in a box. The
    // first step reads the boxes before changing them, so the texts compared below are those the
    // menu opened with.
    forms::ScriptStickyMenu({[&](forms::StickyMenu&) {
                                 sourceShown = Workspace()->cbSysSource.Text();
                                 destinationShown = Workspace()->cbSysDest.Text();
                                 entries = Workspace()->cbSysDest.Count();
                                 ComboChooseItem(Workspace()->cbSysDest.Handle(), cc49 + 1);
                                 ComboChooseItem(Workspace()->cbSysSource.Handle(), 0);
                             },
                             [](forms::StickyMenu& menu) { menu.ClickItem(3); }}); // Affichage des coordonnées
    Workspace()->stBarPanelClick(0);
    EXPECT_EQ(sourceShown, u"LAMB93  _ Lambert 93 (RGF93)") << "a new view converts from and to system 0";
    EXPECT_EQ(destinationShown, sourceShown);
    EXPECT_EQ(entries, 1 + converter.SystemCount());
    // Entry 0 of the source box maps to kWgs84Index, and entry cc49 + 1 of the other box to cc49,
    // which covers both sides of the offset between entries and systems.
    EXPECT_EQ(converter.SourceIndex(), GeoConversion::kWgs84Index);
    EXPECT_EQ(converter.DestinationIndex(), cc49);
    EXPECT_EQ(converter.displaySwitch, 1);

    forms::ScriptStickyMenu({[](forms::StickyMenu& menu) { menu.ClickItem(0); }}); // Annuler
    Workspace()->stBarPanelClick(0);
    EXPECT_EQ(converter.displaySwitch, 0);
    EXPECT_EQ(converter.DestinationIndex(), cc49) << "the systems stay";

    double expectedX = 0, expectedY = 0;
    // The source was left on WGS84 above, so it is first set back to LAMB93, the system the street
    // was drawn in.
    forms::ScriptStickyMenu(
        {[](forms::StickyMenu&) { ComboChooseItem(Workspace()->cbSysSource.Handle(), 1); }, // LAMB93
         [&](forms::StickyMenu& menu) {
             // The expected point must be computed after the source is chosen, since ConvertPoint
             // uses the converter's present systems, and before item 2 moves the street. A failed
             // ASSERT returns from this lambda only, leaving the drawing unconverted for the
             // checks below.
             ASSERT_EQ(converter.ConvertPoint(650000, 6860000, expectedX, expectedY), 1);
             menu.ClickItem(2); // Transforme le plan
         }});
    Workspace()->stBarPanelClick(0);
    EXPECT_NEAR(cLine(street).GetStartX(), expectedX, 0.001);
    EXPECT_NEAR(cLine(street).GetStartY(), expectedY, 0.001);
    // The street began at northing 6860000, so a conversion that left the point where it was could
    // not pass this, even though the line and the expected value would agree.
    EXPECT_GT(expectedY, 8100000) << "zone 49's northings";
    EXPECT_EQ(converter.displaySwitch, 0);
    EXPECT_TRUE(ShownTexts().empty()) << "every entity moved";
}

using shell_test::RunProgramCommand;

// SYSCONVERT shows the conversion bar in the view while it runs, its lists filled afresh each run;
// GO converts the drawing from the first system chosen to the second, Escape leaves it as it was. A
// layer that recorded the old system records the new one, one whose point was refused keeps its own,
// and the view shows the drawing where it now lies.
TEST_F(ProgramTest, SysconvertShowsItsBarWhileItRunsAndGoConvertsTheDrawing)
{
    auto form = std::make_unique<TMainForm>();
    ASSERT_TRUE(EngineApi::IsLoaded());
    const KxHandle street = EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 650000, 6860000, 654000, 6864000);
    const std::u16string columns = u"000NOM\\S\\20\\NOM|";
    cTable streets, unplaced;
    // The three layers cover the three outcomes: Rues records the system converted from, the next
    // records an empty name, and Relevés GPS records another system and holds the point that will
    // be refused.
    SelectOrCreateLayer(streets, CurrentView()->GetDrawing(), u"Rues", u"1", nullptr, 0);
    cSIG::WriteTableDescription(streets.GetHandle(), u"LAMB93", columns);
    cEnt(street).SetLayer(streets.GetHandle());
    SelectOrCreateLayer(unplaced, CurrentView()->GetDrawing(), u"Sans système", u"1", nullptr, 0);
    cSIG::WriteTableDescription(unplaced.GetHandle(), u"", columns);
    // Survey points in degrees, which a conversion from Lambert 93 refuses.
    cTable gps;
    SelectOrCreateLayer(gps, CurrentView()->GetDrawing(), u"Relevés GPS", u"1", nullptr, 0);
    cSIG::WriteTableDescription(gps.GetHandle(), u"WGS84", columns);
    SetLayerSourceSystem(gps, {"GEOGCS[\"WGS 84\"]", u""});
    const KxHandle fix = EngineApi::kxBlockAddPoint(CurrentView()->GetFirstBlock(), 2.35, 48.85);
    cEnt(fix).SetLayer(gps.GetHandle());
    const int systems = CurrentView()->converter.SystemCount();
    const int cc49 = CurrentView()->converter.FindSystem(u"CC49");
    ASSERT_GT(cc49, 0);

    // Two runs show that the lists are emptied before they are filled: entries added to the old
    // ones would give 2 * (1 + systems) in the second run.
    for (int run = 0; run < 2; ++run) {
        bool docked = false;
        int sources = 0, destinations = 0;
        RunProgramCommand(program_command_id::SysConvert, [&] {
            docked = Workspace()->tbConvert.Parent() == CurrentView()->dockPanel && Workspace()->tbConvert.Visible();
            sources = Workspace()->cbSource.Count();
            destinations = Workspace()->cbDest.Count();
            // A source is chosen and then the command is stopped, so the check on the street shows
            // that a choice in the list converts nothing by itself.
            Workspace()->cbSource.SetItemIndex(1);
            EngineApi::kxWndStopCommand(CurrentView()->GetWindow()); // Escape
        });
        EXPECT_TRUE(docked) << run;
        EXPECT_EQ(sources, 1 + systems) << run;
        EXPECT_EQ(destinations, 1 + systems) << run;
        EXPECT_EQ(Workspace()->tbConvert.Parent(), Workspace()) << "the bar goes home";
        EXPECT_EQ(Workspace()->tbMetre.Parent(), &Workspace()->dTop)
            << "the take-off bar comes back to the view's dock";
        EXPECT_EQ(cLine(street).GetStartX(), 650000) << "nothing converted without GO";
    }

    // A converter separate from the view's gives the expected point, so a wrong choice taken over
    // from the bar cannot slip into both sides of the comparison.
    GeoConversion::CConversion expected;
    expected.SetSource(u"LAMB93");
    expected.SetDestination(u"CC49");
    double x = 0, y = 0;
    ASSERT_EQ(expected.ConvertPoint(650000, 6860000, x, y), 1);
    // Queued ahead because the refused survey point brings up a message while GO is at work.
    boxes.Answer(MessageAnswer::Ok);
    RunProgramCommand(program_command_id::SysConvert, [&] {
        Workspace()->cbSource.SetItemIndex(1);
        Workspace()->cbDest.SetItemIndex(cc49 + 1);
        Workspace()->GoConvert->Execute();
    });
    EXPECT_NEAR(cLine(street).GetStartX(), x, 0.001);
    EXPECT_NEAR(cLine(street).GetStartY(), y, 0.001);
    // The recorded name is L93CC49, although the system is looked up as CC49. Only the system is
    // rewritten; the description of the columns must come through unchanged.
    EXPECT_EQ(cSIG::GetSystemName(streets.GetHandle()), u"L93CC49");
    EXPECT_EQ(cSIG::GetColumnsText(streets.GetHandle()), columns);
    EXPECT_EQ(cSIG::GetSystemName(unplaced.GetHandle()), u"") << "a layer that recorded none";
    EXPECT_EQ(cSIG::GetSystemName(gps.GetHandle()), u"WGS84") << "its point was left in degrees";
    EXPECT_EQ(GetLayerSourceSystem(gps).prj, "GEOGCS[\"WGS 84\"]");
    EXPECT_EQ(ShownTexts(), std::vector<std::u16string>{u"Objets non convertis :\n4 POINT : 1"});
    // Both ends of the street on the screen (1366 by 768), where the view's window takes them in.
    for (const auto& [endX, endY] : {std::pair{x, y}, std::pair{cLine(street).GetEndX(), cLine(street).GetEndY()}}) {
        int px = -1, py = -1;
        EngineApi::kxWndCoordFromDrw(CurrentView()->GetWindow(), endX, endY, &px, &py);
        // The bounds are the screen widened by five pixels on each side: 1366 + 5 = 1371 across
        // and 768 + 5 = 773 down. An end that falls just on the edge is accepted.
        EXPECT_TRUE(px >= -5 && px <= 1371 && py >= -5 && py <= 773)
            << "the view shows the converted drawing: " << px << ", " << py;
    }
    EXPECT_EQ(Workspace()->tbConvert.Parent(), Workspace());
    EXPECT_EQ(Workspace()->tbMetre.Parent(), &Workspace()->dTop) << "the take-off bar after GO";
    // Another conversion would move the street away from y, so an unchanged northing shows that GO
    // outside the command has no effect.
    Workspace()->GoConvert->Execute();
    EXPECT_NEAR(cLine(street).GetStartY(), y, 0.001) << "GO does nothing once the command has ended";
}

// A conversion taken back with Ctrl+Z and given again with Ctrl+Y: each time the view shows the drawing
// where it then lies, not empty paper, and a file saved after the Ctrl+Y opens on the drawing.
TEST_F(ProgramTest, AConversionUndoneAndRedoneShowsTheDrawingWhereItLies)
{
    const ScratchFolder scratch;
    auto form = std::make_unique<TMainForm>();
    ASSERT_TRUE(EngineApi::IsLoaded());
    const KxHandle window = CurrentView()->GetWindow();
    const KxHandle street = EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 650000, 6860000, 654000, 6864000);
    // The view is set tightly around the street in Lambert 93. Its top is at 6865000 while the
    // converted street lies above 8100000, so the view has to move with the drawing for the later
    // checks to hold.
    ASSERT_EQ(EngineApi::kxWndZoomRect(window, 649000, 6859000, 655000, 6865000), 1);
    const int cc49 = CurrentView()->converter.FindSystem(u"CC49");
    const int lamb93 = CurrentView()->converter.FindSystem(u"LAMB93");
    ASSERT_GE(cc49, 0);
    // Zero is a valid index here, as LAMB93 may be the first system, so only a negative result
    // stops the test.
    ASSERT_GE(lamb93, 0);
    RunProgramCommand(program_command_id::SysConvert, [&] {
        Workspace()->cbSource.SetItemIndex(lamb93 + 1);
        Workspace()->cbDest.SetItemIndex(cc49 + 1);
        Workspace()->GoConvert->Execute();
    });
    const double convertedX = cLine(street).GetStartX(), convertedY = cLine(street).GetStartY();
    ASSERT_GT(convertedY, 8100000) << "converted";
    // Asks the current view for its window at each call, since a new or opened drawing may change
    // it. The pixels start at -1, so a call that writes nothing counts as not shown.
    const auto shows = [&](double x, double y) {
        int px = -1, py = -1;
        EngineApi::kxWndCoordFromDrw(CurrentView()->GetWindow(), x, y, &px, &py);
        return px >= 0 && py >= 0 && px <= EngineApi::kxPropGetInt(CurrentView()->GetWindow(), kxPropWindowWidth) &&
            py <= EngineApi::kxPropGetInt(CurrentView()->GetWindow(), kxPropWindowHeight);
    };
    ASSERT_TRUE(shows(convertedX, convertedY));

    Workspace()->FindAction(u"oUndo").Execute();
    // Compared exactly, not within a tolerance: undo has to bring back the stored coordinate, and
    // converting backwards could leave a rounding difference.
    EXPECT_EQ(cLine(street).GetStartX(), 650000) << "the conversion taken back";
    EXPECT_TRUE(shows(650000, 6860000)) << "Ctrl+Z shows the drawing where it lies again";
    Workspace()->FindAction(u"oRefaire").Execute();
    EXPECT_NEAR(cLine(street).GetStartY(), convertedY, 0.001);
    EXPECT_TRUE(shows(convertedX, convertedY)) << "Ctrl+Y shows the converted drawing";

    shell_test::SaveDrawingAs(scratch.WidePath("converti"));
    Workspace()->FindAction(u"fNew").Execute();
    ASSERT_EQ(Workspace()->OpenDrawing(scratch.WidePath("converti.kxd")), scratch.WidePath("converti.kxd"));
    EXPECT_TRUE(shows(convertedX, convertedY)) << "the file opens on the drawing";
    EXPECT_TRUE(ShownTexts().empty());
}

// The drawing's live entities in drawing order, each with its kind and points as its wrapper walks
// them.
struct EntityState {
    // The handle takes part in the comparison along with the kind and the points, so undo and redo
    // must bring back the same entities, not equal copies. The points are compared exactly.
    KxHandle entity;
    int type;
    std::vector<double> points;
    bool operator==(const EntityState&) const = default;
};
// Takes a snapshot by walking the block from its first entity. Each wrapper is owned for one turn
// of the loop and only plain values are kept, so a snapshot stays as it was while later commands
// change the drawing.
std::vector<EntityState> LiveState(KxHandle block)
{
    std::vector<EntityState> states;
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(block); e; e = EngineApi::kxBlockGetNextEnt(block, e)) {
        int type = 0;
        std::unique_ptr<cEnt> wrapper(CreateEntityWrapper(e, type));
        // Entities with no wrapper are passed over, and so are erased ones that the walk still
        // meets; an entity taken back by undo must not count as live.
        if (!wrapper || wrapper->IsErased())
            continue;
        EntityState state{e, type, {}};
        double x = 0, y = 0;
        int pathEnd = 0;
        // GetVertex returns the position to go on from, and zero or less ends the walk. The limit
        // of 200 values, two for each vertex, stops it after 100 points should the position never
        // run out.
        for (int i = 0; (i = wrapper->GetVertex(i, x, y, nullptr, pathEnd)) > 0 && state.points.size() < 200;)
            state.points.insert(state.points.end(), {x, y});
        states.push_back(std::move(state));
    }
    return states;
}

// A building outline drawn as a step of its own, then a rectangle with its hatch, a line and a text:
// SYSCONVERT is one undo step, which Ctrl+Z takes back whole (the outline kept where it was drawn,
// its layer's system too) and Ctrl+Y does again; a further Ctrl+Z takes the outline's own step back.
TEST_F(ProgramTest, SysconvertIsOneUndoStepTakenBackWhole)
{
    auto form = std::make_unique<TMainForm>();
    ASSERT_TRUE(EngineApi::IsLoaded());
    const KxHandle block = CurrentView()->GetFirstBlock();
    const double x = 652000, y = 6862000;
    KxHandle outline = nullptr;
    // What a command adds while it runs is its step.
    RunProgramCommand(program_command_id::SysConvert, [&] {
        // Drawn inside a SYSCONVERT that is stopped without GO, only to obtain an undo step
        // holding the outline and nothing else.
        outline = EngineApi::kxBlockAddPolyline(block, 0, 1, 0);
        for (auto [dx, dy] : {std::pair{0.0, 0.0}, {12.0, 0.0}, {12.0, 9.0}, {0.0, 9.0}})
            EngineApi::kxPlineAddVer(outline, nullptr, x + dx, y + dy);
        EngineApi::kxEntUpdate(outline);
        EngineApi::kxWndStopCommand(CurrentView()->GetWindow());
    });
    // The rectangle, hatch, line and text are added outside a command, so they form no step of
    // their own and stay when the outline's step is undone.
    EngineApi::kxBlockAddRect(block, x + 30, y + 4, 10, 8, 0, 0);
    const KxHandle hatch = EngineApi::kxBlockAddHatch(block, nullptr, u"45, 0,0, 0,0.5", 1, 0);
    // The boundary is given in a fixed order: start, the corner points, end of the loop, end of
    // the boundary.
    EngineApi::kxHatchBoundStart(hatch);
    for (auto [dx, dy] : {std::pair{25.0, 0.0}, {35.0, 0.0}, {35.0, 8.0}, {25.0, 8.0}})
        EngineApi::kxHatchBoundPoint(hatch, x + dx, y + dy);
    EngineApi::kxHatchBoundEndLoop(hatch);
    EngineApi::kxHatchBoundEnd(hatch);
    EngineApi::kxBlockAddLine(block, x, y - 5, x + 40, y - 5);
    EngineApi::kxBlockAddText(block, u"Bâtiment A", x + 2, y + 2);
    cTable buildings;
    SelectOrCreateLayer(buildings, CurrentView()->GetDrawing(), u"Bâti", u"1", nullptr, 0);
    cSIG::WriteTableDescription(buildings.GetHandle(), u"LAMB93", u"000NOM\\S\\20\\NOM|");
    cEnt(outline).SetLayer(buildings.GetHandle());
    // Taken once the layer is set, as the state that undoing the conversion must restore. The five
    // are the outline, rectangle, hatch, line and text.
    const std::vector<EntityState> drawn = LiveState(block);
    ASSERT_EQ(drawn.size(), 5u);
    const int cc49 = CurrentView()->converter.FindSystem(u"CC49");
    ASSERT_GT(cc49, 0);
    RunProgramCommand(program_command_id::SysConvert, [&] {
        Workspace()->cbSource.SetItemIndex(1);
        Workspace()->cbDest.SetItemIndex(cc49 + 1);
        Workspace()->GoConvert->Execute();
    });
    const std::vector<EntityState> converted = LiveState(block);
    ASSERT_EQ(converted.size(), drawn.size());
    // Without this, a conversion that changed nothing would let the undo and redo checks pass on
    // equal snapshots.
    ASSERT_FALSE(converted == drawn);

    const KxHandle window = CurrentView()->GetWindow();
    const auto undo = [&] { EngineApi::kxWndExeCommand(window, kxCmdUndo, 0); };
    const auto redo = [&] { EngineApi::kxWndExeCommand(window, kxCmdRedo, 0); };
    std::vector<EntityState> withoutOutline = drawn;
    // The outline was drawn first and the snapshot keeps the drawing order, so it is the first
    // element.
    withoutOutline.erase(withoutOutline.begin());
    EXPECT_EQ(cSIG::GetSystemName(buildings.GetHandle()), u"L93CC49");
    const std::u16string lambert = u"LAMB93", zone49 = u"L93CC49";
    // Each row holds a key's name, its action, and the snapshot and layer system expected
    // afterwards. From the converted state the rows go to drawn, converted, drawn, without the
    // outline, drawn and converted again. The layer was described outside a command, so it still
    // records LAMB93 while the outline is gone.
    const std::vector<
        std::tuple<const char*, std::function<void()>, const std::vector<EntityState>*, const std::u16string*>>
        walk = {
            {"Ctrl+Z", undo, &drawn, &lambert}, {"Ctrl+Y", redo, &converted, &zone49},
            {"Ctrl+Z", undo, &drawn, &lambert}, {"Ctrl+Z", undo, &withoutOutline, &lambert},
            {"Ctrl+Y", redo, &drawn, &lambert}, {"Ctrl+Y", redo, &converted, &zone49},
        };
    for (size_t i = 0; i < walk.size(); ++i) {
        const auto& [key, press, expected, system] = walk[i];
        // The rows depend on one another: each press starts from the state the last one left, so
        // their order cannot be changed alone.
        press();
        EXPECT_TRUE(LiveState(block) == *expected) << key << " at step " << i;
        EXPECT_EQ(cSIG::GetSystemName(buildings.GetHandle()), *system) << key << " at step " << i;
    }
    EXPECT_TRUE(ShownTexts().empty());
}

} // namespace
