/*
 * Runs the layer dialog that has a plain grid and no filter tree. LayersDialog opens it on a
 * view's drawing; LayersDialogRun supplies what is special to this dialog, while the message
 * handling comes from LayerDialogFrame, which reaches it through Start, Command, NewLayer and
 * Layout. Edits go to the drawing through layers_ as they are made, but deleting only marks a
 * layer until Finish removes the marked ones after OK. The grid object lives in the engine's area
 * and serves one showing after another, so each start must set its handler and rows anew.
 */
#include "dialogs/layers_dialog.h"

#include "database/drawing.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/view_state.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "dialogs/layer_dialog_frame.h"
#include "dialogs/layer_pictures.h"
#include "dialogs/picture_buttons.h"
#include "foundation/engine_context.h"
#include "foundation/host_events.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <memory>

namespace kx {

namespace layers_dialog_detail {

namespace id = layers_dialog_id;
namespace pic = layer_picture;

constexpr int kHelpTopic = 8;
constexpr int kPictureButtonSide = 22;

// Owns the grid object across showings; its window is created afresh in Start each time.
struct LayersDialogMemory {
    std::unique_ptr<CVyCtrlGrid> grid = std::make_unique<CVyCtrlGrid>();
};

void RegisterTemplate()
{
    using namespace platform;
    DialogTemplate t;
    t.caption = u"Layer Properties Manager";
    t.width = 400;
    t.height = 250;
    t.style = style::SizeFrame;
    const std::uint32_t picture = style::TabStop | button_style::Picture;
    // The grid is missing here because Start creates it. The places given are first ones: Layout
    // moves the buttons and the current-layer line to fit the dialog's size.
    t.controls = {
        {control_class::Button, u"", id::NewLayer, 4, 4, 14, 14, picture},
        {control_class::Button, u"", id::Delete, 19, 4, 14, 14, picture},
        {control_class::Button, u"", id::SetCurrent, 34, 4, 14, 14, picture},
        {control_class::Static, u"", id::CurrentLine, 57, 7, 330, 10, 0},
        {control_class::Button, u"", id::Hidden, 4, 230, 10, 10, button_style::AutoCheckBox, 0, true},
        {control_class::Button, u"OK", id::Ok, 180, 230, 50, 14, style::TabStop | button_style::DefPushButton},
        {control_class::Button, u"Cancel", kIdCancel, 235, 230, 50, 14, style::TabStop},
        {control_class::Button, u"Apply", id::Apply, 290, 230, 50, 14, style::TabStop},
        {control_class::Button, u"Help", id::Help, 345, 230, 50, 14, style::TabStop},
    };
    RegisterDialogTemplate(kLayersDialogTemplate, t);
}

// Refers to the grid, the drawing and the view without owning them, so they must outlive the run.
class LayersDialogRun : public LayerDialogFrame {
public:
    LayersDialogRun(CVyCtrlGrid& grid, KxDbDrawing& drawing, KxViewState* view)
        : LayerDialogFrame(grid, drawing, view, false, "DGLAY2", platform::kIdCancel)
    {
    }

    // Called once DialogBox has returned. The marked layers go only after OK, while the column
    // widths are kept whichever way the dialog ended.
    void Finish(bool confirmed)
    {
        if (confirmed)
            DeleteMarkedLayers(drawing_);
        KeepGridColumnWidths(place_, grid_);
    }

private:
    void Start() override
    {
        drawing_.MarkUsedObjects();
        layers_.Define(place_, dialog_);
        // Keeps the line above the grid in step with a change of current layer, whether it comes
        // from a button, the menu or the grid.
        layers_.onCurrentChanged = [this] { ShowCurrentLine(); };
        // The grid outlives this run and the handler captures this, so it has to be replaced at
        // each start.
        grid_.OnRightClick = [this](CVyCtrlGrid&, CVyTRow* row, int32_t) { ContextMenu(row); };
        place_.Restore(dialog_);
        SetDialogIcons(dialog_);
        PreparePictureButtons(dialog_,
                              {{id::NewLayer, pic::NewLayerButton, u"DG_LAY_TT_NEW"},
                               {id::Delete, pic::DeleteButton, u"DG_LAY_TT_DELETE"},
                               {id::SetCurrent, pic::CurrentButton, u"DG_LAY_TT_CURRENT"}});
        // The size is provisional; Layout at the end of Start gives the grid its real one. The
        // grid needs its window before Fill adds and selects rows.
        grid_.Create(6, 34, 100, 100, dialog_, id::Grid);
        Fill(nullptr);
        SetDialogTexts(dialog_, u"DG_LAYERS",
                       {{id::Ok, u"DG_OK"},
                        {platform::kIdCancel, u"DG_CANCEL"},
                        {id::Apply, u"DG_APPLY"},
                        {id::Help, u"DG_HELP"}});
        Layout();
    }

    // Every layer not hidden from lists, by name; the given layer's row (else the current layer's)
    // selected.
    void Fill(const KxDbLayer* select)
    {
        // The grid may still hold rows from an earlier showing or fill, and they refer to layers,
        // so it is emptied first.
        grid_.DeleteAllRows();
        for (KxDbLayer* layer = drawing_.Layers().FirstLayer(); layer;
             layer = static_cast<KxDbLayer*>(layer->NextRecord()))
            if (!(layer->Flags() & kLayerHiddenFromList))
                layers_.AppendRow(layer);
        // Each fill goes back to ascending names, so a sort order chosen in the grid is lost when
        // a new layer refills it.
        grid_.sortColumn = layer_column::Name;
        grid_.sortAscending = true;
        grid_.Rebuild();
        // Selection follows Rebuild, when the rows have their final order.
        layers_.Select(select ? select : static_cast<const KxDbLayer*>(drawing_.Layers().Active()));
        ShowCurrentLine();
    }

    void ShowCurrentLine() { platform::SetDialogItemText(dialog_, id::CurrentLine, layers_.CurrentLayerLine()); }

    // The closing buttons and Help get the first look; a control they don't claim goes on to the
    // layer buttons shared through the base class.
    void Command(int control) override
    {
        // Apply has nothing to apply: every edit is made at once.
        if (!HandleClosingButtons(dialog_, control, id::Ok, &drawing_, kHelpTopic))
            LayerButton(control);
    }

    // Refills the whole grid so that the new layer lands at its sorted place and is selected. When
    // AddLayer gives null the grid stays as it was.
    void NewLayer() override
    {
        if (KxDbLayer* layer = layers_.AddLayer())
            Fill(layer);
    }

    // Only on a row: Set Current, New Layer, Delete (or Undelete) Layer.
    void ContextMenu(CVyTRow* row)
    {
        if (!row)
            return;
        // Relies on the rows of this grid being CLayRow, so a row of another type must not be
        // added to it.
        KxDbLayer& layer = *static_cast<CLayRow*>(row)->layer;
        platform::Menu* menu = platform::CreatePopupMenu();
        platform::AppendMenuItem(menu, id::MenuSetCurrent, DialogText(u"DG_LAY_M2_CURRENT"));
        platform::AppendMenuItem(menu, id::MenuNewLayer, DialogText(u"DG_LAY_M2_NEW"));
        // One command serves both captions: a layer already marked for deletion, which IsTemporary
        // tells, is offered Undelete instead.
        platform::AppendMenuItem(menu, id::MenuDelete,
                                 DialogText(layer.IsTemporary() ? u"DG_LAY_M2_UNDELETE" : u"DG_LAY_M2_DELETE"));
        // A menu dismissed without a choice matches none of the commands below, and nothing
        // happens.
        const int chosen = TrackMenu(menu);
        if (chosen == id::MenuSetCurrent)
            layers_.MakeCurrent(layer);
        else if (chosen == id::MenuNewLayer)
            NewLayer();
        else if (chosen == id::MenuDelete)
            layers_.DeleteMarked();
    }

    // Help, Apply, Cancel and OK from the right of the bottom row; the grid from (6, 34) to 52
    // pixels above that row; the current-layer line beside the picture buttons.
    void Layout() override
    {
        // Resizing can call this before Start has created the grid, for instance while the kept
        // place is restored; Start calls it again at its end.
        if (!grid_.hwnd)
            return;
        const int y = LayOutBottomRow(dialog_, {id::Help, id::Apply, platform::kIdCancel, id::Ok});
        // Reaches the buttons as NewLayer and the two ids after it, so the ids of the three
        // picture buttons must stay consecutive. They start at 6, 29 and 52, and the last ends at
        // 74, clear of the line at 85.
        for (int n = 0; n < 3; ++n)
            platform::MoveWindow(platform::GetDialogItem(dialog_, id::NewLayer + n), 6 + 23 * n, 6, kPictureButtonSide,
                                 kPictureButtonSide);
        const platform::Rect client = platform::GetClientRect(dialog_);
        platform::Window* line = platform::GetDialogItem(dialog_, id::CurrentLine);
        // Stretches the line to 6 pixels from the right edge and keeps its height: a client width
        // of 800 gives 709.
        platform::MoveWindow(line, 85, 10, client.right - 6 - 85, platform::GetWindowRect(line).Height());
        // With the bottom row at 400 the grid is 314 high. In a very low dialog, with the row at
        // 80, the sum is -6 and the height is held at 0.
        PlaceGrid(grid_, 6, 34, client.Width() - 12, std::max(0, y - 52 - 34));
    }
};

} // namespace layers_dialog_detail

bool LayersDialog(platform::Window* parent, KxViewState* view)
{
    using namespace layers_dialog_detail;
    // Without a view or a drawing nothing is registered or opened.
    KxDbDrawing* drawing = view ? view->Drawing() : nullptr;
    if (!drawing)
        return false;
    RegisterTemplate();
    LayersDialogRun run(*EngineArea<LayersDialogMemory>().grid, *drawing, view);
    const std::intptr_t result =
        platform::DialogBox(kLayersDialogTemplate, parent,
                            [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                                return run.Handle(dialog, kind, w, l);
                            });
    // The layers are removed here rather than in the dialog's handler, so no row of an open grid
    // refers to a layer being deleted.
    run.Finish(result == platform::kIdOk);
    return false;
}

} // namespace kx
