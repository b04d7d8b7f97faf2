/*
 * Holds what interactive commands share: access to the window's drawing, prompts, picking and the
 * typed-point context. Picking mode is entered by PromptSelect and left by RestoreSnap; in
 * between, the cross-hair and snap settings are switched off and their earlier values wait in the
 * command's own fields. Most methods accept a command without a window or view and then do nothing
 * or answer null.
 */
#include "commands/command.h"

#include "commands/point_text.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/entity.h"
#include "database/view.h"
#include "foundation/engine_options.h"
#include "foundation/lang_tables.h"

namespace kx {

std::u16string ShownCommandName(const std::u16string& name)
{
    return GetLangTextOr(u"CMDNAME_" + name, name);
}

KxCommand::KxCommand(std::u16string_view name, int commandId, KxWindow* window, platform::Cursor cursor, uint16_t tag)
    : name_(name.substr(0, kMaxName)),
      id_(commandId),
      window_(window),
      cursor_(cursor)
{
    // The marker belongs to the base class, so it cannot stand in the initializer list.
    marker = tag;
}

void KxCommand::SetName(std::u16string_view name)
{
    name_ = name.substr(0, kMaxName);
}

KxDbView* KxCommand::GetView() const
{
    return window_ ? window_->View() : nullptr;
}

KxDbBlock* KxCommand::GetBlock() const
{
    return window_ ? window_->GetBlock() : nullptr;
}

KxDbDrawing* KxCommand::GetDrawing() const
{
    return window_ ? window_->GetDrawing() : nullptr;
}

void KxCommand::PromptLine(std::u16string_view key)
{
    if (window_)
        window_->RefreshCmdLine(key);
}

void KxCommand::Prompt(std::u16string_view key)
{
    PromptText(GetLangText(key));
}

void KxCommand::PromptText(std::u16string_view fullText)
{
    const int mode = CurrentOptions().cursorPrompt;
    if (mode <= 0 || !window_)
        return;
    // The limit applies to the text alone; the command's name and the colon come on top of it.
    const std::u16string_view text = fullText.substr(0, KxWindow::kMaxPrompt);
    window_->SetPrompt(mode == 2 ? std::u16string(text) : ShownCommandName(name_) + u": " + std::u16string(text));
}

void KxCommand::HideCrossCursor()
{
    // A second call would save the value already switched off and lose the user's setting.
    if (crossCursorSaved)
        return;
    bool& cross = CurrentOptions().cursorCross;
    savedCrossCursor = cross;
    crossCursorSaved = true;
    cross = false;
    if (window_)
        window_->ShowBackBuffer();
}

void KxCommand::PromptSelect()
{
    snapSuspended = true;
    if (window_)
        window_->selectMode = 1;
    HideCrossCursor();
    SuspendSnap();
    PromptLine(u"SELECT_OBJECTS");
}

void KxCommand::RestoreSnap()
{
    // Without this test, a call outside picking would write saved values that were never taken.
    if (!snapSuspended)
        return;
    snapSuspended = false;
    if (window_)
        window_->selectMode = 0;
    RestoreCrossCursor();
    ResumeSnap();
}

void KxCommand::RestoreCrossCursor()
{
    if (!crossCursorSaved)
        return;
    CurrentOptions().cursorCross = savedCrossCursor != 0;
    crossCursorSaved = false;
    if (window_)
        window_->ShowBackBuffer();
}

// Pair each call with ResumeSnap: the states in force now are saved, so a second call in a row
// would save them as off.
void KxCommand::SuspendSnap()
{
    KxDbView* view = GetView();
    if (!view)
        return;
    KxViewState& state = view->State();
    savedOsnap = state.snap.IsActive();
    state.snap.SetOn(false);
    savedSnap = state.snapOn;
    state.SetSnapOn(false);
}

void KxCommand::ResumeSnap()
{
    KxDbView* view = GetView();
    if (!view)
        return;
    view->State().snap.SetOn(savedOsnap);
    view->State().SetSnapOn(savedSnap);
}

bool KxCommand::ParsePoint(std::u16string_view text, CGePoint& out, bool noDistanceForm) const
{
    // Without a view or window the context keeps its own defaults, and the text is still parsed.
    KxPointTextContext context;
    if (KxDbView* view = GetView()) {
        context.base = view->State().basePoint;
        context.unitsPerPixel = view->State().unitsPerPixel;
    }
    if (window_)
        context.cursor = window_->Cursor();
    context.drawing = GetDrawing();
    return ParsePointText(context, text, out, noDistanceForm);
}

namespace command_detail {

KxDbEntity* PickIn(KxDbView* view, const CGePoint& point, bool inside)
{
    if (!view || !view->State().Display())
        return nullptr;
    // The pick box is in pixels and reaches this far to each side: 5 pixels at 0.2 units each give
    // 1, so a pick at (10,10) searches from 9 to 11 both ways.
    const double half = CurrentOptions().pickBox * view->State().unitsPerPixel;
    CGeRect rect;
    rect.Set(point.x - half, point.y - half, point.x + half, point.y + half);
    CDispDbEnt* hit = view->State().Display()->PickEntity(rect, false, inside);
    return hit ? static_cast<KxDbEntity*>(hit) : nullptr;
}

} // namespace command_detail

KxDbEntity* KxCommand::PickAt(const CGePoint& point) const
{
    return command_detail::PickIn(GetView(), point, CurrentOptions().selectInsidePolygons);
}

KxDbEntity* KxCommand::PickOnCurveAt(const CGePoint& point) const
{
    return command_detail::PickIn(GetView(), point, false);
}

KxDbEntity* KxCommand::PickAtCursor() const
{
    return window_ ? PickAt(window_->Cursor()) : nullptr;
}

void KxCommand::Cancel()
{
    // Only a flag is set, so the caller can finish handling its message before the loop ends. The
    // snap result is cleared so that it does not outlast the command.
    done = true;
    if (KxDbView* view = GetView())
        view->State().snap.ClearResult();
}

} // namespace kx
