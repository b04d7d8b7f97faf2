#pragma once
// The host's own top-level window that engine windows are placed on, as a host program makes it.
#include "platform/ui/window.h"

namespace api_test {

inline platform::Window* CreateHostFrame(int width, int height)
{
    platform::RegisterWindowClass({u"HostFrame", &platform::DefaultWindowProc, 0, platform::Cursor::Arrow, 0xFFFFFF});
    platform::WindowSpec spec;
    spec.className = u"HostFrame";
    spec.style = platform::style::Visible;
    spec.width = width;
    spec.height = height;
    return platform::CreateWindow(spec);
}

} // namespace api_test
