#include "dialogs/layers_dialog.h"

#include "database/drawing.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/view_state.h"
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_place.h"
#include "dialogs/layer_grid.h"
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
constexpr platform::Size kMinimumSize{600, 200};
constexpr int kPictureButtonSide = 22;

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

class LayersDialogRun {
public:
    LayersDialogRun(CVyCtrlGrid& grid, KxDbDrawing& drawing, KxViewState* view)
        : grid_(grid),
          drawing_(drawing),
          layers_(grid, drawing, view, false),
          place_("DGLAY2")
    {
    }

    void Prepare()
    {
        drawing_.MarkUsedObjects();
        layers_.onCurrentChanged = [this] { ShowCurrentLine(); };
        grid_.OnRightClick = [this](CVyCtrlGrid&, CVyTRow* row, int32_t) { ContextMenu(row); };
    }

    std::intptr_t Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
    {
        switch (kind) {
        case platform::Message::InitDialog:
            Start(dialog);
            return 0;
        case platform::Message::Size:
            Layout();
            place_.Track(dialog, kind);
            return 0;
        case platform::Message::Move:
            place_.Track(dialog, kind);
            return 0;
        case platform::Message::Sizing:
            LimitSizingRect(*reinterpret_cast<platform::Rect*>(l), platform::SizingEdge(w), kMinimumSize);
            return 1;
        case platform::Message::Command:
            Command(platform::CommandId(w));
            return 1;
        case platform::Message::Close:
            platform::EndDialog(dialog, platform::kIdCancel);
            return 1;
        default:
            return 0;
        }
    }

    void Finish(bool confirmed)
    {
        if (confirmed)
            DeleteMarkedLayers(drawing_);
        KeepGridColumnWidths(place_, grid_);
    }

private:
    void Start(platform::Window* dialog)
    {
        dialog_ = dialog;
        layers_.Define(place_, dialog);
        place_.Restore(dialog);
        SetDialogIcons(dialog);
        PreparePictureButtons(dialog,
                              {{id::NewLayer, pic::NewLayerButton, u"DG_LAY_TT_NEW"},
                               {id::Delete, pic::DeleteButton, u"DG_LAY_TT_DELETE"},
                               {id::SetCurrent, pic::CurrentButton, u"DG_LAY_TT_CURRENT"}});
        grid_.Create(6, 34, 100, 100, dialog, id::Grid);
        Fill(nullptr);
        SetDialogTexts(dialog, u"DG_LAYERS",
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
        grid_.DeleteAllRows();
        for (KxDbLayer* layer = drawing_.Layers().FirstLayer(); layer;
             layer = static_cast<KxDbLayer*>(layer->NextRecord()))
            if (!(layer->Flags() & kLayerHiddenFromList))
                layers_.AppendRow(layer);
        grid_.sortColumn = layer_column::Name;
        grid_.sortAscending = true;
        grid_.Rebuild();
        if (!select)
            select = static_cast<const KxDbLayer*>(drawing_.Layers().Active());
        layers_.Select(select);
        ShowCurrentLine();
    }

    void ShowCurrentLine()
    {
        if (dialog_)
            platform::SetDialogItemText(dialog_, id::CurrentLine, layers_.CurrentLayerLine());
    }

    KxDbLayer* CurrentRowLayer() const
    {
        return grid_.currentRow ? static_cast<CLayRow*>(grid_.currentRow)->layer : nullptr;
    }

    void Command(int control)
    {
        switch (control) {
        case id::Ok:
            platform::EndDialog(dialog_, platform::kIdOk);
            break;
        case platform::kIdCancel:
            platform::EndDialog(dialog_, platform::kIdCancel);
            break;
        case id::NewLayer:
            NewLayer();
            break;
        case id::Delete:
            layers_.DeleteMarked();
            break;
        case id::SetCurrent:
            if (KxDbLayer* layer = CurrentRowLayer())
                layers_.MakeCurrent(*layer);
            break;
        case id::Help:
            FireHostEvent<HostEvent::Help>(static_cast<void*>(&drawing_), kHelpTopic);
            break;
        default: // Apply has nothing to apply: every edit is made at once.
            break;
        }
    }

    void NewLayer()
    {
        if (KxDbLayer* layer = layers_.AddLayer())
            Fill(layer);
    }

    void ContextMenu(CVyTRow* row)
    {
        if (!row)
            return;
        const KxDbLayer& layer = *static_cast<CLayRow*>(row)->layer;
        platform::Menu* menu = platform::CreatePopupMenu();
        platform::AppendMenuItem(menu, id::MenuSetCurrent, DialogText(u"DG_LAY_M2_CURRENT"));
        platform::AppendMenuItem(menu, id::MenuNewLayer, DialogText(u"DG_LAY_M2_NEW"));
        platform::AppendMenuItem(menu, id::MenuDelete,
                                 DialogText(layer.IsTemporary() ? u"DG_LAY_M2_UNDELETE" : u"DG_LAY_M2_DELETE"));
        const int chosen = platform::TrackPopupMenu(
            menu,
            platform::track_flag::ReturnCommand | platform::track_flag::NoNotify | platform::track_flag::RightButton,
            platform::GetPointerPosition(), dialog_);
        platform::DestroyMenu(menu);
        if (chosen == id::MenuSetCurrent)
            layers_.MakeCurrent(*static_cast<CLayRow*>(row)->layer);
        else if (chosen == id::MenuNewLayer)
            NewLayer();
        else if (chosen == id::MenuDelete)
            layers_.DeleteMarked();
    }

    // Help, Apply, Cancel and OK from the right of the bottom row; the grid from (6, 34) to 52
    // pixels above that row; the current-layer line beside the picture buttons.
    void Layout()
    {
        if (!dialog_ || !grid_.hwnd)
            return;
        const platform::Rect client = platform::GetClientRect(dialog_);
        const platform::Rect button = platform::DialogUnitsToPixels({0, 0, 50, 14});
        int x = client.right - 6 - button.Width();
        const int y = client.bottom - 6 - button.Height();
        for (int control : {id::Help, id::Apply, int(platform::kIdCancel), id::Ok}) {
            platform::MoveWindow(platform::GetDialogItem(dialog_, control), x, y, button.Width(), button.Height());
            x -= button.Width() + 5;
        }
        for (int n = 0; n < 3; ++n)
            platform::MoveWindow(platform::GetDialogItem(dialog_, id::NewLayer + n), 6 + 23 * n, 6, kPictureButtonSide,
                                 kPictureButtonSide);
        platform::Window* line = platform::GetDialogItem(dialog_, id::CurrentLine);
        platform::MoveWindow(line, 85, 10, client.right - 6 - 85, platform::GetWindowRect(line).Height());
        const int width = client.Width() - 12, height = std::max(0, y - 52 - 34);
        platform::MoveWindow(grid_.hwnd, 6, 34, width, height);
        platform::MoveWindow(grid_.list, 0, 0, width, height);
    }

    CVyCtrlGrid& grid_;
    KxDbDrawing& drawing_;
    LayerGrid layers_;
    DialogPlace place_;
    platform::Window* dialog_ = nullptr;
};

} // namespace layers_dialog_detail

bool LayersDialog(platform::Window* parent, KxViewState* view)
{
    using namespace layers_dialog_detail;
    KxDbDrawing* drawing = view ? view->Drawing() : nullptr;
    if (!drawing)
        return false;
    RegisterTemplate();
    LayersDialogRun run(*EngineArea<LayersDialogMemory>().grid, *drawing, view);
    run.Prepare();
    const std::intptr_t result =
        platform::DialogBox(kLayersDialogTemplate, parent,
                            [&run](platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
                                return run.Handle(dialog, kind, w, l);
                            });
    run.Finish(result == platform::kIdOk);
    return false;
}

} // namespace kx
