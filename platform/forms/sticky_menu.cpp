#include "platform/forms/sticky_menu.h"

#include "platform/core/unanswered_input.h"
#include "platform/display/display.h"
#include "platform/ui/button.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/popup_place.h"
#include "platform/ui/window.h"
#include "platform/ui/work_area.h"

#include <algorithm>
#include <deque>
#include <memory>

namespace platform::forms {

namespace sticky_menu_detail {

constexpr int kItemHeight = 24;
constexpr int kMinimumWidth = 120;
constexpr int kFirstItemId = 100;

using Steps = std::vector<std::function<void(StickyMenu&)>>;

std::deque<Steps>& Scripts()
{
    static std::deque<Steps> scripts;
    return scripts;
}

// The menu's pop-up window: its item buttons report here.
class PopupPanel : public Panel {
public:
    explicit PopupPanel(Window* owner) : Panel(u"StickyMenu", kPanelClass, style::Popup | style::Border, owner, {}) {}
    std::function<void(Window* button)> onButton;

protected:
    void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        if (kind == Message::Command && CommandCode(wparam) == notify::Clicked && onButton)
            onButton(reinterpret_cast<Window*>(lparam));
    }
};

// Where a lent control came from, to put it back.
struct Lent {
    Control* control;
    Window* parent; // a form's or any window's
    Align align;
    Rect bounds;
    bool visible; // a control kept hidden at home goes back hidden
};

int CaptionWidth(std::u16string_view caption)
{
    return static_cast<int>(caption.size()) * 7 + 24;
}

bool IsPress(std::uint32_t kind)
{
    return kind == Message::LButtonDown || kind == Message::RButtonDown || kind == Message::MButtonDown ||
        kind == Message::LButtonDoubleClick || kind == Message::RButtonDoubleClick ||
        kind == Message::MButtonDoubleClick;
}

// The menu's window, a window in it, or a window owned by one of them (a lent control's drop-down
// list, a dialog opened from the menu).
bool BelongsTo(Window* window, Window* menu)
{
    for (Window* top = window ? GetTopLevel(window) : nullptr; top;
         top = GetOwner(top) ? GetTopLevel(GetOwner(top)) : nullptr)
        if (top == menu)
            return true;
    return false;
}

// Whether the top-level window stands in front of the menu (opened over it).
bool StandsAbove(Window* top, Window* menu)
{
    const std::vector<Window*> tops = GetTopLevelWindows();
    return std::find(std::find(tops.begin(), tops.end(), menu), tops.end(), top) != tops.end() && top != menu;
}

// Runs the menu's loop until it is done; a press outside the menu closes it and goes nowhere else,
// as with any menu.
void RunMenuLoop(bool& done, Window* menu)
{
    Message m;
    while (!done && IsWindow(menu)) {
        if (!GetMessage(m)) {
            PostQuitMessage(static_cast<int>(m.wparam));
            return;
        }
        if (IsPress(m.kind) && !BelongsTo(m.window, menu)) {
            done = true;
            return;
        }
        DispatchMessage(m);
    }
}

} // namespace sticky_menu_detail

using namespace sticky_menu_detail;

void StickyMenu::AddItem(std::u16string caption, std::function<void()> onClick)
{
    rows_.push_back({std::move(caption), std::move(onClick)});
}

void StickyMenu::AddControl(Control& control)
{
    rows_.push_back({{}, {}, &control});
}

Window* StickyMenu::ItemButton(int row) const
{
    return row >= 0 && row < RowCount() ? rows_[row].button : nullptr;
}

void StickyMenu::ClickItem(int row) const
{
    Window* button = ItemButton(row);
    if (!button)
        throw NoInputError("the sticky menu has no item in row " + std::to_string(row));
    const Rect r = GetWindowRect(button);
    const Point p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    InjectMouseMove(p);
    InjectMouseButton(MouseButton::Left, true, p);
    InjectMouseButton(MouseButton::Left, false, p);
}

int StickyMenu::Popup(Point screen, Window* owner)
{
    if (window_)
        return -1;
    if (OnShow)
        OnShow();
    const int chosen = Track(screen, owner);
    if (chosen >= 0 && rows_[chosen].onClick)
        rows_[chosen].onClick();
    return chosen;
}

int StickyMenu::Track(Point screen, Window* owner)
{
    PopupPanel menu(owner);
    int width = kMinimumWidth;
    for (const Row& row : rows_)
        width = std::max(width, row.control ? row.control->Width() : CaptionWidth(row.caption));

    std::vector<Lent> lent;
    int y = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        if (row.control) {
            lent.push_back({row.control, GetParent(row.control->Handle()), row.control->GetAlign(),
                            row.control->Bounds(), row.control->Visible()});
            const int height = row.control->Height();
            row.control->SetAlign(Align::None);
            row.control->SetParent(menu);
            row.control->SetBounds(0, y, width, height);
            row.control->Show(true);
            y += height;
            continue;
        }
        WindowSpec spec;
        spec.className = control_class::Button;
        spec.text = row.caption;
        spec.style = style::Child | style::Visible | button_style::PushButton;
        spec.parent = menu.Handle();
        spec.id = kFirstItemId + static_cast<int>(i);
        spec.x = 0;
        spec.y = y;
        spec.width = width;
        spec.height = kItemHeight;
        row.button = CreateWindow(spec);
        y += kItemHeight;
    }
    const Rect frame = GetWindowRect(menu.Handle());
    const Rect client = GetClientRect(menu.Handle());
    const int outerWidth = width + frame.Width() - client.Width(), outerHeight = y + frame.Height() - client.Height();
    const Point at = PlacePopup(screen, screen, {outerWidth, outerHeight}, GetWorkArea());
    MoveWindow(menu.Handle(), at.x, at.y, outerWidth, outerHeight);

    bool done = false;
    int chosen = -1;
    menu.onButton = [&](Window* button) {
        for (int i = 0; i < RowCount(); ++i)
            if (rows_[i].button == button) {
                chosen = i;
                done = true;
            }
    };
    const std::uintptr_t hook = InstallKeyboardHook([&](std::uint32_t kind, std::uint32_t virtualKey, std::intptr_t) {
        if (kind != Message::KeyDown || virtualKey != key::Escape)
            return false;
        // A dialog opened from the menu (a file to choose) takes its own Escape; once it has gone, the
        // keys may be back in a window under the menu rather than in the menu.
        if (Window* focus = GetFocus(); focus && StandsAbove(GetTopLevel(focus), window_))
            return false;
        done = true;
        PostMessage(nullptr, Message::Null);
        return true;
    });
    window_ = menu.Handle();
    ShowWindow(window_, true);
    BringToTop(window_);
    Window* focusBefore = GetFocus();
    SetFocus(window_); // Escape reaches the menu

    bool driven = false;
    if (!Scripts().empty()) {
        auto steps = std::make_shared<Steps>(std::move(Scripts().front()));
        auto next = std::make_shared<std::size_t>(0);
        Scripts().pop_front();
        PushIdleDriver([this, steps, next, &done] {
            if (done)
                return false;
            if (*next >= steps->size())
                throw NoInputError("the script of a sticky menu ran dry while the menu is still open");
            (*steps)[(*next)++](*this);
            PostMessage(nullptr, Message::Null);
            return true;
        });
        driven = true;
    } else if (!IsDisplayRunning() && CurrentUnansweredInput() == UnansweredInput::Dismiss) {
        ReportDismissed("sticky menu dismissed, no display to show it");
        done = true;
    }
    struct Cleanup {
        StickyMenu& menu;
        std::uintptr_t hook;
        bool driven;
        std::vector<Lent>& lent;
        Window* focusBefore;
        ~Cleanup()
        {
            if (driven)
                PopIdleDriver();
            RemoveKeyboardHook(hook);
            // The character of the Escape that closed the menu is the menu's too; the keys then go
            // back where they were.
            Message typed;
            Window* keys = GetFocus();
            while (keys && keys != focusBefore && BelongsTo(keys, menu.window_) &&
                   PeekMessage(typed, {keys, Message::Char, Message::Char})) {}
            if (focusBefore && IsWindow(focusBefore) && (!GetFocus() || BelongsTo(GetFocus(), menu.window_)))
                SetFocus(focusBefore);
            for (const Lent& l : lent) {
                // Back before the menu's window goes, which would take the control's with it.
                if (Control* parent = Control::FromHandle(l.parent))
                    l.control->SetParent(*parent);
                else
                    platform::SetParent(l.control->Handle(), l.parent);
                l.control->SetBounds(l.bounds.left, l.bounds.top, l.bounds.Width(), l.bounds.Height());
                l.control->SetAlign(l.align);
                l.control->Show(l.visible);
            }
            for (Row& row : menu.rows_)
                row.button = nullptr;
            menu.window_ = nullptr;
        }
    } cleanup{*this, hook, driven, lent, focusBefore};
    if (!done)
        RunMenuLoop(done, window_);
    return done ? chosen : -1;
}

void ScriptStickyMenu(std::vector<std::function<void(StickyMenu&)>> steps)
{
    Scripts().push_back(std::move(steps));
}

void ResetStickyMenuScripts()
{
    Scripts().clear();
}

} // namespace platform::forms
