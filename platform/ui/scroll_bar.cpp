/*
 * Works out where a scroll bar's arrows, track and thumb lie, and turns presses and drags on them
 * into scroll messages. A window's own bars and the scroll-bar control share this code and differ
 * in where the bar sits and who is told. Input never moves the stored position: the receiver of
 * the message does that through SetScrollInfo or SetScrollPos. A drag begins in ScrollBarPress, is
 * remembered in Ui().scrollDrag and is followed by ScrollBarTracksPointer until the release.
 */
#include "platform/ui/scroll_bar.h"

#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/window_state.h"

#include <algorithm>

namespace platform {

using namespace ui_detail;

namespace scroll_bar_detail {

constexpr std::uint32_t kVerticalControlStyle = 1; // the scroll-bar control's vertical style bit

bool IsVertical(const WindowObject& w, ScrollBarKind bar)
{
    return bar == ScrollBarKind::Control ? (w.style & kVerticalControlStyle) != 0 : bar == ScrollBarKind::Vertical;
}

// Slot 1 is the vertical bar and slot 0 the horizontal; a control uses the slot of its own
// orientation.
ScrollBarState& State(WindowObject& w, ScrollBarKind bar)
{
    return w.scroll[IsVertical(w, bar) ? 1 : 0];
}

Rect BarRect(const WindowObject& w, ScrollBarKind bar)
{
    const int width = w.rect.Width(), height = w.rect.Height();
    if (bar == ScrollBarKind::Control)
        return {0, 0, width, height};
    const int f = GetFrameWidth(w.handle);
    if (bar == ScrollBarKind::Vertical) {
        if (!(w.style & style::VScroll))
            return {};
        // When both bars exist, each stops short of the corner they would share, so they do not
        // overlap.
        return {width - f - kScrollBarSize, f, width - f,
                height - f - ((w.style & style::HScroll) ? kScrollBarSize : 0)};
    }
    if (!(w.style & style::HScroll))
        return {};
    return {f, height - f - kScrollBarSize, width - f - ((w.style & style::VScroll) ? kScrollBarSize : 0), height - f};
}

ScrollBarGeometry Geometry(WindowObject& w, ScrollBarKind bar)
{
    ScrollBarGeometry g;
    g.bar = BarRect(w, bar);
    if (g.bar.IsEmpty())
        return g;
    const bool vertical = IsVertical(w, bar);
    const int length = vertical ? g.bar.Height() : g.bar.Width();
    // On a bar too short for two full arrows, each takes at most half the length, so the track
    // cannot turn inside out.
    const int arrow = std::min(kScrollBarSize, length / 2);
    g.track = g.bar;
    if (vertical) {
        g.track.top += arrow;
        g.track.bottom -= arrow;
    } else {
        g.track.left += arrow;
        g.track.right -= arrow;
    }
    const ScrollBarState& s = State(w, bar);
    const int trackLength = vertical ? g.track.Height() : g.track.Width();
    // Both ends count, so 0 to 99 is 100 positions; the 64-bit type lets a range across the whole
    // of int fit. A page that covers the range leaves the thumb empty, as there is nothing to
    // scroll.
    const long long range = static_cast<long long>(s.max) - s.min + 1;
    if (range <= 0 || trackLength <= 0 || (s.page > 0 && s.page >= range))
        return g;
    const int thumb = s.page > 0 ? std::max(8, static_cast<int>(trackLength * s.page / range))
                                 : std::min(kScrollBarSize, trackLength);
    // The number of steps the position can move. A track of 200 with range 0 to 99 and page 20 has
    // a thumb of 40 and a span of 80, so position 40 lies at 160 * 40 / 80 = 80 pixels, and the
    // last position, 80, at 160, with the thumb ending at the track's end.
    const long long span = range - std::max(s.page, 1);
    const int offset =
        span > 0 ? static_cast<int>((trackLength - thumb) * (static_cast<long long>(s.pos) - s.min) / span) : 0;
    g.thumb = g.track;
    if (vertical) {
        g.thumb.top += offset;
        g.thumb.bottom = g.thumb.top + thumb;
    } else {
        g.thumb.left += offset;
        g.thumb.right = g.thumb.left + thumb;
    }
    return g;
}

int ClampPos(const ScrollBarState& s, int pos)
{
    // The last page stays full: with max 99 and page 20 the position stops at 80. A page larger
    // than the range leaves only min.
    const int last = s.page > 0 ? s.max - s.page + 1 : s.max;
    return std::max(s.min, std::min(pos, std::max(s.min, last)));
}

// A control reports to its parent with its own handle in the last parameter; a window's own bar
// reports to that window with 0 there. The message carries only the low 16 bits of the position,
// so a receiver with a larger range should read GetScrollInfo.
void Notify(WindowObject& w, ScrollBarKind bar, ScrollCode code, int pos)
{
    const bool control = bar == ScrollBarKind::Control;
    Window* target = control ? w.parent : w.handle;
    const std::uint32_t kind = IsVertical(w, bar) ? Message::VScroll : Message::HScroll;
    const std::uintptr_t wparam =
        static_cast<std::uint32_t>(code) | (static_cast<std::uintptr_t>(static_cast<std::uint16_t>(pos)) << 16);
    PostMessage(target, kind, wparam, control ? reinterpret_cast<std::intptr_t>(w.handle) : 0);
}

Point WindowPoint(const WindowObject& w, Point screen)
{
    const Rect r = GetWindowRect(w.handle);
    return {screen.x - r.left, screen.y - r.top};
}

// Reverses the thumb placement in Geometry: with a track of 200, a thumb of 40 and a span of 80, a
// thumb 80 pixels along gives 80 * 80 / 160, 40 above min. It uses the thumb's length but not its
// place, so changes to the stored position do not disturb a drag.
int PosFromThumb(WindowObject& w, ScrollBarKind bar, int thumbStart)
{
    const ScrollBarGeometry g = Geometry(w, bar);
    const ScrollBarState& s = State(w, bar);
    const bool vertical = IsVertical(w, bar);
    const int free = vertical ? g.track.Height() - g.thumb.Height() : g.track.Width() - g.thumb.Width();
    const int offset = thumbStart - (vertical ? g.track.top : g.track.left);
    const long long span = static_cast<long long>(s.max) - s.min + 1 - std::max(s.page, 1);
    if (free <= 0 || span <= 0)
        return s.min;
    return ClampPos(s, s.min + static_cast<int>(span * std::clamp(offset, 0, free) / free));
}

} // namespace scroll_bar_detail

int SetScrollInfo(Window* window, ScrollBarKind bar, const ScrollInfo& info)
{
    WindowObject* w = FindWindow(window);
    if (!w)
        return 0;
    ScrollBarState& s = scroll_bar_detail::State(*w, bar);
    s.min = info.min;
    s.max = info.max;
    s.page = std::max(0, info.page);
    // Clamped only after min, max and page are stored, because ClampPos reads all three.
    s.pos = scroll_bar_detail::ClampPos(s, info.pos);
    s.trackPos = scroll_bar_detail::ClampPos(s, info.trackPos);
    NoteChanged(window);
    if (bar == ScrollBarKind::Control)
        InvalidateRect(window, nullptr, false);
    return s.pos;
}

ScrollInfo GetScrollInfo(Window* window, ScrollBarKind bar)
{
    WindowObject* w = FindWindow(window);
    if (!w)
        return {};
    const ScrollBarState& s = scroll_bar_detail::State(*w, bar);
    return {s.min, s.max, s.page, s.pos, s.trackPos};
}

int SetScrollPos(Window* window, ScrollBarKind bar, int pos)
{
    ScrollInfo info = GetScrollInfo(window, bar);
    info.pos = info.trackPos = pos;
    return SetScrollInfo(window, bar, info);
}

ScrollBarGeometry GetScrollBarGeometry(Window* window, ScrollBarKind bar)
{
    WindowObject* w = FindWindow(window);
    return w ? scroll_bar_detail::Geometry(*w, bar) : ScrollBarGeometry{};
}

void ScrollBarPress(Window* window, ScrollBarKind bar, Point at)
{
    using namespace scroll_bar_detail;
    WindowObject* w = FindWindow(window);
    if (!w)
        return;
    const ScrollBarGeometry g = Geometry(*w, bar);
    if (!g.bar.Contains(at))
        return;
    const bool vertical = IsVertical(*w, bar);
    const int along = vertical ? at.y : at.x;
    const ScrollBarState& s = State(*w, bar);
    if (!g.thumb.IsEmpty() && g.thumb.Contains(at)) {
        // Remembers how far into the thumb the pointer took hold, so the thumb does not jump to
        // the pointer at the first move. The capture keeps moves coming when the pointer leaves
        // the window.
        Ui().scrollDrag = {window, bar == ScrollBarKind::Control ? 2 : static_cast<int>(bar),
                           along - (vertical ? g.thumb.top : g.thumb.left)};
        SetCapture(window);
        return;
    }
    const int trackStart = vertical ? g.track.top : g.track.left, trackEnd = vertical ? g.track.bottom : g.track.right;
    const int thumbStart = vertical ? g.thumb.top : g.thumb.left;
    ScrollCode code;
    // The arrows are tested before the empty thumb, so they still report when there is nothing to
    // drag, while a press on the bare track is ignored.
    if (along < trackStart)
        code = ScrollCode::LineUp;
    else if (along >= trackEnd)
        code = ScrollCode::LineDown;
    else if (g.thumb.IsEmpty())
        return;
    else
        code = along < thumbStart ? ScrollCode::PageUp : ScrollCode::PageDown;
    Notify(*w, bar, code, s.pos);
    Notify(*w, bar, ScrollCode::EndScroll, s.pos);
}

void ScrollBarClick(Window* window, Point screen)
{
    WindowObject* w = FindWindow(window);
    if (!w)
        return;
    const Point at = scroll_bar_detail::WindowPoint(*w, screen);
    for (ScrollBarKind bar : {ScrollBarKind::Vertical, ScrollBarKind::Horizontal})
        if (scroll_bar_detail::BarRect(*w, bar).Contains(at))
            ScrollBarPress(window, bar, at);
}

bool ScrollBarTracksPointer(Window* window, Point screen, bool release)
{
    using namespace scroll_bar_detail;
    auto& drag = Ui().scrollDrag;
    WindowObject* w = FindWindow(drag.window);
    if (!w || drag.window != window)
        return false;
    const ScrollBarKind bar = drag.bar == 2 ? ScrollBarKind::Control : static_cast<ScrollBarKind>(drag.bar);
    const Point at = WindowPoint(*w, screen);
    const int pos = PosFromThumb(*w, bar, (IsVertical(*w, bar) ? at.y : at.x) - drag.grab);
    // Only trackPos follows the drag; pos waits for the receiver to set it.
    State(*w, bar).trackPos = pos;
    if (!release) {
        Notify(*w, bar, ScrollCode::ThumbTrack, pos);
        return true;
    }
    // Ends the drag; bar and pos were taken out of it beforehand, as the last two messages still
    // need them.
    drag = {};
    ReleaseCapture();
    Notify(*w, bar, ScrollCode::ThumbPosition, pos);
    Notify(*w, bar, ScrollCode::EndScroll, pos);
    return true;
}

} // namespace platform
