/*
 * Draws a strip divided into parts, each with its own text, and reports pointer input to the
 * parent together with the part hit. Parts are stored as right edges alone, and painting, hit
 * testing and outside queries share one calculation of their rectangles. Changes to parts or texts
 * invalidate the bar and show at the next paint.
 */
#include "platform/ui/status_bar.h"

#include "platform/ui/control_base.h"
#include "platform/ui/control_drawing.h"

#include <algorithm>

namespace platform {

using namespace ui_detail;

namespace status_bar_detail {

class StatusBar : public Control {
public:
    using Control::Control;
    // Kept the same length as texts_, since one index serves both. It starts as a single part
    // across the full width.
    std::vector<int> edges_{-1};
    std::vector<std::u16string> texts_{u""};

    // Each part begins where the one before it ends: edges 100, 250 and -1 on a bar 400 wide give
    // 0 to 100, 100 to 250 and 250 to 400. A negative edge belongs on the last part only, since a
    // following part would start from it.
    Rect PartRect(int part) const
    {
        if (part < 0 || part >= static_cast<int>(edges_.size()))
            return {};
        const Rect box = GetClientRect(Self());
        const int left = part == 0 ? 0 : edges_[part - 1];
        const int right = edges_[part] < 0 ? box.right : edges_[part];
        return {left, box.top, right, box.bottom};
    }

    // Answers -1 where no part lies, such as to the right of a last part with a fixed edge.
    int PartAt(Point p) const
    {
        for (int i = 0; i < static_cast<int>(edges_.size()); ++i)
            if (PartRect(i).Contains(p))
                return i;
        return -1;
    }

    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t, std::intptr_t lparam) override
    {
        switch (kind) {
        case Message::Paint: {
            PaintSession paint(Self());
            Canvas& c = paint.Canvas();
            c.FillRect(GetClientRect(Self()), Brush::SolidColor(kWindowFace));
            for (int i = 0; i < static_cast<int>(edges_.size()); ++i) {
                const Rect r = PartRect(i);
                DrawSunkenEdge(c, {r.left, r.top + 2, r.right - 2, r.bottom});
                DrawTextInBox(c, texts_[i], {r.left + 4, r.top + 2, r.right - 4, r.bottom},
                              draw_text::kLeft | draw_text::kVCenter, kText);
            }
            return 0;
        }
        case Message::LButtonDown:
        case Message::LButtonDoubleClick:
        case Message::RButtonDown:
        case Message::MouseMove: {
            // The header is the first member, so a parent given its address can reach point and
            // part as well; both are filled in before it is notified.
            StatusBarNotify n;
            n.header.code = kind == Message::LButtonDown ? status_notify::Click
                : kind == Message::RButtonDown           ? status_notify::RightClick
                : kind == Message::MouseMove             ? status_notify::PointerMove
                                                         : status_notify::DoubleClick;
            n.point = ParamPoint(lparam);
            n.part = PartAt(n.point);
            NotifyParent(n.header);
            return 0;
        }
        default:
            return std::nullopt;
        }
    }
};

StatusBar* StatusOf(Window* w)
{
    return ControlOf<StatusBar>(w);
}

} // namespace status_bar_detail

using status_bar_detail::StatusOf;

void StatusBarSetParts(Window* bar, const std::vector<int>& rightEdges)
{
    auto* s = StatusOf(bar);
    if (!s || rightEdges.empty())
        return;
    s->edges_ = rightEdges;
    // Parts that remain keep their texts, added parts start empty, and the texts of removed parts
    // are lost.
    s->texts_.resize(rightEdges.size());
    InvalidateRect(bar, nullptr, true);
}

int StatusBarPartCount(Window* bar)
{
    return StatusOf(bar) ? static_cast<int>(StatusOf(bar)->edges_.size()) : 0;
}

void StatusBarSetText(Window* bar, int part, std::u16string_view text)
{
    if (auto* s = StatusOf(bar); s && part >= 0 && part < static_cast<int>(s->texts_.size())) {
        s->texts_[part] = text;
        InvalidateRect(bar, nullptr, true);
    }
}

std::u16string StatusBarGetText(Window* bar, int part)
{
    auto* s = StatusOf(bar);
    return s && part >= 0 && part < static_cast<int>(s->texts_.size()) ? s->texts_[part] : u"";
}

Rect StatusBarPartRect(Window* bar, int part)
{
    return StatusOf(bar) ? StatusOf(bar)->PartRect(part) : Rect{};
}

// Measures the parent at the moment of the call, so it has to be called again after each resize. A
// client area of 640 by 480 puts the bar at y 458, 640 wide.
void StatusBarFit(Window* bar)
{
    const Rect parent = GetClientRect(GetParent(bar));
    MoveWindow(bar, 0, parent.bottom - kStatusBarHeight, parent.Width(), kStatusBarHeight);
}

namespace ui_detail {
WindowProc StatusBarProcedure()
{
    return &ControlProc<status_bar_detail::StatusBar>;
}
} // namespace ui_detail

} // namespace platform
