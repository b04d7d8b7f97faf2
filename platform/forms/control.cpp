/*
 * Ties native windows to Control objects through one table, so that a message can find its object
 * and an object its parent and children. ContainerProc serves the panel and form windows: it turns
 * their messages into layout and handler calls, and passes a child's notifications to the child's
 * own object. Position, visibility and parentage are read live from the window, while the
 * alignment is kept in the object. Realign applies the alignments, and runs again when the
 * container is resized or an aligned child is moved, shown or hidden.
 */
#include "platform/forms/control.h"

#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/window.h"
#include "platform/ui/work_area.h"

#include <algorithm>
#include <unordered_map>

namespace platform::forms {

namespace control_detail {

// The table does not own the controls; each enters itself in its constructor and leaves in its
// destructor.
std::unordered_map<Window*, Control*>& Wrappers()
{
    static std::unordered_map<Window*, Control*> wrappers;
    return wrappers;
}

void RegisterContainerClasses()
{
    const auto face = static_cast<std::int64_t>(kWindowFace);
    RegisterWindowClass({kPanelClass, &ContainerProc, 0, Cursor::Arrow, face});
    RegisterWindowClass({kFormClass, &ContainerProc, 0, Cursor::Arrow, face});
}

// Sort key of an aligned child: its distance from the edge it keeps to.
int EdgeOrder(Control& c, Align align)
{
    // Smaller keys are placed first. The far edges are negated so that the outermost control
    // leads: bottoms of 100 and 80 give -100 and -80, and the control at 100 is placed first.
    switch (align) {
    case Align::Top:
        return c.Top();
    case Align::Bottom:
        return -c.Bounds().bottom;
    case Align::Left:
        return c.Left();
    case Align::Right:
        return -c.Bounds().right;
    default:
        return 0;
    }
}

} // namespace control_detail

using control_detail::Wrappers;

// self is null while CreateWindow is still running, since the constructor enters the window in the
// table only afterwards, and again once the destructor has removed it. The casts below give null
// for a null self, so those early and late messages fall through to the default processing.
std::intptr_t ContainerProc(Window* window, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    Control* self = Control::FromHandle(window);
    switch (kind) {
    case Message::Size:
        if (self)
            self->Realign();
        // Runs after Realign, so the handler finds the aligned children at their new places.
        if (auto* panel = dynamic_cast<Panel*>(self); panel && panel->OnResize)
            panel->OnResize();
        break;
    case Message::Command:
    case Message::Notify: {
        // A child Control hears its own notifications; the container hears those of plain windows
        // (a tool bar's buttons) and of menus.
        Window* from = kind == Message::Command ? reinterpret_cast<Window*>(lparam)
                                                : reinterpret_cast<const NotifyHeader*>(lparam)->from;
        // A menu command carries no window; the lookup then gives null and the container gets the
        // message.
        if (Control* control = Control::FromHandle(from))
            control->Notified(kind, wparam, lparam);
        else if (self)
            self->Notified(kind, wparam, lparam);
        return 0;
    }
    case Message::DrawItem:
        // Owner-drawn children are drawn by the container that holds them.
        if (self) {
            self->Notified(kind, wparam, lparam);
            return 0;
        }
        break;
    case Message::RButtonUp:
        // A right click on a panel, or on a bare spot of a panel inside it, asks for its menu.
        for (Control* c = self; c; c = c->Parent())
            if (auto* panel = dynamic_cast<Panel*>(c); panel && panel->OnContextMenu) {
                // The nearest panel with a handler wins. The point is relative to the window that
                // was clicked, so it is converted from that window even when an outer panel
                // answers.
                panel->OnContextMenu(ClientToScreen(window, ParamPoint(lparam)));
                return 0;
            }
        break;
    case Message::ShowWindow:
        // A non-zero wparam means the window is being shown, not hidden.
        if (auto* form = dynamic_cast<Form*>(self); form && wparam)
            form->PlaceOnFirstShow();
        break;
    case Message::Activate:
        if (auto* form = dynamic_cast<Form*>(self)) {
            if (const auto& handler = wparam ? form->OnActivate : form->OnDeactivate)
                handler();
        }
        break;
    case Message::Close:
        if (auto* form = dynamic_cast<Form*>(self)) {
            // A handler that answers false stops the close here; otherwise the message goes on to
            // the default processing.
            if (form->OnClose && !form->OnClose())
                return 0;
        }
        break;
    case Message::Destroy:
        // A form deleted from code has already left the table, so self is null and no quit is
        // posted; the loop ends only when the window is destroyed while its main form object still
        // lives.
        if (auto* form = dynamic_cast<Form*>(self); form && form->IsMainForm())
            PostQuitMessage(0);
        break;
    default:
        // A container's own messages, posted to itself, are its control's.
        if (kind >= Message::User && self) {
            self->Notified(kind, wparam, lparam);
            return 0;
        }
        break;
    }
    return DefaultWindowProc(window, kind, wparam, lparam);
}

Control::Control(std::u16string_view name, std::u16string_view className, std::uint32_t style, Window* parent,
                 std::u16string_view text)
    : name_(name)
{
    // The panel and form classes must exist before CreateWindow names them. This runs for every
    // control built, so registering a class again has to stay harmless.
    control_detail::RegisterContainerClasses();
    WindowSpec spec;
    spec.className = className;
    spec.text = text;
    spec.style = style;
    spec.parent = parent;
    window_ = CreateWindow(spec);
    // A null window never becomes a key, so FromHandle gives null for it and callers can pass a
    // missing parent unchecked.
    if (window_)
        Wrappers()[window_] = this;
}

Control::~Control()
{
    // The entry goes first: messages sent while the window is destroyed must not reach an object
    // whose derived parts are already gone. The window itself may have been destroyed earlier,
    // along with its parent for instance.
    Wrappers().erase(window_);
    if (IsWindow(window_))
        DestroyWindow(window_);
}

Control* Control::FromHandle(Window* window)
{
    auto it = Wrappers().find(window);
    // An entry can outlast its window while the object lives, so the window is tested as well.
    return it != Wrappers().end() && IsWindow(window) ? it->second : nullptr;
}

Control* Control::Parent() const
{
    return FromHandle(GetParent(window_));
}

void Control::SetParent(Control& parent)
{
    // Read before the move, because Parent asks the window and would then name the new parent.
    // Both sides are laid out again: the old one closes the gap, the new one makes room.
    Control* old = Parent();
    if (!platform::SetParent(window_, parent.Handle()))
        return;
    if (old)
        old->Realign();
    parent.Realign();
}

std::vector<Control*> Control::Controls() const
{
    std::vector<Control*> controls;
    for (Window* child : GetChildren(window_))
        if (Control* c = FromHandle(child))
            controls.push_back(c);
    return controls;
}

void Control::SetAlign(Align align)
{
    align_ = align;
    if (Control* parent = Parent())
        parent->Realign();
}

Rect Control::Bounds() const
{
    const Rect screen = GetWindowRect(window_);
    Window* parent = GetParent(window_);
    if (!parent)
        return screen;
    // Turns screen coordinates into the parent's client coordinates: a window at 130, 90 in a
    // parent whose client area starts at 100, 50 gets left 30 and top 40.
    const Point origin = ClientToScreen(parent, {0, 0});
    return {screen.left - origin.x, screen.top - origin.y, screen.right - origin.x, screen.bottom - origin.y};
}

void Control::SetBounds(int left, int top, int width, int height)
{
    MoveWindow(window_, left, top, width, height);
    // For an aligned control the bounds are only a request. One aligned to the top keeps the new
    // height, while its width and position are set again by the parent.
    if (align_ != Align::None)
        if (Control* parent = Parent())
            parent->Realign();
}

void Control::SetLeft(int left)
{
    SetBounds(left, Top(), Width(), Height());
}

void Control::SetTop(int top)
{
    SetBounds(Left(), top, Width(), Height());
}

void Control::SetWidth(int width)
{
    SetBounds(Left(), Top(), width, Height());
}

void Control::SetHeight(int height)
{
    SetBounds(Left(), Top(), Width(), height);
}

int Control::ClientWidth() const
{
    return GetClientRect(window_).Width();
}

int Control::ClientHeight() const
{
    return GetClientRect(window_).Height();
}

void Control::Show(bool show)
{
    if (IsVisible(window_) == show)
        return;
    ShowWindow(window_, show);
    // Hidden controls take no room, so the aligned siblings have to move up or make way.
    if (align_ != Align::None)
        if (Control* parent = Parent())
            parent->Realign();
}

bool Control::Visible() const
{
    return IsVisible(window_);
}

void Control::SetCaption(std::u16string_view caption)
{
    SetWindowText(window_, caption);
    InvalidateRect(window_, nullptr, true);
}

std::u16string Control::Caption() const
{
    return GetWindowText(window_);
}

void Control::SetHint(std::u16string_view hint)
{
    hint_ = hint;
    if (!hintTip_ || !IsWindow(hintTip_))
        hintTip_ = CreateToolTip(window_);
    // The old tool is removed first, so a new hint replaces it and an empty hint leaves none.
    ToolTipRemoveTool(hintTip_, window_, 0);
    // The rectangle of 16384 by 16384 covers the control at any usual size, so it need not follow
    // a resize.
    if (!hint_.empty())
        ToolTipAddTool(hintTip_, window_, 0, {0, 0, 1 << 14, 1 << 14}, hint_, false);
}

void Control::Repaint()
{
    InvalidateRect(window_, nullptr, true);
}

void Control::Notified(std::uint32_t, std::uintptr_t, std::intptr_t) {}

void Control::Realign()
{
    if (!IsWindow(window_))
        return;
    Rect area = GetClientRect(window_);
    // Each control takes a strip off what is left of the area. In 200 by 100, a top control 20
    // high gets 200 by 20, a left one 50 wide then gets 50 by 80, and the client control the
    // remaining 150 by 80. Unaligned controls are not in the list and stay where they are.
    for (Align align : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
        std::vector<Control*> group;
        for (Control* c : Controls())
            if (c->align_ == align && c->Visible())
                group.push_back(c);
        // Order on one edge follows the present positions, so moving a control past its neighbour
        // swaps them; the stable sort leaves equal positions in child order.
        std::stable_sort(group.begin(), group.end(), [align](Control* a, Control* b) {
            return control_detail::EdgeOrder(*a, align) < control_detail::EdgeOrder(*b, align);
        });
        for (Control* c : group) {
            const int w = c->Width(), h = c->Height();
            switch (align) {
            // A control may take another height at its new width (a dock whose bars wrap): the
            // controls after it follow the height it took.
            case Align::Top:
                MoveWindow(c->window_, area.left, area.top, area.Width(), h);
                area.top += c->Height();
                break;
            case Align::Bottom:
                MoveWindow(c->window_, area.left, area.bottom - h, area.Width(), h);
                // A control that changed its height has left the edge. With the bottom at 100, a
                // height of 20 puts it at 80; if it grows to 30 it is moved up to 70.
                if (c->Height() != h)
                    MoveWindow(c->window_, area.left, area.bottom - c->Height(), area.Width(), c->Height());
                area.bottom -= c->Height();
                break;
            case Align::Left:
                MoveWindow(c->window_, area.left, area.top, w, area.Height());
                area.left += w;
                break;
            case Align::Right:
                MoveWindow(c->window_, area.right - w, area.top, w, area.Height());
                area.right -= w;
                break;
            default:
                // The area is not reduced here, so several client-aligned controls all get the
                // same rectangle.
                MoveWindow(c->window_, area.left, area.top, area.Width(), area.Height());
                break;
            }
        }
    }
}

Panel::Panel(std::u16string_view name, Window* parent, std::u16string_view caption)
    : Panel(name, kPanelClass, style::Child | style::Visible, parent, caption)
{
}

Panel::Panel(std::u16string_view name, std::u16string_view className, std::uint32_t style, Window* parent,
             std::u16string_view caption)
    : Control(name, className, style, parent, caption)
{
}

void Panel::FitToChildren()
{
    // A panel docked to a side fits its width, any other its height. The far edge of the furthest
    // visible child counts, including gaps before it; without visible children the panel shrinks
    // to 0.
    const bool across = GetAlign() == Align::Left || GetAlign() == Align::Right;
    int extent = 0;
    for (Control* c : Controls())
        if (c->Visible())
            extent = std::max(extent, across ? c->Bounds().right : c->Bounds().bottom);
    if (across)
        SetWidth(extent);
    else
        SetHeight(extent);
}

Splitter::Splitter(std::u16string_view name, Window* parent, Align align) : Panel(name, parent)
{
    // Starts as a square, so whichever side the alignment stretches, the other keeps the
    // thickness.
    SetBounds(0, 0, kThickness, kThickness);
    SetAlign(align);
}

Form::Form(std::u16string_view name, std::u16string_view caption, int clientWidth, int clientHeight, Window* owner)
    : Panel(name, kFormClass, style::Caption | style::Border | style::SizeFrame, owner, caption)
{
    SetClientSize(clientWidth, clientHeight);
    keyboardHook_ = InstallKeyboardHook([this](std::uint32_t kind, std::uint32_t virtualKey, std::intptr_t) {
        // A form held back by a modal dialog takes no shortcut: the keys are the dialog's.
        if (kind != Message::KeyDown || !OnShortcut || !IsWindow(Handle()) || !IsEnabled(Handle()))
            return false;
        Window* focus = GetFocus();
        // Keys typed in another top-level window are left alone, but with no focus at all the form
        // still takes the shortcut.
        if (focus && GetTopLevel(focus) != Handle())
            return false;
        // The bits match those of Shortcut: Shift 1, Control 2, both 3.
        const std::uint32_t modifiers = (IsKeyDown(key::Shift) ? 1u : 0u) | (IsKeyDown(key::Control) ? 2u : 0u);
        return OnShortcut(virtualKey, modifiers);
    });
}

Form::~Form()
{
    // The hook holds a pointer to this form, so it must be removed before the form's members go.
    RemoveKeyboardHook(keyboardHook_);
}

void Form::SetMainForm(bool isMain)
{
    mainForm_ = isMain;
}

void Form::SetClientSize(int width, int height)
{
    Rect outer = GetWindowRect(Handle());
    // The frame's thickness shows only once the window has room for it.
    MoveWindow(Handle(), outer.left, outer.top, width + 100, height + 100);
    outer = GetWindowRect(Handle());
    const Rect client = GetClientRect(Handle());
    // The difference between outer and client size is the frame. Asked for 300 by 200, a trial
    // window of 400 by 300 with a client area of 384 by 262 has a frame of 16 by 38, so the window
    // becomes 316 by 238.
    MoveWindow(Handle(), outer.left, outer.top, width + outer.Width() - client.Width(),
               height + outer.Height() - client.Height());
}

void Form::Maximize()
{
    const Size screen = GetScreenSize();
    // The style also keeps PlaceOnFirstShow from centring the form, whose corner is at 0, 0.
    SetStyle(Handle(), GetStyle(Handle()) | style::Maximize);
    MoveWindow(Handle(), 0, 0, screen.width, screen.height);
}

void Form::PlaceOnFirstShow()
{
    const Rect r = GetWindowRect(Handle());
    // A corner at 0, 0 counts as not placed yet. Once the form is elsewhere, later shows leave it
    // there.
    if (r.left != 0 || r.top != 0 || mainForm_ || (GetStyle(Handle()) & style::Maximize))
        return;
    const Rect area = GetWorkArea();
    Window* main = MainFormWindow();
    const Rect around = main && IsVisible(main) ? GetWindowRect(main) : area;
    // Centres the form: around a main window at 100 and 800 wide, a form 300 wide goes to 350. The
    // max keeps the upper limit from falling below the lower one, which std::clamp requires; a
    // form wider than the work area starts at its left edge.
    const int x = std::clamp(around.left + (around.Width() - r.Width()) / 2, area.left,
                             std::max(area.left, area.right - r.Width()));
    const int y = std::clamp(around.top + (around.Height() - r.Height()) / 2, area.top,
                             std::max(area.top, area.bottom - r.Height()));
    MoveWindow(Handle(), x, y, r.Width(), r.Height());
}

Window* MainFormWindow()
{
    Window* found = nullptr;
    // The search does not stop at a match, so of several main forms the last one listed is
    // answered.
    for (Window* top : GetTopLevelWindows())
        if (auto* form = dynamic_cast<Form*>(Control::FromHandle(top)); form && form->IsMainForm())
            found = top;
    return found;
}

void Form::Close()
{
    // Goes through the window message, so OnClose can refuse this close as it can the user's.
    SendMessage(Handle(), Message::Close);
}

ProgressBar::ProgressBar(std::u16string_view name, Window* parent)
    : Control(name, control_class::ProgressBar, style::Child | style::Visible, parent)
{
    ProgressSetRange(Handle(), min_, max_);
}

void ProgressBar::SetRange(int minimum, int maximum)
{
    // Both limits are kept so that SetMin and SetMax can each send the full range. Going from
    // 0-100 to 200-300 by SetMin first sends 200-100 in between; SetRange changes both at once.
    min_ = minimum;
    max_ = maximum;
    ProgressSetRange(Handle(), min_, max_);
}

void ProgressBar::SetMin(int minimum)
{
    SetRange(minimum, max_);
}

void ProgressBar::SetMax(int maximum)
{
    SetRange(min_, maximum);
}

void ProgressBar::SetPosition(int position)
{
    ProgressSetPos(Handle(), position);
}

int ProgressBar::Position() const
{
    return ProgressGetPos(Handle());
}

} // namespace platform::forms
