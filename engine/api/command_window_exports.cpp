// The command window a host places in its own frame and attaches to its drawing windows, and the
// client size of any window.
#include "commands/cmd_window.h"
#include "commands/window.h"
#include "engine/api/export_frame.h"
#include "engine/api/host_windows.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <new>

using namespace kx;

namespace command_window_exports_detail {

KxCmdWindow* LiveCmdWindow(KxHandle handle)
{
    // The object can outlast its platform window, so the frame is tested as well; a null from here
    // makes the resize and update calls answer 0.
    KxCmdWindow* window = AsCmdWindow(handle);
    return window && platform::IsWindow(window->Frame()) ? window : nullptr;
}

} // namespace command_window_exports_detail

extern "C" {

KxHandle kxCreateCmdwin(KxHandle parent, int x, int y, int width, int height)
{
    // When memory runs out this form of new gives null instead of throwing, and the host receives
    // that null.
    auto* window = new (std::nothrow) KxCmdWindow(static_cast<platform::Window*>(parent), x, y, width, height);
    KeepHostCommandWindow(window);
    return window;
}

int kxCmdwinResize(KxHandle handle, int x, int y, int width, int height)
{
    // Returning early from the lambda does not change the answer: a hidden window still yields 1,
    // although it was not moved.
    return ApplyTo(command_window_exports_detail::LiveCmdWindow(handle), [&](KxCmdWindow& window) {
        // A hidden command window keeps its place until it is shown again.
        if (!window.IsVisible())
            return;
        platform::MoveWindow(window.Frame(), x, y, width, height);
        platform::InvalidateRect(window.Frame(), nullptr, true);
    });
}

int kxCmdwinUpdate(KxHandle handle)
{
    return ApplyTo(command_window_exports_detail::LiveCmdWindow(handle),
                   [](KxCmdWindow& window) { window.SetPrompt(std::nullopt); });
}

int kxWndSetCmdwin(KxHandle windowHandle, KxHandle commandWindow)
{
    KxWindow* window = AsWindow(windowHandle);
    KxCmdWindow* attached = AsCmdWindow(commandWindow);
    // A null command window is allowed and reaches SetCmdWindow as null. A non-null handle that is
    // no command window is refused, so that a mistaken handle does not pass for that null.
    if (!window || !platform::IsWindow(window->Hwnd()) || (commandWindow && !attached))
        return 0;
    window->SetCmdWindow(attached);
    return 1;
}

int kxGetClientSize(KxHandle handle, int* width, int* height)
{
    auto* window = static_cast<platform::Window*>(handle);
    const bool live = platform::IsWindow(window);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height:
    // 0,0,800,600 gives 800 and 600. Without a live window both outputs become 0, and either
    // pointer may be null.
    const platform::Rect client = live ? platform::GetClientRect(window) : platform::Rect{};
    if (width)
        *width = live ? client.right : 0;
    if (height)
        *height = live ? client.bottom : 0;
    return live ? 1 : 0;
}

} // extern "C"
