/*
 * Draws a thumb on a range and turns mouse and key input into scroll messages for the parent.
 * Handle picks a new position and a ScrollCode for each input; Move clamps and stores the
 * position, repaints and notifies, and the closing EndScroll goes out through Notify alone. Offset
 * and PosAt convert between positions and client pixels for painting and the mouse alike.
 */
#include "platform/ui/track_bar.h"

#include "platform/ui/control_base.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/input.h"
#include "platform/ui/scroll_bar.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

using namespace ui_detail;

namespace track_bar_detail {

// Pixels along the bar: the thumb's length, and the space kept free at each end of the groove.
constexpr int kThumb = 10, kMargin = 8;

class TrackBar : public Control {
public:
    using Control::Control;
    // min_ <= pos_ <= max_ holds throughout, because each change of the position or the range
    // clamps.
    int min_ = 0, max_ = 100, pos_ = 0, page_ = 10;
    bool dragging_ = false;

    bool Vertical() const { return Style() & track_bar_style::Vertical; }
    int Length() const
    {
        const Rect r = GetClientRect(Self());
        // At least 1, since PosAt divides by it even when the control is smaller than its two
        // margins.
        return std::max(1, (Vertical() ? r.Height() : r.Width()) - 2 * kMargin);
    }
    // On a bar 216 pixels long Length is 200, so position 25 of 0 to 100 lies at 8 + 25 * 200 /
    // 100 = 58. An empty range puts the thumb at the start instead of dividing by 0.
    int Offset(int pos) const { return kMargin + (max_ > min_ ? (pos - min_) * Length() / (max_ - min_) : 0); }
    // The reverse of Offset: pixel 58 gives (58 - 8) * 100 / 200 = 25. The clamp holds a pointer
    // dragged past either end.
    int PosAt(int along) const { return std::clamp(min_ + (along - kMargin) * (max_ - min_) / Length(), min_, max_); }

    void Notify(ScrollCode code)
    {
        // The code takes the low 16 bits and the position the next 16, so position 70000 arrives
        // as 4464; TrackBarGetPos gives the full value.
        const std::uintptr_t w =
            static_cast<std::uint32_t>(code) | (static_cast<std::uintptr_t>(static_cast<std::uint16_t>(pos_)) << 16);
        SendMessage(Parent(), Vertical() ? Message::VScroll : Message::HScroll, w,
                    reinterpret_cast<std::intptr_t>(Self()));
    }

    void Move(int pos, ScrollCode code)
    {
        // The parent is notified even when the clamp leaves the position where it was, as with a
        // key pressed at the end of the range.
        pos_ = std::clamp(pos, min_, max_);
        Redraw();
        Notify(code);
    }

    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        // Meaningful only in the mouse cases; a key's lparam holds no point.
        const Point p = ParamPoint(lparam);
        const int along = Vertical() ? p.y : p.x;
        switch (kind) {
        case Message::Paint:
            Paint();
            return 0;
        case Message::LButtonDown:
            SetFocus(Self());
            // A press within half a thumb of its centre grabs it without moving it; the first
            // MouseMove sets the position.
            if (std::abs(along - Offset(pos_)) <= kThumb / 2) {
                dragging_ = true;
                SetCapture(Self());
            } else {
                // A press beside the thumb goes one page towards the pointer, not to the pointer
                // itself.
                Move(pos_ + (along < Offset(pos_) ? -page_ : page_),
                     along < Offset(pos_) ? ScrollCode::PageUp : ScrollCode::PageDown);
                Notify(ScrollCode::EndScroll);
            }
            return 0;
        case Message::MouseMove:
            if (dragging_)
                Move(PosAt(along), ScrollCode::ThumbTrack);
            return 0;
        case Message::LButtonUp:
            if (!dragging_)
                return 0;
            dragging_ = false;
            ReleaseCapture();
            Move(PosAt(along), ScrollCode::ThumbPosition);
            Notify(ScrollCode::EndScroll);
            return 0;
        case Message::KeyDown:
            if (wparam == key::Left || wparam == key::Up)
                Move(pos_ - 1, ScrollCode::LineUp);
            else if (wparam == key::Right || wparam == key::Down)
                Move(pos_ + 1, ScrollCode::LineDown);
            else if (wparam == key::PageUp)
                Move(pos_ - page_, ScrollCode::PageUp);
            else if (wparam == key::PageDown)
                Move(pos_ + page_, ScrollCode::PageDown);
            else
                return 0;
            // Only the keys handled above get here; others have returned without a message.
            Notify(ScrollCode::EndScroll);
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
        const Rect box = GetClientRect(Self());
        c.FillRect(box, Brush::SolidColor(kWindowFace));
        const int mid = (Vertical() ? box.Width() : box.Height()) / 2;
        const int at = Offset(pos_);
        if (Vertical()) {
            DrawSunkenEdge(c, {mid - 2, kMargin, mid + 2, kMargin + Length()});
            const Rect thumb{mid - 8, at - kThumb / 2, mid + 8, at + kThumb / 2};
            c.FillRect(thumb, Brush::SolidColor(kWindowFace));
            DrawRaisedEdge(c, thumb, dragging_);
        } else {
            DrawSunkenEdge(c, {kMargin, mid - 2, kMargin + Length(), mid + 2});
            const Rect thumb{at - kThumb / 2, mid - 8, at + kThumb / 2, mid + 8};
            c.FillRect(thumb, Brush::SolidColor(kWindowFace));
            DrawRaisedEdge(c, thumb, dragging_);
        }
        if (GetFocus() == Self())
            DrawFocusRect(c, box);
    }
};

TrackBar* TrackBarOf(Window* w)
{
    return ControlOf<TrackBar>(w);
}

} // namespace track_bar_detail

using track_bar_detail::TrackBarOf;

void TrackBarSetRange(Window* bar, int min, int max)
{
    // A range with max below min is ignored, as std::clamp needs its bounds in order.
    if (auto* t = TrackBarOf(bar); t && max >= min) {
        t->min_ = min;
        t->max_ = max;
        t->pos_ = std::clamp(t->pos_, min, max);
        InvalidateRect(bar, nullptr, true);
    }
}

void TrackBarSetPos(Window* bar, int pos)
{
    if (auto* t = TrackBarOf(bar)) {
        t->pos_ = std::clamp(pos, t->min_, t->max_);
        InvalidateRect(bar, nullptr, true);
    }
}

int TrackBarGetPos(Window* bar)
{
    return TrackBarOf(bar) ? TrackBarOf(bar)->pos_ : 0;
}

void TrackBarSetPageSize(Window* bar, int page)
{
    // A page of 0 would leave page keys and clicks without effect.
    if (auto* t = TrackBarOf(bar))
        t->page_ = std::max(1, page);
}

void TrackBarDragTo(Window* bar, int pos)
{
    auto* t = TrackBarOf(bar);
    // A disabled bar refuses, since the user could not drag it either.
    if (!t || !IsEnabled(bar))
        return;
    t->Move(pos, ScrollCode::ThumbTrack);
    t->Move(pos, ScrollCode::ThumbPosition);
    t->Notify(ScrollCode::EndScroll);
}

namespace ui_detail {
WindowProc TrackBarProcedure()
{
    return &ControlProc<track_bar_detail::TrackBar>;
}
} // namespace ui_detail

} // namespace platform
