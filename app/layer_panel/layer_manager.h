#pragma once
// The layer manager: the panel on the left of the main window that lists the current drawing's
// layers as a tree of groups (plain layers under "Dessin", one node per group, a layer's entities
// under it), shows and hides them, makes one current, recolours them, regroups a layer dragged onto
// a group, isolates one and restores the others; the layer drop-down that names and chooses the
// current layer, and the grid of layer properties in a drop-down of its own. Everything it changes
// lives in the engine's layer records, so it is saved with the drawing.
#include "app/desktop/layer_pictures.h"
#include "app/layer_panel/layer_grid.h"
#include "app/layer_panel/layer_table_theme.h"
#include "app/layer_panel/layer_tables.h"
#include "app/layer_panel/table_new_dialog.h"
#include "app/model/program_context.h"
#include "app/model/table_cursor.h"

#include "platform/forms/action.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control.h"
#include "platform/forms/input_dialog.h"
#include "platform/forms/menus.h"
#include "platform/forms/sticky_menu.h"
#include "platform/forms/tool_bar.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class TreeItem;
}
class WorkingView;

class TTFLayer : public platform::forms::Panel {
public:
    // The panel ("LAYERS") is made inside the owner; the main window moves it where it is seen. It
    // shows the layers of the view the user works in. Its table windows are handed the table services.
    TTFLayer(platform::forms::Form& owner, ProgramContext& program, WorkingView& view,
             TableWindowServices* tableServices);

    // Rebuilds the tree from the current view's drawing, whatever the program's layerTreeEnabled says.
    void BuildLayerTree();
    // force 1 rebuilds; any other non-zero value rebuilds only when the layer count changed. Nothing
    // while the program's layerTreeEnabled is 0 or without a view. Then the current layer's node is selected and
    // every node shows its layer's visibility.
    void RefreshLayers(int force);
    // The top-level node of the group with that key, none when the tree has none.
    platform::TreeItem* FindGroupNode(int key) const;
    // The drop-down lists the drawing's layers with the current one chosen.
    void ShowCurrentLayer();

    // A click on a node's picture: shows or hides the node's layer, or every layer under a group
    // or the root, to the node's new state.
    void ToggleVisibility(platform::TreeItem* node);
    // The node's layer becomes current (none for the root), then the tree is refreshed.
    void MakeNodeCurrent(platform::TreeItem* node);
    // The node's layer takes the colour (24-bit RGB) and the view is regenerated.
    void RecolourNode(platform::TreeItem* node, int rgb);
    // The layer chosen in the drop-down becomes current.
    void ddLayerChange();
    // The grid of layer properties drops down, filled; when it closes the tree is rebuilt.
    void ddLayerGridClick();
    void ddLayerDropDown() { grid.FillLayerGrid(); }
    void ddLayerDropUp();

    // Whether the dragged layer node may join the target's group (the root: leave its group). GIS
    // layers and groups (origin codes above 1000) and external references' layers take no part.
    bool CanRegroup(platform::TreeItem* source, platform::TreeItem* target) const;
    // The dragged layer joins the target's group and the tree is rebuilt; false when refused.
    bool TVLayerDragDrop(platform::TreeItem* source, platform::TreeItem* target);
    // The drawing's entities or layers changed (an import, entities added or erased, another
    // drawing): the tree shows them once the queue has nothing else to do, however many came.
    void FollowDrawing();
    // Whether a follow waits for the queue: a change until it runs adds nothing to it.
    bool FollowPending() const { return followPending_; }
    // Called when a follow comes to wait and when it runs.
    std::function<void()> OnFollowPendingChanged;
    // A layer node's children become its entities in model space, by id, pictured by geometry.
    void TVLayerExpanding(platform::TreeItem* node);

    // Tool-bar and menu commands on the selected node.
    void bIsoleClick();
    void bGrouperClick();
    void AdvToolBarButton1Click();
    // The selected layer's entities moved to one layer per kind, named after it and the kind.
    void AdvToolBarButton2Click();
    // Every polyline of the selected layer also drawn as one polyline per segment.
    void AdvToolBarButton3Click();
    void AdvToolBarButton4Click() { BuildLayerTree(); }
    void Infos1Click();
    void Slectionner1Click();
    // The selected GIS layer's table window shown or hidden ("Voir la table").
    void Voirlatable1Click();
    // An attribute table defined in inpTable on the selected layer ("Creer une Table").
    void CreeruneTable1Click();
    // A layer's table shown sorted on the attribute chosen in inpTabCol.
    void ThemeClick();
    // The table entries of the selected node's layer, put first in the menu.
    void popTVLayerPopup(platform::forms::PopupMenu& menu);
    void CouleurClick();
    // A new layer "Nouveau 1" (or "Nouveau_2", "Nouveau_3"... when taken) made current.
    void AjouteClick();
    // True when a layer of the drawing has exactly that name (case counts).
    bool LayerNameExists(const std::u16string& name) const;

    // The layer a node stands for, null for the root, an entity node and no node.
    KxHandle LayerOf(platform::TreeItem* node) const;
    platform::TreeItem* Selected() const;
    platform::Window* Tree() const { return TVLayer; }

    platform::forms::ComboBox ddLayer;
    // The layer commands' bar, in two rows to fit the panel.
    platform::forms::ToolBar tbOptions, tbOptions2;
    platform::forms::Action Ajoute, bIsole, bGrouper, AdvToolBarButton1, AdvToolBarButton2, AdvToolBarButton3,
        AdvToolBarButton4, ddLayerGrid;
    // Isolation is on while this is checked.
    platform::forms::Action Isole2;
    platform::forms::InputDialog inpNom;
    // The grid of layer properties and the drop-down that lends it, with "Fermer" below.
    TLayerGrid grid;
    platform::forms::StickyMenu ddLayerGridMenu;
    TableNewDialog inpTable{Handle()};
    TableThemeDialog inpTabCol{Handle()};
    // The attribute-table windows of the GIS layers, owned here until their drawing goes.
    LayerTableWindows Tables;

protected:
    void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override;
    void Resized() override;

private:
    ProgramContext& program_;
    WorkingView& view_;
    static constexpr std::uint32_t kFollowDrawingMessage = platform::Message::User + 1;
    // The counts of the layers' nodes brought up to date, or the tree made again when layers came
    // or went.
    void ShowDrawingAsItIs();
    void Isole2Click();
    // The drop-down's list: the drawing's layers in table order.
    void FillLayerList();
    void ShowPopup(platform::Point screen);
    // The node's picture: its layer's visibility, the current-layer picture for the current layer.
    void ShowNodeState(platform::TreeItem* node, bool visible);
    KxHandle CurrentLayer() const;
    void Redraw();

    platform::Window* TVLayer = nullptr;
    // The layers of the drop-down, in its order.
    std::vector<KxHandle> listedLayers_;
    // The root's picture: the state its last click gave the layers under it.
    bool rootShown_ = true;
    bool followPending_ = false;
    // The drawing and its layers with their group keys, in table order, when the tree was last made.
    KxHandle builtDrawing_ = nullptr;
    std::vector<std::pair<KxHandle, int>> builtLayers_;
};
