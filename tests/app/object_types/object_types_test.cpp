// The object-type editor on the real engine: types defined through the definition dialog, their
// names checked, changed and deleted, the catalogue saved and read back, and a type chosen in the
// tree drawing a contour that lands on the type's layer in its colour.
#include "app/shell_fixture.h"

#include "app/desktop/tools.h"
#include "app/main_window/main_form.h"
#include "app/model/colour_texts.h"
#include "app/model/engine_properties.h"
#include "app/model/line_entities.h"
#include "app/model/table_cursor.h"
#include "app/view/open_drawings.h"

#include "platform/core/number_text.h"
#include "platform/core/utf.h"
#include "platform/forms/menus.h"
#include "platform/ui/button.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/tree_view.h"
#include "scratch_folder.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <set>

namespace object_types_test {

using namespace platform;

// Runs the object-type editor, TFProto, on top of the real main form, with its catalogue in a
// scratch folder. The editor's commands open modal dialogs and message boxes, so a test queues the
// dialog script or the box answer first and executes the command after; the helpers do this for
// adding and renaming. Results are then read from the tree, the object list, the catalogue's
// layers and the open drawing, and box texts are taken in order through a running index. Tests
// that start a drawing command feed it input from an idle driver, installed before the command and
// removed after.
class ObjectTypesTest : public shell_test::MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it is checked here
        // before the form and its workspace are used.
        if (HasFatalFailure())
            return;
        editor = std::make_unique<TFProto>(*form, form->Context(), Workspace()->Working(), form->Workspace()->Commands());
        // Set before BuildTree, so that the editor works on a catalogue in the scratch folder from
        // the start.
        editor->fileName = (std::filesystem::path(scratch.Root()) / "types.kxd").u16string();
        editor->enabled = 1;
        editor->BuildTree();
    }
    void TearDown() override
    {
        // The editor was built on the form and its context, so it goes before the base class takes
        // those down.
        editor.reset();
        MainFormTest::TearDown();
    }
    // "+" with the definition dialog filled in and confirmed.
    void Add(const std::u16string& label, bool surface, const std::u16string& colour)
    {
        // Stands in for choosing a colour: the new type takes the colour current in the open
        // drawing.
        PutText(CurrentView()->GetDrawing(), kxPropDrawingColor, colour);
        ScriptDialog(forms::kCustomInputDialogTemplate, {[&, label, surface](DialogDriver& d) {
                         SetWindowText(editor->aeLayer, label);
                         // Both buttons are set, so the shape does not depend on which one was
                         // checked when the dialog opened.
                         SetButtonCheck(editor->rgSurface, surface ? 1 : 0);
                         SetButtonCheck(editor->rgLineaire, surface ? 0 : 1);
                         d.Click(kIdOk);
                     }});
        editor->ProtoPlus.Execute();
    }
    // "Modif" on the node, the label changed and confirmed.
    void Rename(const std::u16string& node, const std::u16string& label)
    {
        // "Modif" works on the selected node, so the selection comes first.
        TreeSelectItem(editor->TV, editor->FindNode(node));
        ScriptDialog(forms::kCustomInputDialogTemplate, {[&, label](DialogDriver& d) {
                         SetWindowText(editor->aeLayer, label);
                         d.Click(kIdOk);
                     }});
        editor->ProtoModif.Execute();
    }
    std::u16string FamilyOf(const std::u16string& node) const
    {
        // A missing node gives an empty family, which fails the comparison instead of asking the
        // tree for the parent of nothing.
        TreeItem* item = editor->FindNode(node);
        return item ? TreeGetItemText(editor->TV, TreeGetParent(editor->TV, item)) : u"";
    }
    // Gives each box text once, in the order shown, and an empty string when there is no new one.
    // A box that a test does not read turns up at the next call, so expected boxes must be read
    // one for one.
    std::u16string NextBox() { return boxes.Shown().size() > seen ? boxes.Shown()[seen++].text : u""; }

    // Declared before the editor and so destroyed after it, since the editor's catalogue lies in
    // this folder.
    const ScratchFolder scratch;
    std::unique_ptr<TFProto> editor;
    size_t seen = 0;
};

TEST_F(ObjectTypesTest, TypesAreDefinedCheckedRenamedAndDeletedAndTheCatalogueIsReadBack)
{
    // The colour button shows the colour that the engine's colour dialog leaves current as a swatch
    // inside its left edge, the current layer's for "ByLayer", and bColor names it.
    const KxHandle drawing = CurrentView()->GetDrawing();
    // The layer gets colour 1 and the drawing colour 3, so the swatch can tell a colour of its own
    // from one taken from the layer.
    cTable::AttachLayer(PropHandle(drawing, kxPropDrawingCurrentLayer)).SetColorText(u"1");
    PutText(drawing, kxPropDrawingColor, u"3");
    // Pending painting is finished first, so that the pixel shows the present state of the button.
    const auto swatch = [&](int x) {
        UpdateWindow(editor->bProtoCouleur);
        return GetWindowSurface(editor->bProtoCouleur)->PixelAt(x, 12);
    };
    // The engine's value holds red in its lowest byte: 0x0000FF becomes Rgb(255, 0, 0).
    const auto canvasColour = [](const char16_t* name) {
        const int rgb = ColorNameToRgb(name);
        return Rgb(rgb & 0xFF, (rgb >> 8) & 0xFF, rgb >> 16);
    };
    // Answers the colour dialog that the button click in the next script opens. Escape chooses
    // nothing, so colour 3 stays current.
    ScriptDialog(u"1921", {[](DialogDriver& d) { d.Press(key::Escape); }});
    ScriptDialog(forms::kCustomInputDialogTemplate,
                 {[&](DialogDriver&) {
                      SendMessage(editor->bProtoCouleur, Message::LButtonDown, 0, PackPoint(3, 3));
                      SendMessage(editor->bProtoCouleur, Message::LButtonUp, 0, PackPoint(3, 3));
                  },
                  [&](DialogDriver& d) {
                      EXPECT_EQ(GetWindowText(editor->bProtoCouleur), u"   Couleur    ");
                      // Columns 3 and 17 are the first and last of the swatch, 17 - 3 + 1 = 15
                      // pixels; column 18 is already outside.
                      EXPECT_EQ(swatch(3), canvasColour(u"3"));
                      EXPECT_EQ(swatch(17), canvasColour(u"3"));
                      EXPECT_NE(swatch(18), canvasColour(u"3")) << "the swatch is 15 pixels wide";
                      EXPECT_EQ(GetWindowText(editor->bColor), u"    3");
                      PutText(drawing, kxPropDrawingColor, u"ByLayer");
                      // Asks for a repaint after the property was changed directly, so that the
                      // next swatch reading finds the new colour.
                      InvalidateRect(editor->bProtoCouleur, nullptr, true);
                      EXPECT_EQ(swatch(10), canvasColour(u"1"));
                      EXPECT_EQ(GetWindowText(editor->bColor), u"    ByLayer");
                      // Cancelling leaves the catalogue without a new type, so the additions below
                      // start from nothing.
                      d.Click(kIdCancel);
                  }});
    editor->ProtoPlus.Execute();
    // The checks above sit inside scripts and would pass unnoticed if a dialog never opened; none
    // left pending proves that both did.
    EXPECT_EQ(PendingDialogScripts(), 0);

    Add(u"Haie", false, u"3");
    Add(u"Bati", true, u"1");
    EXPECT_EQ(FamilyOf(u"Haie"), u"Linéaires");
    EXPECT_EQ(FamilyOf(u"Bati"), u"Surfaces");
    cTable layers;
    layers.InitLayers();
    // The same cursor searches two drawings in turn, the catalogue and then the open one; only the
    // drawing passed in decides where.
    const KxHandle haie = layers.FindByName(editor->catalogue.GetDrawingHandle(), u"Haie");
    ASSERT_TRUE(haie);
    EXPECT_EQ(cTable::AttachLayer(haie).GetColorText(), u"3");
    EXPECT_TRUE(layers.FindByName(CurrentView()->GetDrawing(), u"Bati")) << "the tree brings the types' layers along";

    boxes.Answer(MessageAnswer::Ok);
    // The blanks around the name do not make it a new one, nor do the other shape and colour.
    Add(u"  Haie ", false, u"5");
    EXPECT_EQ(NextBox(), u"Ce nom est déjà donné, changez de nom");

    boxes.Answer(MessageAnswer::Ok);
    Rename(u"Bati", u"Haie");
    EXPECT_EQ(NextBox(), u"Cette définition existe déja");
    // No answer is queued, as no box is expected. If one came up, its text would surface at the
    // next NextBox call.
    Rename(u"Bati", u"Bati");
    EXPECT_EQ(FamilyOf(u"Bati"), u"Surfaces") << "keeping its own name is allowed";
    Rename(u"Bati", u"Batiment");
    EXPECT_EQ(editor->FindNode(u"Bati"), nullptr);
    EXPECT_EQ(FamilyOf(u"Batiment"), u"Surfaces") << "the shape stays as it was";

    // What "-" and "Modif" refuse.
    struct Refusal {
        const char16_t* node; // none: nothing selected
        const char16_t* onModify;
        const char16_t* onDelete;
    };
    // One row each for no selection, a family heading and a built-in entry. Both commands are
    // tried on every row, and each must refuse with its own box.
    const Refusal refusals[] = {
        {nullptr, u"Aucune définition sélectionnée", u"Aucune définition sélectionnée"},
        {u"Surfaces", u"Modification de type Impossible", u"Impossible de supprimer un type de donnée"},
        {u"- Polyligne -", u"Modification d'une définition de base impossible",
         u"Impossible de supprimer une définition de base"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(std::string(r.node ? "a node" : "no node"));
        TreeSelectItem(editor->TV, r.node ? editor->FindNode(r.node) : nullptr);
        boxes.Answer(MessageAnswer::Ok);
        editor->ProtoModif.Execute();
        EXPECT_EQ(NextBox(), r.onModify);
        boxes.Answer(MessageAnswer::Ok);
        editor->ProtoMoins.Execute();
        EXPECT_EQ(NextBox(), r.onDelete);
    }

    // "Supprimer" from the tree's pop-up menu acts on the node right-clicked.
    TreeSelectItem(editor->TV, editor->FindNode(u"Batiment"));
    // Batiment is selected while Haie is clicked, so a menu acting on the selection would name the
    // wrong type in its question.
    const Rect haieLabel = TreeGetItemRect(editor->TV, editor->FindNode(u"Haie"), true);
    boxes.Answer(MessageAnswer::Yes);
    // The menu choice and the answer are both queued beforehand, because the right click sent
    // below runs the menu and the question before it returns.
    ScriptMenuChoice(forms::MenuEntryId(1));
    SendMessage(editor->TV, Message::RButtonDown, 0, PackPoint(haieLabel.left + 2, haieLabel.top + 2));
    EXPECT_EQ(NextBox(), u"On supprime la définition 'Haie' ?");
    EXPECT_TRUE(editor->FindNode(u"Batiment"));
    EXPECT_EQ(editor->FindNode(u"Haie"), nullptr);
    EXPECT_TRUE(layers.FindByName(editor->catalogue.GetDrawingHandle(), u"Haie")) << "its layer stays";
    Add(u"Haie", true, u"4");
    EXPECT_EQ(FamilyOf(u"Haie"), u"Surfaces") << "the name is free again and its layer reused";
    // The handle taken before the deletion still leads to the layer, whose colour went from 3 to
    // 4: adding a type recolours a layer that already exists.
    EXPECT_EQ(cTable::AttachLayer(haie).GetColorText(), u"4");

    // A second editor reads the same file. The test never saves explicitly, so finding the types
    // shows that the editor's own commands wrote them.
    TFProto reader(*form, form->Context(), Workspace()->Working(), form->Workspace()->Commands());
    reader.OpenCatalogue(editor->fileName);
    reader.BuildTree();
    ASSERT_TRUE(reader.FindNode(u"Batiment"));
    EXPECT_TRUE(reader.FindNode(u"Haie"));
    EXPECT_EQ(TreeGetItemText(reader.TV, TreeGetParent(reader.TV, reader.FindNode(u"Batiment"))), u"Surfaces");

    editor->enabled = 0;
    // With nothing selected, an enabled "Modif" would show its refusal box, so an unchanged count
    // means that the command did not run.
    const size_t shown = boxes.Shown().size();
    TreeSelectItem(editor->TV, nullptr);
    editor->ProtoModif.Execute();
    editor->ProtoPlus.Execute();
    EXPECT_EQ(boxes.Shown().size(), shown) << "a disabled editor does nothing";
}

TEST_F(ObjectTypesTest, DrawingWithATypePutsTheContourOnItsLayerInItsColour)
{
    Add(u"Bassin", true, u"5");
    const KxHandle window = CurrentView()->GetWindow();
    // Brings the area from 0 to 100 into view, so that all the points clicked below fall inside
    // the window.
    ASSERT_EQ(EngineApi::kxWndZoomRect(window, 0, 0, 100, 100), 1);
    Window* hwnd = static_cast<Window*>(EngineApi::kxPropGetHandle(window, kxPropWindowNativeWindow));
    // Held through a shared pointer because the driver captures by value: its copies must all take
    // messages from the one queue.
    auto clicks = std::make_shared<std::deque<std::pair<std::uint32_t, std::pair<double, double>>>>();
    // Each corner is a move, a press and a release. Three corners make nine messages, and the
    // right click that ends the contour brings them to eleven.
    for (const auto& [x, y] : {std::pair{10.0, 10.0}, {40.0, 10.0}, {40.0, 30.0}}) {
        clicks->push_back({Message::MouseMove, {x, y}});
        clicks->push_back({Message::LButtonDown, {x, y}});
        clicks->push_back({Message::LButtonUp, {x, y}});
    }
    clicks->push_back({Message::RButtonDown, {50, 50}});
    clicks->push_back({Message::RButtonUp, {50, 50}});
    // Posts one message each time the program is idle, so that the command has dealt with one
    // before the next arrives. Drawing coordinates are turned into pixels only at that moment, and
    // false says that nothing is left to send.
    PushIdleDriver([=] {
        if (clicks->empty())
            return false;
        const auto [message, at] = clicks->front();
        clicks->pop_front();
        int px = 0, py = 0;
        EngineApi::kxWndCoordFromDrw(window, at.first, at.second, &px, &py);
        PostMessage(hwnd, message, 0, PackPoint(px, py));
        return true;
    });
    const Rect label = TreeGetItemRect(editor->TV, editor->FindNode(u"Bassin"), true);
    // A click on the label is enough to start the type's command, which takes its points from the
    // driver before this call returns.
    SendMessage(editor->TV, Message::LButtonDown, 0, PackPoint(label.left + 2, label.top + 2));
    PopIdleDriver();

    KxHandle made = nullptr;
    // Leaves made on the last entity of the block, or null when the block is empty.
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()); e;
         e = EngineApi::kxBlockGetNextEnt(CurrentView()->GetFirstBlock(), e))
        made = e;
    ASSERT_TRUE(made) << "the type's command made nothing";
    cPline contour(made);
    // Three points were clicked and the first was not repeated, so the closing comes from the
    // surface type and adds no fourth vertex.
    EXPECT_TRUE(contour.IsClosed());
    EXPECT_EQ(contour.GetVertexCount(), 3);
    const cTable layer = cTable::AttachLayer(contour.GetLayer());
    EXPECT_EQ(layer.GetName(), u"Bassin");
    EXPECT_EQ(layer.GetColorText(), u"5");
    EXPECT_EQ(PropHandle(CurrentView()->GetDrawing(), kxPropDrawingCurrentLayer), layer.GetHandle())
        << "the type's layer is current";
}

TEST_F(ObjectTypesTest, ChoosingABaseEntryMakesLayerZeroCurrentAndStartsTheEnginesCommand)
{
    const KxHandle other = EngineApi::kxDrwAddLayer(CurrentView()->GetDrawing(), u"Autre", u"2", nullptr, 0);
    // Another layer is made current first; otherwise finding layer 0 current at the end would
    // prove nothing.
    PutHandle(CurrentView()->GetDrawing(), kxPropDrawingCurrentLayer, other);
    // The engine's polyline command waits for its first point: Escape ends it.
    Window* hwnd =
        static_cast<Window*>(EngineApi::kxPropGetHandle(CurrentView()->GetWindow(), kxPropWindowNativeWindow));
    int idleCalls = 0;
    PushIdleDriver([&] {
        // The first three calls each post an Escape and a fourth posts nothing. Exactly one call
        // is expected: none would mean that no command waited, more that one Escape did not end
        // it.
        if (++idleCalls > 3)
            return false;
        PostMessage(hwnd, Message::KeyDown, key::Escape, 1);
        return true;
    });
    TreeSelectItem(editor->TV, editor->FindNode(u"- Polyligne -"));
    editor->ProtoSelect.Execute();
    PopIdleDriver();
    EXPECT_EQ(idleCalls, 1) << "the polyline command waited for the user";
    EXPECT_EQ(cTable::AttachLayer(PropHandle(CurrentView()->GetDrawing(), kxPropDrawingCurrentLayer)).GetName(), u"0");
}

TEST_F(ObjectTypesTest, ChargerLoadsADrawingAndListsItsObjectsByKindWithTheirType)
{
    const std::u16string file = (std::filesystem::path(scratch.Root()) / "objets.kxd").u16string();
    // The objects are made in a separate drawing that is deleted once saved, so what the list
    // shows has to come from the file.
    KxHandle maker = EngineApi::kxCreateDrawing();
    EngineApi::kxDrwNew(maker, u"", nullptr);
    const KxHandle space = EngineApi::kxDrwGetFirstObject(maker, kxRecordBlock);
    EngineApi::kxBlockAddLine(space, 0, 0, 10, 0);
    EngineApi::kxBlockAddCircle(space, 5, 5, 2, 0);
    // The type's name travels with the entity as extra data under "PRO"; the other two objects
    // carry none.
    cEnt(EngineApi::kxBlockAddLine(space, 0, 5, 10, 5)).SetXDataValue(u"PRO", u"Haie");
    ASSERT_NE(EngineApi::kxDrwSave(maker, file.c_str(), 0, nullptr), 0);
    EngineApi::kxDeleteDrawing(maker);

    PutBool(nullptr, kxPropGlobalAddLoadedToRecent, false); // the user's recent-files list is no business of this test
    ScriptDialog(kOpenFileTemplate, {[&](DialogDriver& d) {
                     d.Type(file_dialog_id::FileName, file);
                     d.Click(kIdOk);
                 }});
    editor->Charger.Execute();
    EXPECT_EQ(editor->Caption(), file);
    ASSERT_EQ(ListViewItemCount(editor->Table), 3);
    std::vector<std::u16string> kinds, types;
    for (int i = 0; i < 3; ++i) {
        kinds.push_back(ListViewGetItemText(editor->Table, i, 0));
        types.push_back(ListViewGetItemText(editor->Table, i, 1));
    }
    // The objects were drawn as line, circle, line, so the list is grouped by kind and not left in
    // drawing order.
    EXPECT_EQ(kinds, (std::vector<std::u16string>{u"1 CERCLE", u"2 LIGNE", u"2 LIGNE"}))
        << "the two lines are listed together";
    // Each row keeps its entity's handle as item data. Row 1 is the line without a type, whose id
    // appears in the type column.
    const cEnt plainLine(reinterpret_cast<KxHandle>(ListViewGetItemData(editor->Table, 1)));
    EXPECT_EQ(types[1], platform::FormatInteger(plainLine.GetId())) << "no object type: its id";
    EXPECT_EQ(types[2], u"Haie");
}

// Each family of the tree shows a picture of its own beside its node, and the types under a family
// show the family's.
TEST_F(ObjectTypesTest, TheTreeShowsAPictureForEachFamilyOnItsNodesAndTheTypesUnderIt)
{
    Add(u"Bati", true, u"1");
    // The tree must be shown and painted before its pixels can be read.
    editor->Show(true);
    UpdateWindow(editor->TV);
    // Reads the 16 by 16 pixels that end two pixels left of the label, 256 in all. A missing node
    // has an empty rectangle and gives no pixels, which the caller checks for.
    const auto pictureBeside = [&](const std::u16string& text) {
        TreeItem* node = editor->FindNode(text);
        const Rect label = node ? TreeGetItemRect(editor->TV, node, true) : Rect{};
        std::vector<Color> pixels;
        for (int y = label.top; y < label.top + 16 && !label.IsEmpty(); ++y)
            for (int x = label.left - 18; x < label.left - 2; ++x)
                pixels.push_back(GetWindowSurface(editor->TV)->PixelAt(x, y));
        return pixels;
    };
    // Equal pictures fall together in the set, so four entries mean four different pictures.
    std::set<std::vector<Color>> families;
    for (const char16_t* family : {u"Surfaces", u"Linéaires", u"Textes", u"Cotations"}) {
        const auto picture = pictureBeside(family);
        ASSERT_FALSE(picture.empty()) << "no node " << platform::Utf16ToUtf8(family);
        EXPECT_TRUE(std::any_of(picture.begin(), picture.end(), [&](Color c) { return c != picture[0]; }))
            << "a blank picture beside " << platform::Utf16ToUtf8(family);
        families.insert(picture);
    }
    EXPECT_EQ(families.size(), 4u) << "the families' pictures are told apart";
    // The family's picture was found not empty above, so equality also shows that the node under
    // it exists.
    EXPECT_EQ(pictureBeside(u"Bati"), pictureBeside(u"Surfaces"));
    EXPECT_EQ(pictureBeside(u"- Polyligne -"), pictureBeside(u"Linéaires"));
}

// The object list takes the keyboard as soon as the pointer comes over it.
TEST_F(ObjectTypesTest, TheObjectListTakesTheFocusWhenThePointerComesOverIt)
{
    editor->Show(true);
    SetFocus(editor->TV);
    // Mouse moves are injected in screen coordinates, hence the conversion from each control's
    // own.
    InjectMouseMove(ClientToScreen(editor->TV, {5, 5}));
    EXPECT_EQ(GetFocus(), editor->TV) << "the tree keeps it";
    InjectMouseMove(ClientToScreen(editor->Table, {20, 30}));
    EXPECT_EQ(GetFocus(), editor->Table);
    // The focus is handed back to the tree while the pointer stays over the list, so the next move
    // can show whether it is taken again.
    SetFocus(editor->TV);
    InjectMouseMove(ClientToScreen(editor->Table, {40, 30}));
    EXPECT_EQ(GetFocus(), editor->TV) << "moving within the list is no new entry";
    // The pointer has to leave the list first for the following move to count as a new entry.
    InjectMouseMove(ClientToScreen(editor->TV, {5, 5}));
    InjectMouseMove(ClientToScreen(editor->Table, {20, 30}));
    EXPECT_EQ(GetFocus(), editor->Table) << "each entry takes it";
}

} // namespace object_types_test
