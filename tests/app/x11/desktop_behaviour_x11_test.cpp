// The program as a Linux desktop program, under a window manager on an X server: every docked
// button on screen, the tool bars listed by a right click on a dock, the layer panel following the
// drawing through its drop-down, LIGNE, "Nouveau", a MIF import and the take-off window, input coming
// back after each pop-up, and the windows opening over the main window and closing from the window
// manager's button on their frames (the main window asking first about a changed drawing).
#include "app/x11/drawing_session_x11_fixture.h"

#include "app/layer_panel/layer_grid.h"
#include "app/tables/table_window.h"
#include "app/takeoff/takeoff_window.h"

#include "platform/core/utf.h"
#include "platform/forms/menus.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/menu.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace desktop_behaviour_x11_test {

using namespace drawing_session_x11;

// A screen point's xdotool move and click.
std::string ClickAtStep(Point at, int button = 1)
{
    return " mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) + " click " +
        std::to_string(button);
}

Point CentreOf(Window* window)
{
    const Rect r = GetWindowRect(window);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The text of the layer panel's node of a layer, empty when there is none.
std::u16string NodeTextOf(const std::u16string& layer)
{
    Window* tree = Workspace()->LayerPanel()->Tree();
    for (TreeItem* top = TreeGetRoot(tree); top; top = TreeGetNextSibling(tree, top))
        for (TreeItem* child = TreeGetChild(tree, top); child; child = TreeGetNextSibling(tree, child))
            if (TreeGetItemText(tree, child).starts_with(layer + u" ("))
                return TreeGetItemText(tree, child);
    return {};
}

class DesktopBehaviourX11Test : public DrawingSessionX11Test {
protected:
    // LIGNE typed on the drawing window, two clicks and the right button; waits for the polyline.
    bool DrawLine(Window* drawing, std::size_t polylinesAfter)
    {
        const auto at = [&](double fx, double fy) { return FractionOf(drawing, fx, fy); };
        if (!SendLater(drawing,
                       MoveStep(drawing, at(0.5, 0.5)) + " key L I G N E Return" +
                           ClickSteps(drawing, {at(0.3, 0.4), at(0.6, 0.4)}) + " click 3"))
            return false;
        return RunUntil([&] { return EntitiesOfType(kxEntPolyline).size() == polylinesAfter; });
    }
    // "Fichier" then "Nouveau" clicked in the main menu, the changes left unsaved.
    bool NewFromTheMenu(TMainForm& form)
    {
        boxes.Answer(MessageAnswer::No);
        const KxHandle before = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock());
        return ChooseFromTheMenu(form, 0, u"Nouveau1", [&] {
            return EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()) != before;
        });
    }
    // The title of a list of the main menu clicked on the server, then the entry of that name once the
    // list shows; the loop then runs until done.
    bool ChooseFromTheMenu(TMainForm& form, int list, std::u16string_view entry, const std::function<bool()>& done)
    {
        forms::MainMenu& menu = form.MainMenu1;
        int item = -1;
        for (int i = 0; i < static_cast<int>(menu.Items(list).size()); ++i)
            if (menu.Items(list)[i].name == entry)
                item = i;
        if (item < 0)
            return false;
        bool clicked = false;
        PushIdleDriver([&] {
            const Rect row = TrackedMenuItemRect(item);
            if (row.IsEmpty() || clicked)
                return false;
            clicked = ClickScreenLater({(row.left + row.right) / 2, (row.top + row.bottom) / 2});
            return true;
        });
        const Rect title = menu.TitleRect(list);
        const Point at = ClientToScreen(menu.Handle(), {(title.left + title.right) / 2, title.bottom / 2});
        const bool sent = SendLater(menu.Handle(), ClickAtStep(at));
        const bool reached = sent && RunUntil([&] { return clicked && !TrackedMenuWindow() && done(); });
        PopIdleDriver();
        return reached;
    }
};

// At 1366x768 every button of the bars docked along the top is on screen, and a right click on a
// dock lists the tool bars: the zoom bar chosen there comes on screen, where its button works.
TEST_F(DesktopBehaviourX11Test, EveryDockedButtonIsOnScreenAndARightClickOnADockShowsTheZoomBar)
{
    TMainForm form;
    Window* drawing = ShowNewDrawing(form);
    ASSERT_NE(drawing, nullptr) << "the drawing window is not shown";
    const Rect screen{0, 0, GetScreenSize().width, GetScreenSize().height};
    ASSERT_EQ(screen.right, 1366);
    const Rect main = GetWindowRect(form.Handle());
    EXPECT_GE(main.Width(), 1360) << "maximized by the window manager";
    EXPECT_LE(main.bottom, 768);
    for (forms::ToolBar* bar : {&Workspace()->tbFichier, &Workspace()->tbDessin, &Workspace()->tbMesure})
        for (Window* button : bar->Buttons()) {
            const Rect r = GetWindowRect(button);
            EXPECT_TRUE(IsShownOnScreen(button) && r.left >= main.left && r.right <= main.right &&
                        r.bottom <= main.bottom)
                << Utf16ToUtf8(GetWindowText(button)) << " at " << r.left << "," << r.top;
        }
    EXPECT_EQ(Workspace()->tbFichier.ButtonAction(Workspace()->tbFichier.Buttons()[0])->Name(), u"AdvToolBarButton1");

    // The right end of the top dock's first row is bare: the right click there lists the bars.
    ASSERT_FALSE(IsShownOnScreen(Workspace()->tbZoom.Handle()));
    const Rect dock = GetWindowRect(Workspace()->dTopTop.Handle());
    const Point bare{dock.right - 4, dock.top + 6};
    ASSERT_EQ(WindowFromPoint(bare), Workspace()->dTopTop.Handle());
    bool chosen = false;
    PushIdleDriver([&] {
        Window* menu = TrackedMenuWindow();
        if (!menu || chosen)
            return false;
        const Rect zoom = TrackedMenuItemRect(4); // "Zoom"
        if (zoom.IsEmpty())
            return false;
        chosen = ClickScreenLater({(zoom.left + zoom.right) / 2, (zoom.top + zoom.bottom) / 2});
        return true;
    });
    ASSERT_TRUE(SendLater(Workspace()->dTopTop.Handle(), ClickAtStep(bare, 3)));
    const bool zoomShown =
        RunUntil([&] { return chosen && !TrackedMenuWindow() && IsShownOnScreen(Workspace()->tbZoom.Handle()); });
    PopIdleDriver();
    ASSERT_TRUE(zoomShown) << "the zoom bar did not come on screen";
    for (Window* button : Workspace()->tbZoom.Buttons())
        EXPECT_TRUE(screen.Contains(CentreOf(button)));
}

// The "Layer" drop-down closed with Escape gives the panel its tree back and the keyboard back to the
// drawing window; LIGNE then draws and the panel counts its polyline; after "Nouveau" from the menu
// the panel shows the new drawing's layer, and LIGNE draws in the new drawing.
TEST_F(DesktopBehaviourX11Test, TheLayerPanelAndLigneFollowTheDrawingThroughTheDropDownAndNouveau)
{
    TMainForm form;
    Window* drawing = ShowNewDrawing(form);
    ASSERT_NE(drawing, nullptr) << "the drawing window is not shown";
    EXPECT_EQ(NodeTextOf(u"0"), u"0 (0)");

    Window* dropDown = Workspace()->LayerPanel()->tbOptions2.Buttons()[0];
    ASSERT_EQ(GetWindowText(dropDown), u"Layer");
    // Escape waits in the queue until the drop-down's own loop reads it.
    bool opened = false;
    const auto fill = Workspace()->LayerPanel()->ddLayerGridMenu.OnShow;
    Workspace()->LayerPanel()->ddLayerGridMenu.OnShow = [&] {
        opened = true;
        fill();
    };
    ASSERT_TRUE(SendLater(dropDown, ClickAtStep(CentreOf(dropDown)) + " key Escape"));
    ASSERT_TRUE(RunUntil([&] { return opened && !Workspace()->LayerPanel()->ddLayerGridMenu.IsOpen(); }))
        << "the drop-down did not open";
    EXPECT_FALSE(Workspace()->LayerPanel()->grid.Visible()) << "the grid stays in the panel";
    EXPECT_TRUE(IsShownOnScreen(Workspace()->LayerPanel()->Tree()));
    EXPECT_EQ(GetCapture(), nullptr);

    ASSERT_TRUE(DrawLine(drawing, 1)) << "LIGNE after the drop-down made no polyline";
    EXPECT_TRUE(RunUntil([&] { return NodeTextOf(u"0") == u"0 (1)"; })) << Utf16ToUtf8(NodeTextOf(u"0"));

    ASSERT_TRUE(NewFromTheMenu(form)) << "Nouveau from the menu";
    EXPECT_TRUE(boxes.Shown().size() == 1) << "the unsaved line was asked about";
    EXPECT_TRUE(RunUntil([&] { return NodeTextOf(u"0") == u"0 (0)"; })) << Utf16ToUtf8(NodeTextOf(u"0"));
    drawing = shell_test::EngineDrawingWindow();
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(DrawLine(drawing, 1)) << "LIGNE after Nouveau made no polyline in the new drawing";
    EXPECT_TRUE(RunUntil([&] { return NodeTextOf(u"0") == u"0 (1)"; })) << Utf16ToUtf8(NodeTextOf(u"0"));
}

// The take-off window opens over the main window, centred on it, not over its menu bar; the window
// manager's close hides it, and the bar's button shows it again where it was.
TEST_F(DesktopBehaviourX11Test, TheTakeoffWindowOpensOverTheMainWindowAndClosesFromTheWindowManager)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), 0, 0, 3, 4); // something to take off
    Window* metre = Workspace()->tbMetre.Buttons()[0];
    ASSERT_TRUE(ClickLater(metre, {FractionOf(metre, 0.5, 0.5)}));
    ASSERT_TRUE(RunUntil([&] {
        return Workspace()->ShownTakeoffWindow() && Workspace()->ShownTakeoffWindow()->Form.Visible();
    })) << "the take-off window opens";
    ASSERT_TRUE(RunUntil([&] { return ShownOnServer("Metre") == true; })) << "the server shows it";
    const Rect main = GetWindowRect(form.Handle()),
               opened = GetWindowRect(Workspace()->ShownTakeoffWindow()->Form.Handle());
    EXPECT_GT(opened.top, GetWindowRect(form.MainMenu1.Handle()).bottom) << "not over the menu bar";
    EXPECT_NEAR((opened.left + opened.right) / 2, (main.left + main.right) / 2, 30);
    EXPECT_NEAR((opened.top + opened.bottom) / 2, (main.top + main.bottom) / 2, 30);

    ASSERT_TRUE(SendLater(Workspace()->ShownTakeoffWindow()->Form.Handle(),
                          ClickAtStep(CloseButtonOf(Workspace()->ShownTakeoffWindow()->Form.Handle()))));
    ASSERT_TRUE(RunUntil([&] {
        return Workspace()->ShownTakeoffWindow() && !Workspace()->ShownTakeoffWindow()->Form.Visible();
    })) << "the close button hid it";
    ASSERT_TRUE(ClickLater(metre, {FractionOf(metre, 0.5, 0.5)}));
    ASSERT_TRUE(RunUntil([&] {
        return Workspace()->ShownTakeoffWindow() && Workspace()->ShownTakeoffWindow()->Form.Visible();
    })) << "shown again";
    EXPECT_EQ(GetWindowRect(Workspace()->ShownTakeoffWindow()->Form.Handle()), opened);
}

// The object types window closed by the window manager's close button opens again from the menu.
TEST_F(DesktopBehaviourX11Test, TheObjectTypesWindowClosedFromItsFrameOpensAgainFromTheMenu)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    constexpr int kObjectsMenu = 4;
    const auto shown = [&] { return form.ObjectTypes() && form.ObjectTypes()->Visible(); };
    ASSERT_TRUE(ChooseFromTheMenu(form, kObjectsMenu, u"TypesObjets1", shown)) << "Objets > Types d'objets";
    Window* editor = form.ObjectTypes()->Handle();
    ASSERT_TRUE(RunUntil([&] { return ShownOnServer("Types d.objets") == true; })) << "the server shows it";
    ASSERT_TRUE(SendLater(editor, ClickAtStep(CloseButtonOf(editor))));
    ASSERT_TRUE(RunUntil([&] { return ShownOnServer("Types d.objets") == false; })) << "the close button closed it";
    ASSERT_TRUE(ChooseFromTheMenu(form, kObjectsMenu, u"TypesObjets1", shown)) << "the menu opens it again";
    EXPECT_TRUE(RunUntil([&] { return ShownOnServer("Types d.objets") == true; })) << "the server shows it again";
}

// A MIF file opened through "Fichier" > "Ouvrir base externe MIF-MID, SHP" is a layer of the panel's
// tree, under the MIF-MID group; the layer's table window opens with it, and the window manager's close
// button on its frame hides it; the grid the panel's "Layer" drop-down shows lists the layer too.
TEST_F(DesktopBehaviourX11Test, AMifImportedThroughTheMenuIsInTheLayerPanelAndItsTableWindowClosesFromItsFrame)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    const std::u16string mif =
        (std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "mif" / "lines.mif").u16string();
    ScriptDialog(
        kOpenFileTemplate,
        {[&](DialogDriver& d) { d.Type(file_dialog_id::FileName, mif); }, [](DialogDriver& d) { d.Click(kIdOk); }});
    ASSERT_TRUE(ChooseFromTheMenu(form, 0, u"OuvrirbaseexterneMIFMIDSHP1", [] {
        return !NodeTextOf(u"MIF_lines").empty();
    })) << "the import from the menu";
    EXPECT_EQ(NodeTextOf(u"MIF_lines"), u"MIF_lines (2)");
    TreeItem* node = LayerNode(u"MIF_lines (2)");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(
        TreeGetItemText(Workspace()->LayerPanel()->Tree(), TreeGetParent(Workspace()->LayerPanel()->Tree(), node)),
        u">> MIF-MID");

    ASSERT_EQ(form.TableWindowsOpened().size(), 1u);
    Window* table = form.TableWindowsOpened()[0]->Form.Handle();
    ASSERT_TRUE(RunUntil([&] { return ShownOnServer("TABLE : MIF_lines") == true; })) << "the table window";
    ASSERT_TRUE(SendLater(table, ClickAtStep(CloseButtonOf(table))));
    EXPECT_TRUE(RunUntil([&] { return !IsVisible(table); })) << "the close button hid the table window";
    EXPECT_TRUE(IsWindow(table)) << "kept with its layer";
    EXPECT_TRUE(RunUntil([&] { return ShownOnServer("TABLE : MIF_lines") == false; }));

    // The drop-down's grid, opened by its button on the server, lists the layer.
    std::vector<std::u16string> names;
    const auto fill = Workspace()->LayerPanel()->ddLayerGridMenu.OnShow;
    Workspace()->LayerPanel()->ddLayerGridMenu.OnShow = [&] {
        fill();
        for (int row = 1; row < Workspace()->LayerPanel()->grid.Table.RowCount(); ++row)
            names.emplace_back(Workspace()->LayerPanel()->grid.Table.Cell(TLayerGrid::kNameColumn, row));
    };
    Window* dropDown = Workspace()->LayerPanel()->tbOptions2.Buttons()[0];
    ASSERT_TRUE(SendLater(dropDown, ClickAtStep(CentreOf(dropDown)) + " key Escape"));
    ASSERT_TRUE(RunUntil([&] { return !names.empty() && !Workspace()->LayerPanel()->ddLayerGridMenu.IsOpen(); }))
        << "the drop-down did not open";
    EXPECT_NE(std::find(names.begin(), names.end(), u"MIF_lines"), names.end());
}

// The window manager's close button on the main window asks whether to save a changed drawing:
// "Annuler" keeps the program open, "Non" closes it.
TEST_F(DesktopBehaviourX11Test, TheMainWindowsCloseButtonAsksToSaveAChangedDrawing)
{
    TMainForm form;
    Window* drawing = ShowNewDrawing(form);
    ASSERT_NE(drawing, nullptr) << "the drawing window is not shown";
    ASSERT_TRUE(DrawLine(drawing, 1)) << "a line to lose";
    ASSERT_TRUE(CurrentView()->IsModified());
    Window* main = form.Handle();
    boxes.Answer(MessageAnswer::Cancel);
    ASSERT_TRUE(SendLater(main, ClickAtStep(CloseButtonOf(main))));
    ASSERT_TRUE(RunUntil([&] { return boxes.Shown().size() == 1; })) << "the close button asked nothing";
    EXPECT_EQ(boxes.Shown()[0].text, u"Sauvegarde du Fichier\nLe Dessin a été modifié");
    EXPECT_TRUE(IsWindow(main) && IsVisible(main)) << "Annuler keeps the program";

    // xdotool's awaited move waits for the pointer to move, which a move onto its own place never does.
    boxes.Answer(MessageAnswer::No);
    const Point again = CloseButtonOf(main);
    ASSERT_TRUE(SendLater(main, ClickAtStep({again.x - 1, again.y})));
    EXPECT_TRUE(RunUntil([&] { return !IsWindow(main); })) << "Non closes it";
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

} // namespace desktop_behaviour_x11_test
