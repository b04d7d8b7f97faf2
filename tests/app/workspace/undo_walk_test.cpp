// A drawing made step by step as a user makes it in the program, then walked back with Ctrl+Z down
// to the empty drawing and forward again with Ctrl+Y: after each, every entity the user sees (model
// space and the blocks it shows), and every layer's table, is as it was after that step. A layer deleted on the way takes its entities
// for good; the steps of the others stay whole.
#include "app/property_window_rows.h"
#include "app/shell_fixture.h"

#include "app/commands/command_list.h"
#include "app/exchange/external_base.h"

#include "app/layer_panel/layer_manager.h"
#include "app/main_window/main_form.h"
#include "app/model/drawing_records.h"
#include "app/model/entity.h"
#include "app/model/table_cursor.h"
#include "app/view/open_drawings.h"
#include "app/workspace/program_door.h"

#include "platform/core/number_text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace undo_walk_test {

using namespace platform;

// One input the drawing window gets while a command runs.
struct Input {
    enum Kind { Click, RightClick, Escape } kind;
    double x = 0, y = 0;
};

// The engine's dialogs and context-menu entry the walk answers: the hatch dialog taken as it opens,
// the block dialog with the block's name and its "convert" choice, the block editor's entry.
constexpr char16_t kHatchDialog[] = u"1944", kBlockDialog[] = u"1911";
constexpr int kBlockName = 101, kBlockConvert = 108, kEditBlockEntry = 32151;

// The walk draws in Lambert 93, where a conversion finds the drawing.
constexpr double kEast = 650000, kNorth = 6860000;

Input At(double x, double y)
{
    return {Input::Click, kEast + x, kNorth + y};
}

class UndoWalkTest : public shell_test::MainFormTest {
protected:
    // What the user sees: every live entity of model space and of the blocks its references insert,
    // described by its identifier, and each layer that has a table (by minus its record's identifier).
    using Scene = std::map<int, std::u16string>;

    void SetUp() override
    {
        MainFormTest::SetUp();
        window = CurrentView()->GetWindow();
        drawing = CurrentView()->GetDrawing();
        ZoomOnTheWalk();
        hwnd = static_cast<Window*>(EngineApi::kxPropGetHandle(window, kxPropWindowNativeWindow));
    }

    void ZoomOnTheWalk() const
    {
        ASSERT_EQ(EngineApi::kxWndZoomRect(window, kEast, kNorth, kEast + 100, kNorth + 100), 1);
    }

    // Runs the engine's command through the inputs, each posted once the loop the command runs is
    // idle; an Escape after them ends it if they left it running. A context-menu entry answers the
    // right clicks.
    void Run(int command, std::vector<Input> inputs, int menuEntry = 0)
    {
        inputs.push_back({Input::Escape});
        auto pending = std::make_shared<std::deque<Input>>(inputs.begin(), inputs.end());
        PushIdleDriver([this, pending, menuEntry] {
            if (pending->empty())
                return false;
            const Input input = pending->front();
            pending->pop_front();
            Post(input, menuEntry);
            return true;
        });
        EngineApi::kxWndExeCommand(window, command, 0);
        PopIdleDriver();
        ProcessMessages();
    }
    void Post(const Input& input, int menuEntry)
    {
        if (input.kind == Input::Escape) {
            PostMessage(hwnd, Message::KeyDown, key::Escape, 1);
            return;
        }
        int px = 0, py = 0;
        EngineApi::kxWndCoordFromDrw(window, input.x, input.y, &px, &py);
        PostMessage(hwnd, Message::MouseMove, 0, PackPoint(px, py));
        if (input.kind == Input::RightClick) {
            ScriptMenuChoice(menuEntry);
            PostMessage(hwnd, Message::RButtonDown, 0, PackPoint(px, py));
            PostMessage(hwnd, Message::RButtonUp, 0, PackPoint(px, py));
            return;
        }
        PostMessage(hwnd, Message::LButtonDown, 0, PackPoint(px, py));
        PostMessage(hwnd, Message::LButtonUp, 0, PackPoint(px, py));
    }

    KxHandle Model() const { return CurrentView()->GetFirstBlock(); }
    std::vector<KxHandle> LiveEntities(KxHandle block) const
    {
        std::vector<KxHandle> live;
        for (KxHandle e = EngineApi::kxBlockGetFirstEnt(block); e; e = EngineApi::kxBlockGetNextEnt(block, e))
            if (!EngineApi::kxPropGetBool(e, kxPropEntErased))
                live.push_back(e);
        return live;
    }
    void Select(const std::vector<KxHandle>& entities) const
    {
        for (KxHandle e : entities)
            ASSERT_NE(EngineApi::kxBlockSelectEnt(Model(), e, 1), 0);
    }
    // The selection's row of the property in the property window, typed over and entered with Entrée.
    void EditInPropertyWindow(KxHandle entity, int property, std::u16string_view typed) const
    {
        const double shown = EngineApi::kxPropGetFloat(entity, property);
        EngineApi::kxPropwinUpdate(Workspace()->PropertyPane().handle, 1);
        Window* properties = property_window_rows::FindDescendant(
            Workspace()->PanProp.Handle(), [](Window* w) { return GetClassName(w) == u"KxPropWnd"; });
        ASSERT_NE(properties, nullptr);
        // Tall enough to show every row of the walk's entities, as a user enlarges the pane.
        MoveWindow(properties, 0, 20, 250, 900);
        ASSERT_TRUE(property_window_rows::OpenEditorShowing(properties, shown, 5e-4)) << "no row shows " << shown;
        Window* editor = property_window_rows::ShownEditor(properties);
        SetFocus(editor);
        SetWindowText(editor, typed);
        InjectKey(key::Return, true, u"\r");
        InjectKey(key::Return, false, u"");
        ProcessMessages();
        EngineApi::kxBlockUnselect(Model());
    }
    static void MakeCurrent(const std::u16string& layerName)
    {
        cTable layer;
        layer.InitLayers();
        SelectOrCreateLayer(layer, CurrentView()->GetDrawing(), layerName, u"7", nullptr, 0);
    }
    // "Suppr." on the layer's node in the layer panel, answered "Oui".
    void DeleteLayer(const std::u16string& layerName)
    {
        TTFLayer& panel = *Workspace()->LayerPanel();
        panel.RefreshLayers(1);
        Window* tree = panel.Tree();
        TreeItem* node = nullptr;
        for (TreeItem* top = TreeGetRoot(tree); top && !node; top = TreeGetNextSibling(tree, top))
            for (TreeItem* child = TreeGetChild(tree, top); child && !node; child = TreeGetNextSibling(tree, child))
                if (TreeGetItemText(tree, child).starts_with(layerName + u" ("))
                    node = child;
        ASSERT_NE(node, nullptr) << "the layer's node";
        TreeSelectItem(tree, node);
        boxes.Answer(MessageAnswer::Yes);
        panel.AdvToolBarButton1Click();
        ProcessMessages();
    }

    // An entity as the user sees it: its kind, layer, colour and every grip.
    static std::u16string Described(KxHandle entity)
    {
        const auto* layer = EngineApi::kxPropGetStr(entity, kxPropEntLayer);
        std::u16string text = platform::FormatInteger(EngineApi::kxPropGetInt(entity, kxPropEntKind)) + u" " +
            (layer ? layer : u"") + u" " + platform::FormatInteger(EngineApi::kxPropGetInt(entity, kxPropEntColorRgb));
        double x = 0, y = 0;
        for (int grip = 0; EngineApi::kxEntGetGrip(entity, grip, &x, &y) != 0; ++grip)
            text += u" " + platform::FormatDoubleW(x, 'f', 6) + u"," + platform::FormatDoubleW(y, 'f', 6);
        // A hatch tied to its boundary has no grip: where it lies is its first loop.
        if (EngineApi::kxPropGetInt(entity, kxPropEntKind) == kxEntHatch)
            for (int point = 0; point < EngineApi::kxHatchGetLoopSize(entity, 0); ++point) {
                EngineApi::kxHatchGetPoint(entity, point, &x, &y);
                text += u" loop " + platform::FormatDoubleW(x, 'f', 6) + u"," + platform::FormatDoubleW(y, 'f', 6);
            }
        return text;
    }
    Scene Seen() const
    {
        // As the view shows them.
        EngineApi::kxDrwRegenViews(drawing, nullptr);
        Scene scene;
        // Model space, and the definitions its live references show.
        std::vector<KxHandle> shown{Model()};
        for (size_t b = 0; b < shown.size(); ++b)
            for (KxHandle e : LiveEntities(shown[b])) {
                scene[cEnt(e).GetId()] = Described(e);
                const KxHandle inserted = EngineApi::kxPropGetHandle(e, kxPropBlkRefBlock);
                if (inserted && std::find(shown.begin(), shown.end(), inserted) == shown.end())
                    shown.push_back(inserted);
            }
        for (KxHandle layer : DrawingLayers(drawing)) {
            const cTable record = cTable::AttachLayer(layer);
            if (GetLayerSource(record) != 0 || !record.GetXDataText().empty())
                scene[-record.GetRecordId()] = record.GetName() + u" " +
                    platform::FormatInteger(GetLayerSource(record)) + u" " + record.GetXDataText();
        }
        return scene;
    }
    bool InDrawing(int id) const
    {
        if (id < 0)
            return true;
        for (KxHandle block = EngineApi::kxDrwGetFirstObject(drawing, kxRecordBlock); block;
             block = EngineApi::kxDrwGetNextObject(drawing, block))
            for (KxHandle e = EngineApi::kxBlockGetFirstEnt(block); e; e = EngineApi::kxBlockGetNextEnt(block, e))
                if (cEnt(e).GetId() == id)
                    return true;
        return false;
    }
    // The states the user had, less the entities gone from the drawing for good; a step that only
    // touched those is no state of its own any more.
    std::vector<std::pair<std::string, Scene>> StatesLeft() const
    {
        std::vector<std::pair<std::string, Scene>> left;
        for (auto [what, scene] : had) {
            std::erase_if(scene, [this](const auto& entry) { return !InDrawing(entry.first); });
            if (left.empty() || left.back().second != scene)
                left.emplace_back(what, std::move(scene));
        }
        return left;
    }
    static std::vector<std::u16string> Differing(const Scene& seen, const Scene& wanted)
    {
        std::vector<std::u16string> lines;
        for (const auto& [id, text] : seen)
            if (!wanted.contains(id) || wanted.at(id) != text)
                lines.push_back(u"seen " + platform::FormatInteger(id) + u": " + text);
        for (const auto& [id, text] : wanted)
            if (!seen.contains(id) || seen.at(id) != text)
                lines.push_back(u"wanted " + platform::FormatInteger(id) + u": " + text);
        return lines;
    }
    void Press(int command) { EngineApi::kxWndExeCommand(window, command, 0), ProcessMessages(); }
    // A right click on the entity, its context menu answered with the entry of that command.
    void ContextMenuOn(double x, double y, int entry)
    {
        int px = 0, py = 0;
        const Input at = At(x, y);
        EngineApi::kxWndCoordFromDrw(window, at.x, at.y, &px, &py);
        ScriptMenuChoice(entry);
        PostMessage(hwnd, Message::MouseMove, 0, PackPoint(px, py));
        PostMessage(hwnd, Message::RButtonDown, 0, PackPoint(px, py));
        PostMessage(hwnd, Message::RButtonUp, 0, PackPoint(px, py));
        ProcessMessages();
    }
    // The file of the test data imported as the program's menu does, a layer of its name replaced.
    void Import(const std::string& folder, const std::string& file)
    {
        TTFLayer& panel = *Workspace()->LayerPanel();
        boxes.Answer(MessageAnswer::Yes);
        ImportExternalBases(Workspace()->RunningWork(), nullptr, panel.Tables.View(), drawing,
                            {std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / folder / file}, panel.Tables,
                            &panel, Program().generalFolder);
        ProcessMessages();
        // The import shows the whole drawing; the user comes back to the walk's part.
        ZoomOnTheWalk();
    }
    // SYSCONVERT between the systems named, confirmed with GO; the objects left where they are are
    // told.
    void Convert(const std::u16string& source, const std::u16string& destination)
    {
        const int from = CurrentView()->converter.FindSystem(source);
        const int to = CurrentView()->converter.FindSystem(destination);
        ASSERT_GE(from, 0);
        ASSERT_GE(to, 0);
        boxes.Answer(MessageAnswer::Ok);
        shell_test::RunProgramCommand(program_command_id::SysConvert, [from, to] {
            Workspace()->cbSource.SetItemIndex(from + 1);
            Workspace()->cbDest.SetItemIndex(to + 1);
            Workspace()->GoConvert->Execute();
        });
        ProcessMessages();
    }

    // The walk: Ctrl+Z down to the first state, each giving the state before; Ctrl+Y up to the last.
    void WalkBackAndForth()
    {
        const auto states = StatesLeft();
        const size_t boxesBefore = boxes.Shown().size();
        ASSERT_EQ(Differing(Seen(), states.back().second), std::vector<std::u16string>{});
        for (size_t i = states.size() - 1; i-- > 0;) {
            Press(kxCmdUndo);
            EXPECT_EQ(Differing(Seen(), states[i].second), std::vector<std::u16string>{})
                << "Ctrl+Z back to the state after: " << states[i].first;
        }
        for (size_t i = 1; i < states.size(); ++i) {
            Press(kxCmdRedo);
            EXPECT_EQ(Differing(Seen(), states[i].second), std::vector<std::u16string>{})
                << "Ctrl+Y up to the state after: " << states[i].first;
        }
        EXPECT_EQ(ShownTexts().size(), boxesBefore) << "no undo or redo found its buffer empty on the way";
    }

    // One thing the user does, then the state it leaves is kept.
    struct Step {
        std::string what;
        std::function<void()> take;
    };
    void Take(const std::vector<Step>& steps)
    {
        had.emplace_back("the start", Seen());
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.take();
            had.emplace_back(step.what, Seen());
            EXPECT_NE(had.back().second, had[had.size() - 2].second) << "the step changed nothing";
        }
    }

    KxHandle window = nullptr;
    KxHandle drawing = nullptr;
    Window* hwnd = nullptr;
    std::vector<std::pair<std::string, Scene>> had;
};

TEST_F(UndoWalkTest, EveryCtrlZAndCtrlYGivesBackTheStateTheUserHad)
{
    // Entities met on the way, by the step that made them.
    KxHandle circle = nullptr, top = nullptr, other = nullptr, pasted = nullptr, rectangle = nullptr;
    const std::vector<Step> steps = {
        {"LINE 10,10 50,10 50,40 in one run",
         [&] {
             Run(kxCmdLine, {At(10, 10), At(50, 10), At(50, 40)});
             top = LiveEntities(Model()).back();
         }},
        {"CIRCLE at 70,20",
         [&] {
             Run(kxCmdCircle, {At(70, 20), At(75, 20)});
             circle = LiveEntities(Model()).back();
         }},
        {"radius 8 for the circle in the property window",
         [&] {
             Select({circle});
             EditInPropertyWindow(circle, kxPropCircleRadius, u"8");
         }},
        {"start X of the first line to 15 in the property window",
         [&] {
             const KxHandle first = LiveEntities(Model()).front();
             Select({first});
             EditInPropertyWindow(first, kxPropLineStartX, platform::FormatDoubleW(kEast + 15, 'f', 3));
         }},
        {"MOVE of the circle with the last line by 0,10",
         [&] {
             Select({circle, top});
             Run(kxCmdMove, {At(0, 0), At(0, 10)});
         }},
        {"LINE on layer AUTRE",
         [&] {
             MakeCurrent(u"AUTRE");
             Run(kxCmdLine, {At(20, 60), At(40, 70)});
             other = LiveEntities(Model()).back();
             MakeCurrent(u"0");
         }},
        {"COPY of the circle and the AUTRE line by 10,0",
         [&] {
             Select({circle, other});
             Run(kxCmdCopy, {At(0, 0), At(10, 0)});
         }},
        {"ROTATE of the circle and the AUTRE line",
         [&] {
             Select({circle, other});
             Run(kxCmdRotate, {At(50, 50), At(50, 80)});
         }},
        {"ERASE of the first line",
         [&] {
             Select({LiveEntities(Model()).front()});
             Run(kxCmdErase, {});
         }},
        {"cut of the circle",
         [&] {
             Select({circle});
             Press(kxCmdClipboardCut);
         }},
        {"paste of the circle at 30,30",
         [&] {
             Run(kxCmdPaste, {At(30, 30)});
             pasted = LiveEntities(Model()).back();
         }},
        {"\"Suppr.\" of layer AUTRE", [&] { DeleteLayer(u"AUTRE"); }},
        {"LINE on layer SHP_points",
         [&] {
             MakeCurrent(u"SHP_points");
             Run(kxCmdLine, {At(60, 10), At(90, 10)});
             MakeCurrent(u"0");
         }},
        {"RECT 60,50 90,70",
         [&] {
             Run(kxCmdRect, {At(60, 50), At(90, 70)});
             rectangle = LiveEntities(Model()).back();
         }},
        {"HATCH of the rectangle",
         [&] {
             Select({rectangle});
             ScriptDialog(kHatchDialog, {[](DialogDriver& d) { d.Click(kIdOk); }});
             Run(kxCmdHatch, {});
         }},
        {"MOVE of the rectangle, its hatch following, by 0,-20",
         [&] {
             Select({rectangle});
             Run(kxCmdMove, {At(0, 0), At(0, -20)});
         }},
        {"BLOCK converting the pasted circle",
         [&] {
             Select({pasted});
             ScriptDialog(kBlockDialog, {[](DialogDriver& d) {
                              d.Type(kBlockName, u"BORNE");
                              d.Check(kBlockConvert, true);
                              d.Click(kIdOk);
                          }});
             Run(kxCmdBlock, {});
         }},
        {"block editor session drawing a line in BORNE",
         [&] {
             Select({LiveEntities(Model()).back()});
             ContextMenuOn(35, 30, kEditBlockEntry);
             Run(kxCmdLine, {At(25, 30), At(35, 30)});
             Press(kxCmdExitBlockEdit);
         }},
        {"import of points.shp into layer SHP_points", [&] { Import("shapefiles", "points.shp"); }},
        {"CIRCLE at 80,80",
         [&] {
             Run(kxCmdCircle, {At(80, 80), At(85, 80)});
         }},
        {"SYSCONVERT from LAMB93 to CC49", [&] { Convert(u"LAMB93", u"CC49"); }},
    };
    Take(steps);
    ASSERT_FALSE(HasFailure());
    WalkBackAndForth();
}

} // namespace undo_walk_test
