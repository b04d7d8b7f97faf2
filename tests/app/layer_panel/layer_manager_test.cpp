// The layer panel of the main window on the real engine: the tree of layer groups, showing and
// hiding from the tree, isolation and its restore, the current layer chosen in the tree or the
// drop-down and named in the status bar, recolouring, the panel's commands, and every change found
// again in the drawing saved and opened again.
#include "app/shell_fixture.h"

#include "app/desktop/tools.h"
#include "app/layer_panel/layer_manager.h"
#include "app/main_window/main_form.h"
#include "app/model/colour_texts.h"
#include "app/model/drawing_records.h"
#include "app/model/entity.h"
#include "app/references/external_references.h"
#include "app/view/open_drawings.h"

#include "platform/core/number_text.h"
#include "platform/forms/input_dialog.h"
#include "platform/forms/menus.h"
#include "platform/ui/button.h"
#include "platform/ui/colour_dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/window.h"
#include "scratch_folder.h"

#include <deque>
#include <filesystem>
#include <map>
#include <memory>

namespace layer_manager_test {

using namespace platform;

// Drives the layer panel of a real main form with mouse messages, toolbar handlers and scripted
// dialogs, then checks the result in the tree, the grid, the drawing itself and the texts of the
// message boxes. The helpers ask Workspace() and CurrentView() afresh at each call, so they follow
// whatever drawing is open after a save and reopen. A test makes layers behind the panel's back,
// refreshes the tree, and then finds nodes by caption, object count included. Answers, dialog
// scripts and menu choices are queued before the action that needs them, because the box or menu
// opens inside that call.
class LayerManagerTest : public shell_test::MainFormTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since Workspace() is asked for its panel right after.
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the helpers
        // below use LayerPanel() without checking it for null.
        MainFormTest::SetUp();
        ASSERT_NE(Workspace()->LayerPanel(), nullptr);
    }

    // A layer made (and made current), with a line on it per count.
    static cTable Layer(const std::u16string& name, int lines = 0, int source = 0, int groupKey = 0)
    {
        cTable layer;
        layer.InitLayers();
        // The colour text 7 matters to the grid test, which expects layer 0 and its colour 7 to be
        // painted with the drawing's foreground colour; tests that need another colour set it
        // afterwards.
        SelectOrCreateLayer(layer, CurrentView()->GetDrawing(), name, u"7", nullptr, 0);
        layer.SetSourceKind(source);
        // This value decides the tree group and is read back through GetGroupKey: 0 puts a plain
        // layer under "Dessin", the negated source kind puts a GIS layer under its format's group,
        // and the record id of a head layer puts it under that head.
        layer.SetProp1017(groupKey);
        // The lines name no layer; they land on the new one because it has just become the current
        // layer. With lines = 2 they run from (0,0) to (0,10) and from (1,0) to (1,10).
        for (int i = 0; i < lines; ++i)
            EngineApi::kxBlockAddLine(CurrentView()->GetFirstBlock(), i, 0, i, 10);
        return layer;
    }
    // Selecting the layer by name is what changes the drawing's current layer. The panel is not
    // told, so tests that look at the tree afterwards refresh it or let the message queue run.
    static void MakeCurrent(const std::u16string& name)
    {
        cTable layer;
        layer.InitLayers();
        layer.SelectByName(CurrentView()->GetDrawing(), name);
    }
    // The name comes from the drawing's own property and not from the panel, so it proves that a
    // choice made in the tree, drop-down or grid reached the drawing.
    static std::u16string CurrentName()
    {
        return cTable::AttachLayer(EngineApi::kxPropGetHandle(CurrentView()->GetDrawing(), kxPropDrawingCurrentLayer))
            .GetName();
    }
    // A name that the drawing lacks gives false as well, so a false result means either hidden or
    // absent; tests that must tell them apart also look at the node or its picture.
    static bool Visible(const std::u16string& name)
    {
        cTable layer;
        layer.InitLayers();
        return layer.FindByName(CurrentView()->GetDrawing(), name) && layer.IsVisible();
    }
    static Window* Tree() { return Workspace()->LayerPanel()->Tree(); }
    // The tree as "caption" and "caption/child" lines in tree order.
    static std::vector<std::u16string> Lines()
    {
        // Two levels are walked, groups and their layers. The entity nodes that hang below a layer
        // are left out, so the expected lists stay the same whether or not a layer has been
        // opened.
        std::vector<std::u16string> lines;
        for (TreeItem* top = TreeGetRoot(Tree()); top; top = TreeGetNextSibling(Tree(), top)) {
            lines.push_back(TreeGetItemText(Tree(), top));
            for (TreeItem* child = TreeGetChild(Tree(), top); child; child = TreeGetNextSibling(Tree(), child))
                lines.push_back(TreeGetItemText(Tree(), top) + u"/" + TreeGetItemText(Tree(), child));
        }
        return lines;
    }
    // Returns the first match in tree order, a group before its own layers, or null. Captions of
    // layers carry their object count, so "Bati (4)" stops matching once a line is erased and
    // "Bati (3)" matches instead. Entity nodes, one level deeper, are not searched.
    static TreeItem* Node(const std::u16string& text)
    {
        for (TreeItem* top = TreeGetRoot(Tree()); top; top = TreeGetNextSibling(Tree(), top)) {
            if (TreeGetItemText(Tree(), top) == text)
                return top;
            for (TreeItem* child = TreeGetChild(Tree(), top); child; child = TreeGetNextSibling(Tree(), child))
                if (TreeGetItemText(Tree(), child) == text)
                    return child;
        }
        return nullptr;
    }
    // The caption must belong to a node that is in the tree, since a null from Node would be
    // handed straight on to the tree call.
    static int Image(const std::u16string& text) { return TreeGetItemImage(Tree(), Node(text)); }
    // A click on the node's picture, as the user gives it.
    static void ClickPicture(TreeItem* node)
    {
        // The rectangle asked for is that of the text alone, so a point 8 pixels left of it falls
        // on the picture, which is drawn just before the text.
        const Rect label = TreeGetItemRect(Tree(), node, true);
        SendMessage(Tree(), Message::LButtonDown, 0, PackPoint(label.left - 8, label.top + 4));
        SendMessage(Tree(), Message::LButtonUp, 0, PackPoint(label.left - 8, label.top + 4));
    }
    static void ClickLabel(TreeItem* node)
    {
        // The point lies 2 pixels inside the text, so this click selects the node and leaves the
        // layer's visibility as it was, unlike ClickPicture.
        const Rect label = TreeGetItemRect(Tree(), node, true);
        SendMessage(Tree(), Message::LButtonDown, 0, PackPoint(label.left + 2, label.top + 4));
        SendMessage(Tree(), Message::LButtonUp, 0, PackPoint(label.left + 2, label.top + 4));
    }

    // The drawing saved, a new one started, the saved one opened again.
    void SaveAndReopen(const char16_t* name)
    {
        const std::u16string file = (std::filesystem::path(scratch.Root()) / name).u16string();
        ASSERT_NE(EngineApi::kxDrwSave(CurrentView()->GetDrawing(), file.c_str(), 0, nullptr), 0);
        // A new drawing is started in between so that what is checked afterwards comes from the
        // file and not from the drawing still in memory. The fatal checks in this helper end the
        // helper only; the calling test goes on.
        Workspace()->FindAction(u"fNew").Execute();
        ASSERT_EQ(Workspace()->OpenDrawing(file), file);
    }
    static cTable Find(const std::u16string& name)
    {
        cTable layer;
        layer.InitLayers();
        // The result of the search is dropped on purpose: callers that want to know whether the
        // layer exists test GetHandle() for null.
        layer.FindByName(CurrentView()->GetDrawing(), name);
        return layer;
    }
    // The grid's layer names, data rows in order.
    static std::vector<std::u16string> GridNames()
    {
        std::vector<std::u16string> names;
        // Row 0 holds the column headers, so data starts at 1. A grid with nothing to list still
        // has one blank row, and the result is then one empty name rather than an empty list.
        for (int row = 1; row < Grid().Table.RowCount(); ++row)
            names.emplace_back(Grid().Table.Cell(TLayerGrid::kNameColumn, row));
        return names;
    }
    static int GridRow(const std::u16string& name)
    {
        for (int row = 1; row < Grid().Table.RowCount(); ++row)
            if (Grid().Table.Cell(TLayerGrid::kNameColumn, row) == name)
                return row;
        // No header or data row has this number, so a missing layer cannot be mistaken for a real
        // row. A row number holds until the grid is filled again with other layers.
        return -1;
    }
    static TLayerGrid& Grid() { return Workspace()->LayerPanel()->grid; }
    // A drag of one node's label onto another's, as the mouse gives it, the groups opened first.
    static void Drag(TreeItem* source, TreeItem* target)
    {
        // Opening a group pushes the rows below it down, so all groups are opened before the two
        // rectangles are measured; measured earlier, they would point at other nodes.
        for (TreeItem* top = TreeGetRoot(Tree()); top; top = TreeGetNextSibling(Tree(), top))
            TreeExpand(Tree(), top, true);
        const Rect from = TreeGetItemRect(Tree(), source, true), to = TreeGetItemRect(Tree(), target, true);
        SendMessage(Tree(), Message::LButtonDown, mouse_keys::Left, PackPoint(from.left + 3, from.top + 4));
        // The move carries the left button so that it counts as a drag, and it goes to the target
        // in one step. The release carries no button, because by then it is up.
        SendMessage(Tree(), Message::MouseMove, mouse_keys::Left, PackPoint(to.left + 3, to.top + 4));
        SendMessage(Tree(), Message::LButtonUp, 0, PackPoint(to.left + 3, to.top + 4));
    }

    const ScratchFolder scratch;
};

// Checks grouping and order together: GIS groups come first, then "Dessin", then the user's own
// group, with the layers of a group sorted by name. Mif_A is made after Mif_B and still has to be
// listed before it.
TEST_F(LayerManagerTest, TheTreeGroupsPlainGisAndUserLayers)
{
    EXPECT_EQ(Workspace()->LayerPanel()->Parent(), &form->npLayer) << "the panel sits in the navigation bar";
    EXPECT_EQ(form->npLayer.Caption(), u"LAYERS");
    Layer(u"Voirie", 2);
    Layer(u"Bati", 1);
    Layer(u"Mif_B", 0, kSourceMifMid, -kSourceMifMid);
    Layer(u"Mif_A", 3, kSourceMifMid, -kSourceMifMid);
    // Source kind -1 with group key -1 marks a layer as the head of a user group. It is shown as
    // the group itself, without a count, and its record id is the key that "Eau" gets on the next
    // line.
    const cTable head = Layer(u"Reseaux", 0, -1, -1);
    Layer(u"Eau", 1, 0, head.GetRecordId());
    MakeCurrent(u"Bati");
    // The layers were made directly in the drawing, so the tree has to be refreshed before its
    // captions and selection can be compared.
    Workspace()->LayerPanel()->RefreshLayers(1);

    // The number in brackets is the layer's object count: "Mif_A" was given 3 lines and "Mif_B"
    // none. Group captions carry no such number.
    EXPECT_EQ(Lines(),
              (std::vector<std::u16string>{u">> MIF-MID", u">> MIF-MID/Mif_A (3)", u">> MIF-MID/Mif_B (0)", u"Dessin",
                                           u"Dessin/0 (0)", u"Dessin/Bati (1)", u"Dessin/Voirie (2)", u"Reseaux",
                                           u"Reseaux/Eau (1)"}));
    EXPECT_EQ(TreeGetSelection(Tree()), Node(u"Bati (1)")) << "the current layer's node is selected";
    EXPECT_EQ(Workspace()->LayerPanel()->ddLayer.Text(), u"Bati");
    EXPECT_EQ(Workspace()->stBar.Panel(1).text, u"Layer : Bati");
}

TEST_F(LayerManagerTest, PicturesShowAndHideLayersAndTheRootAllLayersUnderIt)
{
    Layer(u"Voirie", 1);
    Layer(u"Bati");
    // Layer leaves the one it made last as current. With "0" current instead, "Bati" shows the
    // plain visible picture and not the one for the current layer.
    MakeCurrent(u"0");
    Workspace()->LayerPanel()->RefreshLayers(1);
    EXPECT_EQ(Image(u"0 (0)"), kCurrentLayerImage);
    EXPECT_EQ(Image(u"Bati (0)"), kLayerShownImage);

    ClickLabel(Node(u"Bati (0)"));
    EXPECT_TRUE(Visible(u"Bati")) << "a click on the text only selects";
    ClickPicture(Node(u"Bati (0)"));
    EXPECT_FALSE(Visible(u"Bati"));
    EXPECT_EQ(Image(u"Bati (0)"), kLayerHiddenImage);

    // "Bati" is already hidden while the other two are shown. One click on the group has to hide
    // all three, so it sets one common state and does not flip each layer by itself.
    ClickPicture(Node(u"Dessin"));
    for (const char16_t* name : {u"0", u"Bati", u"Voirie"})
        EXPECT_FALSE(Visible(name));
    EXPECT_EQ(Image(u"Dessin"), kLayerHiddenImage);
    // The second click shows all three, "Bati" included, although it was hidden on its own before.
    // The group keeps no memory of earlier states; that is what isolation does.
    ClickPicture(Node(u"Dessin"));
    for (const char16_t* name : {u"0", u"Bati", u"Voirie"})
        EXPECT_TRUE(Visible(name));
    EXPECT_EQ(Image(u"Voirie (1)"), kLayerShownImage);
}

TEST_F(LayerManagerTest, IsolatingShowsOneLayerAndASecondClickRestoresEachOne)
{
    Layer(u"Voirie");
    // One layer starts out hidden so that the end of the test can tell a real restore from simply
    // showing everything.
    Layer(u"Bati").SetVisible(false);
    Workspace()->LayerPanel()->RefreshLayers(1);

    // The refresh selects the current layer's node, so the selection has to be cleared to reach
    // the case with nothing selected.
    TreeSelectItem(Tree(), nullptr);
    Workspace()->LayerPanel()->bIsoleClick(); // nothing selected: nothing isolated
    EXPECT_FALSE(Workspace()->LayerPanel()->Isole2.Checked());
    EXPECT_TRUE(Visible(u"0"));

    ClickLabel(Node(u"Voirie (0)"));
    Workspace()->LayerPanel()->bIsoleClick();
    EXPECT_TRUE(Workspace()->LayerPanel()->Isole2.Checked());
    Window* isolate = Workspace()->LayerPanel()->tbOptions.Buttons()[1];
    // The button is taken by its position in the bar. This check makes a changed button order fail
    // here, before the later checks read the state of some other button.
    ASSERT_EQ(Workspace()->LayerPanel()->tbOptions.ButtonAction(isolate), &Workspace()->LayerPanel()->bIsole);
    EXPECT_EQ(GetButtonCheck(isolate), 1) << "the bar's button shows the isolation";
    EXPECT_TRUE(Visible(u"Voirie"));
    EXPECT_FALSE(Visible(u"0"));
    EXPECT_FALSE(Visible(u"Bati"));

    // Ending the isolation puts back the state noted when it began: "0" was shown and returns,
    // while "Bati" was hidden before and stays so.
    Workspace()->LayerPanel()->bIsoleClick();
    EXPECT_EQ(GetButtonCheck(isolate), 0);
    EXPECT_TRUE(Visible(u"Voirie"));
    EXPECT_TRUE(Visible(u"0"));
    EXPECT_FALSE(Visible(u"Bati")) << "a layer hidden before stays hidden";
}

TEST_F(LayerManagerTest, CurrentLayerColourVisibilityAndGroupsAreSavedWithTheDrawing)
{
    Layer(u"Voirie");
    Layer(u"Bati", 1);
    MakeCurrent(u"0");
    Workspace()->LayerPanel()->RefreshLayers(1);

    // A double click makes the layer current; the drop-down then chooses another.
    const Rect label = TreeGetItemRect(Tree(), Node(u"Bati (1)"), true);
    // The double click is aimed at the text of the node. It has to change the drawing's current
    // layer, the node's picture and the status bar together, which the next three checks read one
    // by one.
    SendMessage(Tree(), Message::LButtonDoubleClick, 0, PackPoint(label.left + 2, label.top + 4));
    EXPECT_EQ(CurrentName(), u"Bati");
    EXPECT_EQ(Image(u"Bati (1)"), kCurrentLayerImage);
    EXPECT_EQ(Workspace()->stBar.Panel(1).text, u"Layer : Bati");
    // The code is a position in the drawing's layer table, so it differs from the tree, which is
    // sorted by name: "Voirie" was made first and has code 1, "Bati" has code 2.
    ASSERT_TRUE(Workspace()->LayerPanel()->ddLayer.SelectCode(2)); // "0", "Voirie", "Bati" in table order
    EXPECT_EQ(Workspace()->LayerPanel()->ddLayer.Text(), u"Bati");
    ASSERT_TRUE(Workspace()->LayerPanel()->ddLayer.SelectCode(1));
    Workspace()->LayerPanel()->ddLayerChange();
    EXPECT_EQ(CurrentName(), u"Voirie");
    EXPECT_EQ(Workspace()->stBar.Panel(1).text, u"Layer : Voirie");

    Workspace()->LayerPanel()->RecolourNode(Node(u"Voirie (0)"), 0x0000FF);
    // "Bati" is no longer current, so hiding it tests the hidden picture after reopening without
    // mixing it up with the picture for the current layer.
    ClickPicture(Node(u"Bati (1)"));
    // The dialog runs inside bGrouperClick, so its script must be waiting beforehand. A count of 0
    // pending scripts afterwards shows that the dialog really opened and used it.
    ScriptDialog(forms::kInputDialogTemplate, {[](DialogDriver& d) {
                     d.Type(forms::kInputDialogEditId, u"Reseaux");
                     d.Click(kIdOk);
                 }});
    Workspace()->LayerPanel()->bGrouperClick();
    EXPECT_EQ(PendingDialogScripts(), 0);
    // Fixes the current layer just before saving, so the check after reopening does not depend on
    // what grouping left current.
    MakeCurrent(u"Voirie");

    // Takes the same steps as SaveAndReopen, written out so that the tree of the new, empty
    // drawing can be looked at before the saved one is opened.
    const std::u16string file = (std::filesystem::path(scratch.Root()) / u"calques.kxd").u16string();
    ASSERT_NE(EngineApi::kxDrwSave(CurrentView()->GetDrawing(), file.c_str(), 0, nullptr), 0);
    Workspace()->FindAction(u"fNew").Execute();
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"Dessin", u"Dessin/0 (0)"}));
    ASSERT_EQ(Workspace()->OpenDrawing(file), file);

    // The new group has no layers yet and must still be listed after reopening, as its head layer
    // is stored in the drawing. The counts come back too: "Bati" still has its one line.
    EXPECT_EQ(Lines(),
              (std::vector<std::u16string>{u"Dessin", u"Dessin/0 (0)", u"Dessin/Bati (1)", u"Dessin/Voirie (0)",
                                           u"Reseaux"}));
    EXPECT_FALSE(Visible(u"Bati"));
    EXPECT_EQ(Image(u"Bati (1)"), kLayerHiddenImage);
    EXPECT_EQ(CurrentName(), u"Voirie");
    EXPECT_EQ(Workspace()->LayerPanel()->ddLayer.Text(), u"Voirie");
    cTable voirie;
    voirie.InitLayers();
    voirie.FindByName(CurrentView()->GetDrawing(), u"Voirie");
    EXPECT_EQ(voirie.GetColorValue(), 0x0000FF);
    EXPECT_TRUE(boxes.Shown().empty());
}

// Naming a layer that exists turns that layer into a group head instead of making a second one.
// "Eau" moves from "Dessin" to the top level, loses its count in the caption, and the table keeps
// its two layers, "0" and "Eau".
TEST_F(LayerManagerTest, GroupingAnExistingLayerMakesItTheHead)
{
    Layer(u"Eau", 2);
    ScriptDialog(forms::kInputDialogTemplate, {[](DialogDriver& d) {
                     d.Type(forms::kInputDialogEditId, u"Eau");
                     d.Click(kIdOk);
                 }});
    Workspace()->LayerPanel()->bGrouperClick();
    EXPECT_EQ(EngineApi::kxDrwCountObjects(CurrentView()->GetDrawing(), kxRecordLayer), 2) << "no layer was added";
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"Dessin", u"Dessin/0 (0)", u"Eau"}));

    ScriptDialog(forms::kInputDialogTemplate, {[](DialogDriver& d) { d.Click(kIdCancel); }});
    Workspace()->LayerPanel()->bGrouperClick();
    EXPECT_EQ(EngineApi::kxDrwCountObjects(CurrentView()->GetDrawing(), kxRecordLayer), 2)
        << "a cancelled name changes nothing";
}

// Walks through the refusals of the delete command before a real deletion. Each message box takes
// one queued answer, so the answers are queued in the order in which the boxes open, and the list
// of shown texts checks that order.
TEST_F(LayerManagerTest, DeletingAddingAndNamingLayers)
{
    const cTable head = Layer(u"Reseaux", 0, -1, -1);
    Layer(u"Eau", 1, 0, head.GetRecordId());
    Layer(u"Nouveau 1");
    Workspace()->LayerPanel()->RefreshLayers(1);

    boxes.Answer(MessageAnswer::Ok);
    TreeSelectItem(Tree(), Node(u"Dessin"));
    // "Dessin" is a group without a layer behind it, so there is nothing to delete and the box
    // only informs. The next case, "Reseaux", is a real layer but is refused because "Eau" is
    // still in its group.
    Workspace()->LayerPanel()->AdvToolBarButton1Click();
    boxes.Answer(MessageAnswer::Ok);
    TreeSelectItem(Tree(), Node(u"Reseaux"));
    Workspace()->LayerPanel()->AdvToolBarButton1Click();
    TreeSelectItem(Tree(), Node(u"Eau (1)"));
    boxes.Answer(MessageAnswer::No);
    Workspace()->LayerPanel()->AdvToolBarButton1Click();
    // The four are "0", "Reseaux", "Eau" and "Nouveau 1": two refusals and one answer of No have
    // left the table untouched.
    EXPECT_EQ(EngineApi::kxDrwCountObjects(CurrentView()->GetDrawing(), kxRecordLayer), 4) << "nothing deleted yet";
    boxes.Answer(MessageAnswer::Ok);
    Workspace()->LayerPanel()->Infos1Click();
    boxes.Answer(MessageAnswer::Yes);
    MakeCurrent(u"0");
    // Works on the selected node and not on the current layer: "Eau" is still selected from above
    // while "0" is current, and it is "Eau" that goes.
    Workspace()->LayerPanel()->AdvToolBarButton1Click();
    EXPECT_EQ(ShownTexts(),
              (std::vector<std::u16string>{u"Impossible de supprimer le Layer 'Dessin",
                                           u"Le Noeud contient des Layers, Supprimer d'abord les layers Enfants",
                                           u"On efface les données du layer Eau ?", u"Layer : Eau\n1 Objets",
                                           u"On efface les données du layer Eau ?"}));
    EXPECT_EQ(Node(u"Eau (1)"), nullptr);
    // The line on "Eau" was the only object of the drawing, so an empty block proves that it was
    // erased with its layer.
    EXPECT_EQ(EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()), nullptr) << "its line went with it";

    // "Nouveau 1" already exists, so two additions are expected to be numbered 2 and 3, and the
    // one added last becomes current.
    Workspace()->LayerPanel()->Ajoute.Execute();
    Workspace()->LayerPanel()->Ajoute.Execute();
    EXPECT_NE(Node(u"Nouveau_2 (0)"), nullptr);
    EXPECT_NE(Node(u"Nouveau_3 (0)"), nullptr);
    EXPECT_EQ(CurrentName(), u"Nouveau_3");
}

// The current layer and layer 0 cannot go: "Suppr." says why and erases none of their objects.
TEST_F(LayerManagerTest, SupprSaysWhyTheCurrentLayerAndLayerZeroStay)
{
    Layer(u"Bati", 2); // made current
    Workspace()->LayerPanel()->RefreshLayers(1);
    // The two nodes reach different refusals. "Bati" is refused for being current, whereas "0" is
    // not current here and is refused for being layer 0.
    for (const char16_t* node : {u"Bati (2)", u"0 (0)"}) {
        boxes.Answer(MessageAnswer::Ok);
        TreeSelectItem(Tree(), Node(node));
        Workspace()->LayerPanel()->AdvToolBarButton1Click();
    }
    EXPECT_EQ(
        ShownTexts(),
        (std::vector<std::u16string>{
            u"Impossible de supprimer le layer Bati : c'est le layer courant. Rendez d'abord un autre layer courant.",
            u"Impossible de supprimer le layer 0 : le layer 0 fait partie de tout dessin."}));
    EXPECT_NE(Find(u"Bati").GetHandle(), nullptr);
    const KxHandle model = CurrentView()->GetFirstBlock();
    int standing = 0;
    // Each entity is asked whether it is erased, so one that the walk still reaches but that is
    // marked erased would not count as standing.
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(model); e; e = EngineApi::kxBlockGetNextEnt(model, e))
        standing += cEnt(e).IsErased() ? 0 : 1;
    EXPECT_EQ(standing, 2) << "its objects stay";
}

TEST_F(LayerManagerTest, RefreshWaitsWhileSwitchedOffButARebuildDoesNot)
{
    // With this switch at 0 RefreshLayers leaves the tree as it is, so the new layer does not
    // appear. BuildLayerTree does not heed the switch and lists the layer at once.
    Program().layerTreeEnabled = 0;
    Layer(u"Bati");
    Workspace()->LayerPanel()->RefreshLayers(1);
    EXPECT_EQ(Node(u"Bati (0)"), nullptr);
    Workspace()->LayerPanel()->BuildLayerTree();
    EXPECT_NE(Node(u"Bati (0)"), nullptr);
}

TEST_F(LayerManagerTest, CuttingPolylinesAddsOneSegmentEachButNotOnGisLayers)
{
    Layer(u"Lots");
    // The polyline is open, as its closed argument is 0. With three vertices it has two segments,
    // which is where the expected growth of two comes from.
    const KxHandle lot = EngineApi::kxBlockAddPolyline(CurrentView()->GetFirstBlock(), 0, 0, 0);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 5.0}})
        EngineApi::kxPlineAddVer(lot, nullptr, x, y);
    // Making this layer also makes it current, so the next polyline lands on the GIS layer while
    // the first one stays on "Lots".
    Layer(u"Parcelles", 0, kSourceShapefile, -kSourceShapefile);
    const KxHandle parcel = EngineApi::kxBlockAddPolyline(CurrentView()->GetFirstBlock(), 0, 0, 0);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}})
        EngineApi::kxPlineAddVer(parcel, nullptr, x, y);
    Workspace()->LayerPanel()->RefreshLayers(1);
    // Counts the polylines of the whole block whatever their layer. The pieces made by cutting are
    // polylines too, so they show up here: 2 before, and 2 + 2 = 4 after cutting "Lots".
    const auto polylines = [] {
        int count = 0;
        for (KxHandle e = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()); e;
             e = EngineApi::kxBlockGetNextEnt(CurrentView()->GetFirstBlock(), e))
            count += EngineApi::kxPropGetInt(e, kxPropEntKind) == kxEntPolyline ? 1 : 0;
        return count;
    };

    boxes.Answer(MessageAnswer::Ok);
    TreeSelectItem(Tree(), Node(u"Parcelles (1)"));
    Workspace()->LayerPanel()->AdvToolBarButton3Click();
    EXPECT_EQ(ShownTexts(), std::vector<std::u16string>{u"Impossible de modifier les objets SIG"});
    // The two are the lot and the parcel, so the refusal on the GIS layer has added nothing.
    EXPECT_EQ(polylines(), 2);

    TreeSelectItem(Tree(), Node(u"Lots (1)"));
    Workspace()->LayerPanel()->AdvToolBarButton3Click();
    EXPECT_EQ(polylines(), 4) << "two segments beside the polyline, which stays";
}

// One line, two closed polylines and one open one make "Lots (4)". After the split the closed ones
// are on CONTOUR, the open one on POLYLIGNE and the line on LIGNE, and "Lots" remains with a count
// of 0.
TEST_F(LayerManagerTest, SplittingALayerMovesEachKindToALayerNamedAfterItWithItsSettings)
{
    cTable lots = Layer(u"Lots", 1);
    // Colour, printing and comment are moved away from what a new layer gets, so finding them on
    // the new layer shows that they were copied.
    lots.SetColorText(u"1");
    lots.SetPrintable(false);
    lots.SetComment(u"cadastre");
    for (int closed : {1, 0, 1}) {
        const KxHandle polyline = EngineApi::kxBlockAddPolyline(CurrentView()->GetFirstBlock(), 0, closed, 0);
        for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 5.0}})
            EngineApi::kxPlineAddVer(polyline, nullptr, x, y);
    }
    Workspace()->LayerPanel()->RefreshLayers(1);
    TreeSelectItem(Tree(), Node(u"Lots (4)"));
    Workspace()->LayerPanel()->AdvToolBarButton2Click();

    EXPECT_EQ(Lines(),
              (std::vector<std::u16string>{u"Dessin", u"Dessin/0 (0)", u"Dessin/Lots (0)", u"Dessin/Lots_1 CONTOUR (2)",
                                           u"Dessin/Lots_2 LIGNE (1)", u"Dessin/Lots_2 POLYLIGNE (1)"}));
    // Splitting has to leave the refresh switch on, or later calls of RefreshLayers would no
    // longer update the tree.
    EXPECT_EQ(Program().layerTreeEnabled, 1);
    cTable contour;
    contour.InitLayers();
    ASSERT_TRUE(contour.FindByName(CurrentView()->GetDrawing(), u"Lots_1 CONTOUR"));
    EXPECT_EQ(contour.GetColorText(), u"1");
    EXPECT_FALSE(contour.IsPrintable());
    EXPECT_EQ(contour.GetComment(), u"cadastre");
    // The new layers carry the record id of "Lots" as group key. "Lots" is no group head, so the
    // tree above still lists them beside it under "Dessin".
    EXPECT_EQ(contour.GetGroupKey(), lots.GetRecordId());
}

TEST_F(LayerManagerTest, TheRightButtonMenuSelectsALayersEntitiesAndTellsOfTheLayer)
{
    Layer(u"Bati", 2);
    Layer(u"Parcelles", 0, kSourceShapefile, -kSourceShapefile);
    MakeCurrent(u"0");
    Workspace()->LayerPanel()->RefreshLayers(1);
    // Only the press is sent, since the menu opens on it. The choice from that menu must therefore
    // be scripted before this is called.
    const auto rightClick = [](const std::u16string& text) {
        const Rect label = TreeGetItemRect(Tree(), Node(text), true);
        SendMessage(Tree(), Message::RButtonDown, 0, PackPoint(label.left + 2, label.top + 4));
    };

    // "Creer une Table", "Sélection d'un thème", "Infos", "Sélectionner", "Couleur"
    ScriptMenuChoice(forms::MenuEntryId(3));
    rightClick(u"Bati (2)");
    // The two lines of "Bati" are the only entities in the block, so a total of 2 means that the
    // whole layer was selected.
    int selected = 0;
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()); e;
         e = EngineApi::kxBlockGetNextEnt(CurrentView()->GetFirstBlock(), e))
        selected += EngineApi::kxPropGetBool(e, kxPropEntSelected) ? 1 : 0;
    EXPECT_EQ(selected, 2);

    boxes.Answer(MessageAnswer::Ok);
    ScriptMenuChoice(forms::MenuEntryId(1)); // the folded group's node: the theme, then "Infos"
    rightClick(u"Parcelles (0)");
    EXPECT_EQ(ShownTexts(), std::vector<std::u16string>{u"Layer : Parcelles\n0 Objets"});
}

TEST_F(LayerManagerTest, TheGridShowsEachLayersFlagsAndTheFilterKeepsGisLayers)
{
    cTable bati = Layer(u"Bati", 2);
    // These four settings are each the opposite of what "0" has, so the picture checks below
    // compare a changed row with an unchanged one.
    bati.SetColorText(u"1");
    bati.SetLocked(true);
    bati.SetVisible(false);
    bati.SetPrintable(false);
    Layer(u"Parcelles", 0, kSourceShapefile, -kSourceShapefile);
    MakeCurrent(u"0");
    // The grid opens as a menu that stays up until it is closed, so the script has to be queued
    // before Execute. It reads the names while the menu is open and then closes it.
    forms::ScriptStickyMenu({[](forms::StickyMenu& menu) {
        EXPECT_EQ(GridNames(), (std::vector<std::u16string>{u"0", u"Bati", u"Parcelles"}));
        menu.ClickItem(1); // "Fermer"
    }});
    Workspace()->LayerPanel()->ddLayerGrid.Execute();

    // This refers to the panel's own grid and is no copy, so it shows the rows as last filled when
    // the menu was open.
    const TLayerGrid& grid = Grid();
    using LG = TLayerGrid;
    const std::vector<std::u16string> headers = {u"A", u"V", u"L", u"C", u"T", u"Nom", u"Typ Ligne", u"P"};
    for (int column = 0; column < LG::kColumnCount; ++column) {
        EXPECT_EQ(grid.Table.Cell(column, 0), headers[column]);
        // Column 5 is the name and column 6 the linetype. These two hold text, have their own
        // widths and are the only ones reported as resizable; the others are 20 wide and mostly
        // hold a picture or colour.
        EXPECT_EQ(grid.TableView.ColumnWidth(column), column == 5 ? 150 : column == 6 ? 80 : 20);
        EXPECT_EQ(LG::TableColumnSize(column), column == 5 || column == 6) << column;
    }
    const int zero = GridRow(u"0"), row = GridRow(u"Bati"), gis = GridRow(u"Parcelles");
    EXPECT_EQ(grid.ImageOf(LG::kCurrentColumn, zero), kCurrentRowImage);
    EXPECT_EQ(grid.ImageOf(LG::kCurrentColumn, row), -1);
    // -1 means no picture. "Bati" is a plain layer and has none in the table column, while the GIS
    // layer "Parcelles" shows one there.
    const std::pair<int, int> batiImages[] = {{LG::kVisibleColumn, kLayerHiddenImage},
                                              {LG::kLockColumn, kLayerLockedImage},
                                              {LG::kTableColumn, -1},
                                              {LG::kPrintableColumn, kNotPrintableImage}};
    for (auto [column, image] : batiImages)
        EXPECT_EQ(grid.ImageOf(column, row), image) << column;
    EXPECT_EQ(grid.ImageOf(LG::kPrintableColumn, zero), kPrintableImage);
    EXPECT_EQ(grid.ImageOf(LG::kTableColumn, gis), kTableHiddenImage);
    EXPECT_EQ(grid.SwatchOf(row), ColorNameToRgb(u"1"));
    EXPECT_EQ(grid.SwatchOf(zero), EngineApi::kxPropGetInt(CurrentView()->GetDrawing(), kxPropDrawingForeModelColor))
        << "colour 7 is the foreground";
    EXPECT_EQ(grid.Table.Cell(LG::kLinetypeColumn, row), u"Continuous");

    EXPECT_EQ(grid.TableGridHint(LG::kNameColumn, 0), u"Cliquez pour trier la colonne");
    EXPECT_EQ(grid.TableGridHint(LG::kCurrentColumn, row), u"Activee  le Layer\n2");
    EXPECT_EQ(grid.TableGridHint(LG::kColourColumn, row), u"Couleur du trait ou remplissage");
    EXPECT_EQ(grid.TableGridHint(LG::kPrintableColumn, row), u"Imprimable");

    EXPECT_EQ(Grid().cbChoix.ItemText(LG::kAllLayers), u"Tous les Layers");
    // Setting the index alone does not change the rows; FillLayerGrid reads the choice and lists
    // the layers again.
    Grid().cbChoix.SetItemIndex(LG::kGisLayers);
    Grid().FillLayerGrid();
    EXPECT_EQ(GridNames(), std::vector<std::u16string>{u"Parcelles"});
    // The entries not settled yet list nothing, and their empty row stands for no layer.
    Grid().cbChoix.SetItemIndex(LG::kPoints);
    Grid().FillLayerGrid();
    EXPECT_EQ(GridNames(), std::vector<std::u16string>{u""});
    // Clicks on the blank row must change nothing: both layers stay visible and "0" stays current.
    Grid().Table1ClickCell(LG::kVisibleColumn, 1);
    Grid().TableFixedCellClick(LG::kCurrentColumn, 1);
    EXPECT_TRUE(Visible(u"0"));
    EXPECT_TRUE(Visible(u"Parcelles"));
    EXPECT_EQ(CurrentName(), u"0");
}

TEST_F(LayerManagerTest, GridClicksChangeTheLayerAndEveryChangeIsSavedWithTheDrawing)
{
    Layer(u"Bati", 1);
    Layer(u"Voirie");
    // The drawing needs a second real linetype, so that the pick list has something to offer
    // besides "Continuous".
    const KxHandle dashed = EngineApi::kxDrwAddLinetype(CurrentView()->GetDrawing(), u"TIRETS", u"A,1,-1");
    ASSERT_NE(dashed, nullptr);
    MakeCurrent(u"0");
    Grid().FillLayerGrid();
    using LG = TLayerGrid;
    // The row is looked up once and used for several clicks, which holds because changing flags,
    // colour or linetype does not move a layer to another row.
    const int row = GridRow(u"Bati");

    // Each click flips one flag. "Bati" starts visible, unlocked and printable, and ends hidden,
    // locked and not printable.
    for (int column : {LG::kVisibleColumn, LG::kLockColumn, LG::kPrintableColumn})
        Grid().Table1ClickCell(column, row);
    EXPECT_FALSE(Visible(u"Bati"));
    EXPECT_TRUE(Find(u"Bati").IsLocked());
    EXPECT_FALSE(Find(u"Bati").IsPrintable());
    // The engine stores this flag the other way round, so it must be true when IsPrintable is
    // false.
    EXPECT_TRUE(EngineApi::kxPropGetBool(Find(u"Bati").GetHandle(), kxPropLayerNotPrintable))
        << "the engine's not-printable flag";
    EXPECT_EQ(Grid().ImageOf(LG::kVisibleColumn, row), kLayerHiddenImage);
    EXPECT_EQ(Grid().ImageOf(LG::kPrintableColumn, row), kNotPrintableImage);

    ScriptDialog(kColourTemplate, {[](DialogDriver& d) {
                     d.Type(colour_dialog_id::Red, u"10");
                     d.Type(colour_dialog_id::Green, u"20");
                     d.Type(colour_dialog_id::Blue, u"30");
                     d.Click(kIdOk);
                 }});
    Grid().Table1ClickCell(LG::kColourColumn, row);
    EXPECT_EQ(PendingDialogScripts(), 0);
    EXPECT_EQ(Grid().SwatchOf(row), static_cast<int>(Rgb(10, 20, 30)));
    // The dialog is closed without OK, and the colour chosen a moment ago has to survive.
    ScriptDialog(kColourTemplate, {[](DialogDriver& d) { d.Close(); }});
    Grid().Table1ClickCell(LG::kColourColumn, row);
    EXPECT_EQ(Find(u"Bati").GetColorValue(), static_cast<int>(Rgb(10, 20, 30))) << "a cancelled choice keeps it";

    // The pick list leaves ByLayer and ByBlock out and marks the layer's own linetype.
    Grid().ChooseLinetype(row);
    EXPECT_EQ(Grid().PickList(), (std::vector<std::u16string>{u"Continuous", u"TIRETS"}));
    EXPECT_EQ(Grid().PickIndex(), 0);
    // Entry 1 counts from 0 in the list just checked, so it picks "TIRETS".
    ScriptMenuChoice(forms::MenuEntryId(1));
    Grid().Table1ClickCell(LG::kLinetypeColumn, row);
    EXPECT_EQ(Find(u"Bati").GetLinetypeName(), u"TIRETS");
    EXPECT_EQ(Grid().Table.Cell(LG::kLinetypeColumn, row), u"TIRETS");

    // The current mark sits in a fixed column, which has a click handler of its own. The mark has
    // to leave "0" when it moves to "Voirie", as the next checks show.
    Grid().TableFixedCellClick(LG::kCurrentColumn, GridRow(u"Voirie"));
    EXPECT_EQ(CurrentName(), u"Voirie");
    EXPECT_EQ(Grid().ImageOf(LG::kCurrentColumn, GridRow(u"Voirie")), kCurrentRowImage);
    EXPECT_EQ(Grid().ImageOf(LG::kCurrentColumn, GridRow(u"0")), -1);
    EXPECT_EQ(Workspace()->stBar.Panel(1).text, u"Layer : Voirie");

    SaveAndReopen(u"grille.kxd");
    const cTable bati = Find(u"Bati");
    EXPECT_FALSE(bati.IsVisible());
    EXPECT_TRUE(bati.IsLocked());
    EXPECT_FALSE(bati.IsPrintable());
    // The untouched layer must still print after reopening, so the flag was saved for "Bati" and
    // not for the whole drawing.
    EXPECT_TRUE(Find(u"Voirie").IsPrintable());
    EXPECT_EQ(bati.GetColorValue(), static_cast<int>(Rgb(10, 20, 30)));
    EXPECT_EQ(bati.GetLinetypeName(), u"TIRETS");
    EXPECT_EQ(CurrentName(), u"Voirie");
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(LayerManagerTest, ANameTypedInTheGridIsCheckedAgainstEveryLayer)
{
    Layer(u"Bati");
    Layer(u"Parcelles", 0, kSourceShapefile, -kSourceShapefile);
    Grid().cbChoix.SetItemIndex(TLayerGrid::kGisLayers); // "Bati" is not shown, still checked
    Grid().FillLayerGrid();
    // The cases run in order on the same row and build on one another. A layer's own name is
    // refused too, in whichever case it is typed, while an empty name is accepted and replaced by
    // a fixed text. The name column holds what the row must show after each case.
    const struct {
        std::u16string typed;
        bool accepted;
        std::u16string name;
    } cases[] = {
        {u"Bati", false, u"Parcelles"},
        {u"BATI", false, u"Parcelles"},
        {u"Parcelles", false, u"Parcelles"},
        {u"", true, u"<erreur Nom>"},
        {u"Cadastre", true, u"Cadastre"},
        {u"CADASTRE", false, u"Cadastre"}, // the engine tells no names apart by case
    };
    int refusals = 0;
    for (const auto& c : cases) {
        // An answer is queued for the accepted names as well, although they open no box; only the
        // refused ones show a text.
        boxes.Answer(MessageAnswer::Ok);
        EXPECT_EQ(Grid().Table.EditCell(TLayerGrid::kNameColumn, 1, c.typed), c.accepted)
            << std::string(c.typed.begin(), c.typed.end());
        refusals += c.accepted ? 0 : 1;
        // The name is read both from the layer behind the row and from the cell, since a refused
        // entry must leave the two alike.
        EXPECT_EQ(cTable::AttachLayer(Grid().LayerOfRow(1)).GetName(), c.name);
        EXPECT_EQ(Grid().Table.Cell(TLayerGrid::kNameColumn, 1), c.name);
    }
    // Four of the six entries are refused, "Bati", "BATI", "Parcelles" and "CADASTRE", so the same
    // message is expected four times and nothing else.
    EXPECT_EQ(ShownTexts(), std::vector<std::u16string>(refusals, u"Ce nom existe déjà"));

    // Typed into the cell as the user does; the tree follows.
    const Rect cell{Grid().TableView.ColumnLeft(TLayerGrid::kNameColumn), forms::StringGridView::kRowHeight, 0, 0};
    SendMessage(Grid().TableView.Handle(), Message::LButtonDown, 0, PackPoint(cell.left + 5, cell.top + 5));
    for (char16_t c : std::u16string(u"Lots"))
        SendMessage(Grid().TableView.Handle(), Message::Char, c, 0);
    // Return ends the editing and hands the typed text to the same name check. The old name is
    // replaced as a whole, so the layer becomes "Lots".
    SendMessage(Grid().TableView.Handle(), Message::KeyDown, key::Return, 0);
    EXPECT_TRUE(Find(u"Lots").GetHandle());
    EXPECT_NE(Node(u"Lots (0)"), nullptr);
}

TEST_F(LayerManagerTest, TheGridDeletesOnlyLayersNotInUseAndEmptiesOnlyWhenTheUserAgrees)
{
    Layer(u"Bati", 2);
    Layer(u"Vide");
    MakeCurrent(u"0");
    Grid().FillLayerGrid();
    // The buttons work on the selected row. The row is looked up at each use, because deleting a
    // layer moves those below it.
    const auto onRow = [](const std::u16string& name) { Grid().TableView.SelectCell(1, GridRow(name)); };

    boxes.Answer(MessageAnswer::Ok);
    // Three outcomes follow: "0" is refused, "Bati" is refused because it holds two lines, and the
    // empty "Vide" goes without a box, which is why no answer is queued for it.
    onRow(u"0");
    Grid().Supprimer.Click();
    boxes.Answer(MessageAnswer::Ok);
    onRow(u"Bati");
    Grid().Supprimer.Click();
    onRow(u"Vide");
    Grid().Supprimer.Click();
    EXPECT_EQ(GridNames(), (std::vector<std::u16string>{u"0", u"Bati"}));
    EXPECT_EQ(Node(u"Vide (0)"), nullptr) << "the tree follows";

    boxes.Answer(MessageAnswer::No);
    onRow(u"Bati");
    Grid().Vider.Click();
    EXPECT_EQ(CountLayerEntities(Find(u"Bati"), CurrentView()->GetFirstBlock()), 2);
    boxes.Answer(MessageAnswer::Yes);
    // "Bati" is still the selected row, so the second try needs no new selection. Emptying erases
    // the objects but keeps the layer.
    Grid().Vider.Click();
    EXPECT_EQ(CountLayerEntities(Find(u"Bati"), CurrentView()->GetFirstBlock()), 0);
    EXPECT_EQ(ShownTexts(),
              (std::vector<std::u16string>{
                  u"Impossible de supprimer le Layer 0", u"Impossible de supprimer le Layer Bati",
                  u"On efface les données du layer Bati ?", u"On efface les données du layer Bati ?"}));

    Grid().AJouter.Click();
    EXPECT_EQ(GridNames(), (std::vector<std::u16string>{u"0", u"Bati", u"Nouveau 1"}));
    // Rows are now "0", "Bati" and "Nouveau 1" under the header, so 3 is the layer just added.
    EXPECT_EQ(Grid().TableView.SelectedRow(), 3);
}

TEST_F(LayerManagerTest, DraggingALayerOntoAGroupRegroupsItButGisAndReferenceLayersStay)
{
    const cTable head = Layer(u"Reseaux", 0, -1, -1);
    Layer(u"Eau", 0, 0, head.GetRecordId());
    Layer(u"Bati");
    Layer(u"Mif", 0, kSourceMifMid, -kSourceMifMid);
    cTable reference = Layer(u"Fond", 0, kReferenceHeadKind);
    // The key of a reference's head is its own record id negated. The id is known only once the
    // layer exists, so the key is set in a second step.
    reference.SetProp1017(-reference.GetRecordId());
    // Carries the reference's record id as its key. The tree lists it under "Dessin", but it still
    // belongs to the reference and may not be dragged into another group.
    Layer(u"Fond_Murs", 0, 0, reference.GetRecordId());
    Workspace()->LayerPanel()->RefreshLayers(1);

    // The order matters, as each drag starts from the result of those before it. "Bati" may join
    // "Reseaux" the first time and is refused the second time because it is already there; the
    // same goes for "Eau" and "Dessin".
    const struct {
        const char16_t* source;
        const char16_t* target;
        bool regrouped;
    } drags[] = {
        {u"Bati (0)", u"Reseaux", true},
        {u"Eau (0)", u"Dessin", true},
        {u"Mif (0)", u"Reseaux", false},
        {u"Eau (0)", u"Dessin", false},   // both outside any group
        {u"Bati (0)", u"Reseaux", false}, // already in it
        {u"Eau (0)", u"Bati (0)", false}, // a layer is no group
        // Unloading a reference takes its group's layers: none joins or leaves it.
        {u"Bati (0)", u">> XREF Fond", false},
        {u"Fond_Murs (0)", u"Reseaux", false},
    };
    for (const auto& d : drags) {
        // The question is put before the drag, while the layer is still in its old group. The
        // nodes are looked up again for the drag itself.
        EXPECT_EQ(Workspace()->LayerPanel()->CanRegroup(Node(d.source), Node(d.target)), d.regrouped)
            << std::string(d.source, d.source + 3) << " onto " << std::string(d.target, d.target + 3);
        // Refused pairs are dragged as well, so the final tree proves that the mouse path keeps to
        // the same rule as CanRegroup.
        Drag(Node(d.source), Node(d.target));
    }
    EXPECT_EQ(Lines(),
              (std::vector<std::u16string>{u">> MIF-MID", u">> MIF-MID/Mif (0)", u">> XREF Fond",
                                           u">> XREF Fond/Fond (0)", u"Dessin", u"Dessin/0 (0)", u"Dessin/Eau (0)",
                                           u"Dessin/Fond_Murs (0)", u"Reseaux", u"Reseaux/Bati (0)"}));
    EXPECT_EQ(Find(u"Bati").GetGroupKey(), head.GetRecordId());
    // Dropping a layer on "Dessin" clears its key to 0, which takes it out of the group "Reseaux".
    EXPECT_EQ(Find(u"Eau").GetGroupKey(), 0);
    EXPECT_EQ(Find(u"Mif").GetGroupKey(), -kSourceMifMid);
}

TEST_F(LayerManagerTest, ALayerNodeListsItsEntitiesWhichAreNotTakenForLayers)
{
    Layer(u"Bati", 1);
    const KxHandle text = EngineApi::kxBlockAddText(CurrentView()->GetFirstBlock(), u"A", 0, 0);
    ASSERT_NE(text, nullptr);
    Workspace()->LayerPanel()->RefreshLayers(1);
    TreeItem* bati = Node(u"Bati (2)");
    ASSERT_NE(bati, nullptr);
    EXPECT_FALSE(TreeIsExpanded(Tree(), bati));
    // The layer node starts closed, and opening it must succeed before its children are read. They
    // are captioned with the entity's id and carry a picture for its kind: the line first, then
    // the text, in the order of the block.
    ASSERT_TRUE(TreeExpand(Tree(), bati, true));
    std::vector<std::pair<std::u16string, int>> children;
    for (TreeItem* child = TreeGetChild(Tree(), bati); child; child = TreeGetNextSibling(Tree(), child))
        children.push_back({TreeGetItemText(Tree(), child), TreeGetItemImage(Tree(), child)});
    const KxHandle line = EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock());
    EXPECT_EQ(children,
              (std::vector<std::pair<std::u16string, int>>{{platform::FormatInteger(cEnt(line).GetId()), kLinearImage},
                                                           {platform::FormatInteger(cEnt(text).GetId()), kTextImage}}));
    EXPECT_FALSE(TreeExpand(Tree(), Node(u"0 (0)"), true)) << "an empty layer has none";

    // Hiding the layer leaves its entities alone, and deleting it is not held back by them.
    ClickPicture(bati);
    EXPECT_FALSE(Visible(u"Bati"));
    EXPECT_EQ(EngineApi::kxBlockGetFirstEnt(CurrentView()->GetFirstBlock()), line);
    // "Bati" was made current when it was created, and a current layer cannot be deleted. The node
    // found earlier is still used for the selection, so this test relies on the tree not being
    // rebuilt since then.
    MakeCurrent(u"0");
    TreeSelectItem(Tree(), bati);
    boxes.Answer(MessageAnswer::Yes);
    Workspace()->LayerPanel()->AdvToolBarButton1Click();
    EXPECT_FALSE(Find(u"Bati").GetHandle());
}

// The tree follows every change of the drawing once the queue is idle: an erase undone and redone,
// and a layer renamed, switched off or made current elsewhere than in the panel.
TEST_F(LayerManagerTest, TheTreeFollowsUndoRedoAndLayersChangedElsewhere)
{
    Layer(u"Bati", 4);
    Layer(u"Voirie", 1);
    MakeCurrent(u"0");
    Workspace()->LayerPanel()->RefreshLayers(1);
    ASSERT_NE(Node(u"Bati (4)"), nullptr);
    const KxHandle window = CurrentView()->GetWindow();
    const KxHandle model = CurrentView()->GetFirstBlock();
    // Selects the first entity alone, so the erase command takes one line of four and the count
    // goes to 3.
    ASSERT_NE(EngineApi::kxBlockSelectEnt(model, EngineApi::kxBlockGetFirstEnt(model), 1), 0);
    EngineApi::kxWndExeCommand(window, kxCmdErase, 0);
    // The tree is brought up to date when the queue runs empty, so the messages have to be
    // processed before the caption is looked up.
    ProcessMessages();
    EXPECT_NE(Node(u"Bati (3)"), nullptr) << "erased";
    EngineApi::kxWndExeCommand(window, kxCmdUndo, 0);
    ProcessMessages();
    EXPECT_NE(Node(u"Bati (4)"), nullptr) << "the line the undo brought back is counted";
    EngineApi::kxWndExeCommand(window, kxCmdRedo, 0);
    ProcessMessages();
    EXPECT_NE(Node(u"Bati (3)"), nullptr) << "erased again";

    // The three changes go straight to the drawing, without any call to the panel. One pass of the
    // queue has to bring the captions, the pictures and the drop-down up to date together.
    Find(u"Voirie").SetName(u"Routes");
    Find(u"Bati").SetVisible(false);
    EngineApi::kxPropPutHandle(CurrentView()->GetDrawing(), kxPropDrawingCurrentLayer, Find(u"Routes").GetHandle());
    ProcessMessages();
    ASSERT_NE(Node(u"Routes (1)"), nullptr) << "renamed";
    EXPECT_EQ(Node(u"Voirie (1)"), nullptr);
    EXPECT_EQ(Image(u"Routes (1)"), kCurrentLayerImage);
    EXPECT_EQ(Image(u"Bati (3)"), kLayerHiddenImage);
    EXPECT_EQ(Image(u"0 (0)"), kLayerShownImage);
    EXPECT_EQ(Workspace()->LayerPanel()->ddLayer.Text(), u"Routes");
}

// A road plan grows in the drawing while it is drawn, and the tree counts it meanwhile; cancelled with
// its menu's "Annuler", it goes, and so does its count.
TEST_F(LayerManagerTest, ARoadPlanCancelledFromItsMenuLeavesTheCountsAsTheyWere)
{
    Layer(u"Bati", 2);
    ProcessMessages();
    ASSERT_NE(Node(u"Bati (2)"), nullptr);
    const KxHandle window = CurrentView()->GetWindow();
    // Brings the area from (0,0) to (100,100) into view, so that the points used below lie inside
    // the window when they are turned into pixels.
    ASSERT_EQ(EngineApi::kxWndZoomRect(window, 0, 0, 100, 100), 1);
    Window* hwnd = static_cast<Window*>(EngineApi::kxPropGetHandle(window, kxPropWindowNativeWindow));
    constexpr int kCancelEntry = 3;
    // Each entry is a message and its place in drawing coordinates. Three points with a move, a
    // press and a release make nine, and the right button adds two, so eleven are sent.
    auto input = std::make_shared<std::deque<std::pair<std::uint32_t, std::pair<double, double>>>>();
    for (const auto& [x, y] : {std::pair{10.0, 10.0}, {40.0, 10.0}, {40.0, 30.0}})
        for (std::uint32_t message : {Message::MouseMove, Message::LButtonDown, Message::LButtonUp})
            input->push_back({message, {x, y}});
    input->push_back({Message::RButtonDown, {50, 50}});
    input->push_back({Message::RButtonUp, {50, 50}});
    bool counted = false;
    // The command below does not return until the plan is finished or cancelled, so the mouse
    // input has to be fed from within its wait. Each idle call posts one message, and false says
    // that there are none left.
    PushIdleDriver([&, input] {
        if (input->empty())
            return false;
        const auto [message, at] = input->front();
        input->pop_front();
        if (message == Message::RButtonDown) {
            // Read just before the menu opens, while the plan is still in the drawing: two lines
            // and the plan make 3. Afterwards it would be too late to see.
            counted = Node(u"Bati (3)") != nullptr; // the plan being drawn
            ScriptMenuChoice(kCancelEntry);
        }
        int px = 0, py = 0;
        // Posted messages carry pixels, so each point is converted from drawing coordinates just
        // before it is sent.
        EngineApi::kxWndCoordFromDrw(window, at.first, at.second, &px, &py);
        PostMessage(hwnd, message, 0, PackPoint(px, py));
        return true;
    });
    EngineApi::kxWndExeCommand(window, kxCmdRplan, 0);
    // The driver refers to local variables of this test, so it is taken away as soon as the
    // command has returned.
    PopIdleDriver();
    ProcessMessages();
    EXPECT_TRUE(counted) << "the plan was counted while drawn";
    const KxHandle model = CurrentView()->GetFirstBlock();
    int entities = 0;
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(model); e; e = EngineApi::kxBlockGetNextEnt(model, e))
        ++entities;
    // The two lines of "Bati" are what remains; the walk must no longer meet the cancelled plan.
    EXPECT_EQ(entities, 2) << "nothing drawn";
    EXPECT_NE(Node(u"Bati (2)"), nullptr) << "the cancelled plan is no longer counted";
}

// A reference loaded again makes its layers anew: the tree names every one of them and keeps no row of
// a layer that went.
TEST_F(LayerManagerTest, AReferenceLoadedAgainLeavesNoNamelessRow)
{
    const std::u16string file = (std::filesystem::path(scratch.Root()) / "Parcelle.kxd").u16string();
    ASSERT_TRUE(shell_test::WriteLineDrawing(file, 3));
    cUnXRef* reference = Workspace()->References()->Add(CurrentView()->GetDrawing(), file, u"Parcelle", u"Fond");
    ASSERT_NE(reference, nullptr);
    reference->Load();
    // Lets the tree list the layers of the first load. The reload then replaces layers that
    // already have rows, which is the case under test.
    ProcessMessages();
    reference->Reload();
    ProcessMessages();
    const std::vector<std::u16string> lines = Lines();
    for (const std::u16string& line : lines) {
        // Takes the text after the group name. A group's own line has no slash, so find gives
        // npos, adding 1 wraps to 0 and the whole line is kept. A nameless layer in "Dessin/ (3)"
        // would leave " (3)", which the next check catches.
        const std::u16string text = line.substr(line.find(u'/') + 1);
        EXPECT_NE(text.substr(0, 2), u" (") << "a row without a name";
    }
    // Without this check the loop above would also pass on a tree that had lost the reference's
    // layers altogether.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::u16string& line) { return line.find(u"Fond") != std::u16string::npos; }),
              lines.end())
        << "the reference's layers are listed";
}

} // namespace layer_manager_test
