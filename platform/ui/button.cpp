/*
 * Implements the button window as one control class whose type, held in the low bits of the window
 * style, decides how it reacts and how it is drawn. Mouse messages start, follow and end a press,
 * and a release inside the button or the Space key leads to Click, which changes the check state
 * where the type does so by itself and then notifies the parent. State changes ask for a redraw,
 * and Paint draws from the current state. The free functions at the end reach the control through
 * its window and do nothing when that window holds no button.
 */
#include "platform/ui/button.h"

#include "platform/ui/control_base.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/input.h"

namespace platform {

using namespace ui_detail;

namespace button_detail {

class ButtonControl : public Control {
public:
    using Control::Control;

    // The type is a number, not a set of flags, so it must be compared whole: AutoRadioButton
    // (0x9) shares bits with DefPushButton (0x1). It is read from the style at each call, so a
    // change made by SetStyle counts at once.
    std::uint32_t Type() const { return Style() & button_style::TypeMask; }
    bool IsPush() const { return Type() == button_style::PushButton || Type() == button_style::DefPushButton; }
    bool IsRadio() const { return Type() == button_style::RadioButton || Type() == button_style::AutoRadioButton; }

    // The check state changes before the parent is notified, so a handler that asks for it gets
    // the new value. Types without a case here, CheckBox, RadioButton and ThreeState among them,
    // only notify and leave the state to the parent.
    void Click()
    {
        switch (Type()) {
        case button_style::AutoCheckBox:
            SetCheck(check_ ? 0 : 1);
            break;
        case button_style::AutoThreeState:
            // Steps 0, 1, 2 and back to 0: from 2, (2 + 1) % 3 gives 0.
            SetCheck((check_ + 1) % 3);
            break;
        case button_style::AutoRadioButton:
            CheckInGroup();
            break;
        default:
            break;
        }
        NotifyCommand(notify::Clicked);
    }

    // Stores the state as given, without a range check, and sends no notification, so CheckInGroup
    // can clear the other radios without a command from each.
    void SetCheck(int state)
    {
        if (check_ != state) {
            check_ = state;
            Redraw();
        }
    }

    int check_ = 0;
    // Null until SetButtonPicture gives one; a Picture-style button then shows its caption as a
    // plain one does.
    std::shared_ptr<Bitmap> picture_;

    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        switch (kind) {
        case Message::Paint:
            Paint();
            return 0;
        case Message::LButtonDown:
        // The second press of a double click arrives as this message, so handling it as a press
        // makes two quick clicks count twice.
        case Message::LButtonDoubleClick:
            if (Type() == button_style::GroupBox)
                return 0;
            if (!(Style() & button_style::NoFocus))
                SetFocus(Self());
            // With the capture held, moves and the release outside the button still arrive here,
            // which is what lets a drag off the button cancel the click.
            SetCapture(Self());
            // tracking_ says a press began here and is not over; pressed_ says whether the button
            // is drawn down. Dragging out clears only pressed_, so coming back in presses it
            // again.
            tracking_ = pressed_ = true;
            Redraw();
            return 0;
        case Message::MouseMove:
            if (tracking_)
                SetPressed(GetClientRect(Self()).Contains(ParamPoint(lparam)));
            return 0;
        case Message::LButtonUp: {
            if (!tracking_)
                return 0;
            const bool inside = GetClientRect(Self()).Contains(ParamPoint(lparam));
            tracking_ = false;
            SetPressed(false);
            ReleaseCapture();
            // Click comes last, once the press is over and the capture released, so the parent's
            // handler finds the button at rest whatever it does next.
            if (inside)
                Click();
            return 0;
        }
        // Losing the capture midway ends the press without a click; a release that arrives later
        // finds tracking_ false and is ignored.
        case Message::CaptureChanged:
            tracking_ = false;
            SetPressed(false);
            return 0;
        case Message::KeyDown:
            // In Windows key messages this lparam bit says the key was already down, so holding
            // Space clicks once instead of at each repeat.
            if (wparam == key::Space && Type() != button_style::GroupBox && !(lparam & 0x40000000))
                Click();
            return 0;
        case Message::Char:
            return 0;
        case Message::SetFocus:
        case Message::KillFocus:
        case Message::Enable:
            Redraw();
            return 0;
        default:
            return std::nullopt;
        }
    }

private:
    bool tracking_ = false, pressed_ = false;

    void SetPressed(bool pressed)
    {
        if (pressed_ != pressed) {
            pressed_ = pressed;
            Redraw();
        }
    }

    // A group runs from the nearest sibling at or before this one with the Group style (or the
    // first child) up to the next one with it. With A (Group), B, C (Group), a click on B starts
    // at A, clears A, checks B and stops at C.
    void CheckInGroup()
    {
        Window* parent = GetParent(Self());
        const auto siblings = GetChildren(parent);
        std::size_t me = 0;
        while (me < siblings.size() && siblings[me] != Self())
            ++me;
        std::size_t first = me;
        while (first > 0 && !(GetStyle(siblings[first]) & style::Group))
            --first;
        for (std::size_t i = first; i < siblings.size(); ++i) {
            // The first member usually carries the Group style itself, so only a later one ends
            // the group.
            if (i > first && (GetStyle(siblings[i]) & style::Group))
                break;
            if (auto* other = ControlOf<ButtonControl>(siblings[i]); other && other->IsRadio())
                other->SetCheck(siblings[i] == Self() ? 1 : 0);
        }
    }

    void Paint()
    {
        PaintSession paint(Self());
        Canvas& c = paint.Canvas();
        const Rect box = GetClientRect(Self());
        const bool enabled = IsEnabled(Self());
        const bool focused = GetFocus() == Self();
        const Color ink = enabled ? kText : kGrayText;
        const std::u16string text = GetWindowText(Self());
        c.FillRect(box, Brush::SolidColor(kWindowFace));
        // The parent draws during SendMessage: `info` and the canvas it points to live on this
        // stack and must not be kept after the call.
        if (Type() == button_style::OwnerDraw) {
            DrawItemInfo info;
            info.type = ControlType::Button;
            info.controlId = Id();
            info.control = Self();
            info.canvas = &c;
            info.rect = box;
            info.state = (pressed_ ? item_state::Selected : 0) | (focused ? item_state::Focus : 0) |
                (enabled ? 0 : item_state::Disabled);
            SendMessage(Parent(), Message::DrawItem, static_cast<std::uintptr_t>(Id()),
                        reinterpret_cast<std::intptr_t>(&info));
            return;
        }
        if (Type() == button_style::GroupBox) {
            // The frame's top edge runs through the middle of the caption's line, and the label
            // fill then cuts it behind the text. With a text height of 16, the frame starts 8
            // below the top and the label covers 17 rows.
            const int half = c.GetTextMetrics().height / 2;
            FrameRect(c, {box.left, box.top + half, box.right, box.bottom}, kShadow);
            const Size extent = c.TextExtent(text);
            Rect label{box.left + 6, box.top, box.left + 10 + extent.width, box.top + 2 * half + 1};
            c.FillRect(label, Brush::SolidColor(kWindowFace));
            DrawTextInBox(c, text, Inset(label, 0), draw_text::kCenter | draw_text::kTop, ink);
            return;
        }
        if (IsPush()) {
            if (Type() == button_style::DefPushButton)
                FrameRect(c, box, kText);
            const Rect face = Type() == button_style::DefPushButton ? Inset(box, 1) : box;
            DrawRaisedEdge(c, face, pressed_);
            const int shift = pressed_ ? 1 : 0;
            Rect inner{face.left + shift, face.top + shift, face.right + shift, face.bottom + shift};
            if ((Style() & button_style::Picture) && picture_) {
                // A caption goes right of the picture where the button has room for both.
                const int textWidth = text.empty() ? 0 : c.TextExtent(text).width;
                // The 12 is 5 before the picture, 4 between it and the text, and 3 to spare. A
                // 16-wide picture with a 40-wide caption needs 68; at 67 the caption is left out
                // and the picture centred.
                const bool besideText = textWidth > 0 && inner.Width() >= picture_->Width() + textWidth + 12;
                const int x = besideText ? inner.left + 5 : (inner.left + inner.right - picture_->Width()) / 2,
                          y = (inner.top + inner.bottom - picture_->Height()) / 2;
                c.Blit({x, y}, *picture_, {0, 0, picture_->Width(), picture_->Height()});
                if (besideText)
                    DrawTextInBox(c, text, {x + picture_->Width() + 4, inner.top, inner.right, inner.bottom},
                                  draw_text::kLeft | draw_text::kVCenter, ink);
            } else {
                DrawTextInBox(c, text, inner, draw_text::kCenter | draw_text::kVCenter, ink);
            }
            // Inset from `face`, not `inner`, so the focus rectangle stays put while the content
            // shifts by 1 on a press.
            if (focused)
                DrawFocusRect(c, Inset(face, 3));
            return;
        }
        // What remains are check boxes and radios: a 13-pixel mark centred in height, so a 20-high
        // button has it from 3 to 16, with the label 4 to its right.
        const int side = 13;
        const int top = (box.Height() - side) / 2;
        const Rect mark{box.left, top, box.left + side, top + side};
        DrawCheckMark(c, mark, check_, IsRadio(), enabled);
        Rect label{box.left + side + 4, box.top, box.right, box.bottom};
        DrawTextInBox(c, text, label, draw_text::kLeft | draw_text::kVCenter, ink);
        if (focused) {
            const Size extent = c.TextExtent(text);
            DrawFocusRect(c,
                          {label.left - 1, label.top + 1, std::min(label.right, label.left + extent.width + 2),
                           label.bottom - 1});
        }
    }
};

} // namespace button_detail

using button_detail::ButtonControl;

void SetButtonCheck(Window* button, int state)
{
    if (auto* b = ControlOf<ButtonControl>(button))
        b->SetCheck(state);
}

int GetButtonCheck(Window* button)
{
    auto* b = ControlOf<ButtonControl>(button);
    return b ? b->check_ : 0;
}

// Does not set the Picture style: the picture shows only on a push button that has it.
void SetButtonPicture(Window* button, std::shared_ptr<Bitmap> picture)
{
    if (auto* b = ControlOf<ButtonControl>(button)) {
        b->picture_ = std::move(picture);
        InvalidateRect(button, nullptr, true);
    }
}

// A disabled button ignores the call. Focus, capture and the pressed look are left alone.
void ClickButton(Window* button)
{
    if (auto* b = ControlOf<ButtonControl>(button); b && IsEnabled(button))
        b->Click();
}

void SetDefaultButton(Window* button, bool isDefault)
{
    auto* b = ControlOf<ButtonControl>(button);
    // Other types are left alone, since replacing their type bits would turn a check box into a
    // push button.
    if (!b || !b->IsPush())
        return;
    // Only the type bits change: 0x81 (Picture, default) becomes 0x80 when made plain. Another
    // default button in the window is not demoted here.
    const std::uint32_t s = GetStyle(button) & ~button_style::TypeMask;
    SetStyle(button, s | (isDefault ? button_style::DefPushButton : button_style::PushButton));
}

namespace ui_detail {
WindowProc ButtonProcedure()
{
    return &ControlProc<ButtonControl>;
}
} // namespace ui_detail

} // namespace platform
