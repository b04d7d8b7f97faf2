#include "platform/ui/paint.h"

#include "platform/ui/window_state.h"

namespace platform {

using namespace ui_detail;

void InvalidateRect(Window* window, const Rect* rect, bool erase)
{
    WindowObject* w = FindWindow(window);
    if (!w) return;
    const Rect client = GetClientRect(window);
    const Rect area = rect ? Intersection(*rect, client) : client;
    if (area.IsEmpty()) return;
    w->invalid = UnionRect(w->invalid, area);
    w->erase = w->erase || erase;
}

void ValidateRect(Window* window, const Rect* rect)
{
    WindowObject* w = FindWindow(window);
    if (!w) return;
    // The update region is kept as one box: validating part of it keeps the box.
    if (!rect || (rect->left <= w->invalid.left && rect->top <= w->invalid.top &&
                  rect->right >= w->invalid.right && rect->bottom >= w->invalid.bottom)) {
        w->invalid = {};
        w->erase = false;
    }
}

bool GetUpdateRect(Window* window, Rect& out)
{
    const WindowObject* w = FindWindow(window);
    out = w ? w->invalid : Rect{};
    return !out.IsEmpty();
}

void UpdateWindow(Window* window)
{
    Rect r;
    if (IsShownOnScreen(window) && GetUpdateRect(window, r)) {
        SendMessage(window, Message::Paint);
        ValidateRect(window, nullptr);
    }
}

namespace paint_detail {

Window* FindInTree(Window* window)
{
    const WindowObject* w = FindWindow(window);
    if (!w || !(w->style & style::Visible)) return nullptr;
    if (!w->invalid.IsEmpty()) return window;
    for (Window* child : w->children)
        if (Window* found = FindInTree(child)) return found;
    return nullptr;
}

} // namespace paint_detail

namespace ui_detail {

Window* FindWindowToPaint(Window* within)
{
    if (within) {
        Rect r;
        return IsShownOnScreen(within) && GetUpdateRect(within, r) ? within : nullptr;
    }
    for (Window* top : Ui().topLevels)
        if (Window* found = paint_detail::FindInTree(top)) return found;
    return nullptr;
}

void PaintBackgroundOnly(Window* window) { ValidateRect(window, nullptr); }

} // namespace ui_detail
} // namespace platform
