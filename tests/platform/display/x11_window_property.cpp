#include "x11_window_property.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace xvfb_test {

namespace {

// Calls read with each window under the root (the window manager's frames hold the program's
// windows) whose legacy name is that one, until it answers true; answers whether one did.
template <typename Read>
bool ForWindowsNamedUnder(Display* x, ::Window top, const std::string& windowName, Read& read)
{
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, top, &root, &parent, &children, &count))
        return false;
    bool done = false;
    for (unsigned i = 0; i < count && !done; ++i) {
        char* name = nullptr;
        if (XFetchName(x, children[i], &name) && name && windowName == name)
            done = read(x, children[i]);
        if (name)
            XFree(name);
        done = done || ForWindowsNamedUnder(x, children[i], windowName, read);
    }
    if (children)
        XFree(children);
    return done;
}

template <typename Read>
void ForWindowsNamed(const std::string& display, const std::string& windowName, Read read)
{
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return;
    // A window may go during the walk (the window manager's frames come and go): the error of a
    // request on it would end the process, while the walk has only to pass it by.
    const XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    ForWindowsNamedUnder(x, DefaultRootWindow(x), windowName, read);
    XSync(x, False);
    XSetErrorHandler(before);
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

std::string ReadWindowUtf8Name(const std::string& display, const std::string& legacyName)
{
    std::string text;
    ForWindowsNamed(display, legacyName, [&](Display* x, ::Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long length = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, window, XInternAtom(x, "_NET_WM_NAME", False), 0, 1 << 16, False,
                               XInternAtom(x, "UTF8_STRING", False), &type, &format, &length, &after, &data) == Success &&
            data && format == 8)
            text.assign(reinterpret_cast<const char*>(data), length);
        if (data)
            XFree(data);
        return !text.empty();
    });
    return text;
}

} // namespace xvfb_test
