/*
 * Builds dialogs from registered templates and runs them, modal or modeless. DialogBox creates the
 * window, disables its owner and pumps messages until EndDialog marks the shared Ending; in that
 * loop IsDialogMessage sees a message first and uses up the keys that steer the dialog. Dialog
 * windows share one procedure, which offers messages to the caller's DialogProc before its own
 * defaults. For running without a user, scripts queued by template name are played step by step
 * from an idle driver, through a DialogDriver that checks the controls and feeds in input.
 */
#include "platform/ui/dialog.h"

#include "platform/core/unanswered_input.h"
#include "platform/core/utf.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/paint.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/window_state.h"
#include "platform/ui/work_area.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

namespace platform {

using namespace ui_detail;

namespace dialog_detail {

constexpr char16_t kDialogClass[] = u"Dialog";
// What the window manager's title bar takes above a dialog's window.
constexpr int kTitleBarRoom = 24;

// How a modal dialog ends; outlives the window, which may die first.
struct Ending {
    // Set by EndDialog while the window still exists; DialogBox destroys the window after its loop
    // has seen the mark.
    bool ended = false;
    std::intptr_t result = 0;
};

// The state behind a dialog window. Its type is also how the code tells a dialog or page from a
// plain control, since DataOf gives null for everything else.
struct DialogData : ControlData {
    std::u16string name;
    DialogProc procedure;
    // Filled in by DialogBox alone; while it is null, EndDialog destroys the window instead of
    // marking an end.
    std::shared_ptr<Ending> ending;
    bool swallowChar = false; // the character of a key the dialog used
};

// Carries the name and procedure to the Create message through createParam. It lives on the stack
// of CreateFromTemplate, so the window procedure copies both out of it.
struct Setup {
    std::u16string name;
    DialogProc procedure;
};

struct Registry {
    std::map<std::u16string, DialogTemplate, std::less<>> templates;
    // One queue per template name, first in, first out; a DialogBox call on that name uses up one
    // script.
    std::map<std::u16string, std::deque<std::vector<DialogScriptStep>>, std::less<>> scripts;
};

Registry& DialogRegistry()
{
    static Registry registry;
    return registry;
}

DialogData* DataOf(Window* w)
{
    WindowObject* o = FindWindow(w);
    return o ? dynamic_cast<DialogData*>(o->control.get()) : nullptr;
}

// A window counts as inside itself, and a null w is inside nothing.
bool IsInside(Window* w, Window* root)
{
    for (; w; w = GetParent(w))
        if (w == root)
            return true;
    return false;
}

bool TakesFocus(Window* w)
{
    return (GetStyle(w) & style::TabStop) && IsVisible(w) && IsEnabled(w);
}

// The controls of a dialog in tab order (pages included), depth first.
void TabOrder(Window* root, std::vector<Window*>& out)
{
    for (Window* child : GetChildren(root)) {
        if (TakesFocus(child))
            out.push_back(child);
        // Only nested dialogs are entered. The inner windows of a compound control, such as a
        // combo box's field, stay out of the order, so Tab stops at the control as a whole.
        if (DataOf(child))
            TabOrder(child, out);
    }
}

// The control takes the keys with its text selected whole, that of a combo box's field included, for
// what is typed to replace it.
void FocusControl(Window* w)
{
    SetFocus(w);
    if (GetClassName(w) == control_class::Edit)
        SetEditSelection(w, 0, -1);
    else if (Window* field = GetClassName(w) == control_class::ComboBox ? ComboEditWindow(w) : nullptr)
        SetEditSelection(field, 0, -1);
}

// The dialog's own controls win over those on its pages; if an id occurs on several pages, the
// first page in child order gives the answer.
Window* FindItemDeep(Window* root, int id)
{
    if (Window* direct = GetDialogItem(root, id))
        return direct;
    for (Window* child : GetChildren(root))
        if (DataOf(child))
            if (Window* found = FindItemDeep(child, id))
                return found;
    return nullptr;
}

Window* DefaultButton(Window* dialog)
{
    // A disabled default button is returned too, so that Enter does nothing then instead of
    // falling back to the OK command.
    for (Window* child : GetChildren(dialog))
        if (GetClassName(child) == control_class::Button &&
            (GetStyle(child) & button_style::TypeMask) == button_style::DefPushButton && IsVisible(child))
            return child;
    return nullptr;
}

// A missing button does not stop the command, so Escape and Close reach a dialog that has no
// Cancel button; a disabled one does stop it.
void SendButtonCommand(Window* dialog, int id)
{
    Window* button = GetDialogItem(dialog, id);
    if (button && !IsEnabled(button))
        return;
    SendMessage(dialog, Message::Command, PackCommand(id, notify::Clicked), reinterpret_cast<std::intptr_t>(button));
}

std::intptr_t DialogWindowProc(Window* w, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    // Create is not passed on to the caller's procedure, which sees messages only once its data is
    // attached.
    if (kind == Message::Create) {
        auto* spec = reinterpret_cast<const WindowSpec*>(lparam);
        auto* setup = reinterpret_cast<const Setup*>(spec->createParam);
        auto data = std::make_unique<DialogData>();
        data->name = setup->name;
        data->procedure = setup->procedure;
        FindWindow(w)->control = std::move(data);
        return 0;
    }
    DialogData* data = DataOf(w);
    if (data && data->procedure) {
        const DialogProc procedure = data->procedure; // the procedure may end the window
        // Zero means not handled and falls through to the defaults below, so a procedure cannot
        // use zero to hold a message back.
        if (const std::intptr_t answer = procedure(w, kind, wparam, lparam))
            return answer;
    }
    switch (kind) {
    // Closing counts as pressing Cancel and destroys nothing here: the dialog's procedure decides
    // whether to end it.
    case Message::Close:
        SendButtonCommand(w, kIdCancel);
        return 0;
    case Message::SetFocus: {
        std::vector<Window*> order;
        TabOrder(w, order);
        if (!order.empty())
            FocusControl(order.front());
        return 0;
    }
    default:
        return DefaultWindowProc(w, kind, wparam, lparam);
    }
}

// The window a modal dialog belongs to, stays above and holds back: the one asked for, or the first
// shown window that owns it when it is hidden (a form that only holds the dialog's settings); without
// one, the window the user works in.
Window* ShownOwner(Window* owner)
{
    // When the owner's own top-level window is shown, the owner comes back as given, so positions
    // stay relative to it. With a hidden form owned by a shown main window, the main window is the
    // result.
    for (Window* top = owner ? GetTopLevel(owner) : nullptr; top;
         top = GetOwner(top) ? GetTopLevel(GetOwner(top)) : nullptr)
        if (IsVisible(top))
            return top == GetTopLevel(owner) ? owner : top;
    Window* active = GetActiveWindow();
    return active && IsVisible(active) ? active : nullptr;
}

// A dialog opens whole on the work area (the screen less the desktop's panels), its title bar too,
// however near an edge its owner stands.
void OnScreen(WindowSpec& spec)
{
    const Rect area = GetWorkArea();
    // The left and top limits are applied last, so a dialog too big for the area keeps its top
    // left corner in view: in an area from 0 to 800, a width of 1000 gives -200 and then 0.
    spec.x = std::max(area.left, std::min(spec.x, area.right - spec.width));
    spec.y = std::max(area.top + kTitleBarRoom, std::min(spec.y, area.bottom - spec.height));
}

// The order matters: the window is made hidden, then its controls, then InitDialog is sent, so the
// procedure finds the controls in place before anything shows. The result is null if the name is
// unknown, or if the procedure destroys the dialog during InitDialog.
Window* CreateFromTemplate(std::u16string_view name, Window* parent, DialogProc procedure, std::intptr_t param,
                           bool child)
{
    auto it = DialogRegistry().templates.find(name);
    if (it == DialogRegistry().templates.end())
        return nullptr;
    if (!IsWindowClassRegistered(kDialogClass))
        RegisterWindowClass({kDialogClass, &DialogWindowProc, 0, Cursor::Arrow, kWindowFace});
    const DialogTemplate t = it->second; // a copy: the procedure may register templates
    const Setup setup{std::u16string(name), std::move(procedure)};
    const Rect size = DialogUnitsToPixels({0, 0, t.width, t.height});
    const Rect offset = DialogUnitsToPixels({t.x, t.y, t.x, t.y});
    WindowSpec spec;
    spec.className = kDialogClass;
    spec.text = t.caption;
    // Whether the window is a child or a popup follows the argument, not the template. Visible is
    // taken out so that the window stays hidden until the end of this function.
    spec.style = (t.style & ~(style::Visible | style::Popup | style::Child | dialog_style::Center)) |
        (child ? style::Child : style::Popup | style::Caption);
    spec.width = size.Width();
    spec.height = size.Height();
    spec.parent = parent;
    spec.createParam = reinterpret_cast<std::intptr_t>(&setup);
    if (child) {
        spec.x = offset.left;
        spec.y = offset.top;
    } else if ((t.style & dialog_style::Center) || (t.x == 0 && t.y == 0)) {
        // A template placed at 0, 0 counts as having no position and is centred like one with the
        // Center style. Around a window from 100 to 500, a dialog 200 wide starts at 100 + (400 -
        // 200) / 2 = 200.
        const Rect around = parent ? GetWindowRect(GetTopLevel(parent)) : GetWorkArea();
        spec.x = around.left + (around.Width() - size.Width()) / 2;
        spec.y = around.top + (around.Height() - size.Height()) / 2;
    } else {
        const Point origin = parent ? ClientToScreen(parent, {0, 0}) : Point{};
        spec.x = origin.x + offset.left;
        spec.y = origin.y + offset.top;
    }
    if (!child)
        OnScreen(spec);
    Window* dialog = CreateWindow(spec);
    if (!dialog)
        return nullptr;
    for (const ControlSpec& c : t.controls) {
        // Both corners are converted, not the position and the size, so controls that share an
        // edge in dialog units still share it after rounding.
        const Rect r = DialogUnitsToPixels({c.x, c.y, c.x + c.width, c.y + c.height});
        WindowSpec cs;
        cs.className = c.className;
        cs.text = c.text;
        cs.style = c.style | style::Child | (c.hidden ? 0 : style::Visible);
        cs.exStyle = c.exStyle;
        cs.x = r.left;
        cs.y = r.top;
        cs.width = r.Width();
        cs.height = r.Height();
        cs.parent = dialog;
        cs.id = c.id;
        CreateWindow(cs);
    }
    std::vector<Window*> order;
    TabOrder(dialog, order);
    // A nonzero answer means the procedure has placed the focus itself. It may also have destroyed
    // the dialog or a control, hence the IsWindow tests from here on.
    const bool defaultFocus =
        SendMessage(dialog, Message::InitDialog,
                    reinterpret_cast<std::uintptr_t>(order.empty() ? nullptr : order.front()), param) == 0;
    if (IsWindow(dialog) && defaultFocus && !order.empty() && IsWindow(order.front()) &&
        (child || !(t.style & style::Visible)))
        FocusControl(order.front());
    // A top-level dialog whose template lacks Visible is returned hidden; DialogBox then shows it
    // itself.
    if (IsWindow(dialog) && (child || (t.style & style::Visible)))
        ShowWindow(dialog, true);
    return IsWindow(dialog) ? dialog : nullptr;
}

} // namespace dialog_detail

using dialog_detail::DataOf;
using dialog_detail::DialogData;
using dialog_detail::DialogRegistry;

// Registering a name again replaces its template. Dialogs already being built are not affected, as
// they work on a copy.
void RegisterDialogTemplate(std::u16string_view name, DialogTemplate dialogTemplate)
{
    DialogRegistry().templates[std::u16string(name)] = std::move(dialogTemplate);
}

// The pointer survives the registration of other names, because map entries do not move, but its
// contents change when the same name is registered again.
const DialogTemplate* FindDialogTemplate(std::u16string_view name)
{
    auto it = DialogRegistry().templates.find(name);
    return it == DialogRegistry().templates.end() ? nullptr : &it->second;
}

Rect DialogUnitsToPixels(const Rect& units)
{
    const TextMetrics m = Canvas().GetTextMetrics();
    const int baseX = std::max(1, m.averageCharWidth), baseY = std::max(1, m.height);
    // Horizontal units are quarters of the average character width, vertical ones eighths of the
    // text height. With a font 8 wide and 16 high, 100 by 50 units become 200 by 100 pixels.
    auto x = [&](int v) { return v * baseX / 4; };
    auto y = [&](int v) { return v * baseY / 8; };
    return {x(units.left), y(units.top), x(units.right), y(units.bottom)};
}

Window* CreateDialog(std::u16string_view templateName, Window* parent, DialogProc procedure, std::intptr_t param,
                     bool child)
{
    return dialog_detail::CreateFromTemplate(templateName, parent, std::move(procedure), param, child);
}

std::intptr_t DialogBox(std::u16string_view templateName, Window* owner, DialogProc procedure, std::intptr_t param)
{
    // -1 stands both for an unknown template and for a dialog that did not survive its creation.
    if (!FindDialogTemplate(templateName))
        return -1;
    // Noted before the dialog is created, since creating and showing it can move the focus.
    Window* previousFocus = GetFocus();
    owner = dialog_detail::ShownOwner(owner);
    Window* ownerTop = owner ? GetTopLevel(owner) : nullptr;
    auto ending = std::make_shared<dialog_detail::Ending>();
    Window* dialog = dialog_detail::CreateFromTemplate(templateName, owner, std::move(procedure), param, false);
    if (!dialog)
        return -1;
    if (DialogData* data = DataOf(dialog))
        data->ending = ending;
    // An owner already disabled is left alone, here and on the way out, so a second dialog over
    // the same owner does not free it while the first is still open.
    const bool disableOwner = ownerTop && IsEnabled(ownerTop);
    struct Scope {
        Window* dialog;
        Window* ownerTop;
        bool disabledOwner;
        Window* previousFocus;
        bool scripted = false;
        // Runs on every way out, exceptions thrown by a script included. The owner is enabled
        // before the dialog goes, so that there is an enabled window to take over, and the focus
        // is returned last.
        ~Scope()
        {
            if (scripted)
                PopIdleDriver();
            if (disabledOwner && IsWindow(ownerTop))
                EnableWindow(ownerTop, true);
            DestroyWindow(dialog);
            if (previousFocus && IsWindow(previousFocus))
                SetFocus(previousFocus);
        }
    } scope{dialog, ownerTop, disableOwner, previousFocus};
    if (disableOwner)
        EnableWindow(ownerTop, false);
    if (!ending->ended) {
        ShowWindow(dialog, true);
        BringToTop(dialog);
        // A focus already inside the dialog, set during InitDialog for instance, is kept;
        // otherwise the dialog passes it to its first control in tab order.
        if (!GetFocus() || !dialog_detail::IsInside(GetFocus(), dialog))
            SendMessage(dialog, Message::SetFocus);
    }

    auto& queued = DialogRegistry().scripts[std::u16string(templateName)];
    if (!queued.empty()) {
        struct Script {
            std::vector<DialogScriptStep> steps;
            std::size_t next = 0;
        };
        auto script = std::make_shared<Script>(Script{std::move(queued.front())});
        // The script leaves the queue before it runs, so a dialog of the same name opened by one
        // of its steps takes the next script.
        queued.pop_front();
        const std::string name = Utf16ToUtf8(templateName);
        PushIdleDriver([dialog, script, name] {
            if (!IsWindow(dialog))
                return false;
            // Without more steps the loop would wait for input that nobody is going to send, so
            // this is reported as an error.
            if (script->next >= script->steps.size())
                throw NoInputError("the script of dialog '" + name + "' ran dry while the dialog is still open");
            DialogDriver driver(dialog);
            // The index moves on before the step runs, so a step that leads back here through a
            // nested message loop is not repeated.
            script->steps[script->next++](driver);
            // An empty message lets GetMessage return, so the loop checks again whether the dialog
            // has ended.
            PostMessage(nullptr, Message::Null);
            return true;
        });
        scope.scripted = true;
    } else if (!Ui().display && Ui().idleDrivers.empty() && CurrentUnansweredInput() == UnansweredInput::Dismiss) {
        // Nobody can ever answer: the dialog is closed as a user would, cancelled if it keeps open.
        ReportDismissed("dialog \"" + Utf16ToUtf8(GetWindowText(dialog)) + "\": cancelled, no display to show it");
        auto closes = std::make_shared<int>(0);
        PushIdleDriver([dialog, closes] {
            if (!IsWindow(dialog))
                return false;
            if ((*closes)++ == 0)
                SendMessage(dialog, Message::Close);
            else
                EndDialog(dialog, kIdCancel);
            PostMessage(nullptr, Message::Null);
            return true;
        });
        scope.scripted = true;
    }

    Message m;
    // A dialog destroyed without EndDialog also stops the loop, and the result is then the initial
    // 0.
    while (!ending->ended && IsWindow(dialog)) {
        // A quit message is meant for the whole program, so it is posted again for the loop
        // outside this one.
        if (!GetMessage(m)) {
            PostQuitMessage(static_cast<int>(m.wparam));
            return 0;
        }
        if (!IsDialogMessage(dialog, m))
            DispatchMessage(m);
    }
    return ending->result;
}

bool EndDialog(Window* dialog, std::intptr_t result)
{
    DialogData* data = DataOf(dialog);
    if (!data)
        return false;
    // A modal dialog is just marked, so its procedure can go on using the window after this call.
    // A second call before the loop looks replaces the result.
    if (data->ending) {
        data->ending->ended = true;
        data->ending->result = result;
        PostMessage(nullptr, Message::Null);
    } else {
        DestroyWindow(dialog); // a modeless dialog simply goes
    }
    return true;
}

std::u16string GetDialogTemplateName(Window* dialog)
{
    DialogData* data = DataOf(dialog);
    return data ? data->name : u"";
}

// True means the message is used up and must not be dispatched; false leaves it to the caller.
bool IsDialogMessage(Window* dialog, const Message& m)
{
    DialogData* data = DataOf(dialog);
    if (!data || !m.window || !dialog_detail::IsInside(m.window, dialog))
        return false;
    // Without this, the character belonging to a used key would go on to the focused control, such
    // as a tab typed into the edit just entered.
    if (m.kind == Message::Char && data->swallowChar) {
        data->swallowChar = false;
        return true;
    }
    if (m.kind != Message::KeyDown)
        return false;
    Window* focus = GetFocus();
    Window* focusParent = focus ? GetParent(focus) : nullptr;
    // An open drop-down list takes Enter and Escape itself.
    for (Window* w : {focus, focusParent})
        if (w && GetClassName(w) == control_class::ComboBox && ComboIsDropped(w))
            return false;
    // The focused control may claim Enter or Escape for itself; a nonzero answer sends the key to
    // it in the normal way.
    if (focus && (m.wparam == key::Return || m.wparam == key::Escape) &&
        SendMessage(focus, Message::DialogKeys, m.wparam))
        return false;
    switch (m.wparam) {
    case key::Return: {
        // This test comes before swallowChar is set, so the line break still reaches an edit that
        // wants it.
        if (focus && GetClassName(focus) == control_class::Edit && (GetStyle(focus) & edit_style::MultiLine) &&
            (GetStyle(focus) & edit_style::WantReturn))
            return false;
        data->swallowChar = true;
        // A focused push button is clicked in preference to the default one.
        if (focus && GetClassName(focus) == control_class::Button &&
            (GetStyle(focus) & button_style::TypeMask) <= button_style::DefPushButton) {
            ClickButton(focus);
            return true;
        }
        Window* button = dialog_detail::DefaultButton(dialog);
        if (button) {
            if (IsEnabled(button))
                ClickButton(button);
        } else {
            dialog_detail::SendButtonCommand(dialog, kIdOk);
        }
        return true;
    }
    case key::Escape:
        data->swallowChar = true;
        dialog_detail::SendButtonCommand(dialog, kIdCancel);
        return true;
    case key::Tab: {
        data->swallowChar = true;
        std::vector<Window*> order;
        dialog_detail::TabOrder(dialog, order);
        if (order.empty())
            return true;
        // The focus may be in a window within the control, such as a combo box's field, so the
        // match is by containment.
        auto it = std::find_if(order.begin(), order.end(),
                               [&](Window* w) { return focus && dialog_detail::IsInside(focus, w); });
        std::size_t index = it == order.end() ? 0 : static_cast<std::size_t>(it - order.begin());
        // Adding the size first keeps the unsigned index from dropping below zero: with three
        // stops, Shift+Tab from 0 gives (0 + 3 - 1) % 3 = 2. If the focus is on none of them, Tab
        // starts at the first and Shift+Tab at the last.
        index = IsKeyDown(key::Shift) ? (index + order.size() - 1) % order.size()
                                      : (it == order.end() ? 0 : (index + 1) % order.size());
        dialog_detail::FocusControl(order[index]);
        return true;
    }
    default:
        return false;
    }
}

void SetDialogItemText(Window* dialog, int id, std::u16string_view text)
{
    if (Window* item = dialog_detail::FindItemDeep(dialog, id))
        SetWindowText(item, text);
}

// An empty string can also mean that no control has this id.
std::u16string GetDialogItemText(Window* dialog, int id)
{
    Window* item = dialog_detail::FindItemDeep(dialog, id);
    return item ? GetWindowText(item) : u"";
}

void CheckDialogButton(Window* dialog, int id, int state)
{
    SetButtonCheck(dialog_detail::FindItemDeep(dialog, id), state);
}
int IsDialogButtonChecked(Window* dialog, int id)
{
    return GetButtonCheck(dialog_detail::FindItemDeep(dialog, id));
}

// Holds a script to what a user could do: a control that is missing, hidden or disabled throws, as
// does a dialog that is itself disabled, for instance while another one is open over it.
Window* DialogDriver::Item(int id) const
{
    Window* item = dialog_detail::FindItemDeep(dialog_, id);
    if (!item)
        throw NoInputError("dialog '" + Utf16ToUtf8(GetDialogTemplateName(dialog_)) + "' has no control " +
                           std::to_string(id));
    if (!IsShownOnScreen(item) || !IsEnabled(item) || !IsEnabled(dialog_))
        throw NoInputError("control " + std::to_string(id) + " of dialog '" +
                           Utf16ToUtf8(GetDialogTemplateName(dialog_)) + "' is hidden or disabled");
    return item;
}

void DialogDriver::Type(int id, std::u16string_view text)
{
    Window* item = Item(id);
    if (GetClassName(item) == control_class::ComboBox)
        item = ComboEditWindow(item);
    if (!item || GetClassName(item) != control_class::Edit)
        throw NoInputError("control " + std::to_string(id) + " takes no typing");
    SetFocus(item);
    SetEditSelection(item, 0, -1);
    // Typing nothing would leave the selected old text in place, so an empty text is entered by
    // deleting the selection.
    if (text.empty())
        PressKeyInto(item, key::Delete);
    else
        TypeInto(item, text);
}

// The click is injected at the middle of the control as mouse input, not sent to the control as a
// command.
void DialogDriver::Click(int id)
{
    const Rect r = GetWindowRect(Item(id));
    const Point p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    InjectMouseMove(p);
    InjectMouseButton(MouseButton::Left, true, p);
    InjectMouseButton(MouseButton::Left, false, p);
}

// No control is looked up or given the focus first, so a step that needs a certain control focused
// must see to that before.
void DialogDriver::Press(std::uint32_t virtualKey)
{
    InjectKey(virtualKey, true);
    InjectKey(virtualKey, false);
}

void DialogDriver::Check(int id, bool on)
{
    // One click at most, when the state differs. Any nonzero state counts as on, so an
    // indeterminate box is left as it is when on is asked for.
    if ((GetButtonCheck(Item(id)) != 0) != on)
        Click(id);
}

// The index counts from 0 and is checked here only against the upper end; one past the last entry,
// or a control of another class, throws.
void DialogDriver::Choose(int id, int index)
{
    Window* item = Item(id);
    const std::u16string cls = GetClassName(item);
    SetFocus(item);
    if (cls == control_class::ListBox && index < ListGetCount(item))
        ListChooseItem(item, index);
    else if (cls == control_class::ComboBox && index < ComboGetCount(item))
        ComboChooseItem(item, index);
    else if (cls == control_class::TabControl && index < TabGetCount(item))
        TabChooseItem(item, index);
    else if (cls == control_class::ListView && index < ListViewItemCount(item)) {
        // The row must be scrolled into view before its rectangle is read, because the choice is
        // made by a click at that point on the screen.
        ListViewEnsureVisible(item, index);
        const Rect cell = ListViewCellRect(item, index, ListViewColumnCount(item) > 1 ? 1 : 0);
        const Point p = ClientToScreen(item, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        InjectMouseMove(p);
        InjectMouseButton(MouseButton::Left, true, p);
        InjectMouseButton(MouseButton::Left, false, p);
    } else {
        throw NoInputError("control " + std::to_string(id) + " has no entry " + std::to_string(index));
    }
}

void DialogDriver::ChooseText(int id, std::u16string_view text)
{
    Window* item = Item(id);
    // Whatever is not a combo box is searched as a list box, so this does not serve tabs or list
    // views; those are chosen by index.
    const int index = GetClassName(item) == control_class::ComboBox ? ComboFindString(item, -1, text, true)
                                                                    : ListFindString(item, -1, text, true);
    if (index < 0)
        throw NoInputError("control " + std::to_string(id) + " has no entry \"" + Utf16ToUtf8(text) + "\"");
    Choose(id, index);
}

void DialogDriver::Close()
{
    // Posted, not sent, so the step returns before the dialog handles it.
    PostMessage(dialog_, Message::Close);
}

// Has to be called before the dialog opens, since DialogBox looks for a script once, at its start.
void ScriptDialog(std::u16string_view templateName, std::vector<DialogScriptStep> steps)
{
    DialogRegistry().scripts[std::u16string(templateName)].push_back(std::move(steps));
}

// Counts the scripts no dialog has taken yet; one that is running has already left its queue.
int PendingDialogScripts()
{
    int n = 0;
    for (const auto& [name, queue] : DialogRegistry().scripts)
        n += static_cast<int>(queue.size());
    return n;
}

// A script already running is held by its idle driver and carries on; the templates stay
// registered.
void ResetDialogScripts()
{
    DialogRegistry().scripts.clear();
}

} // namespace platform
