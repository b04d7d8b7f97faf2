/*
 * Draws a label from the window's text, or leaves the drawing to the parent when the style asks
 * for it. It keeps no state of its own: text, style and enabled state are read from the window at
 * each paint. A left press is passed to the parent only when the style includes Notify.
 */
#include "platform/ui/control_base.h"
#include "platform/ui/control_drawing.h"

namespace platform {

using namespace ui_detail;

namespace static_control_detail {

// Text labels and owner-drawn panels (pictures, colour samples).
class StaticControl : public Control {
public:
    using Control::Control;

    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t, std::intptr_t) override
    {
        switch (kind) {
        case Message::Paint:
            Paint();
            return 0;
        case Message::LButtonDown:
            if (Style() & static_style::Notify)
                NotifyCommand(notify::StaticClicked);
            return 0;
        // The text colour and the state given to an owner-drawing parent both depend on being
        // enabled, so a change needs a repaint.
        case Message::Enable:
            Redraw();
            return 0;
        default:
            return std::nullopt;
        }
    }

private:
    void Paint()
    {
        PaintSession paint(Self());
        Canvas& c = paint.Canvas();
        Rect box = GetClientRect(Self());
        // The low five bits are compared as one number, not tested as separate flags. Nothing is
        // painted before the parent is asked, so the parent has to cover the whole box.
        if ((Style() & 0x1F) == static_style::OwnerDraw) {
            DrawItemInfo info;
            info.type = ControlType::Static;
            info.controlId = Id();
            info.control = Self();
            info.canvas = &c;
            info.rect = box;
            info.state = IsEnabled(Self()) ? 0 : item_state::Disabled;
            // Sent rather than posted, because info and the canvas are local to this call and must
            // outlive the parent's drawing.
            SendMessage(Parent(), Message::DrawItem, static_cast<std::uintptr_t>(Id()),
                        reinterpret_cast<std::intptr_t>(&info));
            return;
        }
        c.FillRect(box, Brush::SolidColor(kWindowFace));
        if (Style() & static_style::Sunken) {
            DrawSunkenEdge(c, box);
            box = Inset(box, 2);
        }
        const std::uint32_t align = Style() & 0x3;
        const unsigned format = align == static_style::Center ? draw_text::kCenter
            : align == static_style::Right                    ? draw_text::kRight
                                                              : draw_text::kLeft;
        DrawTextLines(c, GetWindowText(Self()), box, format, IsEnabled(Self()) ? kText : kGrayText);
    }
};

} // namespace static_control_detail

namespace ui_detail {
WindowProc StaticProcedure()
{
    return &ControlProc<static_control_detail::StaticControl>;
}
} // namespace ui_detail

} // namespace platform
