#include "dialogs/layer_dialog_frame.h"

#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"

namespace kx {

namespace layer_dialog_frame_detail {

constexpr platform::Size kMinimumSize{600, 200};
constexpr int kNewLayerButton = 104, kDeleteButton = 105, kSetCurrentButton = 106;

} // namespace layer_dialog_frame_detail

LayerDialogFrame::LayerDialogFrame(CVyCtrlGrid& grid, KxDbDrawing& drawing, KxViewState* view, bool honourReadOnly,
                                   std::string_view placePrefix, int closeResult)
    : grid_(grid),
      drawing_(drawing),
      layers_(grid, drawing, view, honourReadOnly),
      place_(placePrefix),
      closeResult_(closeResult)
{
}

std::intptr_t LayerDialogFrame::Handle(platform::Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t l)
{
    switch (kind) {
    case platform::Message::InitDialog:
        dialog_ = dialog;
        Start();
        return 0;
    case platform::Message::Size:
        Layout();
        place_.Track(dialog, kind);
        return 0;
    case platform::Message::Move:
        place_.Track(dialog, kind);
        return 0;
    case platform::Message::Sizing:
        LimitSizingRect(*reinterpret_cast<platform::Rect*>(l), platform::SizingEdge(w),
                        layer_dialog_frame_detail::kMinimumSize);
        return 1;
    case platform::Message::Command:
        Command(platform::CommandId(w));
        return 1;
    case platform::Message::Close:
        platform::EndDialog(dialog, closeResult_);
        return 1;
    default:
        return OtherMessage(kind, w, l);
    }
}

int LayerDialogFrame::LayOutBottomRow(std::initializer_list<int> fromRight) const
{
    const platform::Rect client = platform::GetClientRect(dialog_);
    const platform::Rect button = platform::DialogUnitsToPixels({0, 0, 50, 14});
    int x = client.right - 6 - button.Width();
    const int y = client.bottom - 6 - button.Height();
    for (int control : fromRight) {
        platform::MoveWindow(platform::GetDialogItem(dialog_, control), x, y, button.Width(), button.Height());
        x -= button.Width() + 5;
    }
    return y;
}

void LayerDialogFrame::PlaceGrid(int x, int y, int width, int height) const
{
    platform::MoveWindow(grid_.hwnd, x, y, width, height);
    platform::MoveWindow(grid_.list, 0, 0, width, height);
}

int LayerDialogFrame::TrackMenu(platform::Menu* menu) const
{
    const int chosen = platform::TrackPopupMenu(
        menu, platform::track_flag::ReturnCommand | platform::track_flag::NoNotify | platform::track_flag::RightButton,
        platform::GetPointerPosition(), dialog_);
    platform::DestroyMenu(menu);
    return chosen;
}

KxDbLayer* LayerDialogFrame::CurrentRowLayer() const
{
    return grid_.currentRow ? static_cast<CLayRow*>(grid_.currentRow)->layer : nullptr;
}

bool LayerDialogFrame::LayerButton(int control)
{
    using namespace layer_dialog_frame_detail;
    switch (control) {
    case kNewLayerButton:
        NewLayer();
        return true;
    case kDeleteButton:
        layers_.DeleteMarked();
        return true;
    case kSetCurrentButton:
        if (KxDbLayer* layer = CurrentRowLayer())
            layers_.MakeCurrent(*layer);
        return true;
    default:
        return false;
    }
}

} // namespace kx
