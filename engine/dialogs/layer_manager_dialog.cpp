/*
 * Runs the modal layer manager, in which a tree of layer filters decides which layers the grid
 * beside it lists. Selecting a filter makes it current in the drawing's layer table and refills
 * the grid, while menus, buttons and drags change filters and layers directly in the drawing. The
 * grid object lives in the engine area and outlasts a run; the run object holds the state of one
 * dialog. Start must create the grid before it fills the tree, because filling the tree also fills
 * the grid. Finish follows once the dialog box has returned, and it removes the layers marked
 * deleted if the result was OK.
 */
#include "dialogs/layer_manager_dialog.h"

#include "database/drawing.h"
#include "database/layer.h"
#include "database/layer_filter.h"
#include "database/layer_table.h"
#include "database/view_state.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "dialogs/layer_dialog_frame.h"
#include "dialogs/layer_pictures.h"
#include "dialogs/layer_states_dialog.h"
#include "dialogs/picture_buttons.h"
#include "dialogs/tree_splitter.h"
#include "foundation/engine_context.h"
#include "foundation/engine_settings.h"
#include "foundation/host_events.h"
#include "foundation/printf_text.h"
#include "platform/core/message_box.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kx {

namespace layer_manager_dialog_detail {

namespace id = layer_manager_id;
namespace pic = layer_picture;

constexpr int kHelpTopic = 8;
// In pixels, unlike the template's dialog units; Layout gives the picture buttons this size.
constexpr int kPictureButtonSide = 22;
// The grid receives this as its baseCode and DropQuery compares against it to tell hovering from
// dropping, so both must use the same constant.
constexpr int kDropQuery = 375;

// Kept per engine, not per run, so the grid object is reused by the next dialog. Its right-click
// callback captures the current run, which is why Start assigns it again each time.
struct LayerManagerMemory {
    std::unique_ptr<CVyCtrlGrid> grid = std::make_unique<CVyCtrlGrid>();
    // The window the filter-wide Visibility OFF asks its question over.
    platform::Window* questionOwner = nullptr;
};

// Takes no arguments because it is handed to the layer table as a callback, so it finds its owner
// window in the engine area. Start sets that window and LayerManagerDialog clears it.
bool KeepCurrentLayerOn()
{
    return AskDialogYesNo(EngineArea<LayerManagerMemory>().questionOwner, u"DG_LAY_CUROFF");
}

// Returns a reference so that callers can also write the setting, as ShowTree does. An unknown key
// yields a shared static variable, which spares the callers a null check.
int32_t& DialogValue(std::string_view key)
{
    static int32_t none = 0;
    int32_t* value = FindDialogValue(key);
    return value ? *value : none;
}

// The results are positions in the picture list that Start passes to TreeSetImages: 0 all, 1 used,
// 2 group. Properties filters share picture 1. Changing the order there means changing it here.
int FilterImage(KxLayFilterType type)
{
    switch (type) {
    case KxLayFilterType::AllUsed:
    case KxLayFilterType::Properties:
        return 1;
    case KxLayFilterType::Group:
        return 2;
    default:
        return 0;
    }
}

// These two kinds keep their names: TreeNotify refuses to open the label editor on them, and
// RenameFilter checks again before it stores a name.
bool IsStandardFilter(const KxLayFilter& filter)
{
    return filter.Type() == KxLayFilterType::All || filter.Type() == KxLayFilterType::AllUsed;
}

// The layer grid is missing from the template because Start creates it. Layout later moves most of
// these controls to pixel positions, but it reads the heights of the status line and the
// current-layer line back from their windows, so the heights given here still count.
void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Layer Properties Manager";
    t.width = 400;
    t.height = 250;
    t.style = style::SizeFrame;
    const std::uint32_t picture = style::TabStop | button_style::Picture;
    t.controls = {
        {control_class::TreeView, u"", id::Tree, 4, 22, 120, 190,
         style::TabStop | style::Border | tree_view_style::HasButtons | tree_view_style::HasLines |
             tree_view_style::LinesAtRoot | tree_view_style::EditLabels | tree_view_style::ShowSelectionAlways},
        {control_class::Button, u"", id::HiddenButton, 0, 0, 1, 1, 0, 0, true},
        {control_class::Button, u"", id::NewGroup, 4, 4, 14, 14, picture},
        {control_class::Button, u"", id::States, 26, 4, 14, 14, picture},
        {control_class::Button, u"", id::NewLayer, 130, 4, 14, 14, picture},
        {control_class::Button, u"", id::Delete, 145, 4, 14, 14, picture},
        {control_class::Button, u"", id::SetCurrent, 160, 4, 14, 14, picture},
        {control_class::Static, u"", id::CurrentLine, 185, 7, 200, 10, 0},
        {control_class::Static, u"", id::StatusLine, 4, 215, 390, 10, 0},
        {control_class::Button, u"Invert filter", id::Invert, 4, 230, 70, 10, style::TabStop | button_style::CheckBox},
        {control_class::Button, u"Apply to layers toolbar", id::Toolbar, 78, 230, 100, 10,
         style::TabStop | button_style::CheckBox},
        {control_class::Button, u"OK", id::Ok, 180, 230, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 235, 230, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 345, 230, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kLayerManagerTemplate, t);
}

class LayerManagerRun : public LayerDialogFrame {
public:
    LayerManagerRun(CVyCtrlGrid& grid, KxDbDrawing& drawing, KxViewState* view)
        : LayerDialogFrame(grid, drawing, view, true, "DGLAY", id::ResultClosed)
    {
    }

    // Runs for every way of closing. Without OK the marked layers stay in the drawing, still
    // marked. Sorting is not tied to OK because new and renamed layers are already in the table
    // even after Cancel.
    void Finish(int result)
    {
        if (result == id::ResultOk) {
            DeleteMarkedLayers(drawing_);
            drawing_.RegenViews(nullptr);
        }
        drawing_.Layers().Sort();
        KeepGridColumnWidths(place_, grid_);
    }

private:
    std::intptr_t OtherMessage(std::uint32_t kind, std::uintptr_t w, std::intptr_t l) override
    {
        if (kind == platform::Message::Notify)
            return TreeNotify(*reinterpret_cast<const platform::TreeViewNotify*>(l));
        // The grid's drag messages carry the tree's id in w because Start stored it as
        // messageParam. The query arrives by pointer, and DropQuery answers by writing into its
        // code field.
        if (kind == platform::Message::User && w == std::uintptr_t(id::Tree)) {
            DropQuery(*reinterpret_cast<GridDropQuery*>(l));
            return 1;
        }
        // Mouse messages reach the dialog itself where no child window covers it, such as the
        // strip between tree and grid. With a tree width of 150 the tree ends at 156 and the grid
        // begins at 159, which leaves 3 pixels to grab. The splitter gets the width setting by
        // reference and lays the dialog out again through the callback.
        if (kind == platform::Message::MouseMove || kind == platform::Message::LButtonDown ||
            kind == platform::Message::LButtonUp)
            splitter_.Handle(dialog_, Tree(), kind, l, DialogValue("DGLAY_FW"), [this] { Layout(); });
        return 0;
    }

    KxDbLayerTable& Table() const { return drawing_.Layers(); }
    platform::Window* Tree() const { return platform::GetDialogItem(dialog_, id::Tree); }

    void Start() override
    {
        platform::Window* dialog = dialog_;
        EngineArea<LayerManagerMemory>().questionOwner = dialog;
        // Comes before the tree and grid are filled, since the current filter may be the one for
        // used layers.
        drawing_.MarkUsedObjects();
        layers_.Define(place_, dialog);
        layers_.onCurrentChanged = [this] { ShowLines(); };
        grid_.OnRightClick = [this](CVyCtrlGrid&, CVyTRow* row, int32_t) { GridMenu(row); };
        place_.Restore(dialog);
        SetDialogIcons(dialog);
        PreparePictureButtons(dialog,
                              {{id::NewGroup, pic::NewGroupButton, u"DG_LAY_TT_FGROUP"},
                               {id::States, pic::StatesButton, u"DG_LAY_TT_STATES"},
                               {id::NewLayer, pic::NewLayerButton, u"DG_LAY_TT_NEW"},
                               {id::Delete, pic::DeleteButton, u"DG_LAY_TT_DELETE"},
                               {id::SetCurrent, pic::CurrentButton, u"DG_LAY_TT_CURRENT"}});
        // The size is provisional; Layout sets the real one at the end of Start. The window has to
        // exist before FillTree, which ends by filling the grid.
        grid_.Create(6, 34, 100, 100, dialog, id::Grid);
        // Dragging is wired in four parts: the window that accepts drops, the window that gets the
        // messages, the value that marks them in OtherMessage, and the code that means a hover
        // question.
        grid_.dropTarget = Tree();
        grid_.notifyWindow = dialog;
        grid_.messageParam = std::uintptr_t(id::Tree);
        grid_.baseCode = kDropQuery;
        platform::TreeSetImages(
            Tree(), {LayerPicture(pic::FilterAll), LayerPicture(pic::FilterUsed), LayerPicture(pic::FilterGroup)});
        FillTree();
        platform::CheckDialogButton(dialog, id::Invert, Table().invertFilter ? 1 : 0);
        platform::CheckDialogButton(dialog, id::Toolbar, Table().applyToLayersToolbar ? 1 : 0);
        SetDialogTexts(dialog, u"DG_LAYERS",
                       {{id::Invert, u"DG_LAY_INVERT"},
                        {id::Toolbar, u"DG_LAY_TOOLBAR"},
                        {id::Ok, u"DG_OK"},
                        {platform::kIdCancel, u"DG_CANCEL"},
                        {id::Help, u"DG_HELP"}});
        Layout();
    }

    // ---- The filter tree. ----
    static KxLayFilter* FilterOf(platform::Window* tree, platform::TreeItem* item)
    {
        // The item data is the filter pointer stored by FillTree. The tree does not own the
        // filter, so the pointer lasts no longer than the filter does.
        return item ? reinterpret_cast<KxLayFilter*>(platform::TreeGetItemData(tree, item)) : nullptr;
    }

    // Rebuilds the whole tree, then the grid. The flattened list must name a parent before its
    // children, because a new item is hung under an item that was inserted earlier.
    void FillTree()
    {
        platform::Window* tree = Tree();
        // Clearing and inserting can move the tree's selection. While this flag is set TreeNotify
        // ignores such changes, which would otherwise replace the drawing's current filter.
        filling_ = true;
        platform::TreeDeleteAll(tree);
        std::vector<std::pair<KxLayFilter*, int>> filters;
        Table().RootFilter().Flatten(filters, 0);
        platform::TreeItem *root = nullptr, *lastDepth1 = nullptr, *lastDepth2 = nullptr, *current = nullptr;
        for (auto [filter, depth] : filters) {
            // For filters with depths 0, 1, 2, 1 the second hangs under the root, the third under
            // the second, and the fourth under the root again.
            platform::TreeItem* parent = depth == 0 ? nullptr
                : depth == 1                        ? root
                : depth == 2                        ? lastDepth1
                                                    : lastDepth2;
            const int image = FilterImage(filter->Type());
            platform::TreeItem* item = platform::TreeInsertItem(tree, parent, platform::TreeInsert::Last,
                                                                filter->Name(), std::uintptr_t(filter), image, image);
            (depth == 0 ? root : depth == 1 ? lastDepth1 : lastDepth2) = item;
            if (filter->IsCurrent())
                current = item;
        }
        // Follows the first child at each level, so this opens one path down from the root and not
        // the whole tree.
        for (platform::TreeItem* item = root; item; item = platform::TreeGetChild(tree, item))
            platform::TreeExpand(tree, item, true);
        // Cleared before the selection below, so selecting the current filter goes through
        // TreeNotify like a user's click.
        filling_ = false;
        if (current) {
            platform::TreeExpand(tree, current, true);
            platform::TreeSelectItem(tree, current);
        }
        // Needed even after the selection above, because there may be no current filter, or the
        // selection may not change and so send no notification.
        FillGrid();
    }

    std::intptr_t TreeNotify(const platform::TreeViewNotify& note)
    {
        if (note.header.id != id::Tree)
            return 0;
        platform::Window* tree = Tree();
        switch (note.header.code) {
        case platform::tree_view_notify::SelChanged:
            // Selections made by code arrive here as well as clicks, hence the test of filling_.
            // An item without a filter is ignored.
            if (KxLayFilter* filter = FilterOf(tree, note.item); filter && !filling_) {
                Table().RootFilter().SetCurrent(filter);
                FillGrid();
            }
            return 0;
        case platform::tree_view_notify::RightClick:
            if (note.item) {
                // A right click does not move the selection by itself. Selecting first makes the
                // filter current and refills the grid, so the menu acts on the filter whose layers
                // are on view.
                platform::TreeSelectItem(tree, note.item);
                TreeMenu(note.item);
            }
            return 1;
        case platform::tree_view_notify::BeginLabelEdit: {
            const KxLayFilter* filter = FilterOf(tree, note.item);
            // For this notification a nonzero answer forbids the edit, the reverse of EndLabelEdit
            // below.
            return !filter || IsStandardFilter(*filter) || drawing_.readOnly ? 1 : 0;
        }
        case platform::tree_view_notify::EndLabelEdit:
            // The text is null when the user abandoned the edit. Answering 1 lets the tree keep
            // the new label, so it is given once the filter itself has been renamed.
            return note.text && RenameFilter(note.item, *note.text) ? 1 : 0;
        case platform::tree_view_notify::KeyDown:
            if (note.virtualKey == platform::key::F1)
                FireHostEvent<HostEvent::Help>(static_cast<void*>(&drawing_), kHelpTopic);
            return 0;
        default:
            return 0;
        }
    }

    bool RenameFilter(platform::TreeItem* item, const std::u16string& text)
    {
        KxLayFilter* filter = FilterOf(Tree(), item);
        if (!filter || IsStandardFilter(*filter))
            return false;
        // The search starts at the root filter, so a name has to be unique in the whole tree and
        // not just among its siblings.
        if (text.empty() || Table().RootFilter().FindByName(text)) {
            ShowDialogWarning(dialog_, u"DG_LAY_F_BADNAME");
            return false;
        }
        filter->SetName(text);
        return true;
    }

    void TreeMenu(platform::TreeItem* item)
    {
        KxLayFilter* filter = FilterOf(Tree(), item);
        if (!filter)
            return;
        const KxLayFilterType type = filter->Type();
        platform::Menu* menu = platform::CreatePopupMenu();
        platform::AppendMenuItem(menu, id::MenuVisibilityOn, DialogText(u"DG_LAY_M_VISON"));
        platform::AppendMenuItem(menu, id::MenuVisibilityOff, DialogText(u"DG_LAY_M_VISOFF"));
        platform::AppendMenuItem(menu, id::MenuLock, DialogText(u"DG_LAY_M_LOCK"));
        platform::AppendMenuItem(menu, id::MenuUnlock, DialogText(u"DG_LAY_M_UNLOCK"));
        // The standard filters get the four layer commands alone; renaming, deleting and the
        // commands below are for properties and group filters.
        if (type == KxLayFilterType::Properties || type == KxLayFilterType::Group) {
            platform::AppendMenuSeparator(menu);
            platform::AppendMenuItem(menu, id::MenuRename, DialogText(u"DG_LAY_M_RENAME"));
            platform::AppendMenuItem(menu, id::MenuDeleteFilter, DialogText(u"DG_LAY_M_DELETE"));
            platform::AppendMenuSeparator(menu);
            if (type == KxLayFilterType::Group) {
                platform::AppendMenuItem(menu, id::MenuAddLayers, DialogText(u"DG_LAY_M_LAYADD"));
                platform::AppendMenuItem(menu, id::MenuReplaceLayers, DialogText(u"DG_LAY_M_LAYREP"));
            } else {
                platform::AppendMenuItem(menu, id::MenuProperties, DialogText(u"DG_LAY_M_PROPS"));
                platform::AppendMenuItem(menu, id::MenuConvert, DialogText(u"DG_LAY_M_CONVERT"));
            }
        }
        // Closing the menu without a choice ends in the default branch.
        const int chosen = TrackMenu(menu);
        switch (chosen) {
        case id::MenuVisibilityOn:
        case id::MenuVisibilityOff:
            // The table gets the question as a callback, so the user can be asked about the
            // current layer in the middle of the operation.
            Table().SetFilterLayersOn(KeepCurrentLayerOn, *filter, chosen == id::MenuVisibilityOn);
            break;
        case id::MenuLock:
        case id::MenuUnlock:
            Table().SetFilterLayersLocked(*filter, chosen == id::MenuLock);
            break;
        case id::MenuRename:
            // This just opens the label editor. The name is checked and stored later, when
            // EndLabelEdit reaches TreeNotify, and a read-only drawing refuses at BeginLabelEdit.
            platform::TreeEditLabel(Tree(), item);
            break;
        case id::MenuDeleteFilter:
            // The old tree items still hold the pointer to the removed filter, so the tree is
            // rebuilt at once. Do not use filter after this call.
            Table().RootFilter().RemoveFilter(filter);
            FillTree();
            break;
        case id::MenuAddLayers:
        case id::MenuReplaceLayers:
            // Closes the dialog and leaves the rest to the caller, who learns from the result
            // which command was chosen. Finish does not count these results as OK, so marked
            // layers are not removed.
            platform::EndDialog(dialog_, chosen == id::MenuAddLayers ? id::ResultAddLayers : id::ResultReplaceLayers);
            break;
        case id::MenuProperties: {
            platform::MessageBoxRequest request;
            request.owner = dialog_;
            request.text = DialogText(u"DG_LAY_PROPS_TODO");
            request.caption = DialogText(u"DG_LAY_PROPS_TITLE");
            platform::ShowMessageBox(request);
            break;
        }
        case id::MenuConvert:
            // The filter's type changes, and with it the picture and the menu commands, so the
            // tree is built anew.
            filter->ConvertToGroup();
            FillTree();
            break;
        default:
            break;
        }
        // The commands for visibility and locking change layers without touching the rows, so the
        // pictures have to be drawn again.
        RepaintGrid();
    }

    // A group filter under the pointer takes the dragged rows' layers.
    void DropQuery(GridDropQuery& query)
    {
        // Serves two steps of a drag. While the pointer moves, the code is kDropQuery and the
        // answer is 1 over a group filter, otherwise 0. Any other code is the drop itself. The
        // target is worked out afresh each time, so releasing away from a group adds nothing.
        platform::Window* tree = Tree();
        const platform::TreeHit hit = platform::TreeHitTest(tree, platform::ScreenToClient(tree, {query.x, query.y}));
        KxLayFilter* filter = FilterOf(tree, hit.item);
        const bool group = filter && filter->Type() == KxLayFilterType::Group;
        if (query.code == kDropQuery) {
            // A null item clears the highlight once the pointer leaves a group.
            platform::TreeSetDropHighlight(tree, group ? hit.item : nullptr);
            query.code = group ? 1 : 0;
            return;
        }
        if (group)
            for (CVyObject* row = grid_.rows.Head(); row; row = row->Next())
                if (static_cast<CVyTRow*>(row)->shownMarked)
                    filter->AddLayer(static_cast<CLayRow*>(row)->layer->id);
        // Runs whether or not anything was added, or the last highlighted filter would stay lit
        // after the drag.
        platform::TreeSetDropHighlight(tree, nullptr);
        query.code = 0;
    }

    // ---- The layer grid. ----
    void FillGrid()
    {
        // Rows refer to layers by plain pointer, so emptying the grid leaves the drawing's layers
        // alone.
        grid_.DeleteAllRows();
        const KxLayFilter& filter = Table().CurrentFilter();
        for (KxDbLayer* layer = Table().FirstLayer(); layer; layer = static_cast<KxDbLayer*>(layer->NextRecord()))
            if (Table().Shows(filter, *layer))
                layers_.AppendRow(layer);
        // Each refill goes back to ascending names, whatever column the user had sorted by.
        grid_.sortColumn = layer_column::Name;
        grid_.sortAscending = true;
        grid_.Rebuild();
        // If the filter hides the current layer there is no row to select, and the false result is
        // ignored. ShowLines follows the rebuild because it reports the grid's row count.
        layers_.Select(static_cast<const KxDbLayer*>(Table().Active()));
        ShowLines();
    }

    // Call this after any change to the current layer, the current filter or the number of rows;
    // nothing else refreshes these two lines. The status sets the rows shown against the table's
    // total.
    void ShowLines()
    {
        platform::SetDialogItemText(dialog_, id::CurrentLine, layers_.CurrentLayerLine());
        platform::SetDialogItemText(dialog_, id::StatusLine,
                                    Table().CurrentFilter().Name() + u" : " +
                                        FormatPrintf(DialogText(u"DG_LAY_STATUS"), {grid_.rowCount, Table().Count()}));
    }

    void RepaintGrid() const
    {
        if (grid_.list)
            platform::InvalidateRect(grid_.list, nullptr, true);
    }

    // The order decides what a read-only drawing still allows: the closing buttons, Help and the
    // layer states come before the read-only test, and all other commands are dropped by it.
    void Command(int control) override
    {
        if (control == id::Ok) {
            platform::EndDialog(dialog_, id::ResultOk);
            return;
        }
        if (HandleClosingButtons(dialog_, control, id::Ok, &drawing_, kHelpTopic))
            return;
        if (control == id::States) {
            if (LayerStatesDialog(dialog_, drawing_))
                RepaintGrid();
            return;
        }
        if (drawing_.readOnly || LayerButton(control))
            return;
        switch (control) {
        case id::NewGroup:
            NewGroupFilter();
            break;
        case id::Invert:
            // A plain check box does not toggle itself, unlike the automatic kind. The flag
            // changes first and the box is set from it, so a command refused above leaves both as
            // they were.
            Table().invertFilter = !Table().invertFilter;
            platform::CheckDialogButton(dialog_, id::Invert, Table().invertFilter ? 1 : 0);
            // Inverting changes which layers the table shows, so the rows are collected again. The
            // toolbar flag below has no effect on the grid and needs no refill.
            FillGrid();
            break;
        case id::Toolbar:
            Table().applyToLayersToolbar = !Table().applyToLayersToolbar;
            platform::CheckDialogButton(dialog_, id::Toolbar, Table().applyToLayersToolbar ? 1 : 0);
            break;
        default:
            break;
        }
    }

    void NewGroupFilter()
    {
        KxLayFilter& root = Table().RootFilter();
        std::u16string name;
        if (!root.MakeUniqueName(DialogText(u"DG_LAY_F_GROUP"), name))
            return;
        // The new filter must be current before FillTree, which looks for the current filter and
        // selects it.
        root.SetCurrent(root.AddChild(KxLayFilterType::Group, name));
        FillTree();
        // The button also works while the tree is hidden, so the tree is brought up to show the
        // new group.
        ShowTree(true);
    }

    void NewLayer() override
    {
        KxDbLayer* layer = layers_.AddLayer();
        if (!layer)
            return;
        KxLayFilter& filter = Table().CurrentFilter();
        // Without this the new layer would vanish from the grid at the next refill, as it would
        // not belong to the group.
        if (filter.Type() == KxLayFilterType::Group)
            filter.AddLayer(layer->id);
        // The row is added without asking the filter, so under a properties filter the new layer
        // stays visible until the next refill even if it does not match. Rebuilding comes before
        // selecting so that the row is already in its sorted place.
        layers_.AppendRow(layer);
        grid_.Rebuild();
        layers_.Select(layer);
        platform::SetFocus(grid_.list);
        ShowLines();
    }

    // row is null when the click hit no row. The entries that need one are then left out, which is
    // why the branches below can use row without testing it.
    void GridMenu(CVyTRow* row)
    {
        if (drawing_.readOnly)
            return;
        const bool group = Table().CurrentFilter().Type() == KxLayFilterType::Group;
        platform::Menu* menu = platform::CreatePopupMenu();
        platform::AppendMenuItem(menu, id::MenuShowTree, DialogText(u"DG_LAY_M2_FILTER"),
                                 DialogValue("DGLAY_FILTERS") ? platform::menu_flag::Checked : 0);
        platform::AppendMenuSeparator(menu);
        if (row)
            platform::AppendMenuItem(menu, id::MenuSetCurrent, DialogText(u"DG_LAY_M2_CURRENT"));
        platform::AppendMenuItem(menu, id::MenuNewLayer, DialogText(u"DG_LAY_M2_NEW"));
        if (row) {
            // The wording follows the clicked row, while the command itself works on all marked
            // rows through DeleteMarked.
            const bool deleted = static_cast<CLayRow*>(row)->layer->IsTemporary();
            platform::AppendMenuItem(menu, id::MenuDelete,
                                     DialogText(deleted ? u"DG_LAY_M2_UNDELETE" : u"DG_LAY_M2_DELETE"));
            platform::AppendMenuSeparator(menu);
            platform::AppendMenuItem(menu, id::MenuRemove, DialogText(u"DG_LAY_M2_REMOVE"),
                                     group ? 0 : platform::menu_flag::Grayed);
        }
        switch (TrackMenu(menu)) {
        case id::MenuShowTree:
            ShowTree(!DialogValue("DGLAY_FILTERS"));
            break;
        case id::MenuSetCurrent:
            layers_.MakeCurrent(*static_cast<CLayRow*>(row)->layer);
            break;
        case id::MenuNewLayer:
            NewLayer();
            break;
        case id::MenuDelete:
            layers_.DeleteMarked();
            break;
        case id::MenuRemove:
            if (group) {
                // Takes the layer out of the group filter but not out of the drawing. The id is
                // read from the row first, since the row is deleted next.
                Table().CurrentFilter().RemoveLayer(static_cast<CLayRow*>(row)->layer->id);
                grid_.DeleteRow(row);
                ShowLines();
            }
            break;
        default:
            break;
        }
    }

    void ShowTree(bool shown)
    {
        // The setting alone records whether the tree is shown. Layout reads it back to show or
        // hide the tree, and GridMenu reads it for the check mark.
        DialogValue("DGLAY_FILTERS") = shown ? 1 : 0;
        Layout();
    }

    // Help, Cancel and OK from the right of the bottom row, the check boxes at its left, the status
    // line 10 pixels above it; the tree from (6, 34) down to the status line; the grid beside it.
    void Layout() override
    {
        // Layout can be called before Start has created the grid window, when there is nothing to
        // place yet.
        if (!grid_.hwnd)
            return;
        const bool treeShown = DialogValue("DGLAY_FILTERS") != 0;
        const int treeWidth = DialogValue("DGLAY_FW");
        const platform::Rect client = platform::GetClientRect(dialog_);
        const int y = LayOutBottomRow(dialog_, {id::Help, platform::kIdCancel, id::Ok});
        const platform::Rect check = platform::DialogUnitsToPixels({0, 0, 100, 10});
        platform::MoveWindow(platform::GetDialogItem(dialog_, id::Invert), 6, y + 2, check.Width(), check.Height());
        platform::MoveWindow(platform::GetDialogItem(dialog_, id::Toolbar), 12 + check.Width(), y + 2, check.Width(),
                             check.Height());
        platform::Window* status = platform::GetDialogItem(dialog_, id::StatusLine);
        const int statusHeight = platform::GetWindowRect(status).Height();
        const int statusTop = y - 10 - statusHeight;
        platform::MoveWindow(status, 6, statusTop, client.Width() - 12, statusHeight);

        platform::MoveWindow(platform::GetDialogItem(dialog_, id::NewGroup), 6, 6, kPictureButtonSide,
                             kPictureButtonSide);
        platform::MoveWindow(platform::GetDialogItem(dialog_, id::States), 39, 6, kPictureButtonSide,
                             kPictureButtonSide);
        // Relies on three consecutive control ids starting at NewLayer. With a tree width of 150
        // the buttons stand at 159, 182 and 205, and the last ends at 227, clear of the
        // current-layer line at 238.
        for (int n = 0; n < 3; ++n)
            platform::MoveWindow(platform::GetDialogItem(dialog_, id::NewLayer + n), treeWidth + 9 + 23 * n, 6,
                                 kPictureButtonSide, kPictureButtonSide);
        platform::Window* line = platform::GetDialogItem(dialog_, id::CurrentLine);
        platform::MoveWindow(line, treeWidth + 88, 10, std::max(0, client.right - 6 - treeWidth - 88),
                             platform::GetWindowRect(line).Height());

        // Clamped like the widths, because a very small dialog would otherwise give a negative
        // size.
        const int height = std::max(0, statusTop - 4 - 34);
        platform::Window* tree = Tree();
        // A hidden tree is still moved and sized, so it fits when it is shown again. The grid then
        // starts at 6 and takes over its space, while the buttons above keep their places.
        platform::ShowWindow(tree, treeShown);
        platform::MoveWindow(tree, 6, 34, treeWidth, height);
        const int gridLeft = treeShown ? treeWidth + 9 : 6;
        const int width = std::max(0, client.right - 6 - gridLeft);
        PlaceGrid(grid_, gridLeft, 34, width, height);
    }

    // True while FillTree rebuilds the items, and tested by TreeNotify.
    bool filling_ = false;
    // A member because a drag spans several mouse messages.
    TreeSplitter splitter_;
};

} // namespace layer_manager_dialog_detail

// Returns 0 without opening anything when there is no view or the view has no drawing. Otherwise
// the result is the code the dialog ended with, which also tells the caller about a request to add
// or replace a group's layers.
int LayerManagerDialog(platform::Window* parent, KxViewState* view)
{
    using namespace layer_manager_dialog_detail;
    KxDbDrawing* drawing = view ? view->Drawing() : nullptr;
    if (!drawing)
        return 0;
    RegisterTemplate();
    LayerManagerRun run(*EngineArea<LayerManagerMemory>().grid, *drawing, view);
    const int result = int(platform::DialogBox(kLayerManagerTemplate, parent,
                                               [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w,
                                                      std::intptr_t l) { return run.Handle(dialog, kind, w, l); }));
    // The dialog window is gone by now, but the run and the grid object are still there for the
    // final work.
    run.Finish(result);
    // The window this pointed to no longer exists, so the pointer must not outlast the run.
    EngineArea<LayerManagerMemory>().questionOwner = nullptr;
    return result;
}

} // namespace kx
