/*
 * Keeps the registry of windows and carries out their life cycle, geometry, stacking order and
 * message delivery. A handle is a number looked up in the shared UI state, where each window
 * object holds its style, its rectangle and the handles of its parent, owner and children. Sibling
 * and top-level lists run from back to front, so painting order and hit testing depend on their
 * order. Changes are written to the object first, then told to its procedure through SendMessage,
 * then passed on as invalid areas and a note to the display. A procedure may destroy windows while
 * it runs, so code looks handles up again after sending.
 */
#include "platform/ui/window.h"

#include "platform/core/dynamic_library.h"
#include "platform/ui/button.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/paint.h"
#include "platform/ui/timer.h"
#include "platform/ui/window_state.h"
#include "platform/ui/work_area.h"

#include <algorithm>
#include <utility>

namespace platform {

// An empty rectangle adds nothing. Without the two early returns, joining {0,0,0,0} with
// {10,10,20,20} would give {0,0,20,20} instead of the second rectangle alone.
Rect UnionRect(const Rect& a, const Rect& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

namespace ui_detail {

UiState& Ui()
{
    static UiState state;
    return state;
}

// The table is allocated once and not deleted, so it can still be used while other static objects
// are torn down at exit. It also sits outside UiState, which is why a reset of that state leaves
// the classes registered.
std::unordered_map<std::u16string, WindowClass>& Classes()
{
    static auto* const classes = new std::unordered_map<std::u16string, WindowClass>;
    return *classes;
}

// Gives null for a handle that is not registered. The map owns each object through a pointer, so
// the result survives insertions of other windows, but not the destruction of this one; look it up
// again after sending a message.
WindowObject* FindWindow(Window* window)
{
    auto& windows = Ui().windows;
    auto it = windows.find(reinterpret_cast<std::uintptr_t>(window));
    return it == windows.end() ? nullptr : it->second.get();
}

// The result is relative to the window's own top left corner. A 100 by 50 window with a one-pixel
// frame gives {1,1,99,49}; a vertical scroll bar then takes kScrollBarSize off the right.
Rect ClientAreaInWindow(const WindowObject& w)
{
    const int frame = GetFrameWidth(w.handle);
    Rect r{frame, frame, w.rect.Width() - frame, w.rect.Height() - frame};
    if (w.style & style::VScroll)
        r.right -= kScrollBarSize;
    if (w.style & style::HScroll)
        r.bottom -= kScrollBarSize;
    // A window smaller than its frame and scroll bars gets an empty area at the frame's corner
    // rather than a negative size.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

// The display is told about top-level windows, so a change in a child is reported as a change of
// the window that contains it. Without a display this does nothing.
void NoteChanged(Window* window)
{
    if (DisplayLink* display = Ui().display)
        display->WindowChanged(window ? GetTopLevel(window) : nullptr);
}

// A window counts as part of its own subtree. Ownership is not followed, only parents.
bool IsInSubtree(Window* candidate, Window* root)
{
    for (Window* w = candidate; w != kNoWindow; w = GetParent(w))
        if (w == root)
            return true;
    return false;
}

} // namespace ui_detail

namespace window_detail {
using namespace ui_detail;

// Lets getters read fields without testing the handle: an unknown one yields a blank object. That
// object is shared and wiped on each failed lookup, so nothing written to it lasts; setters use
// FindWindow instead.
WindowObject& Checked(Window* window)
{
    static WindowObject none;
    WindowObject* w = FindWindow(window);
    if (w)
        return *w;
    none = WindowObject{};
    return none;
}

// Picks the list from the current parent, so it must run before w.parent changes and while the
// parent is still registered.
void Unlink(WindowObject& w)
{
    auto& list = w.parent != kNoWindow && FindWindow(w.parent) ? FindWindow(w.parent)->children : Ui().topLevels;
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
}

// Takes the object out of the map first, so the handle is dead at once. If a procedure of this
// window is still on the call stack, the object waits in the graveyard and SendMessage frees it
// when the outermost call returns; otherwise it is freed here.
void Bury(Window* window)
{
    auto& state = Ui();
    auto it = state.windows.find(reinterpret_cast<std::uintptr_t>(window));
    if (it == state.windows.end())
        return;
    std::unique_ptr<WindowObject> object = std::move(it->second);
    state.windows.erase(it);
    object->dead = true;
    if (object->callDepth > 0)
        state.graveyard.push_back(std::move(object));
}

// A parent hears Destroy before its children do, while they still exist. Any of these messages may
// destroy the window, hence the fresh lookup after each step.
void DestroyTree(Window* window)
{
    WindowObject* w = FindWindow(window);
    if (!w)
        return;
    SendMessage(window, Message::Destroy);
    w = FindWindow(window);
    if (!w)
        return;
    // Walks a copy, because every destroyed child removes itself from the real list.
    for (Window* child : std::vector<Window*>(w->children))
        DestroyTree(child);
    w = FindWindow(window);
    if (!w)
        return;
    // Timers and input state go while the handle is still registered; unlinking needs the object,
    // so burying comes last.
    RemoveWindowTimers(window);
    ForgetInputState(window);
    Unlink(*w);
    Bury(window);
}

} // namespace window_detail

using namespace ui_detail;
using window_detail::Checked;

// Fails for a nameless class, a missing procedure, or a name already taken; in the last case the
// first registration stays as it was.
bool RegisterWindowClass(const WindowClass& windowClass)
{
    if (windowClass.name.empty() || !windowClass.procedure)
        return false;
    return Classes().emplace(windowClass.name, windowClass).second;
}

bool IsWindowClassRegistered(std::u16string_view name)
{
    return Classes().count(std::u16string(name)) != 0;
}

// Windows that already exist keep their own copy of the procedure pointer, so they must be
// destroyed before the module's code is unloaded.
void UnregisterModuleWindowClasses(const void* module)
{
    if (!module)
        return;
    std::erase_if(Classes(), [module](const auto& entry) {
        return ModuleHandleOf(reinterpret_cast<const void*>(entry.second.procedure)) == module;
    });
}

// A child needs a living parent. For other windows the same field names the owner, and an unknown
// one just means no owner. Returns none if the class is unknown, if Create answers -1, or if the
// window is gone by the time its first messages have been handled.
Window* CreateWindow(const WindowSpec& spec)
{
    RegisterStandardControls();
    auto& state = Ui();
    auto cls = Classes().find(std::u16string(spec.className));
    if (cls == Classes().end())
        return kNoWindow;
    const bool child = (spec.style & style::Child) != 0;
    if (child && !FindWindow(spec.parent))
        return kNoWindow;

    auto object = std::make_unique<WindowObject>();
    WindowObject& w = *object;
    w.handle = reinterpret_cast<Window*>(state.nextHandle++);
    // Class values are copied, so later changes to the class table do not reach this window.
    w.className = cls->second.name;
    w.procedure = cls->second.procedure;
    w.classStyle = cls->second.style;
    w.classCursor = cls->second.cursor;
    w.background = cls->second.background;
    w.style = spec.style;
    w.exStyle = spec.exStyle;
    w.id = spec.id;
    w.text = spec.text;
    // Negative sizes become zero: x 10 with width -5 gives left 10 and right 10.
    w.rect = {spec.x, spec.y, spec.x + std::max(0, spec.width), spec.y + std::max(0, spec.height)};
    if (child) {
        w.parent = spec.parent;
        // Appending puts the new window in front of its siblings, since the end of a list is the
        // front.
        FindWindow(spec.parent)->children.push_back(w.handle);
    } else {
        w.owner = FindWindow(spec.parent) ? spec.parent : kNoWindow;
        state.topLevels.push_back(w.handle);
    }
    Window* const handle = w.handle;
    // Registration comes before Create, so the procedure can already use its handle. The map takes
    // over the object; from here on the handle is what counts.
    state.windows.emplace(reinterpret_cast<std::uintptr_t>(handle), std::move(object));

    // The spec is passed by address and is good only while this message is being handled.
    if (SendMessage(handle, Message::Create, 0, reinterpret_cast<std::intptr_t>(&spec)) == -1) {
        DestroyWindow(handle);
        return kNoWindow;
    }
    if (!IsWindow(handle))
        return kNoWindow;
    // The first Size and Move are sent even though nothing has changed yet, so a procedure can do
    // its layout in one place.
    const Rect client = GetClientRect(handle);
    SendMessage(handle, Message::Size, 0, PackPoint(client.Width(), client.Height()));
    SendMessage(handle, Message::Move, 0, PackPoint(spec.x, spec.y));
    InvalidateRect(handle, nullptr, true);
    NoteChanged(handle);
    return IsWindow(handle) ? handle : kNoWindow;
}

// Owned windows go first, then input and focus are given up while the window can still be found,
// then the tree is taken down and the uncovered part of the parent is repainted. False for an
// unknown handle or one already being destroyed.
bool DestroyWindow(Window* window)
{
    WindowObject* w = FindWindow(window);
    if (!w || w->destroying)
        return false;
    // Stops a second run when a handler, for instance the one for Destroy, calls DestroyWindow on
    // the same window again.
    w->destroying = true;
    // The copy is needed because each nested call edits the list. An entry that has died meanwhile
    // has no owner and is passed over.
    for (Window* top : std::vector<Window*>(Ui().topLevels))
        if (GetOwner(top) == window)
            DestroyWindow(top);
    auto& state = Ui();
    HandBackInput(window);
    if (state.focus != kNoWindow && window_detail::IsInSubtree(state.focus, window)) {
        Window* const lost = state.focus;
        // Focus is cleared before KillFocus is sent, so the handler already sees a state without
        // focus.
        state.focus = kNoWindow;
        SendMessage(lost, Message::KillFocus, 0);
    }
    // Parent, visibility and area are read now, because the handle answers nothing after
    // DestroyTree.
    Window* const parent = GetParent(window);
    const bool shown = IsShownOnScreen(window);
    const Rect area = GetWindowRect(window);
    window_detail::DestroyTree(window);
    if (parent != kNoWindow && shown) {
        const Point origin = ClientToScreen(parent, {0, 0});
        // Screen coordinates become the parent's client coordinates: with the client origin at
        // (100,50), {110,60,150,80} turns into {10,10,50,30}.
        Rect local{area.left - origin.x, area.top - origin.y, area.right - origin.x, area.bottom - origin.y};
        InvalidateRect(parent, &local, true);
    }
    if (state.active == window)
        ChangeActiveWindow(kNoWindow);
    NoteChanged(parent);
    return true;
}

bool IsWindow(Window* window)
{
    return FindWindow(window) != nullptr;
}

Window* GetParent(Window* window)
{
    return Checked(window).parent;
}
// Only child windows can move, and only to an existing parent. A new parent inside the child's own
// subtree is refused, since the resulting loop would make every walk up the parents endless.
bool SetParent(Window* child, Window* newParent)
{
    WindowObject* w = FindWindow(child);
    WindowObject* p = FindWindow(newParent);
    if (!w || !p || (w->style & style::Child) == 0 || window_detail::IsInSubtree(newParent, child))
        return false;
    if (w->parent == newParent)
        return true;
    Window* const oldParent = w->parent;
    const bool visible = (w->style & style::Visible) != 0;
    if (visible)
        ShowWindow(child, false); // repaints what the old parent showed under it
    // Unlinking reads the old parent, so it has to come before the assignment. The child then
    // lands in front of its new siblings.
    window_detail::Unlink(*w);
    w->parent = newParent;
    p->children.push_back(child);
    if (visible)
        ShowWindow(child, true);
    // The two parents may belong to different top-level windows, so both are reported.
    NoteChanged(oldParent);
    NoteChanged(child);
    return true;
}

Window* GetOwner(Window* window)
{
    return Checked(window).owner;
}

// Climbs parents, not owners. A dead handle has no parent and ends the loop at once, so the last
// check turns it into none.
Window* GetTopLevel(Window* window)
{
    Window* w = window;
    while (GetParent(w) != kNoWindow)
        w = GetParent(w);
    return IsWindow(w) ? w : kNoWindow;
}

std::vector<Window*> GetChildren(Window* window)
{
    return Checked(window).children;
}
std::vector<Window*> GetTopLevelWindows()
{
    return Ui().topLevels;
}

// Looks at direct children only; when an id occurs twice, the one furthest back wins.
Window* GetDialogItem(Window* parent, int id)
{
    for (Window* child : Checked(parent).children)
        if (Checked(child).id == id)
            return child;
    return kNoWindow;
}

int GetControlId(Window* window)
{
    return Checked(window).id;
}
std::u16string GetClassName(Window* window)
{
    return Checked(window).className;
}
std::uint32_t GetStyle(Window* window)
{
    return Checked(window).style;
}
std::uint32_t GetExStyle(Window* window)
{
    return Checked(window).exStyle;
}

// Replaces all style bits, but leaves a change of visibility to ShowWindow so that its messages,
// repainting and focus handling take place.
void SetStyle(Window* window, std::uint32_t value)
{
    if (WindowObject* w = FindWindow(window)) {
        const bool wasVisible = w->style & style::Visible;
        w->style = value;
        if (wasVisible != ((value & style::Visible) != 0)) {
            // Puts the old visibility back for a moment, because ShowWindow returns early when the
            // bit already has the wanted value.
            w->style ^= style::Visible;
            ShowWindow(window, !wasVisible);
        }
        InvalidateRect(window, nullptr, true);
    }
}

std::uintptr_t GetUserData(Window* window)
{
    return Checked(window).userData;
}

void SetUserData(Window* window, std::uintptr_t value)
{
    if (WindowObject* w = FindWindow(window))
        w->userData = value;
}

// The message carries a pointer to null-terminated text, which a view need not be, so a copy is
// made; it lives only until the call returns. Storing the text is left to the window's procedure,
// by default DefaultWindowProc.
void SetWindowText(Window* window, std::u16string_view text)
{
    const std::u16string copy(text);
    SendMessage(window, Message::SetText, 0, reinterpret_cast<std::intptr_t>(copy.c_str()));
}

std::u16string GetWindowText(Window* window)
{
    return Checked(window).text;
}

// Does nothing if the visible bit already matches. The bit is changed before the message, so
// handlers read the new state.
void ShowWindow(Window* window, bool show)
{
    WindowObject* w = FindWindow(window);
    if (!w || ((w->style & style::Visible) != 0) == show)
        return;
    Window* const parent = w->parent;
    if (show)
        w->style |= style::Visible;
    else
        w->style &= ~style::Visible;
    SendMessage(window, Message::ShowWindow, show ? 1 : 0);
    if (show)
        InvalidateRect(window, nullptr, true);
    // A hidden child uncovers part of its parent, which has to be redrawn there.
    if (parent != kNoWindow && !show) {
        const Rect area = GetWindowRect(window);
        const Point origin = ClientToScreen(parent, {0, 0});
        Rect local{area.left - origin.x, area.top - origin.y, area.right - origin.x, area.bottom - origin.y};
        InvalidateRect(parent, &local, true);
    }
    if (!show)
        HandBackInput(window);
    // Focus may sit on a descendant, which disappears along with this window, so the whole subtree
    // is tested.
    if (!show && Ui().focus != kNoWindow && window_detail::IsInSubtree(Ui().focus, window))
        SetFocus(kNoWindow);
    if (show && parent == kNoWindow)
        BringToTop(window); // a window shown again comes in front, as the server maps it
    NoteChanged(window);
}

bool IsVisible(Window* window)
{
    return (Checked(window).style & style::Visible) != 0;
}

// IsVisible looks at the window's own bit; here each ancestor must be visible too.
bool IsShownOnScreen(Window* window)
{
    if (!IsWindow(window))
        return false;
    for (Window* w = window; w != kNoWindow; w = GetParent(w))
        if (!IsVisible(w))
            return false;
    return true;
}

void EnableWindow(Window* window, bool enable)
{
    WindowObject* w = FindWindow(window);
    if (!w || ((w->style & style::Disabled) == 0) == enable)
        return;
    if (enable)
        w->style &= ~style::Disabled;
    else
        w->style |= style::Disabled;
    if (!enable && Ui().focus == window)
        SetFocus(kNoWindow);
    SendMessage(window, Message::Enable, enable ? 1 : 0);
    InvalidateRect(window, nullptr, true);
}

bool IsEnabled(Window* window)
{
    return IsWindow(window) && (Checked(window).style & style::Disabled) == 0;
}

// The position is in the parent's client coordinates for a child and in screen coordinates for a
// top-level window. Size is sent only when the outer size changes and Move only when the position
// does; an identical rectangle sends nothing.
void MoveWindow(Window* window, int x, int y, int width, int height)
{
    WindowObject* w = FindWindow(window);
    if (!w)
        return;
    const Rect old = w->rect;
    const Rect next{x, y, x + std::max(0, width), y + std::max(0, height)};
    if (old == next)
        return;
    // Taken before the rectangle is overwritten, as the parent must later repaint the place the
    // child has left.
    const Rect oldScreen = GetWindowRect(window);
    // Stored before the messages, so a handler that asks for the client area gets the new one.
    w->rect = next;
    if (old.Width() != next.Width() || old.Height() != next.Height()) {
        const Rect client = GetClientRect(window);
        SendMessage(window, Message::Size, 0, PackPoint(client.Width(), client.Height()));
        InvalidateRect(window, nullptr, true);
    }
    if (old.left != next.left || old.top != next.top)
        SendMessage(window, Message::Move, 0, PackPoint(x, y));
    Window* const parent = GetParent(window);
    if (parent != kNoWindow) {
        const Point origin = ClientToScreen(parent, {0, 0});
        Rect local{oldScreen.left - origin.x, oldScreen.top - origin.y, oldScreen.right - origin.x,
                   oldScreen.bottom - origin.y};
        InvalidateRect(parent, &local, true);
        InvalidateRect(window, nullptr, true);
    }
    NoteChanged(window);
}

// A child's stored rectangle is relative to its parent's client area, so its corner is converted
// through the parent; a top-level rectangle is already in screen coordinates.
Rect GetWindowRect(Window* window)
{
    WindowObject* w = FindWindow(window);
    if (!w)
        return {};
    if (w->parent == kNoWindow)
        return w->rect;
    const Point origin = ClientToScreen(w->parent, {w->rect.left, w->rect.top});
    return {origin.x, origin.y, origin.x + w->rect.Width(), origin.y + w->rect.Height()};
}

Rect GetClientRect(Window* window)
{
    WindowObject* w = FindWindow(window);
    if (!w)
        return {};
    const Rect area = ClientAreaInWindow(*w);
    return {0, 0, area.Width(), area.Height()};
}

// Adds the position and frame offset of each window up to the top. For (5,5) in a frameless child
// at (10,20), whose top-level parent lies at (100,50) with a one-pixel frame, the steps give
// (15,25) and then (116,76). An unknown window leaves the point unchanged.
Point ClientToScreen(Window* window, Point p)
{
    for (WindowObject* w = FindWindow(window); w; w = FindWindow(w->parent)) {
        const Rect area = ClientAreaInWindow(*w);
        p.x += w->rect.left + area.left;
        p.y += w->rect.top + area.top;
    }
    return p;
}

Point ScreenToClient(Window* window, Point p)
{
    const Point origin = ClientToScreen(window, {0, 0});
    return {p.x - origin.x, p.y - origin.y};
}

// The edges add up: Border together with ClientEdge gives 3 pixels on each side.
int GetFrameWidth(Window* window)
{
    const WindowObject& w = Checked(window);
    int frame = 0;
    if (w.style & style::Border)
        frame += 1;
    if (w.exStyle & ex_style::ClientEdge)
        frame += 2;
    if (w.exStyle & ex_style::StaticEdge)
        frame += 1;
    return frame;
}

namespace window_detail {

// Labels, pictures and group frames let the pointer through to what lies beneath (usually their
// dialog), as the Windows design's hit test does; a static that notifies takes it.
bool LetsPointerThrough(const WindowObject& w)
{
    if (w.className == control_class::Static)
        return !(w.style & static_style::Notify);
    return w.className == control_class::Button && (w.style & button_style::TypeMask) == button_style::GroupBox;
}

// Takes a point in the parent's client coordinates and descends from the frontmost child
// backwards. The first child that qualifies settles the answer; siblings behind it are not tried.
Window* ChildFromPoint(Window* parent, Point client)
{
    const auto& children = Checked(parent).children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const WindowObject* c = FindWindow(*it);
        if (!c || !(c->style & style::Visible) || !c->rect.Contains(client) || LetsPointerThrough(*c))
            continue;
        // A disabled child leaves the pointer to its parent.
        if (c->style & style::Disabled)
            return parent;
        const Rect area = ClientAreaInWindow(*c);
        // Moves the point into the child's client coordinates. If it falls on the frame or a
        // scroll bar, the child itself is the answer and its children are not searched.
        const Point inner{client.x - c->rect.left - area.left, client.y - c->rect.top - area.top};
        if (!Rect{0, 0, area.Width(), area.Height()}.Contains(inner))
            return *it;
        return ChildFromPoint(*it, inner);
    }
    return parent;
}

// The top-level windows a window owns stay in front of it (in their own order), as the window
// manager keeps the windows that name it their owner above it.
void KeepOwnedAbove(Window* owner)
{
    auto& tops = Ui().topLevels;
    // Collected first, because moving entries would disturb the loop over the same list. With A
    // and B owned by O, the list [A, B, X, O] becomes [X, O, A, B]; the recursion brings along
    // whatever A and B own.
    std::vector<Window*> owned;
    for (Window* top : tops)
        if (Checked(top).owner == owner)
            owned.push_back(top);
    for (Window* top : owned) {
        tops.erase(std::remove(tops.begin(), tops.end(), top), tops.end());
        tops.push_back(top);
        KeepOwnedAbove(top);
    }
}

} // namespace window_detail

// Searches top-level windows from the front, skipping hidden and Transparent ones. A point outside
// the client area belongs to the top-level window itself; otherwise its children are searched.
Window* WindowFromPoint(Point screen)
{
    const auto& tops = Ui().topLevels;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (!IsVisible(*it) || (GetExStyle(*it) & ex_style::Transparent) || !GetWindowRect(*it).Contains(screen))
            continue;
        const Rect area = ClientAreaInWindow(Checked(*it));
        const Rect screenArea{Checked(*it).rect.left + area.left, Checked(*it).rect.top + area.top,
                              Checked(*it).rect.left + area.right, Checked(*it).rect.top + area.bottom};
        if (!screenArea.Contains(screen))
            return *it;
        return window_detail::ChildFromPoint(*it, ScreenToClient(*it, screen));
    }
    return kNoWindow;
}

// Moves the window to the end of its list, which is the front, among its siblings or the top-level
// windows.
void BringToTop(Window* window)
{
    WindowObject* w = FindWindow(window);
    if (!w)
        return;
    auto& list = w->parent != kNoWindow ? FindWindow(w->parent)->children : Ui().topLevels;
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
    list.push_back(window);
    InvalidateRect(window, nullptr, true);
    NoteChanged(window);
    // Done after the move, so that owned windows end up in front of the owner's new place.
    if (w->parent == kNoWindow)
        window_detail::KeepOwnedAbove(window);
}

// True when a visible window with a full caption lies in front of this one and overlaps it.
// Captionless windows, such as plain popups, do not count, nor do windows owned by this one
// directly or through other owners.
bool IsCoveredByAnother(Window* top)
{
    const auto& tops = Ui().topLevels;
    auto it = std::find(tops.begin(), tops.end(), top);
    if (it == tops.end())
        return false;
    const Rect mine = GetWindowRect(top);
    for (++it; it != tops.end(); ++it) {
        bool ownedByTop = false;
        // An owner can be a child window, so each step goes to its top-level window before asking
        // for the next owner.
        for (Window* o = GetOwner(*it); o != kNoWindow && !ownedByTop; o = GetOwner(GetTopLevel(o)))
            ownedByTop = GetTopLevel(o) == top;
        const Rect theirs = GetWindowRect(*it);
        // Strict comparisons: windows that merely share an edge, such as one ending at 100 and one
        // starting at 100, do not overlap.
        const bool overlaps = theirs.left < mine.right && mine.left < theirs.right && theirs.top < mine.bottom &&
            mine.top < theirs.bottom;
        // Every bit of Caption must be set, so a style holding only part of them does not pass.
        if (!ownedByTop && IsVisible(*it) && (GetStyle(*it) & style::Caption) == style::Caption && overlaps)
            return true;
    }
    return false;
}

Size GetScreenSize()
{
    return Ui().screen;
}
void SetScreenSize(Size size)
{
    Ui().screen = size;
}
Rect GetWorkArea()
{
    const Rect screen{0, 0, Ui().screen.width, Ui().screen.height};
    const Rect& area = Ui().workArea;
    // Within the screen, whatever was said.
    const Rect within{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, screen.right),
                      std::min(area.bottom, screen.bottom)};
    // An empty result falls back to the whole screen, so an area of {0,0,0,0} gives the full
    // screen.
    return within.IsEmpty() ? screen : within;
}
void SetWorkArea(const Rect& area)
{
    Ui().workArea = area;
}

// Calls the procedure directly and returns its answer; an unknown window answers 0. The depth
// counter tells Bury that the object is in use, which keeps w valid after the call even if the
// window was destroyed in it.
std::intptr_t SendMessage(Window* window, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    WindowObject* w = FindWindow(window);
    if (!w || !w->procedure)
        return 0;
    ++w->callDepth;
    const std::intptr_t result = w->procedure(window, kind, wparam, lparam);
    // With nested calls only the outermost one reaches zero, so a window destroyed two calls deep
    // is freed when the first call returns.
    if (--w->callDepth == 0 && w->dead) {
        auto& grave = Ui().graveyard;
        grave.erase(std::remove_if(grave.begin(), grave.end(), [w](const auto& p) { return p.get() == w; }),
                    grave.end());
    }
    return result;
}

std::intptr_t DefaultWindowProc(Window* window, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    WindowObject* w = FindWindow(window);
    if (!w)
        return 0;
    switch (kind) {
    case Message::Close:
        DestroyWindow(window);
        return 0;
    case Message::Paint:
        PaintBackgroundOnly(window);
        return 0;
    case Message::SetText:
        // A null pointer clears the text.
        w->text = lparam ? reinterpret_cast<const char16_t*>(lparam) : u"";
        InvalidateRect(window, nullptr, true);
        return 1;
    case Message::SetIcon: {
        // The wparam is used as an index into the icons, so larger values are turned away before
        // the array is touched.
        if (wparam > std::uintptr_t(IconSize::Big))
            return 0;
        const Icon previous = std::exchange(w->icons[wparam], Icon(lparam));
        if (w->parent == kNoWindow && Ui().display)
            Ui().display->WindowChanged(window);
        return std::intptr_t(previous);
    }
    case Message::SetCursor:
        // The class cursor wins; a window without one passes the question to its parent, and so on
        // up. An answer of 0 means nobody set a cursor.
        if (w->classCursor != Cursor::None) {
            SetCursor(w->classCursor);
            return 1;
        }
        return w->parent != kNoWindow ? SendMessage(w->parent, kind, wparam, lparam) : 0;
    case Message::MouseWheel:
    // Unhandled wheel and context menu messages climb to the parent's procedure, so a container
    // can act for its children.
    case Message::ContextMenu:
        return w->parent != kNoWindow ? SendMessage(w->parent, kind, wparam, lparam) : 0;
    default:
        return 0;
    }
}

// Windows are dropped without Destroy or any other message. It must not be called from inside a
// window procedure, as SendMessage still uses the window object after the procedure returns.
void ResetWindowSystem()
{
    // Classes stay registered, as for the life of a process: their owners register them once.
    auto& state = Ui();
    state.windows.clear();
    state.graveyard.clear();
    state = UiState{};
    ResetClipboard();
    ResetMenus();
    ResetDialogScripts();
}

} // namespace platform
