// The layer panel of the main window on the real engine: the tree of layer groups, showing and
// hiding from the tree, isolation and its restore, the current layer chosen in the tree or the
// drop-down and named in the status bar, recolouring, the panel's commands, and every change found
// again in the drawing saved and opened again.
#include "shell_fixture.h"

#include "app/model/drawing_records.h"
#include "app/shell/layer_manager.h"
#include "app/shell/main_form.h"
#include "app/shell/open_drawings.h"
#include "app/shell/tools.h"

#include "platform/forms/input_dialog.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/tree_view.h"
#include "scratch_folder.h"

#include <filesystem>
#include <map>
#include <memory>

namespace layer_manager_test {

using namespace platform;

// The drawing's property that holds the handle of its current layer; CurrentName reads it, so the
// tests ask the engine and not the panel.
constexpr int kCurrentLayer = 511;

// Each test gets its own main form on a loaded engine. The tests build layers directly in the
// drawing, drive the panel through TFLayer or through mouse messages, then compare the tree with
// what the drawing says.
class LayerManagerTest : public shell_test::ShellTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first and the form after it. The assertions stop the test before
        // anything uses a panel that was not created.
        ShellTest::SetUp();
        form = std::make_unique<TMainForm>();
        ASSERT_TRUE(EngineApi::IsLoaded());
        ASSERT_NE(TFLayer, nullptr);
        form->Show(true);
        // Handles the messages queued by showing the form, so that a test starts on a settled
        // window.
        ProcessMessages();
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down, the reverse of SetUp.
        form.reset();
        // This global outlives the form. A test that sets it to 0 would otherwise keep the trees
        // of later tests from refreshing.
        LayerTreeEnabled = 1;
        ShellTest::TearDown();
    }

    // A layer made (and made current), with a line on it per count.
    static cTable Layer(const std::u16string& name, int lines = 0, int source = 0, int groupKey = 0)
    {
        cTable layer;
        layer.InitLayers();
        // Since this also makes the layer current, the last layer built stays current until
        // MakeCurrent chooses another.
        SelectOrCreateLayer(layer, V->GetDrawing(), name, u"7", nullptr, 0);
        layer.SetSourceKind(source);
        // The source kind and the group key together decide the tree group: 1002 with -1002 gives
        // ">> MIF-MID", -1 with -1 makes a group head, and 0 with a head's record id puts the
        // layer under that head.
        layer.SetProp1017(groupKey);
        // The call names no layer, so the lines land on the current one, which must still be this
        // layer. Line i runs from (i, 0) to (i, 10), so no two coincide.
        for (int i = 0; i < lines; ++i)
            EngineApi::kxBlockAddLine(V->GetFirstBlock(), i, 0, i, 10);
        return layer;
    }
    static void MakeCurrent(const std::u16string& name)
    {
        cTable layer;
        layer.InitLayers();
        // SelectByName changes the drawing's current layer, whereas the FindByName used by Visible
        // leaves it alone. The panel is not told, so tests call RefreshLayers when they need it to
        // follow.
        layer.SelectByName(V->GetDrawing(), name);
    }
    static std::u16string CurrentName()
    {
        return cTable::AttachLayer(EngineApi::kxPropGetHandle(V->GetDrawing(), kCurrentLayer)).GetName();
    }
    static bool Visible(const std::u16string& name)
    {
        cTable layer;
        layer.InitLayers();
        // False for a hidden layer and also for a name that is not in the drawing, so a false
        // result alone does not prove that the layer exists.
        return layer.FindByName(V->GetDrawing(), name) && layer.IsVisible();
    }
    static Window* Tree() { return TFLayer->Tree(); }
    // The tree as "caption" and "caption/child" lines in tree order.
    static std::vector<std::u16string> Lines()
    {
        std::vector<std::u16string> lines;
        for (TreeItem* top = TreeGetRoot(Tree()); top; top = TreeGetNextSibling(Tree(), top)) {
            lines.push_back(TreeGetItemText(Tree(), top));
            // Only two levels are walked, groups and their layers; a node any deeper would not be
            // listed.
            for (TreeItem* child = TreeGetChild(Tree(), top); child; child = TreeGetNextSibling(Tree(), child))
                lines.push_back(TreeGetItemText(Tree(), top) + u"/" + TreeGetItemText(Tree(), child));
        }
        return lines;
    }
    // The text must be the whole caption, count included: a layer "Bati" with one line is found as
    // "Bati (1)", not as "Bati". The first match in tree order wins, and null means there is none.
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
    static int Image(const std::u16string& text) { return TreeGetItemImage(Tree(), Node(text)); }
    // A click on the node's picture, as the user gives it.
    static void ClickPicture(TreeItem* node)
    {
        // The rectangle is that of the text alone, so a point 8 pixels left of it falls on the
        // picture: with the text starting at x = 40, the click is at x = 32.
        const Rect label = TreeGetItemRect(Tree(), node, true);
        SendMessage(Tree(), Message::LButtonDown, 0, PackPoint(label.left - 8, label.top + 4));
        SendMessage(Tree(), Message::LButtonUp, 0, PackPoint(label.left - 8, label.top + 4));
    }
    static void ClickLabel(TreeItem* node)
    {
        // Two pixels inside the text, clear of the picture, so the click selects the node without
        // showing or hiding the layer.
        const Rect label = TreeGetItemRect(Tree(), node, true);
        SendMessage(Tree(), Message::LButtonDown, 0, PackPoint(label.left + 2, label.top + 4));
        SendMessage(Tree(), Message::LButtonUp, 0, PackPoint(label.left + 2, label.top + 4));
    }

    const ScratchFolder scratch;
    std::unique_ptr<TMainForm> form;
};

TEST_F(LayerManagerTest, TheTreeGroupsPlainGisAndUserLayers)
{
    EXPECT_EQ(TFLayer->Parent(), &form->npLayer) << "the panel sits in the navigation bar";
    EXPECT_EQ(form->npLayer.Caption(), u"LAYERS");
    Layer(u"Voirie", 2);
    Layer(u"Bati", 1);
    // Mif_B is made before Mif_A, and Voirie before Bati, so that the expected list shows sorting
    // by name and not the order of creation.
    Layer(u"Mif_B", 0, 1002, -1002);
    Layer(u"Mif_A", 3, 1002, -1002);
    const cTable head = Layer(u"Reseaux", 0, -1, -1);
    Layer(u"Eau", 1, 0, head.GetRecordId());
    // Eau was made last and is current at this point; choosing Bati makes the checks on the
    // selection, the drop-down and the status bar tell the two apart.
    MakeCurrent(u"Bati");
    TFLayer->RefreshLayers(1);

    // Layers carry their object count, group nodes do not. The head "Reseaux" appears only as a
    // group, and layer "0" is there without being made by the test.
    EXPECT_EQ(Lines(),
              (std::vector<std::u16string>{u">> MIF-MID", u">> MIF-MID/Mif_A (3)", u">> MIF-MID/Mif_B (0)", u"Dessin",
                                           u"Dessin/0 (0)", u"Dessin/Bati (1)", u"Dessin/Voirie (2)", u"Reseaux",
                                           u"Reseaux/Eau (1)"}));
    EXPECT_EQ(TreeGetSelection(Tree()), Node(u"Bati (1)")) << "the current layer's node is selected";
    EXPECT_EQ(TFLayer->ddLayer.Text(), u"Bati");
    EXPECT_EQ(G->stBar.Panel(1).text, u"Layer : Bati");
}

TEST_F(LayerManagerTest, PicturesShowAndHideLayersAndTheRootAllLayersUnderIt)
{
    Layer(u"Voirie", 1);
    Layer(u"Bati");
    MakeCurrent(u"0");
    TFLayer->RefreshLayers(1);
    EXPECT_EQ(Image(u"0 (0)"), kCurrentLayerImage);
    EXPECT_EQ(Image(u"Bati (0)"), kLayerShownImage);

    ClickLabel(Node(u"Bati (0)"));
    EXPECT_TRUE(Visible(u"Bati")) << "a click on the text only selects";
    ClickPicture(Node(u"Bati (0)"));
    EXPECT_FALSE(Visible(u"Bati"));
    EXPECT_EQ(Image(u"Bati (0)"), kLayerHiddenImage);

    // Bati is already hidden while "0" and Voirie are shown. The group's picture brings them all
    // to one state; switching each layer over would have shown Bati again.
    ClickPicture(Node(u"Dessin"));
    for (const char16_t* name : {u"0", u"Bati", u"Voirie"})
        EXPECT_FALSE(Visible(name));
    EXPECT_EQ(Image(u"Dessin"), kLayerHiddenImage);
    // The second click shows every layer of the group, including Bati, which was hidden on its own
    // before. Unlike isolation, it does not restore earlier states.
    ClickPicture(Node(u"Dessin"));
    for (const char16_t* name : {u"0", u"Bati", u"Voirie"})
        EXPECT_TRUE(Visible(name));
    EXPECT_EQ(Image(u"Voirie (1)"), kLayerShownImage);
}

TEST_F(LayerManagerTest, IsolatingShowsOneLayerAndASecondClickRestoresEachOne)
{
    Layer(u"Voirie");
    // The table returned by Layer still stands on Bati, so the call hides that layer.
    Layer(u"Bati").SetVisible(false);
    TFLayer->RefreshLayers(1);

    TreeSelectItem(Tree(), nullptr);
    TFLayer->bIsoleClick(); // nothing selected: nothing isolated
    EXPECT_FALSE(TFLayer->Isole2.Checked());
    EXPECT_TRUE(Visible(u"0"));

    ClickLabel(Node(u"Voirie (0)"));
    TFLayer->bIsoleClick();
    EXPECT_TRUE(TFLayer->Isole2.Checked());
    EXPECT_TRUE(Visible(u"Voirie"));
    EXPECT_FALSE(Visible(u"0"));
    EXPECT_FALSE(Visible(u"Bati"));

    // The second click brings back the state each layer had before isolation: "0" returns, and
    // Bati, hidden from the start, does not.
    TFLayer->bIsoleClick();
    EXPECT_TRUE(Visible(u"Voirie"));
    EXPECT_TRUE(Visible(u"0"));
    EXPECT_FALSE(Visible(u"Bati")) << "a layer hidden before stays hidden";
}

TEST_F(LayerManagerTest, CurrentLayerColourVisibilityAndGroupsAreSavedWithTheDrawing)
{
    Layer(u"Voirie");
    Layer(u"Bati", 1);
    MakeCurrent(u"0");
    TFLayer->RefreshLayers(1);

    // A double click makes the layer current; the drop-down then chooses another.
    const Rect label = TreeGetItemRect(Tree(), Node(u"Bati (1)"), true);
    SendMessage(Tree(), Message::LButtonDoubleClick, 0, PackPoint(label.left + 2, label.top + 4));
    EXPECT_EQ(CurrentName(), u"Bati");
    EXPECT_EQ(Image(u"Bati (1)"), kCurrentLayerImage);
    EXPECT_EQ(G->stBar.Panel(1).text, u"Layer : Bati");
    ASSERT_TRUE(TFLayer->ddLayer.SelectCode(2)); // "0", "Voirie", "Bati" in table order
    EXPECT_EQ(TFLayer->ddLayer.Text(), u"Bati");
    // Codes count from 0 in table order, so 1 is Voirie. SelectCode is followed by a direct call
    // to ddLayerChange, which carries the choice over to the drawing.
    ASSERT_TRUE(TFLayer->ddLayer.SelectCode(1));
    TFLayer->ddLayerChange();
    EXPECT_EQ(CurrentName(), u"Voirie");
    EXPECT_EQ(G->stBar.Panel(1).text, u"Layer : Voirie");

    TFLayer->RecolourNode(Node(u"Voirie (0)"), 0x0000FF);
    ClickPicture(Node(u"Bati (1)"));
    // The script is queued before the click, because the name dialog is answered while
    // bGrouperClick is still running.
    ScriptDialog(forms::kInputDialogTemplate, {[](DialogDriver& d) {
                     d.Type(forms::kInputDialogEditId, u"Reseaux");
                     d.Click(kIdOk);
                 }});
    TFLayer->bGrouperClick();
    EXPECT_EQ(PendingDialogScripts(), 0);
    // Sets the current layer just before saving, whatever grouping left it as, so that the
    // reopened drawing has a known one to show.
    MakeCurrent(u"Voirie");

    const std::u16string file = (std::filesystem::path(scratch.Root()) / u"calques.kxd").u16string();
    ASSERT_NE(EngineApi::kxDrwSave(V->GetDrawing(), file.c_str(), 0, nullptr), 0);
    // The new drawing empties the tree down to layer "0", so everything checked after reopening
    // must come from the file.
    G->FindAction(u"fNew").Execute();
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"Dessin", u"Dessin/0 (0)"}));
    ASSERT_EQ(G->OpenDrawing(file), file);

    EXPECT_EQ(Lines(),
              (std::vector<std::u16string>{u"Dessin", u"Dessin/0 (0)", u"Dessin/Bati (1)", u"Dessin/Voirie (0)",
                                           u"Reseaux"}));
    EXPECT_FALSE(Visible(u"Bati"));
    EXPECT_EQ(Image(u"Bati (1)"), kLayerHiddenImage);
    EXPECT_EQ(CurrentName(), u"Voirie");
    EXPECT_EQ(TFLayer->ddLayer.Text(), u"Voirie");
    cTable voirie;
    voirie.InitLayers();
    voirie.FindByName(V->GetDrawing(), u"Voirie");
    EXPECT_EQ(voirie.GetColorValue(), 0x0000FF);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(LayerManagerTest, GroupingAnExistingLayerMakesItTheHead)
{
    Layer(u"Eau", 2);
    ScriptDialog(forms::kInputDialogTemplate, {[](DialogDriver& d) {
                     d.Type(forms::kInputDialogEditId, u"Eau");
                     d.Click(kIdOk);
                 }});
    TFLayer->bGrouperClick();
    // Object kind 1 counts the layers: "0" and "Eau" make 2. A second "Eau" made by the grouping
    // would give 3.
    EXPECT_EQ(EngineApi::kxDrwCountObjects(V->GetDrawing(), 1), 2) << "no layer was added";
    EXPECT_EQ(Lines(), (std::vector<std::u16string>{u"Dessin", u"Dessin/0 (0)", u"Eau"}));

    ScriptDialog(forms::kInputDialogTemplate, {[](DialogDriver& d) { d.Click(kIdCancel); }});
    TFLayer->bGrouperClick();
    EXPECT_EQ(EngineApi::kxDrwCountObjects(V->GetDrawing(), 1), 2) << "a cancelled name changes nothing";
}

TEST_F(LayerManagerTest, DeletingAddingAndNamingLayers)
{
    const cTable head = Layer(u"Reseaux", 0, -1, -1);
    Layer(u"Eau", 1, 0, head.GetRecordId());
    Layer(u"Nouveau 1");
    TFLayer->RefreshLayers(1);

    // Answers are queued before the call that shows the box. The group "Dessin" and a head that
    // still has layers are refused with a message; only Eau gets a question, answered No at first.
    boxes.Answer(MessageAnswer::Ok);
    TreeSelectItem(Tree(), Node(u"Dessin"));
    TFLayer->AdvToolBarButton1Click();
    boxes.Answer(MessageAnswer::Ok);
    TreeSelectItem(Tree(), Node(u"Reseaux"));
    TFLayer->AdvToolBarButton1Click();
    TreeSelectItem(Tree(), Node(u"Eau (1)"));
    boxes.Answer(MessageAnswer::No);
    TFLayer->AdvToolBarButton1Click();
    // The four are "0", "Reseaux", "Eau" and "Nouveau 1".
    EXPECT_EQ(EngineApi::kxDrwCountObjects(V->GetDrawing(), 1), 4) << "nothing deleted yet";
    boxes.Answer(MessageAnswer::Ok);
    TFLayer->Infos1Click();
    boxes.Answer(MessageAnswer::Yes);
    // This changes the drawing's current layer but not the tree's selection, so the deletion that
    // follows still acts on Eau.
    MakeCurrent(u"0");
    TFLayer->AdvToolBarButton1Click();
    EXPECT_EQ(ShownTexts(),
              (std::vector<std::u16string>{u"Impossible de supprimer le Layer 'Dessin",
                                           u"Le Noeud contient des Layers, Supprimer d'abord les layers Enfants",
                                           u"On efface les données du layer Eau ?", u"Layer : Eau\n1 Objets",
                                           u"On efface les données du layer Eau ?"}));
    EXPECT_EQ(Node(u"Eau (1)"), nullptr);
    EXPECT_EQ(EngineApi::kxBlockGetFirstEnt(V->GetFirstBlock()), nullptr) << "its line went with it";

    TFLayer->Ajoute.Execute();
    TFLayer->Ajoute.Execute();
    EXPECT_NE(Node(u"Nouveau_2 (0)"), nullptr);
    EXPECT_NE(Node(u"Nouveau_3 (0)"), nullptr);
    EXPECT_EQ(CurrentName(), u"Nouveau_3");
}

TEST_F(LayerManagerTest, RefreshWaitsWhileSwitchedOffButARebuildDoesNot)
{
    LayerTreeEnabled = 0;
    Layer(u"Bati");
    // With the flag at 0 this leaves the tree as it was, so Bati is missing although it is in the
    // drawing. BuildLayerTree does not look at the flag.
    TFLayer->RefreshLayers(1);
    EXPECT_EQ(Node(u"Bati (0)"), nullptr);
    TFLayer->BuildLayerTree();
    EXPECT_NE(Node(u"Bati (0)"), nullptr);
}

TEST_F(LayerManagerTest, CuttingPolylinesAddsOneSegmentEachButNotOnGisLayers)
{
    Layer(u"Lots");
    // The polyline goes to the current layer, so it has to be added before Parcelles is made. Its
    // three vertices give two segments.
    const KxHandle lot = EngineApi::kxBlockAddPolyline(V->GetFirstBlock(), 0, 0, 0);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 5.0}})
        EngineApi::kxPlineAddVer(lot, nullptr, x, y);
    Layer(u"Parcelles", 0, 1003, -1003);
    const KxHandle parcel = EngineApi::kxBlockAddPolyline(V->GetFirstBlock(), 0, 0, 0);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}})
        EngineApi::kxPlineAddVer(parcel, nullptr, x, y);
    TFLayer->RefreshLayers(1);
    const auto polylines = [] {
        int count = 0;
        // Walks all entities of the block and counts those whose type, property 3026, is 102, a
        // polyline. The segments made by cutting are counted too, which is how 2 becomes 2 + 2 =
        // 4.
        for (KxHandle e = EngineApi::kxBlockGetFirstEnt(V->GetFirstBlock()); e;
             e = EngineApi::kxBlockGetNextEnt(V->GetFirstBlock(), e))
            count += EngineApi::kxPropGetInt(e, 3026) == 102 ? 1 : 0;
        return count;
    };

    boxes.Answer(MessageAnswer::Ok);
    TreeSelectItem(Tree(), Node(u"Parcelles (1)"));
    TFLayer->AdvToolBarButton3Click();
    EXPECT_EQ(ShownTexts(), std::vector<std::u16string>{u"Impossible de modifier les objets SIG"});
    EXPECT_EQ(polylines(), 2);

    TreeSelectItem(Tree(), Node(u"Lots (1)"));
    TFLayer->AdvToolBarButton3Click();
    EXPECT_EQ(polylines(), 4) << "two segments beside the polyline, which stays";
}

TEST_F(LayerManagerTest, SplittingALayerMovesEachKindToALayerNamedAfterItWithItsSettings)
{
    cTable lots = Layer(u"Lots", 1);
    lots.SetColorText(u"1");
    lots.SetPrintable(false);
    lots.SetComment(u"cadastre");
    // Two closed polylines and one open one, beside the line made above: four objects, expected as
    // CONTOUR (2), POLYLIGNE (1) and LIGNE (1). The emptied "Lots" stays with a count of 0.
    for (int closed : {1, 0, 1}) {
        const KxHandle polyline = EngineApi::kxBlockAddPolyline(V->GetFirstBlock(), 0, closed, 0);
        for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 5.0}})
            EngineApi::kxPlineAddVer(polyline, nullptr, x, y);
    }
    TFLayer->RefreshLayers(1);
    TreeSelectItem(Tree(), Node(u"Lots (4)"));
    TFLayer->AdvToolBarButton2Click();

    EXPECT_EQ(Lines(),
              (std::vector<std::u16string>{u"Dessin", u"Dessin/0 (0)", u"Dessin/Lots (0)", u"Dessin/Lots_1 CONTOUR (2)",
                                           u"Dessin/Lots_2 LIGNE (1)", u"Dessin/Lots_2 POLYLIGNE (1)"}));
    // Left at 0 after the split, the flag would keep RefreshLayers from updating the tree.
    EXPECT_EQ(LayerTreeEnabled, 1);
    cTable contour;
    contour.InitLayers();
    ASSERT_TRUE(contour.FindByName(V->GetDrawing(), u"Lots_1 CONTOUR"));
    EXPECT_EQ(contour.GetColorText(), u"1");
    EXPECT_FALSE(contour.IsPrintable());
    EXPECT_EQ(contour.GetComment(), u"cadastre");
    // The new layers keep the record id of "Lots" as their group key, yet the tree lists them
    // under "Dessin", since "Lots" was not made a group head.
    EXPECT_EQ(contour.GetGroupKey(), lots.GetRecordId());
}

TEST_F(LayerManagerTest, TheRightButtonMenuSelectsALayersEntitiesAndTellsOfTheLayer)
{
    Layer(u"Bati", 2);
    Layer(u"Parcelles", 0, 1003, -1003);
    MakeCurrent(u"0");
    TFLayer->RefreshLayers(1);
    const auto rightClick = [](const std::u16string& text) {
        const Rect label = TreeGetItemRect(Tree(), Node(text), true);
        // Pressing the button is enough to open the menu, so no release is sent. The choice must
        // already be scripted when this is called.
        SendMessage(Tree(), Message::RButtonDown, 0, PackPoint(label.left + 2, label.top + 4));
    };

    // "Creer une Table", "Sélection d'un Theme", "Infos", "Sélectionner", "Couleur"
    ScriptMenuChoice(forms::MenuEntryId(3));
    rightClick(u"Bati (2)");
    int selected = 0;
    // Counts the entities whose selected flag, property 3029, is set in the drawing itself.
    // Entries are numbered from 0, so 3 was "Sélectionner".
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(V->GetFirstBlock()); e;
         e = EngineApi::kxBlockGetNextEnt(V->GetFirstBlock(), e))
        selected += EngineApi::kxPropGetBool(e, 3029) ? 1 : 0;
    EXPECT_EQ(selected, 2);

    boxes.Answer(MessageAnswer::Ok);
    ScriptMenuChoice(forms::MenuEntryId(1)); // the folded group's node: the theme, then "Infos"
    rightClick(u"Parcelles (0)");
    EXPECT_EQ(ShownTexts(), std::vector<std::u16string>{u"Layer : Parcelles\n0 Objets"});
}

} // namespace layer_manager_test
