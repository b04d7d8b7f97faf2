// The layout tab bar a drawing window may have along its bottom, and the four thin frame windows
// round the drawing that go with it.
#include "commands/view_tabs.h"
#include "commands/window.h"
#include "database/view.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/paint.h"

namespace kx {

namespace window_frames_detail {

constexpr platform::Color kFrameFill = platform::Rgb(240, 240, 240);
constexpr platform::Color kFrameLine = platform::Rgb(0, 0, 0);
// The values index kFrameClasses, kFrameProcedures, frames_ and the places in PlaceInFrames, so
// all of them must keep this order.
enum Side : int { kLeft, kTop, kRight, kBottom };
constexpr const char16_t* kFrameClasses[] = {u"KxTabFrameL", u"KxTabFrameT", u"KxTabFrameR", u"KxTabFrameB"};

// Fills what is to be painted and draws the side's line along it: the left frame's left edge, the
// top frame's top edge, the right frame's last column; the bottom frame has none.
template <int side>
std::intptr_t FrameProcedure(platform::Window* hwnd, uint32_t kind, uintptr_t wparam, intptr_t lparam)
{
    // Painting is the one message handled here; the rest gets the default treatment.
    if (kind != platform::Message::Paint)
        return platform::DefaultWindowProc(hwnd, kind, wparam, lparam);
    platform::PaintSession paint(hwnd);
    const platform::Rect area = paint.Area();
    platform::Canvas& dc = paint.Canvas();
    dc.FillRect(area, platform::Brush::SolidColor(kFrameFill));
    dc.SelectPen({platform::PenStyle::Solid, 1, kFrameLine});
    if (side == kLeft || side == kRight) {
        // The right edge of a rectangle lies just outside it: for an area from 0 to 4 the last
        // visible column is 3.
        const int x = side == kLeft ? area.left : area.right - 1;
        dc.MoveTo({x, area.top});
        dc.LineTo({x, area.bottom});
    } else if (side == kTop) {
        dc.MoveTo({area.left, area.top});
        dc.LineTo({area.right, area.top});
    }
    return 0;
}

// The side is a template argument, so each side has a procedure of its own and therefore needs a
// window class of its own.
constexpr platform::WindowProc kFrameProcedures[] = {&FrameProcedure<kLeft>, &FrameProcedure<kTop>,
                                                     &FrameProcedure<kRight>, &FrameProcedure<kBottom>};

} // namespace window_frames_detail

void KxWindow::CreateTabBar(platform::Window* parent, int x, int y, int width, int height)
{
    using namespace window_frames_detail;
    for (int side = kLeft; side <= kBottom; ++side) {
        // A class stays registered after its windows are gone, so a further tab bar finds it there
        // and must not register it again.
        if (!platform::IsWindowClassRegistered(kFrameClasses[side]))
            platform::RegisterWindowClass({kFrameClasses[side], kFrameProcedures[side],
                                           platform::class_style::HRedraw | platform::class_style::VRedraw});
        platform::WindowSpec spec;
        spec.className = kFrameClasses[side];
        spec.style = platform::style::Child | platform::style::Visible;
        spec.parent = parent;
        // Created without a position or size; PlaceInFrames gives the frame both.
        frames_[side] = platform::CreateWindow(spec);
    }
    // The bar object has to exist first, since its Height() decides where it is created.
    tabBar_ = std::make_unique<KxViewTabs>(*this);
    tabBar_->Create(x, y + height - tabBar_->Height(), width, parent);
    Resize(x, y, width, height);
}

// Splits the given area between tab bar, drawing and frames. It uses tabBar_ unchecked, so it may
// run only between CreateTabBar and DestroyTabBar.
void KxWindow::PlaceInFrames(int x, int y, int width, int height)
{
    constexpr int f = kFrameWidth;
    // Placed while height still covers the whole area. With y 0, height 600 and a bar 20 high, the
    // bar starts at 580 and the rest shares the 580 above it.
    tabBar_->Resize(x, y + height - tabBar_->Height(), width);
    height -= tabBar_->Height();
    // The extra pixel makes the drawing end at y + height - f + 1, exactly where the bottom frame
    // starts below.
    platform::MoveWindow(hwnd_, x + f, y + f, width - 2 * f, height - 2 * f + 1);
    // In Side order. The top frame starts one pixel in and the right frame one pixel down, which
    // leaves the left frame's line and the top frame's line uncovered at the corners.
    const platform::Rect places[] = {{x, y, x + f, y + height},
                                     {x + 1, y, x + width, y + f},
                                     {x + width - f, y + 1, x + width, y + height},
                                     {x + 1, y + height - f + 1, x + width - 1, y + height}};
    for (int side = 0; side < 4; ++side) {
        const platform::Rect& place = places[side];
        if (platform::IsWindow(frames_[side]))
            platform::MoveWindow(frames_[side], place.left, place.top, place.Width(), place.Height());
    }
}

void KxWindow::DestroyTabBar()
{
    tabBar_.reset();
    for (platform::Window*& frame : frames_) {
        if (platform::IsWindow(frame))
            platform::DestroyWindow(frame);
        // With the pointer cleared, a second call finds no window to destroy.
        frame = nullptr;
    }
}

} // namespace kx
