#include "x11_window_property.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace xvfb_test {

namespace {

// Calls read with the connection and each child of the root window of that name, until it answers
// true.
template <typename Read>
void ForWindowsNamed(const std::string& display, const std::string& windowName, Read read)
{
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return;
    ::Window root = DefaultRootWindow(x), parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(x, root, &root, &parent, &children, &count);
    bool done = false;
    for (unsigned i = 0; i < count && !done; ++i) {
        char* name = nullptr;
        if (XFetchName(x, children[i], &name) && name && windowName == name)
            done = read(x, children[i]);
        if (name)
            XFree(name);
    }
    if (children)
        XFree(children);
    XCloseDisplay(x);
}

} // namespace

std::vector<std::uint32_t> ReadWindowCardinals(const std::string& display, const std::string& windowName,
                                               const char* property)
{
    std::vector<std::uint32_t> items;
    ForWindowsNamed(display, windowName, [&](Display* x, ::Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long length = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, window, XInternAtom(x, property, False), 0, 1 << 20, False, XA_CARDINAL, &type,
                               &format, &length, &after, &data) == Success &&
            data && format == 32) {
            // Items of format 32 come as longs, sign-extended on 64-bit machines.
            const auto* values = reinterpret_cast<const long*>(data);
            for (unsigned long j = 0; j < length; ++j)
                items.push_back(static_cast<std::uint32_t>(values[j]));
        }
        if (data)
            XFree(data);
        return !items.empty();
    });
    return items;
}

std::optional<bool> ReadWindowInputHint(const std::string& display, const std::string& windowName)
{
    std::optional<bool> input;
    ForWindowsNamed(display, windowName, [&](Display* x, ::Window window) {
        if (XWMHints* hints = XGetWMHints(x, window)) {
            if (hints->flags & InputHint)
                input = hints->input != False;
            XFree(hints);
        }
        return true;
    });
    return input;
}

} // namespace xvfb_test
