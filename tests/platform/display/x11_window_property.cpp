#include "x11_window_property.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace xvfb_test {

std::vector<std::uint32_t> ReadWindowCardinals(const std::string& display, const std::string& windowName,
                                               const char* property)
{
    std::vector<std::uint32_t> items;
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return items;
    ::Window root = DefaultRootWindow(x), parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(x, root, &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && items.empty(); ++i) {
        char* name = nullptr;
        if (XFetchName(x, children[i], &name) && name && windowName == name) {
            Atom type = 0;
            int format = 0;
            unsigned long length = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(x, children[i], XInternAtom(x, property, False), 0, 1 << 20, False, XA_CARDINAL,
                                   &type, &format, &length, &after, &data) == Success &&
                data && format == 32) {
                // Items of format 32 come as longs, sign-extended on 64-bit machines.
                const auto* values = reinterpret_cast<const long*>(data);
                for (unsigned long j = 0; j < length; ++j)
                    items.push_back(static_cast<std::uint32_t>(values[j]));
            }
            if (data)
                XFree(data);
        }
        if (name)
            XFree(name);
    }
    if (children)
        XFree(children);
    XCloseDisplay(x);
    return items;
}

} // namespace xvfb_test
