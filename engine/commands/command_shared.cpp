// What the built-in commands share: typed points, their context menus with the coordinate dialog
// and the snap overrides, the opening of the selection edits and the making of entities.
#include "commands/command.h"
#include "commands/input_dialog_hook.h"
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/view.h"
#include "display/view_drawing.h"
#include "foundation/engine_options.h"
#include "foundation/error_box.h"
#include "foundation/lang_tables.h"
#include "foundation/plain_number.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"

namespace kx {

namespace command_shared_detail {

constexpr int kObjectSnapSettings = 1111;
constexpr int kObjectSnapDialog = 109; // the drafting settings on their object-snap page
constexpr size_t kValueTextSize = 31;  // 30 characters and the end

} // namespace command_shared_detail

// A typed point takes the same path as a click, so a command needs no separate handling for it.
// Text that doesn't parse is refused, except empty text, which is passed over in silence.
void KxCommand::OnTextAsPoint(std::u16string_view text)
{
    CGePoint point;
    if (ParsePoint(text, point, false))
        OnLButtonDown(point);
    else if (!text.empty())
        RefuseTypedText();
}

void KxCommand::RefuseTypedText()
{
    KxDbView* view = GetView();
    // Copied before the message goes out, so the prompt to repeat is the one the user was
    // answering even if the message takes its place in the view.
    const std::u16string prompt = view ? view->lastPrompt : std::u16string();
    PromptLine(u"INVALID_VALUE");
    if (!prompt.empty())
        PromptLine(prompt);
}

// Tells whether the choice belonged to the snap entries. It counts as handled even when there is
// no view or window to act on, so the caller doesn't mistake it for an entry of its own.
bool KxCommand::OnSnapMenuCommand(int choice)
{
    if (const uint32_t mode = SnapOverrideMode(choice)) {
        // Only the one-shot override is set; the view's running snap modes stay as they are.
        if (KxDbView* view = GetView())
            view->State().snap.oneShot = mode;
        return true;
    }
    if (choice != command_shared_detail::kObjectSnapSettings)
        return false;
    if (window_)
        RunOneStepAction(*window_, command_shared_detail::kObjectSnapDialog);
    return true;
}

void KxCommand::AppendSnapSubmenu(platform::Menu* menu)
{
    platform::Menu* snaps = platform::CreatePopupMenu();
    AddSnapMenu(snaps);
    platform::AppendSubmenu(menu, snaps, GetLangText(u"SNAP_MENU_OVERRIDES"));
}

void KxCommand::AppendEntry(platform::Menu* menu, int id, std::u16string_view key, bool checked)
{
    platform::AppendMenuItem(menu, id, GetLangText(key), checked ? platform::menu_flag::Checked : 0);
}

void KxCommand::AppendInputEntries(platform::Menu* menu, int inputId)
{
    platform::AppendMenuSeparator(menu);
    platform::AppendMenuItem(menu, inputId, GetLangText(u"ENT_MENU_INPUT"));
    AppendSnapSubmenu(menu);
}

// Takes over the menu and destroys it on every path, so the caller must not touch it afterwards.
// The result is 0 without a view or window, kSnapHandled when a snap entry was picked, else the id
// of the chosen entry.
int KxCommand::TrackMenu(platform::Menu* menu)
{
    int choice = 0;
    KxDbView* view = GetView();
    if (view && window_) {
        const platform::Point at = view->State().WorldToPixel(window_->Cursor());
        choice = platform::TrackPopupMenu(menu, platform::track_flag::ReturnCommand | platform::track_flag::NoNotify,
                                          platform::ClientToScreen(window_->Hwnd(), at), window_->Hwnd());
    }
    // Destroyed before the choice is acted on, since a snap choice can open the settings dialog.
    platform::DestroyMenu(menu);
    if (OnSnapMenuCommand(choice))
        choice = kSnapHandled;
    if (window_)
        window_->Redraw();
    return choice;
}

bool KxCommand::AskCoordinate(const CGePoint& reference, CGePoint& point)
{
    const bool confirmed =
        KxDialogSlot<KxInputCoordDialog>::Ask(reference, GetView(), point, window_ ? window_->Hwnd() : nullptr);
    FinishRedraw();
    return confirmed;
}

// Asks until the reader accepts the text or the user cancels; cancelling gives nullopt. The reader
// decides what is valid, and kept carries the text from one asking to the next.
std::optional<double> KxCommand::AskValue(std::u16string_view titleKey, std::u16string_view promptKey,
                                          std::u16string& kept, const ValueReader& read)
{
    const std::u16string title(GetLangText(titleKey));
    const std::u16string prompt(GetLangText(promptKey));
    for (;;) {
        std::u16string text = kept;
        const bool confirmed = KxDialogSlot<KxInputValueDialog>::Ask(
            px, py, window_ ? window_->Hwnd() : nullptr, title, prompt, text, command_shared_detail::kValueTextSize);
        FinishRedraw();
        if (!confirmed)
            return std::nullopt;
        // Stored before it is checked, so a refused text comes back in the next dialog to be
        // corrected. It is kept as typed; only the reader gets the converted form.
        kept = text;
        if (const std::optional<double> value = read(DecimalCommaAsPoint(text)))
            return value;
        WarnInvalidValue();
    }
}

// The limit itself is refused: with a minimum of 0, "0" fails and "0.5" passes. The minimum is
// captured by value, so the reader may outlive this call.
KxCommand::ValueReader KxCommand::NumberAbove(double minimum)
{
    return [minimum](std::u16string_view text) -> std::optional<double> {
        const std::optional<double> value = ParsePlainNumber(text);
        return value && *value > minimum ? value : std::nullopt;
    };
}

void KxCommand::WarnInvalidValue()
{
    ShowWarningBox(std::u16string(GetLangText(u"INVALID_VALUE")));
}

void KxCommand::InputCoordinateAsClick()
{
    if (!window_)
        return;
    CGePoint base;
    // Without a rubber-band base the coordinates are taken relative to the origin.
    if (!window_->GetRubberBase(base))
        base = CGePoint();
    CGePoint point = window_->Cursor();
    if (AskCoordinate(base, point))
        OnLButtonDown(point);
}

void KxCommand::FinishRedraw()
{
    if (!window_)
        return;
    window_->Redraw();
    platform::SetFocus(window_->Hwnd());
}

// True means the edit can go on with the present selection. False means either that there is no
// block or that the command has moved to its selecting step and prompted for objects.
bool KxCommand::StartWithSelection()
{
    KxDbBlock* block = GetBlock();
    if (!block)
        return false;
    // With pick-first off, an earlier selection must go before the count below, or the edit would
    // start on it.
    if (!CurrentOptions().pickFirst) {
        block->Unselect();
        if (window_)
            window_->Redraw();
    }
    if (block->Selection().Count() > 0)
        return true;
    step = kSelectingStep;
    PromptSelect();
    return false;
}

void KxCommand::CommitEntity(KxDbEntity& entity)
{
    // The entity's own block: the window may show another layout by the time the command ends.
    KxDbBlock* block = entity.Block();
    if (!block)
        return;
    block->NotifyEntAdded(&entity);
    block->UndoRecordCreate(&entity);
    // The views are regenerated before the window is redrawn, so that the redraw can show the new
    // entity.
    if (KxDbDrawing* drawing = block->Drawing())
        drawing->RegenViews(&entity);
    if (window_)
        window_->Redraw();
}

void KxCommand::SetLastSegment(const CGePoint& end, double direction)
{
    if (KxDbView* view = GetView()) {
        view->State().lastSegmentEnd = end;
        view->State().lastSegmentDirection = direction;
    }
}

void KxCommand::DrawRubberLine(platform::Canvas& dc, const CGePoint& from, const CGePoint& cursor)
{
    KxDbView* view = GetView();
    if (!view)
        return;
    dc.SelectPen({platform::PenStyle::Solid, 1, previewColor});
    DrawViewRubberBand(view->State(), dc, from, cursor);
    DrawViewMarker(view->State(), &dc, from.x, from.y);
}

} // namespace kx
