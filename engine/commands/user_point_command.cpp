/*
 * Obtains one point for the host through a command run of its own. RequestUserPoint stores the
 * prompt and snap, runs the command for a slot and then reads the result from the same command
 * object. Success is told by gotPoint_ and not by how the run ended, since a pick ends it through
 * Cancel as well.
 */
#include "commands/user_point_command.h"

#include "commands/window.h"
#include "database/view.h"
#include "foundation/host_events.h"

namespace kx {

KxCmd_USERPOINT::KxCmd_USERPOINT(KxWindow& window) : KxCommand(u"", kId, &window)
{
    usesObjectSnap = true;
    allowsOrtho = true;
}

void KxCmd_USERPOINT::SetRequest(std::u16string_view prompt, uint32_t oneShotSnap)
{
    prompt_ = prompt.substr(0, kMaxPrompt);
    oneShotSnap_ = oneShotSnap;
    // Cleared here as well as in Start, so an earlier answer cannot pass for a new one if the run
    // does not start.
    gotPoint_ = false;
}

bool KxCmd_USERPOINT::Start(int param)
{
    if (KxDbView* view = GetView())
        view->State().snap.oneShot = oneShotSnap_;
    step = param;
    gotPoint_ = false;
    return true;
}

void KxCmd_USERPOINT::OnText(std::u16string_view text)
{
    CGePoint point;
    if (ParsePoint(text, point, false))
        OnLButtonDown(point);
}

void KxCmd_USERPOINT::OnLButtonDown(const CGePoint& point)
{
    picked_ = point;
    // A step outside 0 to 99 stores no slot, but the point still reaches the caller through
    // picked_.
    if (step >= 0 && step < kSlots)
        slots_[size_t(step)] = point;
    if (KxWindow* window = Window())
        window->Redraw();
    gotPoint_ = true;
    Cancel();
}

void KxCmd_USERPOINT::DrawPreview(platform::Canvas& dc, int, const CGePoint& point)
{
    Prompt(prompt_);
    KxDbView* view = GetView();
    if (!view)
        return;
    KxViewState& state = view->State();
    // The canvas is lent to the view state just for the event and withdrawn afterwards.
    state.commandDC = &dc;
    FireHostEvent<HostEvent::GetPoint>(static_cast<void*>(Window()), static_cast<void*>(view), step, point.x, point.y);
    state.commandDC = nullptr;
}

bool RequestUserPoint(KxWindow& window, std::u16string_view prompt, uint32_t oneShotSnap, int slot, CGePoint& out)
{
    KxCmd_USERPOINT& request = window.PointRequest();
    request.SetRequest(prompt, oneShotSnap);
    if (!window.ExecPointRequest(slot) || !request.GotPoint())
        return false;
    out = request.Picked();
    return true;
}

} // namespace kx
