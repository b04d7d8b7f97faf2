/*
 * Keeps a value within a range and paints it as a bar filled from the left. The functions look up
 * the control behind the window, change its fields and invalidate the window, so the new state
 * shows at the next Paint message. For a window that has no such control, changes do nothing and
 * reads answer 0.
 */
#include "platform/ui/progress_bar.h"

#include "platform/ui/control_base.h"
#include "platform/ui/control_drawing.h"

#include <algorithm>

namespace platform {

using namespace ui_detail;

namespace progress_bar_detail {

class ProgressBar : public Control {
public:
    using Control::Control;
    int min_ = 0, max_ = 100, pos_ = 0, step_ = 10;

    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t, std::intptr_t) override
    {
        if (kind != Message::Paint)
            return std::nullopt;
        PaintSession paint(Self());
        Canvas& c = paint.Canvas();
        const Rect box = GetClientRect(Self());
        c.FillRect(box, Brush::SolidColor(Rgb(230, 230, 230)));
        FrameRect(c, box, kShadow);
        const Rect inner = Inset(box, 1);
        // An empty range would divide by zero, so it paints no fill. Multiplying before dividing
        // keeps the fraction: an inner width of 200, range 0 to 50 and position 20 fill 200 * 20 /
        // 50 = 80 pixels.
        const int filled = max_ > min_ ? inner.Width() * (pos_ - min_) / (max_ - min_) : 0;
        c.FillRect({inner.left, inner.top, inner.left + filled, inner.bottom}, Brush::SolidColor(Rgb(6, 176, 37)));
        return 0;
    }
};

ProgressBar* ProgressOf(Window* w)
{
    return ControlOf<ProgressBar>(w);
}

} // namespace progress_bar_detail

using progress_bar_detail::ProgressOf;

void ProgressSetRange(Window* bar, int min, int max)
{
    if (auto* p = ProgressOf(bar); p && max >= min) {
        p->min_ = min;
        p->max_ = max;
        p->pos_ = std::clamp(p->pos_, min, max);
        InvalidateRect(bar, nullptr, false);
    }
}

int ProgressSetPos(Window* bar, int pos)
{
    auto* p = ProgressOf(bar);
    if (!p)
        return 0;
    const int old = p->pos_;
    p->pos_ = std::clamp(pos, p->min_, p->max_);
    InvalidateRect(bar, nullptr, false);
    return old;
}

int ProgressGetPos(Window* bar)
{
    return ProgressOf(bar) ? ProgressOf(bar)->pos_ : 0;
}

void ProgressSetStep(Window* bar, int step)
{
    if (auto* p = ProgressOf(bar))
        p->step_ = step;
}

int ProgressStep(Window* bar)
{
    auto* p = ProgressOf(bar);
    if (!p)
        return 0;
    const int next = p->pos_ + p->step_;
    // What overshoots max_ is carried on from min_: at 95 of 0 to 100 with step 10, next is 105
    // and the position becomes 5. Landing exactly on max_ does not wrap. The answer is the
    // previous position.
    return ProgressSetPos(bar, next > p->max_ ? p->min_ + (next - p->max_) : next);
}

namespace ui_detail {
WindowProc ProgressBarProcedure()
{
    return &ControlProc<progress_bar_detail::ProgressBar>;
}
} // namespace ui_detail

} // namespace platform
