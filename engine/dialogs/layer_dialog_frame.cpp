/*
 * Dispatches the messages of a resizable layer dialog. The place object sees each message first,
 * and only what it leaves unanswered reaches Start, Command, the close branch or OtherMessage.
 * Handle does not call LayerButton itself: a derived Command has to pass its control ids there.
 */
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
    if (const auto answer =
            place_.AnswerResizing(dialog, kind, w, l, layer_dialog_frame_detail::kMinimumSize, [this] { Layout(); }))
        return *answer;
    switch (kind) {
    case platform::Message::InitDialog:
        // Set before Start, so that a derived dialog can already use the window there.
        dialog_ = dialog;
        Start();
        return 0;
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

int LayerDialogFrame::TrackMenu(platform::Menu* menu) const
{
    // ReturnCommand makes the call return the chosen id instead of sending a command, so the
    // choice never reaches Command by itself.
    const int chosen = platform::TrackPopupMenu(
        menu, platform::track_flag::ReturnCommand | platform::track_flag::NoNotify | platform::track_flag::RightButton,
        platform::GetPointerPosition(), dialog_);
    platform::DestroyMenu(menu);
    return chosen;
}

KxDbLayer* LayerDialogFrame::CurrentRowLayer() const
{
    // The cast relies on the grid holding only rows derived from CLayRow.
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
        // Deleting works on the marked rows, setting current on the one current row; with no
        // current row that button does nothing but still counts as handled.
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
