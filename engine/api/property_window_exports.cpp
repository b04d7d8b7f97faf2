// The property window a host places in one of its panels and attaches to its drawing windows.
#include "commands/window.h"
#include "dialogs/prop_window.h"
#include "engine/api/export_frame.h"
#include "engine/api/host_windows.h"
#include "platform/ui/window.h"

#include <new>

using namespace kx;

extern "C" {

KxHandle kxCreatePropwin(KxHandle parent, int x, int y, int width, int height)
{
    auto* window = new (std::nothrow) KxPropWindow(static_cast<platform::Window*>(parent), x, y, width, height);
    KeepHostPropertyWindow(window);
    // Given even when the system window could not be made; every later call refuses it then.
    return static_cast<KxPropWindowLink*>(window);
}

int kxPropwinResize(KxHandle handle, int x, int y, int width, int height)
{
    return ApplyTo(LivePropWindowOf(handle), [&](KxPropWindow& window) { window.Resize(x, y, width, height); });
}

int kxPropwinUpdate(KxHandle handle, int flag)
{
    return ApplyTo(LivePropWindowOf(handle), [&](KxPropWindow& window) { window.Update(flag != 0); });
}

int kxWndSetPropwin(KxHandle windowHandle, KxHandle propertyWindow)
{
    KxWindow* window = AsWindow(windowHandle);
    KxPropWindow* attached = LivePropWindowOf(propertyWindow);
    if (!window || !platform::IsWindow(window->Hwnd()) || (propertyWindow && !attached))
        return 0;
    window->SetPropWindow(attached);
    return 1;
}

} // extern "C"
