#include "platform/forms/input_dialog.h"

#include "platform/forms/control.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

#include <algorithm>

namespace platform::forms {

namespace input_dialog_detail {

constexpr int kMargin = 8, kContentHeight = 18, kButtonHeight = 14, kMinWidth = 220;

// The custom control's size in dialog units, rounded up.
Rect ControlUnits(const Control& control)
{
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
        if (!control_)
            return;
        owner_ = GetParent(control_->Handle());
        bounds_ = control_->Bounds();
        wasVisible_ = control_->Visible();
        SetParent(control_->Handle(), dialog);
        control_->SetBounds(pixels.left, pixels.top, pixels.Width(), pixels.Height());
        control_->Show(true);
    }
    void GiveBack()
    {
        if (!control_ || !owner_)
            return;
        SetParent(control_->Handle(), owner_);
        control_->SetBounds(bounds_.left, bounds_.top, bounds_.Width(), bounds_.Height());
        control_->Show(wasVisible_);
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
    DialogTemplate t;
    t.caption = title;
    t.style = dialog_style::Center;
    Rect inputUnits{kMargin, 30, kMinWidth - kMargin, 42};
    if (custom) {
        const Rect size = ControlUnits(*custom);
        inputUnits = {kMargin, 30, kMargin + size.right, 30 + size.bottom};
    }
    t.width = std::max(kMinWidth, inputUnits.right + kMargin);
    const int buttonTop = inputUnits.bottom + 12;
    t.height = buttonTop + kButtonHeight + kMargin;
    t.controls.push_back({control_class::Static, content, kInputDialogContentId, kMargin, kMargin,
                          t.width - 2 * kMargin, kContentHeight, 0});
    if (!custom)
        t.controls.push_back({control_class::Edit, text, kInputDialogEditId, inputUnits.left, inputUnits.top,
                              inputUnits.Width(), inputUnits.Height(), style::TabStop | style::Border});
    t.controls.push_back({control_class::Button, u"OK", kIdOk, t.width - 120, buttonTop, 50, kButtonHeight,
                          style::TabStop | button_style::DefPushButton});
    t.controls.push_back(
        {control_class::Button, u"Annuler", kIdCancel, t.width - 60, buttonTop, 50, kButtonHeight, style::TabStop});
    const std::u16string_view name = custom ? kCustomInputDialogTemplate : kInputDialogTemplate;
    RegisterDialogTemplate(name, t);
    LentControl lent(custom);
    const std::intptr_t result =
        DialogBox(name, owner, [&](Window* dialog, std::uint32_t kind, std::uintptr_t w, std::intptr_t) {
            if (kind == Message::InitDialog)
                lent.MoveInto(dialog, DialogUnitsToPixels(inputUnits));
            else if (kind == Message::Destroy)
                lent.GiveBack();
            if (kind != Message::Command)
                return std::intptr_t{0};
            if (CommandId(w) == kIdOk) {
                if (!custom)
                    text = GetDialogItemText(dialog, kInputDialogEditId);
                EndDialog(dialog, 1);
            } else if (CommandId(w) == kIdCancel) {
                EndDialog(dialog, 2);
            }
            return std::intptr_t{1};
        });
    return result == 1 ? 1 : 2;
}

} // namespace platform::forms
