// An object type used as a user uses it on an X server (Xvfb): the editor opened from the main
// menu, surface types defined, each node clicked in the tree, three clicks and Escape in the drawing
// with xdotool, the contour at once on the screen and pickable, then Save As, a new drawing and the
// saved file opened again with each contour on its type's layer in its colour.
#include "app/x11/drawing_session_x11_fixture.h"

#include "scratch_folder.h"

#include "app/desktop/user_folders.h"
#include "app/model/engine_properties.h"
#include "app/model/line_entities.h"
#include "app/model/table_cursor.h"

#include "platform/core/utf.h"
#include "platform/ui/button.h"
#include "platform/ui/tree_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace fs = std::filesystem;

namespace object_types_x11_test {

using namespace drawing_session_x11;

// The model space's closed polylines.
std::vector<KxHandle> Contours()
{
    std::vector<KxHandle> found;
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()); e;
         e = EngineApi::kxBlockGetNextEnt(CurrentView()->GetFirstBlock(), e))
        if (cEnt(e).GetType() == kxEntPolyline && cPline(e).IsClosed())
            found.push_back(e);
    return found;
}

using ObjectTypesX11Test = DrawingSessionX11Test;

// Two types: one made with the colour left at "ByLayer", which takes the current layer's colour (7,
// drawn black on white) that its swatch shows, instead of a layer without a colour of its own whose
// objects were drawn white on white until the drawing was reopened; one in a colour chosen (5, blue).
TEST_F(ObjectTypesX11Test, AContourDrawnWithATypeLiesOnItsLayerInItsColourAfterReopening)
{
    const ScratchFolder scratch;
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";

    // The catalogue goes with the user's templates: a scratch folder here.
    const std::u16string templates = form.Context().modelesFolder;
    form.Context().modelesFolder = scratch.Root().u16string();
    form.ObjectTypesClick(); // Objets > Types d'objets
    form.Context().modelesFolder = templates;
    TFProto& editor = *form.ObjectTypes();
    // At the right edge, away from the drawing's left part where the clicks go.
    const Rect screen = GetWindowRect(form.Handle());
    editor.SetBounds(screen.right - 262, screen.top + 120, 260, 400);
    const auto at = [&](double fx, double fy) { return FractionOf(drawingWindow, fx, fy); };
    const auto blue = [](const std::array<int, 3>& rgb) { return rgb[2] > 200 && rgb[0] < 60 && rgb[1] < 60; };
    const auto black = [](const std::array<int, 3>& rgb) { return rgb[0] < 60 && rgb[1] < 60 && rgb[2] < 60; };
    struct Case {
        const char16_t* name;
        const char16_t* chosenColour;
        const char16_t* layerColour;
        std::function<bool(const std::array<int, 3>&)> drawnIn;
        double top; // of the contour's clicks, a fraction of the drawing window
        KxHandle contour = nullptr;
    };
    // The first while layer 0 (colour 7) is the current layer, as in a new drawing.
    std::vector<Case> cases = {{u"Bâti", u"ByLayer", u"7", black, 0.2}, {u"Bassin", u"5", u"5", blue, 0.55}};
    const double tolerance = 1.5 * UnitsPerPixel();
    const auto expectContour = [&](const Case& c, const char* when) {
        const std::vector<KxHandle> contours = Contours();
        const auto found = std::find_if(contours.begin(), contours.end(), [&](KxHandle e) {
            return cTable::AttachLayer(cPline(e).GetLayer()).GetName() == c.name;
        });
        ASSERT_NE(found, contours.end()) << when;
        cPline contour(*found);
        ASSERT_EQ(contour.GetVertexCount(), 3) << when;
        EXPECT_NEAR(contour.GetVertexX(1), World(at(0.35, c.top)).x, tolerance) << when;
        EXPECT_EQ(cTable::AttachLayer(contour.GetLayer()).GetColorText(), c.layerColour) << when;
    };
    for (Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.name));
        PutText(CurrentView()->GetDrawing(), kxPropDrawingColor, c.chosenColour);
        ScriptDialog(forms::kCustomInputDialogTemplate, {[&](DialogDriver& d) {
                         SetWindowText(editor.aeLayer, c.name);
                         SetButtonCheck(editor.rgSurface, 1);
                         d.Click(kIdOk);
                     }});
        editor.ProtoPlus.Execute();
        TreeItem* node = editor.FindNode(c.name);
        ASSERT_NE(node, nullptr);
        const bool shown = true;
        RunUntil(shown);

        const Rect label = TreeGetItemRect(editor.TV, node, true);
        const std::vector<Point> clicks = {at(0.1, c.top), at(0.35, c.top), at(0.35, c.top + 0.3)};
        const std::size_t before = Contours().size();
        // Escape ends the contour like the right button, and leaves the window alone should the node be
        // missed, where the right button would open the drawing's context menu and wait. A key goes to
        // the window that has the focus when the program reads it, and on a loaded machine it reads all
        // these at once, before the node's click starts the command: the drawing window has the focus
        // from the start, so Escape reaches it whenever it is read.
        // The node is clicked once the server shows the editor in front where it was moved, its new
        // type's dialog gone: until the window manager caught up, the click would land on what stood there.
        const Rect placed = GetWindowRect(editor.Handle());
        ASSERT_TRUE(SendLater(drawingWindow,
                              OncePlacedInFrontStep("Types d.objets", {placed.left, placed.top}) +
                                  ClickSteps(editor.TV, {{label.left + 5, (label.top + label.bottom) / 2}}) +
                                  ClickSteps(drawingWindow, clicks) + " key Escape"));
        ASSERT_TRUE(RunUntil(std::function<bool()>([&] { return Contours().size() > before; })))
            << "the type drew nothing";
        c.contour = Contours().back();
        expectContour(c, "drawn");
        // On the screen in the type's colour along its first side, and found by a pick at a corner.
        const Point side = ClientToScreen(drawingWindow, {(clicks[0].x + clicks[1].x) / 2, clicks[0].y});
        const bool painted = RunUntil([&] {
            xvfb_test::XwdImage image;
            if (!ReadScreen(image))
                return false;
            for (int dy = -1; dy <= 1; ++dy)
                if (c.drawnIn(image.Rgb(side.x, side.y + dy)))
                    return true;
            return false;
        });
        EXPECT_TRUE(painted) << "the contour is drawn on the screen";
        const WorldPoint corner = World(clicks[1]);
        const int reach = std::max(1, static_cast<int>(std::ceil(3 * UnitsPerPixel())));
        EXPECT_EQ(EngineApi::kxViewGetEntByPoint(PropHandle(CurrentView()->GetWindow(), kxPropWindowView), corner.x,
                                                 corner.y, reach, 0),
                  c.contour)
            << "the contour is picked";
    }

    SaveThenReopen(fs::path(scratch.Root()) / "bassin", [] { return Contours().empty(); });
    if (HasFatalFailure())
        return;
    for (const Case& c : cases)
        expectContour(c, "reopened");
    EXPECT_TRUE(boxes.Shown().empty());
}

// A double-click on a type starts its command in the drawing, and the keys go there with it: the
// points the user types reach the command line, not the editor's tree.
TEST_F(ObjectTypesX11Test, PointsTypedAfterADoubleClickOnATypeReachTheCommand)
{
    const ScratchFolder scratch;
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    const std::u16string templates = form.Context().modelesFolder;
    form.Context().modelesFolder = scratch.Root().u16string();
    form.ObjectTypesClick();
    form.Context().modelesFolder = templates;
    TFProto& editor = *form.ObjectTypes();
    const Rect screen = GetWindowRect(form.Handle());
    editor.SetBounds(screen.right - 262, screen.top + 120, 260, 400);
    ScriptDialog(forms::kCustomInputDialogTemplate, {[&](DialogDriver& d) {
                     SetWindowText(editor.aeLayer, u"Bâti");
                     SetButtonCheck(editor.rgSurface, 1);
                     d.Click(kIdOk);
                 }});
    editor.ProtoPlus.Execute();
    TreeItem* node = editor.FindNode(u"Bâti");
    ASSERT_NE(node, nullptr);
    const bool shown = true;
    RunUntil(shown);

    const Rect label = TreeGetItemRect(editor.TV, node, true);
    const Rect placed = GetWindowRect(editor.Handle());
    const KxHandle drawingWindow = CurrentView()->GetWindow();
    // Once the command asks for its points, they are typed; once they are on the command line, Escape
    // ends the command.
    bool typed = false, arrived = false;
    const ScopedIdleDriver typeOnceAsked([&] {
        if (!typed && EngineApi::kxPropGetInt(drawingWindow, kxPropWindowRunningCommand) != 0)
            return typed = SendStepsLater(" key 1 2 comma 3 4 Return");
        if (typed && !arrived && CommandLineShows(u"12,34"))
            return arrived = SendStepsLater(" key Escape");
        return false;
    });
    const auto wait = Awaiting("the typed point on the command line", std::chrono::seconds(40));
    ASSERT_TRUE(SendLater(editor.TV,
                          OncePlacedInFrontStep("Types d.objets", {placed.left, placed.top}) +
                              MoveStep(editor.TV, {label.left + 5, (label.top + label.bottom) / 2}) +
                              " click --repeat 2 --delay 80 1"));
    RunUntil([&] { return arrived; }, "the typed point on the command line");
    EXPECT_TRUE(typed) << "the type's command did not start";
    EXPECT_TRUE(arrived) << "the typed point went elsewhere";
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace object_types_x11_test
