// The X11 back end of the display. Its X headers define macros (None, Status, KeyPress...), so this
// file is built outside the unity batches (platform/CMakeLists.txt).
#include "platform/display/display.h"

#include "platform/core/message_box.h"
#include "platform/core/utf.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/cursor_image.h"
#include "platform/ui/display_link.h"
#include "platform/ui/icon.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box_dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "platform/ui/work_area.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace platform {

namespace x11_display_detail {

std::uint32_t VirtualKey(KeySym sym)
{
    if (sym >= XK_a && sym <= XK_z)
        return static_cast<std::uint32_t>('A' + (sym - XK_a));
    if (sym >= XK_A && sym <= XK_Z)
        return static_cast<std::uint32_t>('A' + (sym - XK_A));
    if (sym >= XK_0 && sym <= XK_9)
        return static_cast<std::uint32_t>('0' + (sym - XK_0));
    if (sym >= XK_KP_0 && sym <= XK_KP_9)
        return key::Numpad0 + static_cast<std::uint32_t>(sym - XK_KP_0);
    if (sym >= XK_F1 && sym <= XK_F24)
        return key::F1 + static_cast<std::uint32_t>(sym - XK_F1);
    struct Row {
        KeySym sym;
        std::uint32_t vk;
    };
    static constexpr Row rows[] = {
        {XK_BackSpace, key::Back},
        {XK_Tab, key::Tab},
        {XK_ISO_Left_Tab, key::Tab},
        {XK_Return, key::Return},
        {XK_KP_Enter, key::Return},
        {XK_Shift_L, key::Shift},
        {XK_Shift_R, key::Shift},
        {XK_Control_L, key::Control},
        {XK_Control_R, key::Control},
        {XK_Alt_L, key::Alt},
        {XK_Alt_R, key::Alt},
        {XK_Caps_Lock, key::CapsLock},
        {XK_Escape, key::Escape},
        {XK_space, key::Space},
        {XK_Prior, key::PageUp},
        {XK_Next, key::PageDown},
        {XK_End, key::End},
        {XK_Home, key::Home},
        {XK_Left, key::Left},
        {XK_Up, key::Up},
        {XK_Right, key::Right},
        {XK_Down, key::Down},
        {XK_Insert, key::Insert},
        {XK_Delete, key::Delete},
        {XK_KP_Multiply, key::Multiply},
        {XK_KP_Add, key::Add},
        {XK_KP_Subtract, key::Subtract},
        {XK_KP_Decimal, key::Decimal},
        {XK_KP_Divide, key::Divide},
        {XK_semicolon, key::Semicolon},
        {XK_equal, key::Equals},
        {XK_comma, key::Comma},
        {XK_minus, key::Minus},
        {XK_period, key::Period},
        {XK_slash, key::Slash},
        {XK_grave, key::Grave},
        {XK_bracketleft, key::LeftBracket},
        {XK_backslash, key::Backslash},
        {XK_bracketright, key::RightBracket},
        {XK_apostrophe, key::Quote},
    };
    for (const Row& r : rows)
        if (r.sym == sym)
            return r.vk;
    return 0;
}

// The key a key event is for: its unshifted symbol, or its shifted one when that names no key (the
// digit row of a French keyboard types "é" or "&" unshifted, and is still the key "2" or "1").
std::uint32_t VirtualKey(XKeyEvent& event)
{
    if (const std::uint32_t vk = VirtualKey(XLookupKeysym(&event, 0)))
        return vk;
    return VirtualKey(XLookupKeysym(&event, 1));
}

// The characters of UTF-8 text from the key map, without the control characters a key maps to
// (Delete, Control with a letter) that no text takes; Enter, Backspace, Tab and Escape stay, as the
// controls act on them.
std::u16string TypedCharacters(std::string_view utf8)
{
    std::u16string typed;
    for (const char16_t c : Utf8ToUtf16(utf8))
        if (c >= 0x20 ? c != 0x7F : (c == u'\r' || c == 8 || c == u'\t' || c == 27))
            typed += c;
    return typed;
}

class X11Display : public DisplayLink {
public:
    explicit X11Display(Display* display) : display_(display)
    {
        screen_ = DefaultScreen(display_);
        deleteAtom_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
        iconAtom_ = XInternAtom(display_, "_NET_WM_ICON", False);
        nameAtom_ = XInternAtom(display_, "_NET_WM_NAME", False);
        utf8Atom_ = XInternAtom(display_, "UTF8_STRING", False);
        stateAtom_ = XInternAtom(display_, "_NET_WM_STATE", False);
        maximizedAtoms_[0] = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False);
        maximizedAtoms_[1] = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
        modalAtom_ = XInternAtom(display_, "_NET_WM_STATE_MODAL", False);
        windowTypeAtom_ = XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False);
        workAreaAtom_ = XInternAtom(display_, "_NET_WORKAREA", False);
        SetScreenSize({DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)});
        // The window manager sets the work area when it starts and when a panel comes or goes.
        XSelectInput(display_, RootWindow(display_, screen_), PropertyChangeMask);
        ReadWorkArea();
        // The input method composes dead keys and compose sequences; without one, keys still type
        // through the server's key map.
        XSetLocaleModifiers("");
        im_ = XOpenIM(display_, nullptr, nullptr, nullptr);
        if (!im_) {
            XSetLocaleModifiers("@im=none");
            im_ = XOpenIM(display_, nullptr, nullptr, nullptr);
        }
    }

    ~X11Display() override
    {
        for (auto& [window, xwindow] : xwindows_)
            Destroy(window, xwindow);
        for (auto& [cursor, xcursor] : cursors_)
            XFreeCursor(display_, xcursor);
        if (im_)
            XCloseIM(im_);
        XCloseDisplay(display_);
        SetWorkArea({});
    }

    void WindowChanged(platform::Window* topLevel) override
    {
        if (topLevel)
            dirty_.insert(topLevel);
        else
            cursorChanged_ = true; // SetCursor tells with no window
    }

    void WindowActivated(platform::Window* topLevel) override { activated_ = topLevel; }

    bool Poll() override
    {
        bool any = false;
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (!XFilterEvent(&event, 0)) // the input method keeps a dead key until the next one
                Translate(event);
            any = true;
        }
        return any;
    }

    bool Wait(int timeoutMs) override
    {
        if (Poll())
            return true;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        ::poll(&fd, 1, timeoutMs);
        return Poll();
    }

    void Flush() override
    {
        RepaintWhatGoesUncovered();
        std::set<platform::Window*> alive;
        for (platform::Window* top : GetTopLevelWindows()) {
            alive.insert(top);
            if (!IsVisible(top)) {
                auto it = xwindows_.find(top);
                if (it != xwindows_.end() && mapped_.count(top)) {
                    XUnmapWindow(display_, it->second);
                    mapped_.erase(top);
                    unexposed_.erase(top);
                    awaitingPlace_.erase(top);
                    movedWhilePlaced_.erase(top);
                }
                continue;
            }
            PutUp(top);
            if (dirty_.count(top))
                Present(top, xwindows_.at(top));
        }
        for (auto it = xwindows_.begin(); it != xwindows_.end();) {
            if (alive.count(it->first)) {
                ++it;
                continue;
            }
            Destroy(it->first, it->second);
            mapped_.erase(it->first);
            unexposed_.erase(it->first);
            awaitingPlace_.erase(it->first);
            movedWhilePlaced_.erase(it->first);
            iconsShown_.erase(it->first);
            titlesShown_.erase(it->first);
            placed_.erase(it->first);
            shownAt_.erase(it->first);
            it = xwindows_.erase(it);
        }
        dirty_.clear();
        StackPopUps();
        AskToActivate();
        if (cursorChanged_) {
            cursorChanged_ = false;
            const ::Cursor cursor = XCursorOf(GetCursor());
            for (const auto& [window, xwindow] : xwindows_)
                XDefineCursor(display_, xwindow, cursor);
        }
        XSync(display_, False); // what was presented is on the server when this returns
    }

    void ShowNow(platform::Window* topLevel, int waitMs) override
    {
        if (!IsVisible(topLevel)) {
            Flush();
            return;
        }
        PutUp(topLevel);
        XFlush(display_);
        // What is presented before the window manager has framed and mapped a window is lost: it is
        // presented as soon as the server shows it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        for (auto now = std::chrono::steady_clock::now(); unexposed_.count(topLevel) && now < until;
             now = std::chrono::steady_clock::now())
            Wait(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(until - now).count()));
        if (!unexposed_.count(topLevel) && dirty_.erase(topLevel))
            Present(topLevel, xwindows_.at(topLevel));
        XSync(display_, False);
    }

private:
    // Puts a shown top-level window on the server as it is now, but for its picture: made, mapped
    // (then to be presented), moved, named and given its icons.
    void PutUp(platform::Window* top)
    {
        auto it = xwindows_.find(top);
        if (it == xwindows_.end())
            it = xwindows_.emplace(top, Create(top)).first;
        if (!mapped_.count(top)) {
            // Shown again where the window is now, not where it first appeared.
            OfferPlace(top, it->second);
            NameOwnerAndKind(top, it->second);
            XMapRaised(display_, it->second);
            mapped_.insert(top);
            unexposed_.insert(top);
            if (IsManaged(top))
                awaitingPlace_.insert(top);
            dirty_.insert(top);
        } else if (IsManaged(top) && GetWindowRect(top) != placed_[top]) {
            // Moved by the program: the window manager moves the frame around it.
            const Rect r = GetWindowRect(top);
            XMoveResizeWindow(display_, it->second, r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height()));
            placed_[top] = r;
            if (awaitingPlace_.count(top))
                movedWhilePlaced_.insert(top);
        }
        ShowTitle(top, it->second);
        ShowIcons(top, it->second);
    }

    // The X shape of a cursor, made once; None shows nothing (the window draws its own cross-hair).
    ::Cursor XCursorOf(platform::Cursor cursor)
    {
        auto found = cursors_.find(cursor);
        if (found != cursors_.end())
            return found->second;
        ::Cursor made = 0;
        if (const CursorImage* image = FindCursorImage(cursor)) {
            made = XCursorOfImage(*image);
        } else if (cursor == platform::Cursor{}) { // Cursor::None (X.h makes None a macro)
            char empty = 0;
            XColor black{};
            const Pixmap blank = XCreateBitmapFromData(display_, RootWindow(display_, screen_), &empty, 1, 1);
            made = XCreatePixmapCursor(display_, blank, blank, &black, &black, 0, 0);
            XFreePixmap(display_, blank);
        } else {
            unsigned shape = XC_left_ptr;
            switch (cursor) {
            case platform::Cursor::Cross:
                shape = XC_crosshair;
                break;
            case platform::Cursor::Hand:
                shape = XC_hand2;
                break;
            case platform::Cursor::IBeam:
                shape = XC_xterm;
                break;
            case platform::Cursor::Wait:
                shape = XC_watch;
                break;
            case platform::Cursor::No:
                shape = XC_X_cursor;
                break;
            case platform::Cursor::SizeWE:
                shape = XC_sb_h_double_arrow;
                break;
            case platform::Cursor::SizeNS:
                shape = XC_sb_v_double_arrow;
                break;
            case platform::Cursor::SizeAll:
                shape = XC_fleur;
                break;
            case platform::Cursor::Help:
                shape = XC_question_arrow;
                break;
            default:
                break;
            }
            made = XCreateFontCursor(display_, shape);
        }
        cursors_.emplace(cursor, made);
        return made;
    }

    // A two-colour cursor of a picture: its dark pixels black, its light ones white, those less
    // than half opaque left out.
    ::Cursor XCursorOfImage(const CursorImage& image)
    {
        const int rowBytes = (image.width + 7) / 8;
        std::vector<char> dark(std::size_t(rowBytes) * image.height), shown(dark.size());
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint32_t pixel = image.pixels[std::size_t(y) * image.width + x];
                const int luminance = (((pixel >> 16) & 0xFF) * 3 + ((pixel >> 8) & 0xFF) * 6 + (pixel & 0xFF)) / 10;
                const std::size_t at = std::size_t(y) * rowBytes + x / 8;
                const char bit = static_cast<char>(1 << (x % 8)); // X bitmaps hold the leftmost pixel in bit 0
                if ((pixel >> 24) >= 0x80)
                    shown[at] = static_cast<char>(shown[at] | bit);
                if (luminance < 0x80)
                    dark[at] = static_cast<char>(dark[at] | bit);
            }
        }
        const ::Window root = RootWindow(display_, screen_);
        const Pixmap source = XCreateBitmapFromData(display_, root, dark.data(), image.width, image.height);
        const Pixmap mask = XCreateBitmapFromData(display_, root, shown.data(), image.width, image.height);
        XColor black{}, white{};
        white.red = white.green = white.blue = 0xFFFF;
        const ::Cursor made =
            XCreatePixmapCursor(display_, source, mask, &black, &white, image.hotSpot.x, image.hotSpot.y);
        XFreePixmap(display_, source);
        XFreePixmap(display_, mask);
        return made;
    }

    // Windows with a caption are framed and placed by the window manager; pop-ups (menus, drop-down
    // lists, tooltips) are placed by us.
    static bool IsManaged(platform::Window* top) { return (GetStyle(top) & style::Caption) == style::Caption; }

    // Tells the window manager where the window's client area goes (static gravity: the frame is
    // drawn around it), so that the window's rectangle and the screen agree.
    void OfferPlace(platform::Window* top, ::Window xwindow)
    {
        const Rect r = GetWindowRect(top);
        XSizeHints hints{};
        hints.flags = PPosition | USPosition | PWinGravity;
        hints.x = r.left;
        hints.y = r.top;
        hints.win_gravity = StaticGravity;
        XSetWMNormalHints(display_, xwindow, &hints);
        XMoveWindow(display_, xwindow, r.left, r.top);
        placed_[top] = r;
    }

    // Takes the place and size the server shows a managed window at, offering a new size to the
    // window first (dialogs keep a minimum size).
    void FollowServerPlace(platform::Window* window, ::Window xwindow, int width, int height)
    {
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates(display_, xwindow, RootWindow(display_, screen_), 0, 0, &x, &y, &child);
        const Rect r = GetWindowRect(window);
        Rect wanted{x, y, x + width, y + height};
        if (wanted.Width() != r.Width() || wanted.Height() != r.Height())
            SendMessage(window, Message::Sizing, static_cast<std::uintptr_t>(SizingEdge::BottomRight),
                        reinterpret_cast<std::intptr_t>(&wanted));
        if (r != wanted)
            MoveWindow(window, wanted.left, wanted.top, wanted.Width(), wanted.Height());
        placed_[window] = GetWindowRect(window);
        dirty_.insert(window);
    }

    ::Window Create(platform::Window* top)
    {
        const Rect r = GetWindowRect(top);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = !IsManaged(top);
        attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
            KeyReleaseMask | StructureNotifyMask;
        ::Window xwindow = XCreateWindow(display_, RootWindow(display_, screen_), r.left, r.top, std::max(1, r.Width()),
                                         std::max(1, r.Height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                                         CWOverrideRedirect | CWEventMask, &attributes);
        XSetWMProtocols(display_, xwindow, &deleteAtom_, 1);
        if (GetExStyle(top) & ex_style::NoActivate) {
            // The window manager gives it no keyboard focus: the keys stay with the window that has it.
            XWMHints input{};
            input.flags = InputHint;
            input.input = False;
            XSetWMHints(display_, xwindow, &input);
        }
        if (im_) {
            if (XIC ic = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, xwindow,
                                   XNFocusWindow, xwindow, nullptr))
                ics_.emplace(top, ic);
        }
        return xwindow;
    }

    // What the window is to the window manager, told before each map, when it reads it: its kind,
    // the window it belongs to (which it then keeps it above and follows), and its state: maximized,
    // or modal while its owner waits for it, so that a click on the owner brings it back with the keys.
    void NameOwnerAndKind(platform::Window* top, ::Window xwindow)
    {
        const Atom kind = XInternAtom(display_, WindowTypeName(top), False);
        XChangeProperty(display_, xwindow, windowTypeAtom_, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&kind), 1);
        platform::Window* owner = GetOwner(top) ? GetTopLevel(GetOwner(top)) : nullptr;
        auto ownerWindow = owner ? xwindows_.find(owner) : xwindows_.end();
        if (ownerWindow != xwindows_.end())
            XSetTransientForHint(display_, xwindow, ownerWindow->second);
        else
            XDeleteProperty(display_, xwindow, XA_WM_TRANSIENT_FOR);
        std::vector<Atom> state;
        if (GetStyle(top) & style::Maximize)
            state.assign(std::begin(maximizedAtoms_), std::end(maximizedAtoms_));
        if (owner && !IsEnabled(owner))
            state.push_back(modalAtom_);
        XChangeProperty(display_, xwindow, stateAtom_, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(state.data()), static_cast<int>(state.size()));
    }

    static const char* WindowTypeName(platform::Window* top)
    {
        const std::u16string kind = GetClassName(top);
        if (IsManaged(top))
            return kind == u"Dialog" && GetOwner(top) ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL";
        if (GetExStyle(top) & ex_style::Transparent)
            return "_NET_WM_WINDOW_TYPE_TOOLTIP";
        return kind == u"MenuPopup" ? "_NET_WM_WINDOW_TYPE_POPUP_MENU" : "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU";
    }

    // The windows beneath one about to be hidden or destroyed are shown again at once where it stood,
    // without waiting for the server to ask: no stale picture of a closed list or box stays there.
    void RepaintWhatGoesUncovered()
    {
        const std::vector<platform::Window*> tops = GetTopLevelWindows();
        for (platform::Window* going : std::vector<platform::Window*>(mapped_.begin(), mapped_.end())) {
            if (std::find(tops.begin(), tops.end(), going) != tops.end() && IsVisible(going))
                continue;
            const Rect was = shownAt_[going];
            for (platform::Window* top : tops) {
                const Rect r = GetWindowRect(top);
                if (top != going && mapped_.count(top) && IsVisible(top) && r.left < was.right && was.left < r.right &&
                    r.top < was.bottom && was.top < r.bottom)
                    dirty_.insert(top);
            }
        }
    }

    // The window manager's frame around a framed window: the child of the root window holding it.
    ::Window FrameOf(::Window xwindow) const
    {
        for (;;) {
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display_, xwindow, &root, &parent, &children, &count))
                return xwindow;
            if (children)
                XFree(children);
            if (parent == root || parent == 0)
                return xwindow;
            xwindow = parent;
        }
    }

    // Pop-ups are ours to stack: the window manager stacks its frames among themselves only, under
    // the pop-ups mapped last. Each pop-up goes on the server where the program's order has it among
    // the framed windows (right under the first one above it, or on top), so that a box opened from a
    // drop-down list stands over it, as clicks find it.
    void StackPopUps()
    {
        std::vector<platform::Window*> shown;
        for (platform::Window* top : GetTopLevelWindows())
            if (IsVisible(top) && mapped_.count(top) && !awaitingPlace_.count(top))
                shown.push_back(top);
        if (shown == stacked_)
            return;
        stacked_ = shown;
        // A frame the window manager lets go of meanwhile answers with an X error, which must not
        // end the program: the next change stacks again.
        XSync(display_, False);
        const auto previousHandler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        for (auto it = shown.begin(); it != shown.end(); ++it) {
            if (IsManaged(*it))
                continue;
            const auto framedAbove = std::find_if(it + 1, shown.end(), IsManaged);
            if (framedAbove == shown.end()) {
                XRaiseWindow(display_, xwindows_.at(*it));
                continue;
            }
            XWindowChanges changes{};
            changes.sibling = FrameOf(xwindows_.at(*framedAbove));
            changes.stack_mode = Below;
            XConfigureWindow(display_, xwindows_.at(*it), CWSibling | CWStackMode, &changes);
        }
        XSync(display_, False);
        XSetErrorHandler(previousHandler);
    }

    // The window the program brought to the front, raised and given the keys by the window manager
    // (a request as a pager makes it, which window managers honour).
    void AskToActivate()
    {
        platform::Window* top = std::exchange(activated_, nullptr);
        auto found = top ? xwindows_.find(top) : xwindows_.end();
        if (found == xwindows_.end() || !mapped_.count(top))
            return;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = found->second;
        event.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // from a pager
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, RootWindow(display_, screen_), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    }

    // The server delivers a press to the window it shows in front there, which the window manager
    // may have raised over another framed window without our knowing (a click on its frame, a key of
    // its own): that window is in front for us too, so that the press reaches it. Pop-ups are ours to
    // stack and stay as we have them.
    static void FollowServerStacking(platform::Window* pressed, Point at)
    {
        platform::Window* under = WindowFromPoint(at);
        if (pressed && under && IsManaged(pressed) && IsManaged(GetTopLevel(under)) && GetTopLevel(under) != pressed)
            BringToTop(pressed);
    }

    void Destroy(platform::Window* top, ::Window xwindow)
    {
        auto ic = ics_.find(top);
        if (ic != ics_.end()) {
            XDestroyIC(ic->second);
            ics_.erase(ic);
        }
        XDestroyWindow(display_, xwindow);
    }

    // What a key press types under the server's key map, through the window's input method when it
    // has one.
    std::u16string TypedText(platform::Window* window, XKeyEvent& event)
    {
        char buffer[64];
        KeySym sym = 0;
        int length = 0;
        auto ic = window ? ics_.find(window) : ics_.end();
        if (ic != ics_.end()) {
            Status status = 0;
            length = Xutf8LookupString(ic->second, &event, buffer, sizeof buffer, &sym, &status);
            if (status != XLookupChars && status != XLookupBoth)
                length = 0;
        } else {
            length = XLookupString(&event, buffer, sizeof buffer, &sym, nullptr);
        }
        return TypedCharacters(std::string_view(buffer, static_cast<std::size_t>(std::max(length, 0))));
    }

    // The window's title in UTF-8 for the window managers that read _NET_WM_NAME, and in Latin-1 as
    // the legacy name, whenever it changed.
    void ShowTitle(platform::Window* top, ::Window xwindow)
    {
        const std::u16string text = GetWindowText(top);
        auto shown = titlesShown_.find(top);
        if (shown != titlesShown_.end() && shown->second == text)
            return;
        titlesShown_[top] = text;
        const std::string utf8 = Utf16ToUtf8(text);
        XChangeProperty(display_, xwindow, nameAtom_, utf8Atom_, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
        std::string latin1;
        for (char16_t c : text)
            latin1 += c < 256 ? static_cast<char>(c) : '?';
        XStoreName(display_, xwindow, latin1.c_str());
    }

    // The window's small and big icons as the window manager reads them: for each, its side twice,
    // then its pixels (0xAARRGGBB), one CARDINAL each.
    void ShowIcons(platform::Window* top, ::Window xwindow)
    {
        const std::pair<Icon, Icon> wanted{GetWindowIcon(top, IconSize::Small), GetWindowIcon(top, IconSize::Big)};
        auto shown = iconsShown_.try_emplace(top, Icon{}, Icon{}).first; // Icon::None (a macro of X.h)
        if (shown->second == wanted)
            return;
        shown->second = wanted;
        std::vector<unsigned long> data;
        for (const Icon icon : {wanted.first, wanted.second}) {
            const IconImage* image = FindIcon(icon);
            if (!image)
                continue;
            data.push_back(static_cast<unsigned long>(image->side));
            data.push_back(static_cast<unsigned long>(image->side));
            data.insert(data.end(), image->pixels.begin(), image->pixels.end());
        }
        if (data.empty())
            XDeleteProperty(display_, xwindow, iconAtom_);
        else
            XChangeProperty(display_, xwindow, iconAtom_, XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    }

    void Present(platform::Window* top, ::Window xwindow)
    {
        const auto image = ComposeWindow(top);
        if (!image)
            return;
        const int width = image->Width(), height = image->Height();
        std::ptrdiff_t stride = 0;
        const std::uint32_t* pixels = image->PixelsForReading(stride);
        // XDestroyImage frees the data with free().
        auto* data = static_cast<std::uint32_t*>(std::malloc(static_cast<std::size_t>(width) * height * 4));
        if (!data)
            return;
        for (int y = 0; y < height; ++y)
            std::memcpy(data + static_cast<std::size_t>(y) * width, pixels + y * stride,
                        static_cast<std::size_t>(width) * 4);
        XImage* ximage = XCreateImage(display_, DefaultVisual(display_, screen_), 24, ZPixmap, 0,
                                      reinterpret_cast<char*>(data), width, height, 32, 0);
        if (!ximage) {
            std::free(data);
            return;
        }
        // A framed window's size is the window manager's to change (Flush passes on the program's
        // own changes): the server may already hold a size the window has not heard of yet.
        if (!IsManaged(top)) {
            XWindowAttributes now{};
            XGetWindowAttributes(display_, xwindow, &now);
            if (now.width != width || now.height != height)
                XResizeWindow(display_, xwindow, width, height);
            XMoveWindow(display_, xwindow, GetWindowRect(top).left, GetWindowRect(top).top);
        }
        XPutImage(display_, xwindow, DefaultGC(display_, screen_), ximage, 0, 0, 0, 0, width, height);
        shownAt_[top] = GetWindowRect(top);
        XDestroyImage(ximage);
    }

    // The work area of the current desktop, as the window manager publishes it (_NET_WORKAREA: x, y,
    // width and height per desktop); the whole screen without one.
    void ReadWorkArea()
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        Rect area;
        if (XGetWindowProperty(display_, RootWindow(display_, screen_), workAreaAtom_, 0, 4, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) == Success &&
            type == XA_CARDINAL && format == 32 && count >= 4) {
            const auto* values = reinterpret_cast<const long*>(data); // format 32 comes as longs
            area = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[0] + values[2]),
                    static_cast<int>(values[1] + values[3])};
        }
        if (data)
            XFree(data);
        SetWorkArea(area);
    }

    platform::Window* Find(::Window xwindow) const
    {
        for (const auto& [window, x] : xwindows_)
            if (x == xwindow)
                return window;
        return nullptr;
    }

    void Translate(XEvent& event)
    {
        platform::Window* window = Find(event.xany.window);
        switch (event.type) {
        case Expose:
            if (window) {
                dirty_.insert(window);
                unexposed_.erase(window);
            }
            break;
        case MotionNotify:
            InjectMouseMove({event.xmotion.x_root, event.xmotion.y_root});
            break;
        case ButtonPress:
        case ButtonRelease: {
            const Point at{event.xbutton.x_root, event.xbutton.y_root};
            const bool down = event.type == ButtonPress;
            // The server's milliseconds, 32 bits on the wire whatever the width of Xlib's Time.
            const auto time = static_cast<std::uint32_t>(event.xbutton.time);
            if (down)
                FollowServerStacking(window, at);
            switch (event.xbutton.button) {
            case Button1:
                InjectMouseButton(MouseButton::Left, down, at, time);
                break;
            case Button2:
                InjectMouseButton(MouseButton::Middle, down, at, time);
                break;
            case Button3:
                InjectMouseButton(MouseButton::Right, down, at, time);
                break;
            case Button4:
                if (down)
                    InjectMouseWheel(120, at);
                break;
            case Button5:
                if (down)
                    InjectMouseWheel(-120, at);
                break;
            default:
                break;
            }
            break;
        }
        case KeyPress: {
            const std::u16string typed = TypedText(window, event.xkey);
            if (const std::uint32_t vk = VirtualKey(event.xkey))
                InjectKey(vk, true, typed);
            else if (!typed.empty()) // a composed character, or a key of no virtual key ("ù", "²")
                InjectText(typed);
            break;
        }
        case KeyRelease:
            if (const std::uint32_t vk = VirtualKey(event.xkey))
                InjectKey(vk, false);
            break;
        case MappingNotify:
            // The key map changed on the server (another layout): look keys up in the new one.
            XRefreshKeyboardMapping(&event.xmapping);
            break;
        case ConfigureNotify:
            // The window manager may move or size a captioned window: follow it, so that screen
            // points and window rectangles agree. While it frames a window being shown, the window
            // passes through places that are not where it will stand: its map tells when it is placed.
            if (window && IsManaged(window) && mapped_.count(window) && !awaitingPlace_.count(window))
                FollowServerPlace(window, event.xconfigure.window, event.xconfigure.width, event.xconfigure.height);
            break;
        case MapNotify:
            if (window && awaitingPlace_.erase(window)) {
                // A window the program moved while the manager placed it goes where the program put it
                // (asked of the manager by a flush, now or next): the place the server shows may still
                // be the one offered before the move.
                if (movedWhilePlaced_.erase(window) || GetWindowRect(window) != placed_[window])
                    break;
                XWindowAttributes attributes{};
                if (XGetWindowAttributes(display_, event.xmap.window, &attributes))
                    FollowServerPlace(window, event.xmap.window, attributes.width, attributes.height);
            }
            break;
        case PropertyNotify:
            if (event.xproperty.window == RootWindow(display_, screen_) && event.xproperty.atom == workAreaAtom_)
                ReadWorkArea();
            break;
        case ClientMessage:
            if (window && static_cast<Atom>(event.xclient.data.l[0]) == deleteAtom_)
                PostMessage(window, Message::Close);
            break;
        default:
            break;
        }
    }

    Display* display_;
    int screen_ = 0;
    Atom deleteAtom_ = 0;
    Atom iconAtom_ = 0;
    Atom nameAtom_ = 0, utf8Atom_ = 0;
    Atom stateAtom_ = 0;
    Atom maximizedAtoms_[2] = {};
    Atom modalAtom_ = 0, windowTypeAtom_ = 0;
    Atom workAreaAtom_ = 0;
    std::map<platform::Window*, std::u16string> titlesShown_;
    std::map<platform::Window*, Rect> placed_;                      // where the server last had a managed window
    std::map<platform::Window*, Rect> shownAt_;                     // where each window was last presented
    std::map<platform::Window*, std::pair<Icon, Icon>> iconsShown_; // small, big
    std::map<platform::Window*, ::Window> xwindows_;
    XIM im_ = nullptr;
    std::map<platform::Window*, XIC> ics_;
    std::set<platform::Window*> mapped_;
    std::set<platform::Window*> unexposed_;        // mapped by us, not yet shown by the server
    std::set<platform::Window*> awaitingPlace_;    // mapped by us, not yet by the window manager
    std::set<platform::Window*> movedWhilePlaced_; // moved by the program while awaiting its place
    std::set<platform::Window*> dirty_;
    std::vector<platform::Window*> stacked_; // the shown windows, bottom to top, as last stacked
    std::map<platform::Cursor, ::Cursor> cursors_;
    bool cursorChanged_ = false;
    platform::Window* activated_ = nullptr;
};

std::unique_ptr<X11Display>& Current()
{
    static std::unique_ptr<X11Display> display;
    return display;
}

DialogMessageBoxes& WindowedBoxes()
{
    static DialogMessageBoxes boxes;
    return boxes;
}

// The message boxes the display's boxes replaced, put back when it stops.
MessageBoxes*& BoxesBefore()
{
    static MessageBoxes* boxes = nullptr;
    return boxes;
}

} // namespace x11_display_detail

bool StartX11Display(const std::string& name)
{
    StopDisplay();
    Display* display = XOpenDisplay(name.c_str());
    if (!display)
        return false;
    auto& current = x11_display_detail::Current();
    current = std::make_unique<x11_display_detail::X11Display>(display);
    InstallDisplayLink(current.get());
    x11_display_detail::BoxesBefore() =
        InstallService(static_cast<MessageBoxes*>(&x11_display_detail::WindowedBoxes()));
    for (platform::Window* top : GetTopLevelWindows())
        current->WindowChanged(top);
    return true;
}

bool StartDisplay()
{
    const char* name = std::getenv("DISPLAY");
    return name && *name && StartX11Display(name);
}

void StopDisplay()
{
    auto& current = x11_display_detail::Current();
    if (!current)
        return;
    InstallDisplayLink(nullptr);
    InstallService(std::exchange(x11_display_detail::BoxesBefore(), nullptr));
    current.reset();
}

bool IsDisplayRunning()
{
    return x11_display_detail::Current() != nullptr;
}

} // namespace platform
