/*
 * Runs a modal dialog around one input: a new edit, a drop-down list or a control borrowed from
 * another parent. Each Run describes its input in a TaskInput, with callbacks to fill it, read it
 * and let it go. RunTask lays out a template from that, shows the dialog and reduces the outcome
 * to a result code. The callbacks refer to the caller's struct and to locals of Run, so both must
 * last until RunTask returns.
 */
#include "platform/forms/input_dialog.h"

#include "platform/forms/control.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace platform::forms {

namespace input_dialog_detail {

constexpr int kMargin = 8, kContentHeight = 18, kButtonHeight = 14, kMinWidth = 220, kOwnButtonWidth = 60;

// What a task dialog does with its input: fill it as the dialog opens, read it on OK, and let it go
// as the dialog is destroyed.
struct TaskInput {
    // In dialog units: 204 wide and 12 high. The top of 30 clears the content text, which ends at
    // 8 + 18 = 26.
    Rect units{kMargin, 30, kMinWidth - kMargin, 42};
    std::optional<ControlSpec> control; // none when a lent control stands in its place
    std::function<void(Window*)> prepare, confirm, release;
    std::vector<TaskButton> buttons; // the dialog's own, left of OK
    bool prepareFocuses = false;     // prepare gives the focus to the input itself
};

// The task dialog around one input: the content above it, its own buttons, OK and Cancel below,
// sized to the input and the buttons. Answers 1 after OK, an own button's result, 2 otherwise.
int RunTask(std::u16string_view templateName, Window* owner, const std::u16string& title, const std::u16string& content,
            const TaskInput& input)
{
    DialogTemplate t;
    t.caption = title;
    t.style = dialog_style::Center;
    const int ownButtons = static_cast<int>(input.buttons.size());
    // The widest need wins. Two own buttons ask for 130 + 2 * 64 = 258 units, more than the
    // minimum of 220; a single one asks for 194 and changes nothing.
    t.width = std::max({kMinWidth, input.units.right + kMargin, 130 + ownButtons * (kOwnButtonWidth + 4)});
    const int buttonTop = input.units.bottom + 12;
    t.height = buttonTop + kButtonHeight + kMargin;
    t.controls.push_back({control_class::Static, content, kInputDialogContentId, kMargin, kMargin,
                          t.width - 2 * kMargin, kContentHeight, 0});
    if (input.control)
        t.controls.push_back(*input.control);
    t.controls.push_back({control_class::Button, u"OK", kIdOk, t.width - 120, buttonTop, 50, kButtonHeight,
                          style::TabStop | button_style::DefPushButton});
    t.controls.push_back(
        {control_class::Button, u"Annuler", kIdCancel, t.width - 60, buttonTop, 50, kButtonHeight, style::TabStop});
    // Own buttons keep their order from left to right and end just before OK: in a dialog 258
    // wide, two of them start at 6 and 70, and OK at 138.
    for (int i = 0; i < ownButtons; ++i)
        t.controls.push_back({control_class::Button, input.buttons[i].caption, kTaskButtonFirstId + i,
                              t.width - 124 - (ownButtons - i) * (kOwnButtonWidth + 4), buttonTop, kOwnButtonWidth,
                              kButtonHeight, style::TabStop});
    // Registered on each run, since the size and the controls depend on this input.
    RegisterDialogTemplate(templateName, t);
    const std::intptr_t result =
        DialogBox(templateName, owner, [&](Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) {
            if (kind == Message::InitDialog && input.prepare) {
                input.prepare(dialog);
                return std::intptr_t{input.prepareFocuses ? 1 : 0};
            }
            // Release hangs on Destroy and not on a button, so a lent control goes back whichever
            // way the dialog ends, before its window can be destroyed along with the dialog's
            // children.
            if (kind == Message::Destroy && input.release)
                input.release(dialog);
            if (kind != Message::Command)
                return std::intptr_t{0};
            if (CommandId(w) == kIdOk) {
                // Confirm reads the controls through the dialog, so it comes before the dialog is
                // ended. Cancel and the own buttons skip it, which leaves the caller's text or
                // index unchanged.
                if (input.confirm)
                    input.confirm(dialog);
                EndDialog(dialog, 1);
            } else if (CommandId(w) == kIdCancel) {
                EndDialog(dialog, 2);
            } else if (const int own = CommandId(w) - kTaskButtonFirstId; own >= 0 && own < ownButtons) {
                // The id gives the index: 111 is button 1, the second in the list. Ids outside the
                // range count as unhandled.
                EndDialog(dialog, input.buttons[own].result);
            } else {
                return std::intptr_t{0};
            }
            return std::intptr_t{1};
        });
    // Any answer that is neither 1 nor the result of an own button becomes 2, so callers can treat
    // it as a cancellation.
    const bool ownResult = std::any_of(input.buttons.begin(), input.buttons.end(),
                                       [&](const TaskButton& b) { return b.result == result; });
    return result == 1 || ownResult ? static_cast<int>(result) : 2;
}

// The custom control's size in dialog units, rounded up.
Rect ControlUnits(const Control& control)
{
    // Measuring a large rectangle keeps the rounding error of the scale small, and the lower bound
    // of 1 avoids a division by zero. If 400 units were 600 pixels, a control 100 pixels wide
    // would need (100 * 400 + 599) / 600 = 67 units.
    const Rect base = DialogUnitsToPixels({0, 0, 400, 800});
    const int perX = std::max(1, base.right), perY = std::max(1, base.bottom);
    return {0, 0, (control.Width() * 400 + perX - 1) / perX, (control.Height() * 800 + perY - 1) / perY};
}

// Lends the control to the dialog and gives it back to its parent when the dialog goes.
class LentControl {
public:
    explicit LentControl(Control* control) : control_(control) {}
    void MoveInto(Window* dialog, const Rect& pixels)
    {
        // Parent, bounds and visibility are saved before the move, because Bounds is relative to
        // the current parent and would afterwards describe a place in the dialog.
        owner_ = GetParent(control_->Handle());
        bounds_ = control_->Bounds();
        wasVisible_ = control_->Visible();
        SetParent(control_->Handle(), dialog);
        control_->SetBounds(pixels.left, pixels.top, pixels.Width(), pixels.Height());
        control_->Show(true);
    }
    void GiveBack()
    {
        // A null owner_ means that nothing is lent, so a release without a MoveInto before it, or
        // a second release, does nothing.
        if (!owner_)
            return;
        // The parent comes first, since the saved bounds are in its client coordinates.
        SetParent(control_->Handle(), owner_);
        control_->SetBounds(bounds_.left, bounds_.top, bounds_.Width(), bounds_.Height());
        control_->Show(wasVisible_);
        // The layout runs after visibility is restored, because hidden children take no room in
        // it. A parent window without a Control has no layout to run.
        if (Control* parent = Control::FromHandle(owner_))
            parent->Realign();
        owner_ = nullptr;
    }

private:
    Control* control_;
    Window* owner_ = nullptr;
    Rect bounds_;
    bool wasVisible_ = false;
};

} // namespace input_dialog_detail

using namespace input_dialog_detail;

int InputDialog::Run(Window* owner)
{
    TaskInput input;
    input.buttons = buttons;
    if (!custom) {
        input.control = ControlSpec{control_class::Edit,  text,
                                    kInputDialogEditId,   input.units.left,
                                    input.units.top,      input.units.Width(),
                                    input.units.Height(), style::TabStop | style::Border};
        input.confirm = [this](Window* dialog) { text = GetDialogItemText(dialog, kInputDialogEditId); };
        return RunTask(kInputDialogTemplate, owner, title, content, input);
    }
    const Rect size = ControlUnits(*custom);
    // Starts where the plain edit would, but takes the control's size. RunTask derives the
    // dialog's width and the row of buttons from this rectangle.
    input.units = {kMargin, 30, kMargin + size.right, 30 + size.bottom};
    // Declared outside the callbacks because prepare and release share it: one saves the state
    // that the other restores.
    LentControl lent(custom);
    // The lent control is what the user fills: it has the focus, as the edit has in the plain dialog.
    input.prepare = [&](Window* dialog) {
        lent.MoveInto(dialog, DialogUnitsToPixels(input.units));
        SetFocus(custom->Handle());
    };
    input.prepareFocuses = true;
    input.release = [&](Window*) { lent.GiveBack(); };
    return RunTask(kCustomInputDialogTemplate, owner, title, content, input);
}

int ChoiceDialog::Run(Window* owner)
{
    TaskInput input;
    input.buttons = buttons;
    // The height of 120 includes the opened list. The buttons are placed by units.bottom, so it
    // does not push them down.
    input.control = ControlSpec{control_class::ComboBox,
                                u"",
                                kChoiceDialogListId,
                                input.units.left,
                                input.units.top,
                                input.units.Width(),
                                120,
                                style::TabStop | style::VScroll | combo_style::DropDownList};
    input.prepare = [this](Window* dialog) {
        Window* list = GetDialogItem(dialog, kChoiceDialogListId);
        for (const std::u16string& item : items)
            ComboAddString(list, item);
        // The items must be in the list before one can be selected; an index of -1 selects none.
        ComboSetCurSel(list, index);
    };
    input.confirm = [this](Window* dialog) { index = ComboGetCurSel(GetDialogItem(dialog, kChoiceDialogListId)); };
    return RunTask(kChoiceDialogTemplate, owner, title, content, input);
}

} // namespace platform::forms
