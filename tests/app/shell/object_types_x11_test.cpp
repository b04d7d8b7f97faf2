// An object type used as a user uses it on an X server (Xvfb): the editor opened from the main
// menu, a surface type defined, its node clicked in the tree, three clicks and Escape in
// the drawing with xdotool, the contour at once on the screen and pickable, then Save As, a new
// drawing and the saved file opened again with the contour on the type's layer in its colour.
#include "drawing_session_x11_fixture.h"

#include "scratch_folder.h"

#include "app/desktop/user_folders.h"
#include "app/model/engine_properties.h"
#include "app/model/line_entities.h"
#include "app/model/table_cursor.h"

#include "platform/ui/button.h"
#include "platform/ui/tree_view.h"

#include <cmath>

namespace fs = std::filesystem;

namespace object_types_x11_test {

using namespace drawing_session_x11;

// The model space's closed polylines.
std::vector<KxHandle> Contours()
{
    std::vector<KxHandle> found;
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(V->GetFirstBlock()); e;
         e = EngineApi::kxBlockGetNextEnt(V->GetFirstBlock(), e))
        if (cEnt(e).GetType() == 102 && cPline(e).IsClosed())
            found.push_back(e);
    return found;
}

using ObjectTypesX11Test = DrawingSessionX11Test;

TEST_F(ObjectTypesX11Test, AContourDrawnWithATypeLiesOnItsLayerInItsColourAfterReopening)
{
    const ScratchFolder scratch;
    TMainForm form;
    Window* drawingWindow = ShowNewDrawing(form);
    ASSERT_NE(drawingWindow, nullptr) << "the drawing window is not shown";

    // The catalogue goes with the user's templates: a scratch folder here.
    const std::u16string templates = ModelesFolder;
    ModelesFolder = scratch.Root().u16string();
    form.ObjectTypesClick(); // Objets > Types d'objets
    ModelesFolder = templates;
    TFProto& editor = *form.ObjectTypes();
    // At the right edge, away from the drawing's left part where the clicks go.
    const Rect screen = GetWindowRect(form.Handle());
    editor.SetBounds(screen.right - 262, screen.top + 120, 260, 400);
    PutText(V->GetDrawing(), kxPropDrawingColor, u"5");
    ScriptDialog(forms::kCustomInputDialogTemplate, {[&](DialogDriver& d) {
                     SetWindowText(editor.aeLayer, u"Bassin");
                     SetButtonCheck(editor.rgSurface, 1);
                     d.Click(kIdOk);
                 }});
    editor.ProtoPlus.Execute();
    TreeItem* node = editor.FindNode(u"Bassin");
    ASSERT_NE(node, nullptr);
    const bool shown = true;
    RunUntil(shown);

    const Rect label = TreeGetItemRect(editor.TV, node, true);
    const auto at = [&](double fx, double fy) { return FractionOf(drawingWindow, fx, fy); };
    const std::vector<Point> clicks = {at(0.1, 0.3), at(0.35, 0.3), at(0.35, 0.6)};
    // Escape ends the contour like the right button, and leaves the window alone should the node be
    // missed, where the right button would open the drawing's context menu and wait. A key goes to the
    // window that has the focus when the program reads it, and on a loaded machine it reads all these
    // at once, before the node's click starts the command: the drawing window has the focus from the
    // start, so Escape reaches it whenever it is read.
    ASSERT_TRUE(SendLater(drawingWindow,
                          ClickSteps(editor.TV, {{label.left + 5, (label.top + label.bottom) / 2}}) +
                              ClickSteps(drawingWindow, clicks) + " key Escape"));
    ASSERT_TRUE(RunUntil(std::function<bool()>([] { return !Contours().empty(); }))) << "the type drew nothing";

    const double tolerance = 1.5 * UnitsPerPixel();
    const auto expectContour = [&](const char* when) {
        const std::vector<KxHandle> contours = Contours();
        ASSERT_EQ(contours.size(), 1u) << when;
        cPline contour(contours[0]);
        ASSERT_EQ(contour.GetVertexCount(), 3) << when;
        EXPECT_NEAR(contour.GetVertexX(1), World(clicks[1]).x, tolerance) << when;
        const cTable layer = cTable::AttachLayer(contour.GetLayer());
        EXPECT_EQ(layer.GetName(), u"Bassin") << when;
        EXPECT_EQ(layer.GetColorText(), u"5") << when;
    };
    expectContour("drawn");
    // On the screen in the type's colour (5, blue) along its first side, and found by a pick at a
    // corner.
    const Point side = ClientToScreen(drawingWindow, {(clicks[0].x + clicks[1].x) / 2, clicks[0].y});
    const bool painted = RunUntil([&] {
        xvfb_test::XwdImage shot;
        if (!shot.Read("xwd -root -silent -display " + name))
            return false;
        for (int dy = -1; dy <= 1; ++dy)
            if (const std::array<int, 3> rgb = shot.Rgb(side.x, side.y + dy); rgb[2] > 200 && rgb[0] < 60 && rgb[1] < 60)
                return true;
        return false;
    });
    EXPECT_TRUE(painted) << "the contour is drawn on the screen";
    const WorldPoint corner = World(clicks[1]);
    const int reach = std::max(1, static_cast<int>(std::ceil(3 * UnitsPerPixel())));
    EXPECT_EQ(EngineApi::kxViewGetEntByPoint(PropHandle(V->GetWindow(), kxPropWindowView), corner.x, corner.y, reach, 0),
              Contours().at(0))
        << "the contour is picked";

    SaveThenReopen(fs::path(scratch.Root()) / "bassin", [] { return Contours().empty(); });
    if (HasFatalFailure())
        return;
    expectContour("reopened");
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace object_types_x11_test
