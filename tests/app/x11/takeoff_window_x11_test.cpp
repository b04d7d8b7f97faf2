// The program on an X server: the take-off bar's button opens the take-off window on the drawing,
// and the user, clicking in its grid, switches a row off, transfers the objects of one row of lines
// onto another through the grid's pop-up menu, erases a row's objects and saves the grid as CSV.
#include "app/x11/drawing_session_x11_fixture.h"
#include "scratch_folder.h"

#include "app/model/engine_properties.h"
#include "app/takeoff/takeoff.h"
#include "app/takeoff/takeoff_window.h"

#include "platform/forms/menus.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/menu.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace takeoff_window_x11_test {

using namespace drawing_session_x11;
using TakeoffWindowX11Test = DrawingSessionX11Test;
using Column = TFormMetre::Column;

KxHandle AddLine(KxHandle block, KxHandle layer, double y)
{
    const KxHandle line = EngineApi::kxBlockAddLine(block, 0, y, 3, y + 4);
    cEnt(line).SetLayer(layer);
    return line;
}

TEST_F(TakeoffWindowX11Test, TheTakeoffBarOpensTheWindowWhoseGridSwitchesTransfersErasesAndSavesRows)
{
    TMainForm form;
    ASSERT_NE(ShowNewDrawing(form), nullptr) << "the drawing window is not shown";
    const KxHandle drawing = CurrentView()->GetDrawing(), modelSpace = CurrentView()->GetFirstBlock();
    const KxHandle layerA = EngineApi::kxDrwAddLayer(drawing, u"A", u"1", nullptr, 0);
    const KxHandle layerB = EngineApi::kxDrwAddLayer(drawing, u"B", u"1", nullptr, 0);
    const KxHandle linesA[] = {AddLine(modelSpace, layerA, 0), AddLine(modelSpace, layerA, 10)};
    const KxHandle lineB = AddLine(modelSpace, layerB, 20);
    const KxHandle square = EngineApi::kxBlockAddPolyline(modelSpace, 0, 1, 0);
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}})
        EngineApi::kxPlineAddVer(square, nullptr, x, y);
    cEnt(square).SetLayer(layerB);

    // The take-off bar stands in the main window; its button is clicked on the server.
    ASSERT_EQ(Workspace()->tbMetre.Buttons().size(), 1u);
    Window* metre = Workspace()->tbMetre.Buttons()[0];
    ASSERT_TRUE(ClickLater(metre, {FractionOf(metre, 0.5, 0.5)}));
    ASSERT_TRUE(RunUntil([&] {
        return Workspace()->ShownTakeoffWindow() && Workspace()->ShownTakeoffWindow()->Form.Visible();
    })) << "the take-off window opens";
    EXPECT_TRUE(RunUntil([&] { return ShownOnServer("Metre") == true; })) << "the server shows it";
    TFormMetre& window = *Workspace()->ShownTakeoffWindow();
    Window* grid = window.TMetreView.Handle();
    const auto layerOf = [&](int line) { return std::u16string(window.TMetre.Cell(Column::kLayer, line)); };
    const auto typeOf = [&](int line) { return std::u16string(window.TMetre.Cell(Column::kType, line)); };
    // The middle of a grid cell, in the grid's client pixels.
    const auto CellCentre = [&](int column, int line) {
        const Rect box = window.TMetreView.CellBox(column, line);
        return Point{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    };
    ASSERT_EQ(window.TMetre.RowCount(), 4);
    ASSERT_EQ(typeOf(1) + layerOf(1), u"1 CONTOURB");
    ASSERT_EQ(typeOf(2) + layerOf(2), u"2 LIGNEA");
    ASSERT_EQ(typeOf(3) + layerOf(3), u"2 LIGNEB");

    // The square's row switched off by a click on its image cell.
    ASSERT_TRUE(ClickLater(grid, {CellCentre(Column::kImage, 1)}));
    ASSERT_TRUE(RunUntil([&] { return !window.RowOfGridLine(1)->IsIncluded(); }));
    EXPECT_EQ(window.TMetre.Integer(Column::kImage, 1), TFormMetre::kExcludedImage);
    EXPECT_FALSE(PropBool(square, kxPropEntHidden)) << "only the take-off leaves the square out";

    // "Transférer" on the row of layer B's line, agreed, then a click on the row of layer A's lines.
    boxes.Answer(MessageAnswer::Yes);
    ScriptMenuChoice(forms::MenuEntryId(5));
    ASSERT_TRUE(SendLater(grid, MoveStep(grid, CellCentre(Column::kLayer, 3)) + " click 3"));
    ASSERT_TRUE(RunUntil([&] { return window.TransferPending(); }));
    boxes.Answer(MessageAnswer::Yes);
    boxes.Answer(MessageAnswer::Ok);
    ASSERT_TRUE(ClickLater(grid, {CellCentre(Column::kLayer, 2)}));
    ASSERT_TRUE(RunUntil([&] { return window.TMetre.RowCount() == 3; })) << "the source row leaves the grid";
    EXPECT_EQ(PropHandle(lineB, kxPropEntLayer), layerA);
    EXPECT_EQ(window.TMetre.Cell(Column::kCount, 2), u"3");
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[2].text, u"3") << "the receiving row's new count";

    // "Supprimer" on the lines' row, agreed: its objects are erased and its line goes.
    boxes.Answer(MessageAnswer::Yes);
    ScriptMenuChoice(forms::MenuEntryId(6));
    // Elsewhere than the last click: a pointer already in place never ends xdotool's synced move.
    ASSERT_TRUE(SendLater(grid, MoveStep(grid, CellCentre(Column::kType, 2)) + " click 3"));
    ASSERT_TRUE(RunUntil([&] { return window.TMetre.RowCount() == 2; }));
    EXPECT_EQ(boxes.Shown().back().text, u"On supprime les 3 Objets de la sélection ?");
    for (KxHandle line : {linesA[0], linesA[1], lineB})
        EXPECT_TRUE(cEnt(line).IsErased());

    // The grid saved through the CSV entry of the save dialog under the name typed, and read back.
    const ScratchFolder scratch;
    ScriptDialog(kSaveFileTemplate,
                 {[&](DialogDriver& d) {
                      d.Choose(file_dialog_id::Filter, 3);
                      d.Type(file_dialog_id::FileName, scratch.WidePath("table.csv"));
                  },
                  [](DialogDriver& d) { d.Click(kIdOk); }});
    boxes.Answer(MessageAnswer::Ok);
    Window* save = window.SpeedButton3.Handle();
    ASSERT_TRUE(ClickLater(save, {FractionOf(save, 0.5, 0.5)}));
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(scratch.Path("table.csv")); }))
        << "the file keeps the name typed";
    ASSERT_TRUE(RunUntil([&] {
        return !boxes.Shown().empty() && boxes.Shown().back().text.find(u"table.csv") != std::u16string::npos;
    })) << "the export says where it wrote";
    EXPECT_FALSE(std::filesystem::exists(scratch.Path("table.CSV")));
    EXPECT_EQ(PendingDialogScripts(), 0);
    EXPECT_TRUE(RunUntil([&] { return window.Form.Visible(); })) << "the window comes back after the dialog";
    std::ifstream csv(scratch.Path("table.csv"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(";Layer;Type;Bloc;Ligne;Coul.;Epaisseur;Nbre;Long.;Surface;ID\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(";B;1 CONTOUR;;ByLayer;256;"), std::string::npos) << text;
    EXPECT_EQ(text.find("LIGNE"), std::string::npos) << text;
}

} // namespace takeoff_window_x11_test
