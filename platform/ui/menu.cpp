/*
 * Keeps popup menus in a registry keyed by opaque handles and shows one at a time in a modal loop.
 * TrackPopupMenu opens a MenuPopup, gives it capture and focus, then runs a nested loop until the
 * Tracking record shared by the list and its submenu is marked done. Mouse, keyboard and scripted
 * choices all finish by writing that record. Cleanup then restores the capture and focus, and the
 * choice is returned or posted to the owner. Row positions are computed from the items each time,
 * so hit testing, painting and sizing must use the same heights.
 */
#include "platform/ui/menu.h"

#include "platform/core/unanswered_input.h"

#include "platform/ui/control_base.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/popup_place.h"
#include "platform/ui/work_area.h"

#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using namespace ui_detail;

namespace menu_detail {

constexpr char16_t kPopupClass[] = u"MenuPopup";
constexpr int kSeparatorHeight = 7;
// The least room between an item's text and its shortcut.
constexpr int kShortcutGap = 24;

// An item's text and the shortcut written after its tab ("Zoom étendu\tCtrl+E"); none without a tab.
std::pair<std::u16string_view, std::u16string_view> SplitShortcut(std::u16string_view text)
{
    // Only the first tab splits: "A\tB\tC" gives "A" and "B\tC". Both results are views into the
    // caller's text, which must outlive them.
    const size_t tab = text.find(u'\t');
    if (tab == text.npos)
        return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

struct MenuData {
    std::vector<MenuItem> items;
};

struct Menus {
    std::map<Menu*, MenuData> menus;
    // Source of the next handle. Starting at 1 keeps a handle from being null; the number is only
    // a map key and is not an address to dereference.
    std::uintptr_t next = 1;
    // Choices waiting for later trackings, taken from the front, one for each menu that is
    // tracked.
    std::deque<int> scripted;
    // The outermost popup while a menu is open. Non-null also makes TrackPopupMenu refuse a second
    // menu.
    Window* tracked = nullptr;
};

Menus& MenuRegistry()
{
    static Menus menus;
    return menus;
}

// Null for an unknown or destroyed handle. The pointer stays good while other menus come and go,
// since map nodes don't move, but not past the erasure of this menu.
MenuData* Find(Menu* menu)
{
    auto it = MenuRegistry().menus.find(menu);
    return it == MenuRegistry().menus.end() ? nullptr : &it->second;
}

// Searches in list order, going into a submenu where its entry stands, so the first of two equal
// ids wins. Separators and submenu entries carry id 0 and are skipped, so asking for 0 doesn't hit
// them. The result points into a vector: appending to that menu can invalidate it.
MenuItem* FindItem(Menu* menu, int id)
{
    MenuData* data = Find(menu);
    if (!data)
        return nullptr;
    for (MenuItem& item : data->items) {
        if (!item.separator && !item.submenu && item.id == id)
            return &item;
        if (item.submenu)
            if (MenuItem* inner = FindItem(item.submenu, id))
                return inner;
    }
    return nullptr;
}

// What a tracking ends with.
struct Tracking {
    // The nested loop watches this flag. Set alone, with chosen left at 0, it means dismissed.
    bool done = false;
    int chosen = 0;
    Point openedAt{}; // on the screen
};

class MenuPopup : public Control {
public:
    using Control::Control;
    Menu* menu_ = nullptr;
    // Points at a local of TrackPopupMenu, and a submenu gets the same pointer, so a choice in
    // either list ends the one loop. Null until OpenPopup has filled the control in.
    Tracking* tracking_ = nullptr;
    Window* child_ = nullptr;
    // Index into items, separators counted; -1 for none. The mouse may put it on a greyed item,
    // the arrows don't.
    int hot_ = -1;
    bool pressed_ = false; // a button went down since the menu opened

    int RowHeight() { return GetWindowCanvas(Self())->GetTextMetrics().height + 6; }

    // Walks down the rows adding up heights. With 20-pixel rows and the list item, separator,
    // item, the bands are 0-19, 20-26 and 27-46: y = 22 gives -1 for the separator, y = 30 gives
    // 2. Greyed items are still returned; Choose turns them away.
    int ItemAt(Point p)
    {
        MenuData* data = Find(menu_);
        if (!data || !GetClientRect(Self()).Contains(p))
            return -1;
        int y = 0;
        for (int i = 0; i < static_cast<int>(data->items.size()); ++i) {
            const int h = data->items[i].separator ? kSeparatorHeight : RowHeight();
            if (p.y >= y && p.y < y + h)
                return data->items[i].separator ? -1 : i;
            y += h;
        }
        return -1;
    }

    // Needs a valid index that isn't a separator's. A greyed item leaves the menu open, a submenu
    // entry replaces the open submenu, and a plain item ends the tracking.
    void Choose(int index)
    {
        MenuItem& item = Find(menu_)->items[index];
        if (item.flags & menu_flag::Grayed)
            return;
        if (item.submenu) {
            // The exchange clears child_ before the window is destroyed, so messages handled
            // during the destruction don't find a dying submenu there.
            if (child_)
                DestroyWindow(std::exchange(child_, nullptr));
            // Beside its row, right of the list, or left of it where the screen ends.
            const Rect me = GetWindowRect(Self());
            const Rect row = ItemRect(index);
            child_ = OpenPopup(item.submenu, {me.right, me.top + row.top}, {me.left, me.top + row.bottom}, tracking_,
                               Self());
            return;
        }
        tracking_->chosen = item.id;
        tracking_->done = true;
    }

    // The next item the arrows reach from the one shown chosen, going down or up, separators and
    // greyed items passed over; -1 when none can be chosen.
    int NextItem(int step) const
    {
        const auto& items = Find(menu_)->items;
        const int count = static_cast<int>(items.size());
        for (int i = 1; i <= count; ++i) {
            // With nothing chosen, down starts from -1 and up from count, so the first steps reach
            // 0 and count - 1. Adding count * count keeps the sum from going negative before the
            // remainder: with 4 items, up from 0 gives (0 - 1 + 16) % 4 = 3. The last step returns
            // to the starting item, so a sole enabled item stays chosen.
            const int at = ((hot_ < 0 && step < 0 ? count : hot_) + step * i + count * count) % count;
            if (!items[at].separator && !(items[at].flags & menu_flag::Grayed))
                return at;
        }
        return -1;
    }

    void ShowChosen(int index)
    {
        hot_ = index;
        InvalidateRect(Self(), nullptr, false);
    }

    void PressKey(std::uint32_t virtualKey)
    {
        auto* parent = ControlOf<MenuPopup>(GetOwner(Self()));
        switch (virtualKey) {
        case key::Down:
        case key::Up:
            ShowChosen(NextItem(virtualKey == key::Down ? 1 : -1));
            return;
        case key::Right:
        case key::Return:
            if (hot_ >= 0) {
                // Read before Choose: Right acts only on an entry that opens a list, while Return
                // takes plain items too.
                const bool opensList = Find(menu_)->items[hot_].submenu != nullptr;
                if (virtualKey == key::Return || opensList)
                    Choose(hot_);
                // child_ is null when the popup could not be made; the keys then stay with this
                // list.
                if (opensList && child_) {
                    auto* child = ControlOf<MenuPopup>(child_);
                    child->ShowChosen(child->NextItem(1));
                    SetFocus(child_);
                }
            }
            return;
        case key::Left:
        case key::Escape:
            if (parent) { // a submenu closes, its item still chosen in the list it came from
                // The focus goes back to the parent list before this window is destroyed, so the
                // keys stay with the menu. Nothing after the destruction may touch this control's
                // members.
                SetFocus(GetOwner(Self()));
                DestroyWindow(std::exchange(parent->child_, nullptr));
            } else if (virtualKey == key::Escape) {
                tracking_->done = true;
            }
            return;
        // Modifiers alone don't close the menu, unlike the other keys that fall to the default.
        case key::Shift:
        case key::Control:
            return;
        default:
            tracking_->done = true; // another key closes the menu, as a click outside does
        }
    }

    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        // Messages sent while CreateWindow is still running arrive before menu_ and tracking_ are
        // set; they get the default handling instead of a lookup of a null menu.
        if (!tracking_)
            return std::nullopt;
        switch (kind) {
        case Message::Paint:
            Paint();
            return 0;
        case Message::MouseMove: {
            const int hot = ItemAt(ParamPoint(lparam));
            if (hot != hot_) {
                hot_ = hot;
                InvalidateRect(Self(), nullptr, false);
            }
            return 0;
        }
        case Message::LButtonUp:
        case Message::RButtonUp: {
            const Point p = ParamPoint(lparam);
            // The release of the click that opened the menu, where it opened, chooses nothing.
            const Point s = ClientToScreen(Self(), p);
            // For a menu opened at (100, 50), a first release at (102, 49) is ignored, while one
            // at (103, 50) goes on and may choose. This lets the user press, drag to an item and
            // let go.
            if (!pressed_ && std::abs(s.x - tracking_->openedAt.x) <= 2 && std::abs(s.y - tracking_->openedAt.y) <= 2)
                return 0;
            // A release inside this list is settled here, even on a separator or a greyed item,
            // which leaves the menu open.
            if (GetClientRect(Self()).Contains(p)) {
                if (const int index = ItemAt(p); index >= 0)
                    Choose(index);
                return 0;
            }
            // A release over an open submenu belongs to it.
            if (child_) {
                if (GetWindowRect(child_).Contains(s)) {
                    // The outermost list holds the capture, so releases over the submenu arrive
                    // here in this window's coordinates. They are passed on in the submenu's own,
                    // converted by way of the screen.
                    SendMessage(child_, kind, 0, PackPoint(ScreenToClient(child_, s).x, ScreenToClient(child_, s).y));
                    return 0;
                }
            }
            // The release of the click that opened the menu leaves it open; a click outside it
            // closes it.
            if (kind == Message::LButtonUp && pressed_)
                tracking_->done = true;
            return 0;
        }
        case Message::LButtonDown:
        case Message::RButtonDown:
            pressed_ = true;
            return std::nullopt;
        case Message::KeyDown:
            PressKey(static_cast<std::uint32_t>(wparam));
            return 0;
        default:
            return std::nullopt;
        }
    }

    // The list opened with its top-left corner at `after` or, where the screen ends, its right or
    // bottom edge at `before`.
    static Window* OpenPopup(Menu* menu, Point after, Point before, Tracking* tracking, Window* owner);

    // An item's row in the popup's client area.
    Rect ItemRect(int index)
    {
        const auto& items = Find(menu_)->items;
        int y = 0;
        for (int i = 0; i < index; ++i)
            y += items[i].separator ? kSeparatorHeight : RowHeight();
        return {0, y, GetClientRect(Self()).Width(), y + (items[index].separator ? kSeparatorHeight : RowHeight())};
    }

private:
    void Paint()
    {
        PaintSession paint(Self());
        Canvas& c = paint.Canvas();
        const Rect box = GetClientRect(Self());
        c.FillRect(box, Brush::SolidColor(kWindowFace));
        int y = 0;
        const auto& items = Find(menu_)->items;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const MenuItem& item = items[i];
            if (item.separator) {
                c.FillRect({box.left + 2, y + 3, box.right - 2, y + 4}, Brush::SolidColor(kShadow));
                y += kSeparatorHeight;
                continue;
            }
            const Rect row{box.left, y, box.right, y + RowHeight()};
            // A greyed item under the pointer is hot_ but doesn't light up, so it doesn't look
            // choosable.
            const bool hot = i == hot_ && !(item.flags & menu_flag::Grayed);
            if (hot)
                c.FillRect(row, Brush::SolidColor(kSelection));
            const Color ink = (item.flags & menu_flag::Grayed) ? kGrayText : hot ? kSelectionText : kText;
            if (item.flags & menu_flag::Checked)
                DrawTextInBox(c, u"\u2713", {row.left + 4, row.top, row.left + 18, row.bottom}, draw_text::kVCenter,
                              ink);
            // A shortcut written after a tab stands against the right edge.
            const auto [label, shortcut] = SplitShortcut(item.text);
            const Rect room{row.left + 20, row.top, row.right - 16, row.bottom};
            DrawTextInBox(c, label, room, draw_text::kLeft | draw_text::kVCenter, ink);
            DrawTextInBox(c, shortcut, room, draw_text::kRight | draw_text::kVCenter, ink);
            if (item.submenu)
                DrawArrow(c, {row.right - 14, row.top, row.right - 4, row.bottom}, ArrowDirection::Right, ink);
            y += RowHeight();
        }
        // Drawn last, so that the fill of a highlighted row doesn't cover the border.
        FrameRect(c, box, kDarkShadow);
    }
};

Window* MenuPopup::OpenPopup(Menu* menu, Point after, Point before, Tracking* tracking, Window* owner)
{
    WindowSpec spec;
    spec.className = kPopupClass;
    spec.style = style::Popup;
    spec.exStyle = ex_style::TopMost;
    spec.parent = owner;
    spec.x = after.x;
    spec.y = after.y;
    // A provisional size: the texts can be measured only with the canvas of an existing window.
    // The real size is set below, before the popup is shown.
    spec.width = 10;
    spec.height = 10;
    Window* popup = CreateWindow(spec);
    auto* control = ControlOf<MenuPopup>(popup);
    if (!control)
        return nullptr;
    control->menu_ = menu;
    control->tracking_ = tracking;
    auto canvas = GetWindowCanvas(popup);
    int width = 60, height = 0;
    for (const MenuItem& item : Find(menu)->items) {
        const auto [label, shortcut] = SplitShortcut(item.text);
        const int shortcutWidth = shortcut.empty() ? 0 : canvas->TextExtent(shortcut).width + kShortcutGap;
        // The 44 covers the margins of 20 and 16 that Paint leaves around the text, with 8 to
        // spare. A label of 80 with a shortcut of 40 needs 80 + 40 + 24 + 44 = 188.
        width = std::max(width, canvas->TextExtent(label).width + shortcutWidth + 44);
        height += item.separator ? kSeparatorHeight : control->RowHeight();
    }
    const Point at = PlacePopup(after, before, {width, height + 1}, GetWorkArea());
    MoveWindow(popup, at.x, at.y, width, height + 1);
    ShowWindow(popup, true);
    BringToTop(popup);
    return popup;
}

} // namespace menu_detail

using menu_detail::Find;
using menu_detail::MenuRegistry;

Menu* CreatePopupMenu()
{
    Menu* menu = reinterpret_cast<Menu*>(MenuRegistry().next++);
    MenuRegistry().menus.emplace(menu, menu_detail::MenuData{});
    return menu;
}

void DestroyMenu(Menu* menu)
{
    menu_detail::MenuData* data = Find(menu);
    if (!data)
        return;
    // Loops over a copy, so the registry changes made by the recursion can't disturb it. A submenu
    // already destroyed is simply not found and passed over.
    for (const MenuItem& item : std::vector<MenuItem>(data->items))
        if (item.submenu)
            DestroyMenu(item.submenu);
    MenuRegistry().menus.erase(menu);
}

// Give items a non-zero id: TrackPopupMenu answers 0 for a dismissed menu, so a chosen item with
// id 0 could not be told apart.
bool AppendMenuItem(Menu* menu, int id, std::u16string_view text, std::uint32_t flags)
{
    menu_detail::MenuData* data = Find(menu);
    if (!data)
        return false;
    data->items.push_back({id, std::u16string(text), flags, false, nullptr});
    return true;
}

bool AppendMenuSeparator(Menu* menu)
{
    menu_detail::MenuData* data = Find(menu);
    if (!data)
        return false;
    data->items.push_back({0, u"", 0, true, nullptr});
    return true;
}

// On success the submenu belongs to this menu and goes with it in DestroyMenu. Unknown handles,
// and a menu put into itself, are refused with nothing changed.
bool AppendSubmenu(Menu* menu, Menu* submenu, std::u16string_view text)
{
    menu_detail::MenuData* data = Find(menu);
    menu_detail::MenuData* sub = Find(submenu);
    if (!data || !sub || submenu == menu)
        return false;
    for (const MenuItem& item : sub->items)
        if (item.submenu)
            return false; // one level of submenus
    data->items.push_back({0, std::u16string(text), 0, false, submenu});
    return true;
}

// Changes only the check bit of the first item with this id, submenus included; a greyed item
// stays greyed. False when no item has it.
bool CheckMenuItem(Menu* menu, int id, bool checked)
{
    MenuItem* item = menu_detail::FindItem(menu, id);
    if (!item)
        return false;
    item->flags = checked ? item->flags | menu_flag::Checked : item->flags & ~menu_flag::Checked;
    return true;
}

bool EnableMenuItem(Menu* menu, int id, bool enabled)
{
    MenuItem* item = menu_detail::FindItem(menu, id);
    if (!item)
        return false;
    item->flags = enabled ? item->flags & ~menu_flag::Grayed : item->flags | menu_flag::Grayed;
    return true;
}

int MenuItemCount(Menu* menu)
{
    return Find(menu) ? static_cast<int>(Find(menu)->items.size()) : 0;
}

// Returns a copy, so changing it doesn't change the menu. An unknown menu or an index out of range
// gives a default item.
MenuItem GetMenuItem(Menu* menu, int index)
{
    menu_detail::MenuData* data = Find(menu);
    return data && index >= 0 && index < static_cast<int>(data->items.size()) ? data->items[index] : MenuItem{};
}

int TrackPopupMenu(Menu* menu, std::uint32_t flags, Point screen, Window* owner)
{
    // Answers 0 at once, as for a dismissal, when the menu is unknown or another is being tracked.
    if (!Find(menu) || MenuRegistry().tracked)
        return 0;
    menu_detail::Tracking tracking;
    tracking.openedAt = screen;
    Window* popup = menu_detail::MenuPopup::OpenPopup(menu, screen, screen, &tracking, owner);
    if (!popup)
        return 0;
    MenuRegistry().tracked = popup;
    SetCapture(popup);
    // The keys are the menu's while it is open: none reaches the window below (a letter would go to
    // a command line).
    Window* focusBefore = GetFocus();
    SetFocus(popup);
    if (flags & track_flag::FromKeyboard) {
        auto* list = ControlOf<menu_detail::MenuPopup>(popup);
        list->ShowChosen(list->NextItem(1));
    }
    // Nobody can ever choose: the menu is dismissed.
    const bool unanswerable =
        !Ui().display && Ui().idleDrivers.empty() && CurrentUnansweredInput() == UnansweredInput::Dismiss;
    // Supplies scripted choices when the loop is idle. unanswerable is worked out before this
    // push, because afterwards the list of drivers would not be empty. The lambda refers to the
    // local tracking, so it must be popped before this function returns, which Cleanup does.
    PushIdleDriver([menu, &tracking, unanswerable] {
        auto& scripted = MenuRegistry().scripted;
        if (scripted.empty() && unanswerable) {
            ReportDismissed("menu dismissed, no display to show it");
            tracking.done = true;
            PostMessage(nullptr, Message::Null);
            return true;
        }
        // False means that this driver had nothing to offer.
        if (scripted.empty())
            return false;
        const int id = scripted.front();
        // Taken off before the check, so a choice that fails with an exception isn't left for the
        // next menu. A submenu's item is found without opening its list.
        scripted.pop_front();
        const MenuItem* item = menu_detail::FindItem(menu, id);
        if (id != 0 && (!item || (item->flags & menu_flag::Grayed)))
            throw NoInputError("the scripted menu choice " + std::to_string(id) +
                               " is not an enabled item of the menu");
        tracking.chosen = id;
        tracking.done = true;
        PostMessage(nullptr, Message::Null); // wakes the loop, which looks at its flag after a message
        return true;
    });
    struct Cleanup {
        Window* popup;
        Window* focusBefore;
        // Runs on a normal return and when the loop throws. As cleanup is declared after tracking,
        // it goes first, while the record the driver refers to still exists.
        ~Cleanup()
        {
            PopIdleDriver();
            MenuRegistry().tracked = nullptr;
            if (GetCapture() == popup)
                ReleaseCapture();
            // The character of the key that closed the menu (Return, Escape) is the menu's too: it
            // goes with the list (a submenu's) that has the keys.
            Message typed;
            Window* keys = GetFocus();
            // Must come before the focus is restored, since waiting characters go to whichever
            // window has the focus when they are taken. The test against focusBefore keeps
            // characters meant for that window.
            while (keys && keys != focusBefore && PeekMessage(typed, {keys, Message::Char, Message::Char})) {}
            // The window that had the focus may have been destroyed while the menu was open.
            if (focusBefore && IsWindow(focusBefore))
                SetFocus(focusBefore);
            DestroyWindow(popup);
        }
    } cleanup{popup, focusBefore};
    RunNestedLoop(tracking.done, popup);
    // The loop can end without a choice or a dismissal; that counts as dismissed.
    const int chosen = tracking.done ? tracking.chosen : 0;
    if (flags & track_flag::ReturnCommand)
        return chosen;
    // Posted rather than sent, so the owner handles it after the popup is gone and the focus is
    // back. PackCommand keeps 16 bits of the id: 70000 would arrive as 4464, whereas ReturnCommand
    // gives it whole.
    if (chosen != 0 && owner)
        PostMessage(owner, Message::Command, PackCommand(chosen, 0), 0);
    return chosen != 0 ? 1 : 0;
}

Window* TrackedMenuWindow()
{
    return MenuRegistry().tracked;
}

// Works on the outermost list only; items of an open submenu aren't reached. The index counts
// separators. With the popup's client origin at (300, 200), a row {0, 20, 100, 40} becomes {300,
// 220, 400, 240}.
Rect TrackedMenuItemRect(int index)
{
    auto* control = ControlOf<menu_detail::MenuPopup>(MenuRegistry().tracked);
    if (!control || index < 0 || index >= MenuItemCount(control->menu_))
        return {};
    const Rect row = control->ItemRect(index);
    const Point origin = ClientToScreen(MenuRegistry().tracked, {0, 0});
    return {row.left + origin.x, row.top + origin.y, row.right + origin.x, row.bottom + origin.y};
}

void ScriptMenuChoice(int id)
{
    MenuRegistry().scripted.push_back(id);
}

// Handles from before the reset must not be used after it: numbering starts again at 1, so an old
// one could name a new menu.
void ResetMenus()
{
    MenuRegistry() = menu_detail::Menus{};
}

namespace ui_detail {
// MenuPopup is defined in this source, so other code gets its window procedure through this
// function.
WindowProc MenuPopupProcedure()
{
    return &ControlProc<menu_detail::MenuPopup>;
}
} // namespace ui_detail

} // namespace platform
