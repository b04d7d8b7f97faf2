// The window family: the engine's drawing window as a child of a host window, the view it shows,
// zoom and pan, pixels and drawing coordinates, picking, commands run in it and the point the user
// picks on the host's behalf. Only the delete records an error code.
#include "commands/user_point_command.h"
#include "commands/view_tabs.h"
#include "commands/window.h"
#include "database/entity.h"
#include "database/view.h"
#include "database/view_state.h"
#include "engine/api/export_frame.h"
#include "foundation/engine_options.h"
#include "foundation/error_state.h"
#include "foundation/ge_rect.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

#include <cmath>
#include <new>
#include <string_view>

using namespace kx;

namespace window_exports_detail {

// A window whose system window still exists.
KxWindow* LiveWindow(KxHandle handle)
{
    // The object can outlast its system window, for instance when the host destroys the parent and
    // the child goes with it. Both are therefore checked.
    KxWindow* window = AsWindow(handle);
    return window && platform::IsWindow(window->Hwnd()) ? window : nullptr;
}

// The window's view, for the conversions and picks that need one.
KxDbView* ViewOf(KxHandle handle)
{
    // Null covers both a window that is gone and a window that shows no view; the callers answer 0
    // for either.
    KxWindow* window = LiveWindow(handle);
    return window ? window->View() : nullptr;
}

// Looks the handle up through LiveWindow, so an action passed here can count on an existing system
// window.
template <class Act>
int Act1(KxHandle handle, Act act)
{
    return ApplyTo(LiveWindow(handle), act);
}

} // namespace window_exports_detail

extern "C" {

KxHandle kxCreateWindow(KxHandle parent, int style, int x, int y, int width, int height)
{
    // A failed allocation gives the host null instead of throwing through the C interface. The
    // parent is cast without a check, so it must really be a platform window. The object stays
    // allocated until kxDeleteWindow is called.
    auto* window = new (std::nothrow) KxWindow(static_cast<platform::Window*>(parent), x, y, width, height, style);
    return window;
}

int kxDeleteWindow(KxHandle handle)
{
    // AsWindow is used and not LiveWindow, so that an object whose system window has already been
    // destroyed can still be deleted.
    KxWindow* window = AsWindow(handle);
    if (!window) {
        SetErrorCode(kErrorWrongObjectType);
        return 0;
    }
    delete window;
    return 1;
}

int kxWndResize(KxHandle handle, int x, int y, int width, int height)
{
    return window_exports_detail::Act1(handle, [&](KxWindow& w) { w.Resize(x, y, width, height); });
}

int kxWndSelectView(KxHandle handle, KxHandle viewHandle)
{
    auto* view = static_cast<KxDbView*>(AsTableRecord(viewHandle, int(KxObjectType::View)));
    // A null handle is passed on to SelectView as no view. A handle that is given but is not a
    // view is refused, and the window keeps the view it has.
    if (viewHandle && !view)
        return 0;
    return window_exports_detail::Act1(handle, [&](KxWindow& w) { w.SelectView(view, true); });
}

int kxWndZoomRect(KxHandle handle, double x1, double y1, double x2, double y2)
{
    return window_exports_detail::Act1(handle, [&](KxWindow& w) {
        // Four exact zeros ask for the extents of the drawing; any other values are taken as a
        // rectangle.
        if (x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0)
            w.ZoomExtents();
        else
            w.ZoomRect(x1, y1, x2, y2);
    });
}

int kxWndZoomScale(KxHandle handle, double factor)
{
    return window_exports_detail::Act1(handle, [&](KxWindow& w) { w.ZoomScale(factor); });
}

int kxWndZoomMove(KxHandle handle, double dx, double dy)
{
    return window_exports_detail::Act1(handle, [&](KxWindow& w) { w.Pan(dx, dy); });
}

int kxWndRedraw(KxHandle handle)
{
    return window_exports_detail::Act1(handle, [](KxWindow& w) { w.Redraw(); });
}

int kxWndSetFocus(KxHandle handle)
{
    return window_exports_detail::Act1(handle, [](KxWindow& w) { platform::SetFocus(w.Hwnd()); });
}

int kxWndExeCommand(KxHandle handle, int commandId, int argument)
{
    KxWindow* window = window_exports_detail::LiveWindow(handle);
    if (!window)
        return 0;
    // The focus moves first, so that keys typed while the command runs go to this window and not
    // to the host's.
    platform::SetFocus(window->Hwnd());
    return window->ExecCommand(commandId, argument) ? 1 : 0;
}

int kxWndCoordFromDrw(KxHandle handle, double x, double y, int* px, int* py)
{
    KxDbView* view = window_exports_detail::ViewOf(handle);
    if (!view)
        return 0;
    const platform::Point pixel = view->State().WorldToPixel(CGePoint(x, y));
    // Each output pointer may be null when the host wants only the other coordinate.
    if (px)
        *px = pixel.x;
    if (py)
        *py = pixel.y;
    return 1;
}

int kxWndCoordToDrw(KxHandle handle, int px, int py, double* x, double* y)
{
    KxDbView* view = window_exports_detail::ViewOf(handle);
    if (!view)
        return 0;
    const CGePoint point = view->State().PixelToWorld(px, py);
    if (x)
        *x = point.x;
    if (y)
        *y = point.y;
    return 1;
}

// The cursor's drawing point after snapping, and the pixel it is drawn at; a window without a view
// has no cursor.
int kxWndGetCursorCoord(KxHandle handle, int* px, int* py, double* x, double* y)
{
    KxDbView* view = window_exports_detail::ViewOf(handle);
    if (!view)
        return 0;
    // The handle needs no second test: ViewOf has just returned a view, which it does only for a
    // live window.
    const CGePoint& cursor = AsWindow(handle)->Cursor();
    const platform::Point pixel = view->State().WorldToPixel(cursor);
    if (px)
        *px = pixel.x;
    if (py)
        *py = pixel.y;
    if (x)
        *x = cursor.x;
    if (y)
        *y = cursor.y;
    return 1;
}

// The layout tabs show the views the drawing has now; a window without tabs has nothing to do.
int kxWndUpdateTabs(KxHandle handle)
{
    KxWindow* window = AsWindow(handle);
    if (!window)
        return 0;
    if (KxViewTabs* tabs = window->TabBar())
        tabs->SetDrawing(window->View() ? window->View()->Drawing() : nullptr);
    return 1;
}

KxHandle kxWndGetEntByPoint(KxHandle handle, int px, int py)
{
    KxWindow* window = AsWindow(handle);
    KxDbView* view = window ? window->View() : nullptr;
    if (!view)
        return nullptr;
    const KxViewState& state = view->State();
    // Two negative pixels mean the current cursor. One negative alone, such as -5, 10, is still
    // converted as a pixel, so a point left of or above the window can be asked for.
    const CGePoint point = px < 0 && py < 0 ? window->Cursor() : state.PixelToWorld(px, py);
    // The pick box is half a side in pixels and is turned into drawing units here, so it covers
    // the same area of screen at each zoom. A box of 5 at 0.2 units per pixel gives a side of 2 *
    // 5 * 0.2 = 2 units.
    const double side = 2 * CurrentOptions().pickBox * state.unitsPerPixel;
    return ToHandle(state.PickEntity(MakePickRect(point, side, side), false));
}

int kxWndStopCommand(KxHandle handle)
{
    KxWindow* window = window_exports_detail::LiveWindow(handle);
    if (!window)
        return 0;
    // The answer 1 means that no command was running at the time of the call.
    if (!window->Running())
        return 1;
    // The running command gets an escape and the answer is 0, even if that escape ended it. A host
    // that needs the window idle calls again until it gets 1.
    window->Escape();
    return 0;
}

int kxWndGetPoint(KxHandle handle, const KxChar* prompt, int snapOverride, int request, double* x, double* y)
{
    KxWindow* window = window_exports_detail::LiveWindow(handle);
    CGePoint point;
    const std::u16string_view text = TextArg(prompt);
    // The window is tested before it is dereferenced. On failure x and y are left untouched, so
    // the host must look at the result before reading them.
    if (!window || !RequestUserPoint(*window, text, uint32_t(snapOverride), request, point))
        return 0;
    if (x)
        *x = point.x;
    if (y)
        *y = point.y;
    return 1;
}

int kxWndGetPointBuf(KxHandle handle, int index, double* x, double* y)
{
    KxWindow* window = AsWindow(handle);
    // Valid indices run from 0 to kSlots - 1. The slots live in the window object, so they can be
    // read even when its system window is gone.
    if (!window || index < 0 || index >= KxCmd_USERPOINT::kSlots)
        return 0;
    const CGePoint& point = window->PointRequest().Slots()[size_t(index)];
    if (x)
        *x = point.x;
    if (y)
        *y = point.y;
    return 1;
}

} // extern "C"
