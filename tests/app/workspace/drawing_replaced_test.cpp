// What runs belongs to its drawing. Every command of the engine's and the program's lists, left
// waiting at its first prompt while the user saves the drawing under another name, starts a new one
// or opens one: the program stays up, the command ends with its drawing, the file holds only what
// the user made, and the next command works in the drawing that follows. The same with a layout shown,
// and with each window that stays open beside the drawing.
#include "app/save_drawing_as.h"
#include "app/shell_fixture.h"

#include "app/commands/command_list.h"
#include "app/kml/kml_settings_window.h"
#include "app/layer_panel/layer_manager.h"
#include "app/property_window_rows.h"
#include "app/tables/table_layer_fixture.h"
#include "app/tables/table_window.h"
#include "app/takeoff/takeoff_window.h"
#include "app/workspace/program_door.h"
#include "app/workspace/workspace_form.h"

#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

#include "scratch_folder.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace drawing_replaced_test {

using namespace platform;

// The engine's interactive commands, each waiting in its loop for the user.
constexpr int kEngineCommands[] = {
    kxCmdZoom,      kxCmdZoomrt,    kxCmdPanrt,    kxCmdLayer,    kxCmdPoint,  kxCmdLine,   kxCmdXline,   kxCmdRay,
    kxCmdPline,     kxCmdPolygon,   kxCmdSpline,   kxCmdMline,    kxCmdRect,   kxCmdCircle, kxCmdArc,     kxCmdEllipse,
    kxCmdText,      kxCmdMtext,     kxCmdAtext,    kxCmdWtext,    kxCmdImage,  kxCmdBlock,  kxCmdBlocks,  kxCmdInsert,
    kxCmdBasepoint, kxCmdAttdef,    kxCmdHatch,    kxCmdBoundary, kxCmd3dface, kxCmdDimrot, kxCmdDimali,  kxCmdDimord,
    kxCmdDimrad,    kxCmdDimdia,    kxCmdDimang,   kxCmdLeader,   kxCmdCenter, kxCmdVport,  kxCmdRplan,   kxCmdBezier,
    kxCmdPrint,     kxCmdRasterize, kxCmdErase,    kxCmdCopy,     kxCmdMove,   kxCmdScale,  kxCmdRotate,  kxCmdMirror,
    kxCmdExplode,   kxCmdOrder,     kxCmdJoin,     kxCmdOffset,   kxCmdTrim,   kxCmdExtend, kxCmdBreak,   kxCmdStretch,
    kxCmdFillet,    kxCmdSwaptintr, kxCmdDeltintr, kxCmdPaste,    kxCmdDist,   kxCmdArea,   kxCmdSelpgon,
};

class DrawingReplacedTest : public shell_test::MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // A command that cannot start says why in a box (no block to insert, an empty clipboard):
        // dismissed, as the user does. The boxes of a command that waits are checked below.
        boxes.OnFailure([](const std::string&) {});
    }
    KxHandle DrawingWindow() const { return CurrentView()->GetWindow(); }
    KxHandle Model() const { return CurrentView()->GetFirstBlock(); }
    platform::Window* NativeWindow() const
    {
        return static_cast<platform::Window*>(EngineApi::kxPropGetHandle(DrawingWindow(), kxPropWindowNativeWindow));
    }
    int Running() const { return EngineApi::kxPropGetInt(DrawingWindow(), kxPropWindowRunningCommand); }

    KxHandle ShownBlock() const { return EngineApi::kxPropGetHandle(DrawingWindow(), kxPropWindowBlock); }

    // A new drawing holding one line, the user's own work, zoomed on it; on a layout, shown with a
    // viewport on its sheet.
    void StartWithOneLine(bool onLayout)
    {
        if (CurrentView()->IsModified())
            boxes.Answer(MessageAnswer::No);
        Workspace()->FindAction(u"fNew").Execute();
        ASSERT_NE(EngineApi::kxBlockAddLine(Model(), 0, 0, 10, 10), nullptr);
        if (onLayout) {
            const KxHandle layout =
                EngineApi::kxDrwAddViewPaper(CurrentView()->GetDrawing(), u"Feuille", 0, 0, 210, 297);
            ASSERT_NE(layout, nullptr);
            ASSERT_NE(EngineApi::kxBlockAddViewport(EngineApi::kxPropGetHandle(layout, kxPropViewBlock), 20, 20, 100,
                                                    80, 0, 0, 1, 0),
                      nullptr);
            ASSERT_EQ(EngineApi::kxWndSelectView(DrawingWindow(), layout), 1);
        }
        ASSERT_EQ(EngineApi::kxWndZoomRect(DrawingWindow(), -50, -50, 50, 50), 1);
    }

    // Runs the command; once it waits in its own loop (a dialog it opens first is closed as the user
    // closes it), the action is done. False when the command never waited. A command the action left
    // running is told, then ended with Échap.
    bool WhileWaiting(int command, const std::function<void()>& action)
    {
        enum Phase { Waiting, Acted, Escaped };
        auto phase = std::make_shared<Phase>(Waiting);
        PushIdleDriver([this, command, phase, action] {
            if (*phase == Escaped)
                return false;
            if (platform::Window* dialog = ShownDialog()) {
                DialogDriver(dialog).Close();
                return true;
            }
            if (*phase == Acted) {
                ADD_FAILURE() << "the command still runs after the action";
                *phase = Escaped;
                PostMessage(NativeWindow(), Message::KeyDown, key::Escape, 1);
                return true;
            }
            if (Running() != command)
                return false;
            *phase = Acted;
            action();
            PostMessage(nullptr, Message::Null);
            return true;
        });
        EngineApi::kxWndExeCommand(DrawingWindow(), command, 0);
        PopIdleDriver();
        ProcessMessages();
        return *phase != Waiting;
    }
    // A modal window the command opened over the main window.
    platform::Window* ShownDialog() const
    {
        for (platform::Window* top : GetTopLevelWindows())
            if (top != form->Handle() && IsVisible(top) && IsEnabled(top) && !IsEnabled(form->Handle()))
                return top;
        return nullptr;
    }

    // What a file holds in its model space: its entities' kinds.
    static std::vector<int> KindsInFile(const std::u16string& path)
    {
        const EngineEventsPause quiet;
        const KxHandle drawing = EngineApi::kxCreateDrawing();
        std::vector<int> kinds;
        if (EngineApi::kxDrwLoad(drawing, path.c_str(), nullptr, nullptr) != 0) {
            const KxHandle model = EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock);
            for (KxHandle e = EngineApi::kxBlockGetFirstEnt(model); e; e = EngineApi::kxBlockGetNextEnt(model, e))
                if (!EngineApi::kxPropGetBool(e, kxPropEntErased))
                    kinds.push_back(EngineApi::kxPropGetInt(e, kxPropEntKind));
        }
        EngineApi::kxDeleteDrawing(drawing);
        return kinds;
    }
    static std::vector<int> KindsIn(KxHandle block)
    {
        std::vector<int> kinds;
        for (KxHandle e = EngineApi::kxBlockGetFirstEnt(block); e; e = EngineApi::kxBlockGetNextEnt(block, e))
            if (!EngineApi::kxPropGetBool(e, kxPropEntErased))
                kinds.push_back(EngineApi::kxPropGetInt(e, kxPropEntKind));
        return kinds;
    }

    // LINE from one point to another, clicked as the user clicks, then Échap.
    void DrawLine(double x1, double y1, double x2, double y2)
    {
        auto clicks = std::make_shared<std::vector<std::pair<double, double>>>(
            std::vector<std::pair<double, double>>{{x1, y1}, {x2, y2}});
        auto escaped = std::make_shared<bool>(false);
        PushIdleDriver([this, clicks, escaped] {
            if (Running() != kxCmdLine || *escaped)
                return false;
            platform::Window* hwnd = NativeWindow();
            if (clicks->empty()) {
                *escaped = true;
                PostMessage(hwnd, Message::KeyDown, key::Escape, 1);
                return true;
            }
            int px = 0, py = 0;
            EngineApi::kxWndCoordFromDrw(DrawingWindow(), clicks->front().first, clicks->front().second, &px, &py);
            clicks->erase(clicks->begin());
            PostMessage(hwnd, Message::MouseMove, 0, PackPoint(px, py));
            PostMessage(hwnd, Message::LButtonDown, 0, PackPoint(px, py));
            PostMessage(hwnd, Message::LButtonUp, 0, PackPoint(px, py));
            return true;
        });
        SetFocus(NativeWindow());
        EngineApi::kxWndExeCommand(DrawingWindow(), kxCmdLine, 0);
        PopIdleDriver();
        ProcessMessages();
    }

    // What the drawing is shown with while a command waits: a layout, or a window opened beside it;
    // what that window shows is checked after Nouveau and after Ouvrir.
    struct Surroundings {
        std::string name;
        bool onLayout = false;
        std::function<void()> open = [] {};
        std::function<void()> afterNew = [] {};
        std::function<void()> afterOpen = [] {};
    };

    // The command left waiting while the drawing is saved under another name and a new one started,
    // then left waiting again while the saved one is opened; counts it in waited when it waited.
    void ReplaceWhileWaiting(int command, const Surroundings& with, int& waited)
    {
        SCOPED_TRACE("command " + std::to_string(command) + " with " + with.name);
        const std::u16string saved = scratch.WidePath("saved_" + std::to_string(command) + "_" + with.name + ".kxd");
        const std::vector<int> oneLine{kxEntLine};

        // Saved under another name, then a new drawing.
        ASSERT_NO_FATAL_FAILURE(StartWithOneLine(with.onLayout));
        ASSERT_NO_FATAL_FAILURE(with.open());
        const size_t boxesBefore = boxes.Shown().size();
        const bool waits = WhileWaiting(command, [&] {
            shell_test::SaveDrawingAs(saved);
            // Saved, the drawing is not asked about.
            Workspace()->FindAction(u"fNew").Execute();
        });
        if (!waits)
            return;
        ++waited;
        EXPECT_EQ(Running(), 0) << "the command ended with its drawing";
        EXPECT_EQ(KindsInFile(saved), oneLine) << "the file holds the user's line alone";
        EXPECT_TRUE(KindsIn(Model()).empty()) << "the new drawing is empty";
        EXPECT_EQ(ShownBlock(), Model()) << "and shows its model";
        ASSERT_NO_FATAL_FAILURE(with.afterNew());

        // Left waiting again, then the saved drawing opened.
        ASSERT_TRUE(WhileWaiting(command, [&] { EXPECT_EQ(Workspace()->OpenDrawing(saved), saved); }));
        EXPECT_EQ(Running(), 0);
        EXPECT_EQ(KindsIn(Model()), oneLine) << "the drawing opened, nothing of the command's";
        ASSERT_NO_FATAL_FAILURE(with.afterOpen());
        ASSERT_EQ(EngineApi::kxWndZoomRect(DrawingWindow(), -50, -50, 50, 50), 1);

        // The next command draws in the drawing opened, in the space it shows.
        std::vector<int> expected = KindsIn(ShownBlock());
        expected.push_back(kxEntLine);
        DrawLine(20, 0, 30, 0);
        EXPECT_EQ(KindsIn(ShownBlock()), expected);
        EXPECT_EQ(boxes.Shown().size(), boxesBefore) << "nothing was told: nothing failed";
    }
    // The engine's interactive commands and the program's.
    static std::vector<int> EveryCommand()
    {
        std::vector<int> commands(std::begin(kEngineCommands), std::end(kEngineCommands));
        const cLCmd* programCommands = FindWorkspaceParts()->commands;
        for (int i = 0; i < programCommands->Count(); ++i)
            commands.push_back(programCommands->Get(i)->id);
        return commands;
    }
    // The layer panel's attribute-table windows.
    static LayerTableWindows& Tables() { return Workspace()->LayerPanel()->Tables; }

    const ScratchFolder scratch;
};

TEST_F(DrawingReplacedTest, EveryCommandLeftWaitingEndsWithItsDrawingAndTheFileHoldsOnlyWhatWasMade)
{
    const std::vector<int> commands = EveryCommand();
    int waited = 0;
    for (const Surroundings& with : {Surroundings{"model"}, Surroundings{"layout", true}})
        for (const int command : commands)
            ASSERT_NO_FATAL_FAILURE(ReplaceWhileWaiting(command, with, waited));
    EXPECT_GT(waited, 100) << "most commands wait for their first point or pick, on the model and on a layout";
}

// The same with each window that stays open beside the drawing: the attribute table of a GIS layer,
// the KML transfer's take-off, the take-off window and the property window showing the selection.
// Each ends with the drawing closed (no rows of it left) and follows the drawing opened.
TEST_F(DrawingReplacedTest, EachModelessWindowEndsWithItsDrawingOrFollowsTheNextWhileACommandWaits)
{
    const Surroundings table{
        "table", false,
        [&] {
            const KxHandle layer = table_layer_fixture::AddTableLayer(CurrentView()->GetDrawing(), u"Arbres",
                                                                      {{0, u"Hauteur", u"R", u"5.2", u"Hauteur"}});
            // The user's line is the table's one row.
            ASSERT_NE(EngineApi::kxPropPutHandle(EngineApi::kxBlockGetFirstEnt(Model()), kxPropEntLayer, layer), 0);
            Workspace()->LayerPanel()->RefreshLayers(1);
            Tables().Toggle(layer);
            ASSERT_TRUE(Tables().IsShown(layer));
            EXPECT_EQ(Tables().WindowOf(layer)->Table.RowCount(), 3) << "the titles and the line's row";
        },
        [&] { EXPECT_TRUE(form->TableWindowsOpened().empty()) << "the table went with its drawing"; },
        [&] {
            ASSERT_EQ(form->TableWindowsOpened().size(), 1u) << "the layer read gets its window";
            const TFSig& window = *form->TableWindowsOpened()[0];
            EXPECT_EQ(window.Drawing, CurrentView()->GetDrawing());
            EXPECT_FALSE(Tables().IsShown(window.Layer)) << "read hidden";
            Tables().Toggle(window.Layer);
            EXPECT_TRUE(Tables().IsShown(window.Layer));
            EXPECT_EQ(window.Table.RowCount(), 3) << "the line read, nothing of the closed drawing";
        }};

    const auto transferToKml = [&] {
        PushIdleDriver([&] {
            if (!form->ShownKmlWindow())
                return false;
            // Its question for a style table comes first: dismissed, the default table is read.
            if (form->KmlTakeoff()->GetRowCount() == 0) {
                for (platform::Window* top : GetTopLevelWindows())
                    if (top != form->Handle() && top != form->ShownKmlWindow()->Form.Handle() && IsVisible(top) &&
                        IsEnabled(top)) {
                        DialogDriver(top).Close();
                        return true;
                    }
                return false;
            }
            // Its button "Metre" opens the take-off window on the transfer's take-off, which outlives it.
            form->ShownKmlWindow()->Button3.Click();
            DialogDriver(form->ShownKmlWindow()->Form.Handle()).Close();
            return true;
        });
        form->ransfertKML1Click();
        PopIdleDriver();
        ASSERT_NE(form->KmlTakeoff(), nullptr);
        EXPECT_EQ(form->KmlTakeoff()->GetMeasuredBlock(), Model());
        EXPECT_EQ(form->KmlTakeoff()->GetRowCount(), 1) << "the user's line";
        ASSERT_NE(Workspace()->ShownTakeoffWindow(), nullptr);
        EXPECT_EQ(&Workspace()->ShownTakeoffWindow()->WindowTakeoff(), form->KmlTakeoff());
    };
    const Surroundings kml{"kml", false, transferToKml,
                           [&] {
                               EXPECT_EQ(form->KmlTakeoff(), nullptr) << "its take-off named the closed drawing";
                               EXPECT_EQ(Workspace()->ShownTakeoffWindow(), nullptr) << "and went with its window";
                           },
                           transferToKml};

    const auto showTakeoff = [&] {
        Workspace()->ShowTakeoffWindow();
        TFormMetre* window = Workspace()->ShownTakeoffWindow();
        ASSERT_NE(window, nullptr);
        window->bCalculClick();
        EXPECT_EQ(window->WindowTakeoff().GetMeasuredBlock(), Model());
        EXPECT_EQ(window->WindowTakeoff().GetRowCount(), 1) << "the user's line";
    };
    const Surroundings takeoff{
        "takeoff", false, showTakeoff,
        [&] { EXPECT_EQ(Workspace()->ShownTakeoffWindow(), nullptr) << "the window went with its take-off"; },
        showTakeoff};

    // The property window shows the user's line, selected, by its length.
    const double length = std::sqrt(200.0);
    // As the user sees it: refreshed by the program alone.
    const auto propertyWindow = [] {
        Window* window = property_window_rows::FindDescendant(
            Workspace()->PanProp.Handle(), [](Window* w) { return GetClassName(w) == u"KxPropWnd"; });
        if (window)
            MoveWindow(window, 0, 20, 250, 900);
        return window;
    };
    const auto selectTheLine = [&] {
        ASSERT_NE(EngineApi::kxBlockSelectEnt(Model(), EngineApi::kxBlockGetFirstEnt(Model()), 1), 0);
        EngineApi::kxPropwinUpdate(Workspace()->PropertyPane().handle, 1);
        Window* properties = propertyWindow();
        ASSERT_NE(properties, nullptr);
        EXPECT_TRUE(property_window_rows::OpenEditorShowing(properties, length, 5e-4));
    };
    const Surroundings properties{"properties", false, selectTheLine,
                                  [&] {
                                      Window* window = propertyWindow();
                                      ASSERT_NE(window, nullptr);
                                      EXPECT_FALSE(property_window_rows::OpenEditorShowing(window, length, 5e-4))
                                          << "no row of the closed drawing's line";
                                  },
                                  [&] {
                                      selectTheLine();
                                      EngineApi::kxBlockUnselect(Model());
                                  }};

    const std::vector<int> commands = EveryCommand();
    int waited = 0;
    for (const Surroundings* with : {&table, &kml, &takeoff, &properties})
        for (const int command : commands)
            ASSERT_NO_FATAL_FAILURE(ReplaceWhileWaiting(command, *with, waited));
    EXPECT_GT(waited, 200) << "most commands wait for their first point or pick beside each window";
}

} // namespace drawing_replaced_test
