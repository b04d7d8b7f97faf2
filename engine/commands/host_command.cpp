/*
 * Passes a command's start, clicks, typed text, preview and finish to the host as events, and ends
 * the command when a start, click or text event is answered with anything but 0. A command that
 * needs a selection first waits in kWaitingForSelection, and its start event is held back until a
 * right click finds something selected. DrawPreview lends its canvas to the drawing methods for
 * the length of one event; outside it they draw nothing.
 */
#include "commands/host_command.h"

#include "commands/window.h"
#include "database/block.h"
#include "database/view.h"
#include "display/pixel_markers.h"
#include "display/view_drawing.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "platform/ui/input.h"

#include <algorithm>

namespace kx {

KxCmd_CUSTOM::KxCmd_CUSTOM(KxWindow* window, int commandId, std::u16string_view name, bool needsSelection)
    : KxCommand(name, commandId, window, platform::Cursor::None, kHostTag),
      needsSelection_(needsSelection)
{
    usesObjectSnap = true;
    allowsOrtho = true;
}

bool KxCmd_CUSTOM::Start(int param)
{
    // The host's values are blanked before the start event, so whatever the host stores while
    // handling that event is kept.
    userInts.fill(0);
    userDoubles.fill(0);
    userHandles.fill(nullptr);
    userText.clear();
    // With no handler for the start event there is nobody to run the command, so it ends before a
    // selection is asked for.
    if (!HostEvents().slots[size_t(HostEvent::CmdStart)])
        return false;
    startArgument_ = param;
    KxDbBlock* block = GetBlock();
    if (needsSelection_ && block && block->Selection().Count() == 0) {
        PromptSelect();
        step = kWaitingForSelection;
        return true;
    }
    return FireHostEvent<HostEvent::CmdStart>(HostObject{this}, param) == 0;
}

void KxCmd_CUSTOM::Finish()
{
    FireHostEvent<HostEvent::CmdFinish>(HostObject{this});
    KxWindow* window = Window();
    if (!window || !window->Hwnd())
        return;
    window->Redraw();
    if (!window->hasFocus) {
        platform::SetFocus(window->Hwnd());
        window->ShowBackBuffer();
    }
}

void KxCmd_CUSTOM::OnText(std::u16string_view text)
{
    CGePoint point;
    // Text that reads as a point acts as a left click there: the host gets a mouse-down event and
    // no string event, and lastText keeps its former value.
    if (ParsePoint(text, point, false)) {
        OnLButtonDown(point);
        return;
    }
    lastText = text.substr(0, kMaxLastText);
    // The view need not end in a null character, but the host gets a bare pointer, hence the copy.
    // It carries the whole text, while lastText is cut to kMaxLastText characters.
    const std::u16string terminated(text);
    if (FireHostEvent<HostEvent::CmdString>(HostObject{this}, terminated.c_str()) != 0)
        Cancel();
}

void KxCmd_CUSTOM::Forward(bool down, int button, const CGePoint& point)
{
    // Bits 2 and 3 of keys become bits 0 and 1: 4 gives 1, 8 gives 2, 12 gives 3, and the other
    // bits are dropped.
    const int keyFlags = (keys >> 2) & 3;
    const int32_t answer = down
        ? FireHostEvent<HostEvent::CmdMouseDown>(HostObject{this}, button, keyFlags, px, py, point.x, point.y)
        : FireHostEvent<HostEvent::CmdMouseUp>(HostObject{this}, button, keyFlags, px, py, point.x, point.y);
    if (answer != 0)
        Cancel();
}

void KxCmd_CUSTOM::OnLButtonDown(const CGePoint& point)
{
    Forward(true, 1, point);
}

void KxCmd_CUSTOM::OnLButtonUp(const CGePoint& point)
{
    Forward(false, 1, point);
}

void KxCmd_CUSTOM::OnRButtonDown(const CGePoint& point)
{
    if (step != kWaitingForSelection) {
        Forward(true, 2, point);
        return;
    }
    // Once the step has changed, OnRButtonUp forwards again, so the release of this very click
    // reaches the host.
    step = kIdleStep;
    RestoreSnap();
    KxDbBlock* block = GetBlock();
    if (!block || block->Selection().Count() == 0) {
        Cancel();
        return;
    }
    if (FireHostEvent<HostEvent::CmdStart>(HostObject{this}, startArgument_) != 0)
        Cancel();
}

void KxCmd_CUSTOM::OnRButtonUp(const CGePoint& point)
{
    // The host hears nothing before its start: a release left over from an earlier click is dropped.
    if (step != kWaitingForSelection)
        Forward(false, 2, point);
}

void KxCmd_CUSTOM::DrawPreview(platform::Canvas& dc, int keyFlags, const CGePoint& point)
{
    drawing_ = true;
    previewDc_ = &dc;
    FireHostEvent<HostEvent::CmdMouseMove>(HostObject{this}, static_cast<void*>(&dc), (keyFlags >> 2) & 3, px, py,
                                           point.x, point.y);
    // Dropping the canvas keeps a later DrawLine or DrawPickBox from drawing on one that may no
    // longer exist.
    previewDc_ = nullptr;
    drawing_ = false;
}

bool KxCmd_CUSTOM::AddPoint(int32_t key, double x, double y)
{
    for (CVyObject* object = points_.Head(); object; object = object->Next()) {
        auto* stored = static_cast<KxCmdPoint*>(object);
        if (stored->key == key) {
            stored->x = x;
            stored->y = y;
            return true;
        }
    }
    // The search above found no such key, so keys stay unique and GetPoint can stop at its first
    // match.
    points_.Emplace<KxCmdPoint>(int64_t(key), x, y);
    return true;
}

bool KxCmd_CUSTOM::GetPoint(int32_t key, double* x, double* y) const
{
    for (CVyObject* object = points_.Head(); object; object = object->Next()) {
        const auto* stored = static_cast<const KxCmdPoint*>(object);
        if (stored->key == key) {
            if (x)
                *x = stored->x;
            if (y)
                *y = stored->y;
            return true;
        }
    }
    return false;
}

int KxCmd_CUSTOM::PointCount() const
{
    int count = 0;
    for (CVyObject* object = points_.Head(); object; object = object->Next())
        ++count;
    return count;
}

void KxCmd_CUSTOM::DrawLine(const CGePoint& from, const CGePoint& to)
{
    KxDbView* view = GetView();
    if (drawing_ && previewDc_ && view)
        DrawViewRubberBand(view->State(), *previewDc_, from, to);
}

void KxCmd_CUSTOM::DrawPickBox(int x, int y)
{
    if (drawing_ && previewDc_)
        DrawSquareMark(*previewDc_, {x, y}, CurrentOptions().pickBox, false);
}

} // namespace kx
