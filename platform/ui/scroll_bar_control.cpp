#include "platform/ui/control_base.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/scroll_bar.h"

namespace platform {

using namespace ui_detail;

namespace scroll_bar_control_detail {

// A scroll bar standing alone as a child window (vertical with style 1); its range and position
// are set through ScrollBarKind::Control and it notifies its parent.
class ScrollBarControl : public Control {
public:
    using Control::Control;

    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t, std::intptr_t lparam) override
    {
        switch (kind) {
        case Message::Paint: {
            PaintSession paint(Self());
            DrawScrollBar(paint.Canvas(), GetScrollBarGeometry(Self(), ScrollBarKind::Control), GetStyle(Self()) & 1);
            return 0;
        }
        case Message::LButtonDown:
            ScrollBarPress(Self(), ScrollBarKind::Control, ParamPoint(lparam));
            return 0;
        default:
            return std::nullopt;
        }
    }
};

} // namespace scroll_bar_control_detail

namespace ui_detail {
WindowProc ScrollBarProcedure()
{
    return &ControlProc<scroll_bar_control_detail::ScrollBarControl>;
}
} // namespace ui_detail

} // namespace platform
