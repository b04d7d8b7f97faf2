/*
 * Runs the layer panel: a tree of groups, layers and entities, a drop-down for the current layer,
 * and commands on the selected node. A node carries an engine handle as its data, and its level
 * tells whether that is a layer or an entity, so commands get their layer through LayerOf. They
 * change the engine's records and then rebuild or refresh the tree. Other changes arrive through
 * FollowDrawing, which posts a message; ShowDrawingAsItIs then compares the layer table with the
 * one last built and either rebuilds the tree or updates its nodes in place.
 */
#include "app/layer_panel/layer_manager.h"
#include "app/layer_panel/layer_table_entries.h"

#include "app/desktop/tools.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_api.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"
#include "app/model/line_entities.h"
#include "app/model/selection_set.h"
#include "app/references/external_references.h"
#include "app/view/open_drawings.h"
#include "app/view/working_view.h"

#include "platform/core/number_text.h"

#include "platform/ui/colour_dialog.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/window.h"
#include <algorithm>
#include <memory>

namespace layer_manager_detail {

namespace forms = platform::forms;
using platform::TreeItem;

constexpr int kTreeId = 1;
// Height given to each of the three rows above the tree, the drop-down and the two button bars, so
// the tree starts at 78.
constexpr int kTopHeight = 26;

// Captions of the group nodes by origin code; a user group (-1) is named after its head layer.
std::u16string GroupCaption(const cTable& head)
{
    switch (head.GetSourceKind()) {
    case kSourceMifMid:
        return u">> MIF-MID";
    case kSourceShapefile:
        return u">> SHP";
    case kSourceTableWindow:
        return u">> SIG";
    case kSourceOwnTable:
        return u">> Korrin";
    case kReferenceHeadKind:
        return u">> XREF " + head.GetName();
    default:
        return head.GetName();
    }
}

// The picture of an entity node by the entity's geometry; -1 leaves the node without one.
int EntityImage(const cEnt& entity)
{
    switch (entity.GetGeometryClass()) {
    case 1:
        return kSurfaceImage;
    case 2:
        return kLinearImage;
    // Class 3 covers points and block references alike, so the entity type decides between their
    // pictures.
    case 3:
        return entity.GetType() == kxEntBlockRef ? kBlockReferenceImage : kPointImage;
    case 4:
        return kTextImage;
    default:
        return -1;
    }
}

// The kind an entity is labelled by: closed polylines and multilines apart from open ones.
int KindCode(KxHandle entity)
{
    // CreateEntityWrapper fills type through its reference argument and returns an object this
    // function has to delete; without one the plain type is the answer. A closed polyline gives
    // kxEntPolyline plus kClosedKindOffset and an open one kxEntPolyline, so
    // AdvToolBarButton2Click puts them on two layers.
    int type = 0;
    const std::unique_ptr<cEnt> wrapper(CreateEntityWrapper(entity, type));
    return wrapper && wrapper->IsClosed() && (type == kxEntPolyline || type == kxEntMline) ? type + kClosedKindOffset
                                                                                           : type;
}

std::u16string NodeText(const cTable& layer, int entities)
{
    return layer.GetName() + u" (" + platform::FormatInteger(entities) + u")";
}

// The drawing's layers in table order with their group keys: what the tree's shape follows.
std::vector<std::pair<KxHandle, int>> LayerShape(KxHandle drawing)
{
    // Two equal results mean the same handles in the same order with the same keys. A rename
    // leaves the shape equal, while a layer moved to another group changes it.
    std::vector<std::pair<KxHandle, int>> shape;
    cTable layer;
    layer.InitLayers();
    for (KxHandle h = layer.First(drawing); h; h = layer.Next(drawing))
        shape.emplace_back(h, layer.GetGroupKey());
    return shape;
}

// Whether the layer heads an external reference or belongs to one: unloading the reference takes
// every layer of its group, so no layer joins or leaves such a group by hand.
bool InReferenceGroup(const cTable& layer)
{
    if (layer.GetSourceKind() == kReferenceHeadKind)
        return true;
    // A positive key is the record id of the group's head layer, so that layer has to be looked up
    // in the table. Key 0 means no group and a negative key is not a record id; both answer false.
    const int key = layer.GetGroupKey();
    if (key <= 0 || !layer.GetHandle())
        return false;
    cTable head;
    head.InitLayers();
    // First and Next move head onto the record they return, which is why its getters are read and
    // h is only tested. A key that no layer's record id matches gives false.
    for (KxHandle h = head.First(layer.GetDrawing()); h; h = head.Next(layer.GetDrawing()))
        if (head.GetRecordId() == key)
            return head.GetSourceKind() == kReferenceHeadKind;
    return false;
}

} // namespace layer_manager_detail

using namespace layer_manager_detail;

// The constructor of TLayerGrid only keeps a reference to Tables and calls nothing on it, so grid
// and Tables may be built in either order. The callbacks capture this, so the panel must stay at
// its address for as long as its actions and controls can call back.
TTFLayer::TTFLayer(platform::forms::Form& owner, ProgramContext& program, WorkingView& view,
                   TableWindowServices* tableServices)
    : Panel(u"panLayer", owner.Handle(), u"LAYERS"),
      ddLayer(u"ddLayer", Handle()),
      tbOptions(u"tbOptions", Handle(), u"Options"),
      tbOptions2(u"tbOptions2", Handle(), u"Options"),
      Ajoute({.name = u"Ajoute", .caption = u"+", .hint = u"Ajouter"}),
      bIsole({.name = u"bIsole", .caption = u"Isole", .hint = u"Isole le layer sélectionné", .autoCheck = true}),
      bGrouper({.name = u"bGrouper", .caption = u"Groupe", .hint = u"Créer un groupe de plusieurs layers"}),
      AdvToolBarButton1({.name = u"AdvToolBarButton1", .caption = u"Suppr.", .hint = u"Supprimer un Layer"}),
      AdvToolBarButton2(
          {.name = u"AdvToolBarButton2", .caption = u"Disp.", .hint = u"Dispatcher suivant le type d'objet"}),
      AdvToolBarButton3(
          {.name = u"AdvToolBarButton3", .caption = u"Tronç.", .hint = u"Tronconne les polylignes en segments"}),
      AdvToolBarButton4({.name = u"AdvToolBarButton4", .caption = u"Rafr.", .hint = u"Rafraichi la liste des layers"}),
      ddLayerGrid({.name = u"ddLayerGrid", .caption = u"Layer", .hint = u"Gestion des Layers"}),
      Isole2({.name = u"Isole2", .caption = u"Isole", .autoCheck = true}),
      grid(Handle(), view, Tables),
      Tables(view, tableServices),
      program_(program),
      view_(view)
{
    Ajoute.OnExecute = [this](forms::Action&) { AjouteClick(); };
    bIsole.OnExecute = [this](forms::Action&) { bIsoleClick(); };
    Isole2.OnExecute = [this](forms::Action&) { Isole2Click(); };
    // The bar's button shows whether a layer is isolated, however the isolation was asked for.
    Isole2.Watch([this](forms::Action& isolation) { bIsole.SetChecked(isolation.Checked()); });
    bGrouper.OnExecute = [this](forms::Action&) { bGrouperClick(); };
    AdvToolBarButton1.OnExecute = [this](forms::Action&) { AdvToolBarButton1Click(); };
    AdvToolBarButton2.OnExecute = [this](forms::Action&) { AdvToolBarButton2Click(); };
    AdvToolBarButton3.OnExecute = [this](forms::Action&) { AdvToolBarButton3Click(); };
    AdvToolBarButton4.OnExecute = [this](forms::Action&) { AdvToolBarButton4Click(); };
    ddLayerGrid.OnExecute = [this](forms::Action&) { ddLayerGridClick(); };
    for (forms::Action* action : {&Ajoute, &bIsole, &bGrouper, &AdvToolBarButton1})
        tbOptions.AddButton(*action);
    for (forms::Action* action : {&ddLayerGrid, &AdvToolBarButton2, &AdvToolBarButton3, &AdvToolBarButton4})
        tbOptions2.AddButton(*action);
    // The grid is a child window of the panel but belongs in the drop-down menu it is added to
    // below, so it starts hidden.
    grid.Show(false);
    grid.OnAdd = [this] { AjouteClick(); };
    // The grid keeps its own rows up to date; this makes the tree and the drop-down follow. Force
    // 1 is needed because a rename or a new current layer leaves the number of layers as it was.
    grid.OnLayersChanged = [this] { RefreshLayers(1); };
    ddLayerGridMenu.AddControl(grid);
    ddLayerGridMenu.AddItem(u"Fermer", {});
    ddLayerGridMenu.OnShow = [this] { ddLayerDropDown(); };
    ddLayer.OnChange = [this] { ddLayerChange(); };
    inpNom.title = u"Nom du regroupement";
    // The size of 200 by 300 lasts until the first resize, when Resized fits the tree to the
    // panel.
    TVLayer = platform::CreateWindow({platform::control_class::TreeView, u"",
                                      platform::style::Child | platform::style::Visible | platform::style::Border |
                                          platform::tree_view_style::HasButtons | platform::tree_view_style::HasLines |
                                          platform::tree_view_style::LinesAtRoot |
                                          platform::tree_view_style::ShowSelectionAlways |
                                          platform::tree_view_style::DragAuto,
                                      0, 0, 3 * kTopHeight, 200, 300, Handle(), kTreeId});
    platform::TreeSetImages(TVLayer, LayerPictures());
    OnResize = [this] { Resized(); };
}

void TTFLayer::Resized()
{
    const int width = ClientWidth();
    ddLayer.SetBounds(0, 0, width, ddLayer.Height());
    tbOptions.SetBounds(0, kTopHeight, width, kTopHeight);
    tbOptions2.SetBounds(0, 2 * kTopHeight, width, kTopHeight);
    // The height is held at 0 when the panel is lower than the 78 above the tree: a client height
    // of 60 would otherwise give -18.
    platform::MoveWindow(TVLayer, 0, 3 * kTopHeight, width, std::max(0, ClientHeight() - 3 * kTopHeight));
}

KxHandle TTFLayer::CurrentLayer() const
{
    return view_.View() ? EngineApi::kxPropGetHandle(view_.Drawing(), kxPropDrawingCurrentLayer) : nullptr;
}

KxHandle TTFLayer::LayerOf(TreeItem* node) const
{
    // Entity nodes (level 2) carry an entity.
    const int level = platform::TreeGetLevel(TVLayer, node);
    // The "Dessin" root was inserted with 0 as its data, so it gives null just as an entity node
    // does. A caller that needs to tell the two apart has to look at the level.
    return level == 0 || level == 1 ? reinterpret_cast<KxHandle>(platform::TreeGetItemData(TVLayer, node)) : nullptr;
}

TreeItem* TTFLayer::Selected() const
{
    return platform::TreeGetSelection(TVLayer);
}

void TTFLayer::Redraw()
{
    view_.Redraw();
}

void TTFLayer::ShowNodeState(TreeItem* node, bool visible)
{
    // The current layer's node keeps its mark when selected too (it is the node a refresh selects).
    const KxHandle layer = LayerOf(node);
    // The node's layer is tested before it is compared: with no current layer, a node without a
    // layer would match null with null and get the current mark.
    const int image = layer && layer == CurrentLayer() ? kCurrentLayerImage
        : visible                                      ? kLayerShownImage
                                                       : kLayerHiddenImage;
    platform::TreeSetItemImage(TVLayer, node, image, image);
}

void TTFLayer::BuildLayerTree()
{
    // The tree is made again from nothing, so a TreeItem kept by a caller is no longer valid
    // afterwards and opened layers are closed. The flag layerTreeEnabled is not looked at here;
    // RefreshLayers does that.
    if (!view_.View())
        return;
    platform::TreeSelectItem(TVLayer, nullptr);
    platform::TreeDeleteAll(TVLayer);
    // The new root is inserted with the "shown" picture, so the state that ToggleVisibility flips
    // has to start from true again.
    rootShown_ = true;
    TreeItem* root = platform::TreeInsertItem(TVLayer, nullptr, platform::TreeInsert::Sort, u"Dessin", 0,
                                              kLayerShownImage, kLayerShownImage);
    const KxHandle drawing = view_.Drawing();
    cTable layer;
    layer.InitLayers();
    // Group nodes first, so that members find their group whatever the table order; every GIS layer
    // gets its table window on the way.
    for (KxHandle h = layer.First(drawing); h; h = layer.Next(drawing)) {
        Tables.Ensure(drawing, h);
        const int key = layer.GetGroupKey();
        // Layers that share a key such as -3 get one node: the first of them creates it, with its
        // own caption and handle, and the second finds it already there.
        if (key < 0 && !FindGroupNode(key)) {
            TreeItem* group = platform::TreeInsertItem(TVLayer, nullptr, platform::TreeInsert::Sort,
                                                       GroupCaption(layer), reinterpret_cast<std::uintptr_t>(h));
            ShowNodeState(group, layer.IsVisible());
        }
    }
    // One walk of model space counts every layer's entities; a node's children are made only when
    // it is expanded.
    const LayerEntityCounts counts(view_.Drawing(), view_.FirstBlock());
    for (KxHandle h = layer.First(drawing); h; h = layer.Next(drawing)) {
        const int key = layer.GetGroupKey();
        if (key == -1)
            continue; // the head of a user group is its group's node
        // A key that matches no group node leaves the layer under the root, so it still shows in
        // the tree. A layer with key -3 goes under the node it may itself have created, and its
        // handle then stands on both nodes.
        TreeItem* parent = root;
        if (key != 0)
            if (TreeItem* group = FindGroupNode(key))
                parent = group;
        TreeItem* node = platform::TreeInsertItem(TVLayer, parent, platform::TreeInsert::Sort,
                                                  NodeText(layer, counts.Of(h)), reinterpret_cast<std::uintptr_t>(h));
        ShowNodeState(node, layer.IsVisible());
        platform::TreeSetItemHasChildren(TVLayer, node, counts.Of(h) > 0);
    }
    platform::TreeExpand(TVLayer, root, true);
    platform::TreeSelectItem(TVLayer, nullptr);
    // Kept for ShowDrawingAsItIs, which compares both with the drawing as it is then. A layer
    // added, removed or moved to another group without a rebuild makes them differ, and the next
    // follow rebuilds the tree.
    builtDrawing_ = drawing;
    builtLayers_ = LayerShape(drawing);
    FillLayerList();
    ShowCurrentLayer();
}

TreeItem* TTFLayer::FindGroupNode(int key) const
{
    // Groups stand at the top level beside the root, which is passed over because it has no layer.
    // A negative key is matched with the head's own key; a positive one is the record id of a user
    // group's head, so key 12 finds the node whose layer has key -1 and record id 12.
    for (TreeItem* node = platform::TreeGetRoot(TVLayer); node; node = platform::TreeGetNextSibling(TVLayer, node)) {
        const cTable head = cTable::AttachLayer(LayerOf(node));
        if (!head.GetHandle())
            continue;
        if (head.GetGroupKey() == key || (head.GetGroupKey() == -1 && head.GetRecordId() == key))
            return node;
    }
    return nullptr;
}

void TTFLayer::RefreshLayers(int force)
{
    // Force 0 does nothing, 1 rebuilds the tree, and another value rebuilds it only when the
    // number of second-level nodes differs from the number of layers. While layerTreeEnabled is 0
    // nothing is done whatever the force, and AdvToolBarButton2Click relies on that during its
    // work.
    if (force == 0 || program_.layerTreeEnabled == 0 || !view_.View())
        return;
    int nodes = 0;
    for (TreeItem* top = platform::TreeGetRoot(TVLayer); top; top = platform::TreeGetNextSibling(TVLayer, top))
        for (TreeItem* child = platform::TreeGetChild(TVLayer, top); child;
             child = platform::TreeGetNextSibling(TVLayer, child))
            ++nodes;
    if (force == 1 || nodes != EngineApi::kxDrwCountObjects(view_.Drawing(), kxRecordLayer))
        BuildLayerTree();
    ShowCurrentLayer();
    const KxHandle current = CurrentLayer();
    // BuildLayerTree leaves no node selected, so the current layer's node is selected here. When a
    // group and one of its members carry the same handle, the member is visited later and keeps
    // the selection.
    const auto show = [&](TreeItem* node) {
        const KxHandle layer = LayerOf(node);
        if (layer && layer == current)
            platform::TreeSelectItem(TVLayer, node);
        if (layer)
            ShowNodeState(node, cTable::AttachLayer(layer).IsVisible());
    };
    for (TreeItem* top = platform::TreeGetRoot(TVLayer); top; top = platform::TreeGetNextSibling(TVLayer, top)) {
        show(top);
        for (TreeItem* child = platform::TreeGetChild(TVLayer, top); child;
             child = platform::TreeGetNextSibling(TVLayer, child))
            show(child);
    }
}

void TTFLayer::FillLayerList()
{
    ddLayer.Clear();
    // Item i of the drop-down stands for listedLayers_[i], so the two are emptied and filled
    // together. ddLayerChange and ShowCurrentLayer go from one to the other by position alone.
    listedLayers_.clear();
    if (!view_.View())
        return;
    cTable layer;
    layer.InitLayers();
    for (KxHandle h = layer.First(view_.Drawing()); h; h = layer.Next(view_.Drawing())) {
        ddLayer.Add(layer.GetName(), static_cast<int>(listedLayers_.size()));
        listedLayers_.push_back(h);
    }
}

void TTFLayer::ShowCurrentLayer()
{
    // Property changes come by the thousand while a command works: the list is filled again only
    // when layers came or went.
    const KxHandle current = CurrentLayer();
    auto listed = std::find(listedLayers_.begin(), listedLayers_.end(), current);
    if (!view_.View() || listed == listedLayers_.end() ||
        static_cast<int>(listedLayers_.size()) != EngineApi::kxDrwCountObjects(view_.Drawing(), kxRecordLayer)) {
        FillLayerList();
        // FillLayerList has cleared the vector, so the old iterator is no longer valid and the
        // search is made again.
        listed = std::find(listedLayers_.begin(), listedLayers_.end(), current);
    }
    // A current layer that is not in the list gives -1, as does a missing view, because the list
    // is then empty.
    ddLayer.SetItemIndex(listed == listedLayers_.end() ? -1 : static_cast<int>(listed - listedLayers_.begin()));
    view_.SetStatusText(1, u"Layer : " + cTable::AttachLayer(current).GetName());
}

void TTFLayer::ddLayerChange()
{
    const int index = ddLayer.ItemIndex();
    if (index < 0 || index >= static_cast<int>(listedLayers_.size()))
        return;
    cTable layer = cTable::AttachLayer(listedLayers_[index]);
    layer.MakeCurrent();
    RefreshLayers(1);
}

void TTFLayer::ddLayerGridClick()
{
    // The tree is rebuilt only after Popup has returned, so one rebuild covers whatever was
    // changed in the grid meanwhile.
    ddLayerGridMenu.Popup(platform::ClientToScreen(Handle(), {0, kTopHeight}), Handle());
    ddLayerDropUp();
}

void TTFLayer::ddLayerDropUp()
{
    // BuildLayerTree works even while layerTreeEnabled is 0, when RefreshLayers returns at once.
    // RefreshLayers adds the selection of the current layer's node.
    BuildLayerTree();
    RefreshLayers(1);
}

bool TTFLayer::CanRegroup(TreeItem* source, TreeItem* target) const
{
    // Asked while the pointer moves and again at the drop, so this must not change anything. A
    // layer node (level 1) can be moved, and only onto a top node (level 0): a group or the root.
    if (!source || !target || platform::TreeGetLevel(TVLayer, source) != 1 ||
        platform::TreeGetLevel(TVLayer, target) != 0)
        return false;
    // The root has no layer: its values read as 0.
    const cTable moved = cTable::AttachLayer(LayerOf(source));
    const cTable group = cTable::AttachLayer(LayerOf(target));
    // A layer with key 0 already stands outside the groups, so dropping it on the root is refused.
    // One with key 12 passes, and TVLayerDragDrop then writes 0 as its key.
    if (moved.GetGroupKey() == 0 && group.GetGroupKey() == 0)
        return false;
    if (group.GetGroupKey() == -1 && group.GetRecordId() == moved.GetGroupKey())
        return false; // already in that group
    // InReferenceGroup may walk the whole layer table, so it comes after the tests that need no
    // search.
    return moved.GetSourceKind() <= 1000 && group.GetSourceKind() <= 1000 && !InReferenceGroup(moved) &&
        !InReferenceGroup(group);
}

bool TTFLayer::TVLayerDragDrop(TreeItem* source, TreeItem* target)
{
    if (!CanRegroup(source, target))
        return false;
    cTable moved = cTable::AttachLayer(LayerOf(source));
    const cTable group = cTable::AttachLayer(LayerOf(target));
    // The key written is the record id of the head layer, which is what FindGroupNode looks for.
    // The root has no layer and gives 0, which takes the moved layer out of its group.
    moved.SetProp1017(group.GetHandle() ? group.GetRecordId() : 0);
    view_.Regen(nullptr);
    // This deletes the nodes that source and target point to, so neither may be used after it.
    BuildLayerTree();
    return true;
}

void TTFLayer::TVLayerExpanding(TreeItem* node)
{
    // Only layer nodes are filled on expansion; the root and the groups got their children in
    // BuildLayerTree.
    if (!view_.View() || platform::TreeGetLevel(TVLayer, node) != 1)
        return;
    // The old entity nodes go first, or a second expansion would list each entity twice. The first
    // child is asked for anew each time, because the one fetched before has just been deleted.
    while (TreeItem* child = platform::TreeGetChild(TVLayer, node))
        platform::TreeDeleteItem(TVLayer, child);
    cSelect entities;
    entities.LoadAll(view_.FirstBlock(), LayerOf(node), false);
    for (int i = 0; i < entities.Count(); ++i) {
        const cEnt entity(entities.Get(i));
        const int image = EntityImage(entity);
        // The node shows the entity's id and carries its handle. It stands at level 2, where
        // LayerOf does not take that handle for a layer.
        platform::TreeInsertItem(TVLayer, node, platform::TreeInsert::Last, platform::FormatInteger(entity.GetId()),
                                 reinterpret_cast<std::uintptr_t>(entity.GetHandle()), image, image);
    }
}

void TTFLayer::ToggleVisibility(TreeItem* node)
{
    if (!node)
        return;
    bool state = false;
    if (platform::TreeGetLevel(TVLayer, node) == 0 && !LayerOf(node)) {
        // The root has no layer of its own: its picture carries the state of the layers under it.
        state = !rootShown_;
        rootShown_ = state;
        platform::TreeSetItemImage(TVLayer, node, state ? kLayerShownImage : kLayerHiddenImage,
                                   state ? kLayerShownImage : kLayerHiddenImage);
    } else {
        // The new state is worked out once, from the node's own layer, and given to the layers
        // below as it is. A shown group with one hidden member therefore ends with all of them
        // hidden instead of that member flipping to shown.
        cTable layer = cTable::AttachLayer(LayerOf(node));
        state = !layer.IsVisible();
        layer.SetVisible(state);
        ShowNodeState(node, state);
    }
    for (TreeItem* child = platform::TreeGetChild(TVLayer, node); child;
         child = platform::TreeGetNextSibling(TVLayer, child)) {
        // Under a layer node the children are entities, for which LayerOf gives null, so the loop
        // leaves them alone.
        if (KxHandle layer = LayerOf(child)) {
            cTable::AttachLayer(layer).SetVisible(state);
            ShowNodeState(child, state);
        }
    }
    Redraw();
    view_.Focus();
    platform::TreeSelectItem(TVLayer, nullptr);
}

void TTFLayer::MakeNodeCurrent(TreeItem* node)
{
    if (KxHandle handle = LayerOf(node)) {
        cTable layer = cTable::AttachLayer(handle);
        layer.MakeCurrent();
    }
    // This runs even when the node has no layer. It can rebuild the tree, so node must not be used
    // after it.
    RefreshLayers(1);
}

void TTFLayer::RecolourNode(TreeItem* node, int rgb)
{
    const KxHandle handle = LayerOf(node);
    if (!handle || !view_.View())
        return;
    cTable layer = cTable::AttachLayer(handle);
    layer.SetColorValue(rgb);
    view_.Regen(nullptr);
}

void TTFLayer::CouleurClick()
{
    TreeItem* node = Selected();
    const KxHandle handle = LayerOf(node);
    if (!handle)
        return;
    const auto chosen =
        platform::ShowColourDialog({.owner = Handle(),
                                    .colour = static_cast<platform::Color>(cTable::AttachLayer(handle).GetColorValue()),
                                    .customColours = nullptr,
                                    .position = std::nullopt});
    if (chosen)
        RecolourNode(node, static_cast<int>(*chosen));
}

void TTFLayer::bIsoleClick()
{
    // Isole2 holds the isolation state and does the work. Its watcher copies that state back to
    // bIsole, so the button follows what was done and not its own click.
    Isole2.Execute();
}

void TTFLayer::Isole2Click()
{
    const KxHandle isolated = LayerOf(Selected());
    if (!isolated || !view_.View()) {
        Isole2.SetChecked(!Isole2.Checked()); // nothing to isolate: the state stays as it was
        return;
    }
    cTable layer;
    layer.InitLayers();
    // Switching on saves the visibility of each layer and shows the chosen one alone; switching
    // off brings back what was saved. With A shown and B hidden, isolating B saves 1 and 0, hides
    // A and shows B; switching off shows A and hides B again.
    for (KxHandle h = layer.First(view_.Drawing()); h; h = layer.Next(view_.Drawing())) {
        if (Isole2.Checked()) {
            // This has to come before SetVisible, which overwrites the value being saved.
            layer.SetSavedVisibility(layer.IsVisible() ? 1 : 0);
            layer.SetVisible(h == isolated);
        } else {
            layer.SetVisible(layer.GetSavedVisibility() != 0);
        }
    }
    Redraw();
    platform::InvalidateRect(TVLayer, nullptr, false);
}

void TTFLayer::bGrouperClick()
{
    if (!view_.View())
        return;
    inpNom.text.clear();
    // An answer other than 1, or an empty name, leaves the drawing unchanged.
    if (inpNom.Run(Handle()) != 1 || inpNom.text.empty())
        return;
    cTable layer;
    layer.InitLayers();
    if (!SelectOrCreateLayer(layer, view_.Drawing(), inpNom.text, u"7", nullptr, 0))
        return;
    // Key -1 makes the layer the head of a user group. Other layers join it by taking its record
    // id as their own key, as TVLayerDragDrop does.
    layer.SetProp1017(-1);
    layer.SetSourceKind(-1);
    view_.Regen(nullptr);
    BuildLayerTree();
}

void TTFLayer::AdvToolBarButton1Click()
{
    TreeItem* node = Selected();
    if (!node || !view_.View())
        return;
    const KxHandle handle = LayerOf(node);
    if (!handle) {
        ShowInfoMessage(u"Impossible de supprimer le Layer 'Dessin", u"");
        return;
    }
    // A group's node holds layers; a layer's node holds only its entities, which go with it.
    if (platform::TreeGetLevel(TVLayer, node) == 0 && platform::TreeGetChild(TVLayer, node)) {
        ShowInfoMessage(u"Le Noeud contient des Layers, Supprimer d'abord les layers Enfants", u"");
        return;
    }
    cTable layer = cTable::AttachLayer(handle);
    // The drawing keeps its layer "0" and its current layer: said before anything is erased.
    if (layer.GetName() == u"0" || handle == CurrentLayer()) {
        ShowInfoMessage(u"Impossible de supprimer le layer " + layer.GetName() +
                            (handle == CurrentLayer()
                                 ? u" : c'est le layer courant. Rendez d'abord un autre layer courant."
                                 : u" : le layer 0 fait partie de tout dessin."),
                        u"");
        return;
    }
    if (AskYesNo(u"On efface les données du layer " + layer.GetName() + u" ?") != 1)
        return;
    // Copied now, because the layer's record may be gone when the message below needs the name.
    const std::u16string name = layer.GetName();
    // The layer is emptied before it is deleted, because the engine keeps layers that are still in
    // use. If the deletion is refused all the same, the layer stays although its entities have
    // been cleared; the message comes after the tree has been rebuilt.
    layer.ClearLayer(nullptr);
    const bool deleted = EngineApi::kxDrwDeleteObject(view_.Drawing(), handle) != 0;
    view_.Regen(nullptr);
    BuildLayerTree();
    if (!deleted)
        ShowInfoMessage(u"Le layer " + name + u" n'a pas pu être supprimé : le dessin l'utilise encore.", u"");
}

void TTFLayer::AdvToolBarButton2Click()
{
    const cTable source = cTable::AttachLayer(LayerOf(Selected()));
    if (!source.GetHandle() || !view_.View())
        return;
    const int treeEnabled = program_.layerTreeEnabled;
    // With the flag at 0 RefreshLayers returns at once, so nothing the changes below set off can
    // rebuild the tree halfway. The old value is put back on the last line; a return added in
    // between would have to restore it too.
    program_.layerTreeEnabled = 0;
    cSelect entities;
    entities.LoadAll(view_.FirstBlock(), source.GetHandle(), false);
    std::vector<std::pair<int, std::vector<KxHandle>>> kinds; // in the order first met
    for (int i = 0; i < entities.Count(); ++i) {
        // The entities are sorted by kind before the first one is moved, so each target layer is
        // looked up or created once and the set is not read while its entities change layer.
        const int code = KindCode(entities.Get(i));
        auto kind = std::find_if(kinds.begin(), kinds.end(), [code](const auto& k) { return k.first == code; });
        if (kind == kinds.end())
            kind = kinds.insert(kinds.end(), {code, {}});
        kind->second.push_back(entities.Get(i));
    }
    const KxHandle sourceLayer = source.GetHandle();
    // A layer holding an open polyline, a line and another open polyline gives two kinds, the
    // first with two members. Each kind goes to a layer named after the source, then "_" and the
    // label of the kind.
    for (const auto& [code, members] : kinds) {
        cTable target;
        target.InitLayers();
        // When the target layer cannot be had, the entities of that kind stay on the source layer
        // and the next kind is tried.
        if (!SelectOrCreateLayer(target, view_.Drawing(), source.GetName() + u"_" + EntityTypeLabel(code),
                                 source.GetColorText(), EngineApi::kxPropGetHandle(sourceLayer, kxPropLayerLinetype),
                                 EngineApi::kxPropGetInt(sourceLayer, kxPropLayerLineweight)))
            continue;
        target.SetBorderColorText(source.GetColorText());
        target.SetPrintable(source.IsPrintable());
        target.SetComment(source.GetComment());
        target.SetProp1017(source.GetRecordId());
        for (KxHandle entity : members) {
            EngineApi::kxPropPutHandle(entity, kxPropEntLayer, target.GetHandle());
            EngineApi::kxEntUpdate(entity);
        }
    }
    view_.Regen(nullptr);
    // Called directly, because RefreshLayers would do nothing until the flag is restored on the
    // next line.
    BuildLayerTree();
    program_.layerTreeEnabled = treeEnabled;
}

void TTFLayer::AdvToolBarButton3Click()
{
    const cTable layer = cTable::AttachLayer(LayerOf(Selected()));
    if (!layer.GetHandle() || !view_.View())
        return;
    // A layer whose source kind is not 0 is refused before its entities are even loaded.
    if (layer.GetSourceKind() != 0) {
        ShowInfoMessage(u"Impossible de modifier les objets SIG", u"");
        return;
    }
    cSelect entities;
    entities.LoadAll(view_.FirstBlock(), layer.GetHandle(), false);
    // Only entities of type kxEntPolyline are cut into segments; others on the layer stay as they
    // are.
    for (int i = 0; i < entities.Count(); ++i)
        if (EntityTypeOf(entities.Get(i)) == kxEntPolyline)
            cPline(entities.Get(i)).ExplodeToSegments(view_.View()->GetView(), false);
}

void TTFLayer::Infos1Click()
{
    const cTable layer = cTable::AttachLayer(LayerOf(Selected()));
    if (!layer.GetHandle() || !view_.View())
        return;
    ShowInfoMessage(u"Layer : " + layer.GetName() + u"\n" +
                        platform::FormatInteger(CountLayerEntities(layer, view_.FirstBlock())) + u" Objets",
                    u"");
}

void TTFLayer::Slectionner1Click()
{
    const KxHandle layer = LayerOf(Selected());
    if (!layer || !view_.View())
        return;
    cSelect entities;
    entities.LoadAll(view_.FirstBlock(), layer, false);
    entities.SelectInBlock(true);
    Redraw();
}

bool TTFLayer::LayerNameExists(const std::u16string& name) const
{
    if (!view_.View())
        return false;
    cTable layer;
    layer.InitLayers();
    for (KxHandle h = layer.First(view_.Drawing()); h; h = layer.Next(view_.Drawing()))
        if (layer.GetName() == name)
            return true;
    return false;
}

void TTFLayer::AjouteClick()
{
    // Serves both the "+" button and the add button of the grid, which fills its own rows again
    // once this returns.
    if (!view_.View())
        return;
    // The first free name is taken. With "Nouveau 1" and "Nouveau_2" in the drawing, the loop
    // tries "Nouveau_2", finds it taken and stops at "Nouveau_3".
    std::u16string name = u"Nouveau 1";
    for (int number = 2; LayerNameExists(name); ++number)
        name = u"Nouveau_" + platform::FormatInteger(number);
    cTable layer;
    layer.InitLayers();
    if (!SelectOrCreateLayer(layer, view_.Drawing(), name, u"7", nullptr, 0)) {
        ShowInfoMessage(u"Impossible de créer le Layer : " + name, u"");
        return;
    }
    view_.Regen(nullptr);
    RefreshLayers(1);
}

void TTFLayer::popTVLayerPopup(platform::forms::PopupMenu& menu)
{
    // Adds the entries that depend on the kind of node; ShowPopup puts the common ones after them.
    // A layer node is offered its table when it is a GIS layer and the creation of one otherwise,
    // while a group node gets neither.
    platform::TreeItem* node = Selected();
    if (node && platform::TreeGetLevel(Tree(), node) > 0) {
        if (IsGisLayerSource(cTable::AttachLayer(LayerOf(node)).GetSourceKind()))
            menu.Add(
                {.name = u"Voirlatable1", .caption = u"Voir la table", .onClick = [this] { Voirlatable1Click(); }});
        else
            menu.Add({.name = u"CreeruneTable1", .caption = u"Creer une Table", .onClick = [this] {
                          CreeruneTable1Click();
                      }});
    }
    menu.Add({.name = u"Theme1", .caption = kThemeDialogTitle, .onClick = [this] { ThemeClick(); }});
}

void TTFLayer::Voirlatable1Click()
{
    const KxHandle layer = LayerOf(Selected());
    if (layer && view_.View())
        ToggleGisLayerTable(Tables, view_.Drawing(), layer);
}

void TTFLayer::CreeruneTable1Click()
{
    const KxHandle layer = LayerOf(Selected());
    // The tests run from left to right, so the view is dereferenced only once it is known to
    // exist. The tree is refreshed only when CreateTableOnLayer returns true.
    if (layer && view_.View() && CreateTableOnLayer(inpTable, Handle(), *view_.View(), Tables, layer))
        RefreshLayers(1);
}

void TTFLayer::ThemeClick()
{
    if (view_.View())
        ShowThemeTable(inpTabCol, Handle(), Tables, view_.Drawing());
}

void TTFLayer::ShowPopup(platform::Point screen)
{
    // The root and the entity nodes have no layer, so they get no menu.
    const KxHandle layer = LayerOf(Selected());
    if (!layer)
        return;
    // The entries keep no node: each one asks for Selected() when it is clicked. The node the menu
    // is meant for must therefore be selected before this is called, as Notified does.
    forms::PopupMenu popTVLayer;
    popTVLayerPopup(popTVLayer);
    popTVLayer.Add({.name = u"Infos1", .caption = u"Infos", .onClick = [this] { Infos1Click(); }});
    popTVLayer.Add({.name = u"Slectionner1", .caption = u"Sélectionner", .onClick = [this] { Slectionner1Click(); }});
    popTVLayer.Add({.name = u"Couleur1", .caption = u"Couleur", .onClick = [this] { CouleurClick(); }});
    popTVLayer.Popup(screen, Handle());
}

void TTFLayer::FollowDrawing()
{
    // Gathers many changes into one refresh. The first call posts the message and later ones
    // return here until ShowDrawingAsItIs clears the flag, so a thousand calls made before the
    // message is handled cost one refresh.
    if (followPending_)
        return;
    followPending_ = true;
    platform::PostMessage(Handle(), kFollowDrawingMessage);
    if (OnFollowPendingChanged)
        OnFollowPendingChanged();
}

void TTFLayer::ShowDrawingAsItIs()
{
    // Told before the follow: a change it makes itself asks for another.
    followPending_ = false;
    if (OnFollowPendingChanged)
        OnFollowPendingChanged();
    if (!view_.View())
        return;
    Tables.FollowDrawing(view_.Drawing());
    // Layers came, went or changed group (an import, a reference reloaded, another drawing): the tree
    // is made again, and no node keeps a layer that is gone. Otherwise the names, counts, visibility
    // and current layer are brought up to date, and the node the user selected stays selected.
    if (view_.Drawing() != builtDrawing_ || LayerShape(view_.Drawing()) != builtLayers_) {
        // BuildLayerTree also fills the drop-down and shows the current layer, so nothing below is
        // needed after it.
        BuildLayerTree();
        return;
    }
    // Counted once for the whole pass; the number in a node's text and its expand mark both come
    // from here, so they agree.
    const LayerEntityCounts counts(view_.Drawing(), view_.FirstBlock());
    for (TreeItem* top = platform::TreeGetRoot(TVLayer); top; top = platform::TreeGetNextSibling(TVLayer, top)) {
        // The root has no layer and is passed over, so its picture stays as ToggleVisibility left
        // it.
        if (const cTable head = cTable::AttachLayer(LayerOf(top)); head.GetHandle())
            ShowNodeState(top, head.IsVisible());
        for (TreeItem* child = platform::TreeGetChild(TVLayer, top); child;
             child = platform::TreeGetNextSibling(TVLayer, child))
            if (const cTable layer = cTable::AttachLayer(LayerOf(child)); layer.GetHandle()) {
                platform::TreeSetItemText(TVLayer, child, NodeText(layer, counts.Of(layer.GetHandle())));
                platform::TreeSetItemHasChildren(TVLayer, child, counts.Of(layer.GetHandle()) > 0);
                ShowNodeState(child, layer.IsVisible());
            }
    }
    // The drop-down lists the layers in table order: a layer renamed is named anew there too.
    bool listed = ddLayer.Count() == static_cast<int>(builtLayers_.size());
    // Stops at the first name that differs. Item i can be set against builtLayers_[i] because the
    // shape was found unchanged above and both lists follow table order; when the counts differ
    // the loop does not run at all.
    for (int i = 0; listed && i < ddLayer.Count(); ++i)
        listed = ddLayer.ItemText(i) == cTable::AttachLayer(builtLayers_[static_cast<size_t>(i)].first).GetName();
    if (!listed)
        FillLayerList();
    // Comes after a possible refill, which empties the drop-down and so loses its chosen item.
    ShowCurrentLayer();
}

void TTFLayer::Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (kind == kFollowDrawingMessage) {
        ShowDrawingAsItIs();
        return;
    }
    if (kind != platform::Message::Notify) {
        Panel::Notified(kind, wparam, lparam);
        return;
    }
    // The tree's fields behind this pointer have a meaning only for notices the tree sent, so the
    // sender in the common header is checked before they are read.
    auto* notice = reinterpret_cast<platform::TreeViewNotify*>(lparam);
    if (notice->header.from != TVLayer)
        return;
    switch (notice->header.code) {
    case platform::tree_view_notify::Click:
        // A click on a node's picture shows or hides; elsewhere it only selects.
        if (platform::TreeHitTest(TVLayer, notice->point).part == platform::TreeHitPart::Icon)
            ToggleVisibility(notice->item);
        break;
    case platform::tree_view_notify::DoubleClick:
        MakeNodeCurrent(notice->item);
        break;
    case platform::tree_view_notify::ItemExpanding:
        // The entities are loaded again at each expansion; a notice without the expand flag leaves
        // the nodes as they are.
        if (notice->expand)
            TVLayerExpanding(notice->item);
        break;
    case platform::tree_view_notify::DragOver:
        // oldItem is the node being dragged and item the one it is over. TVLayerDragDrop makes the
        // same test again, so a drop is judged by the tree as it stands then.
        notice->accept = CanRegroup(notice->oldItem, notice->item);
        break;
    case platform::tree_view_notify::DragDrop:
        TVLayerDragDrop(notice->oldItem, notice->item);
        break;
    case platform::tree_view_notify::RightClick:
        // The clicked node is selected first, because ShowPopup and its entries act on the
        // selection and not on the notice.
        platform::TreeSelectItem(TVLayer, notice->item);
        ShowPopup(platform::ClientToScreen(TVLayer, notice->point));
        break;
    default:
        break;
    }
}
