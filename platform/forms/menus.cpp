/*
 * Shows a bar of menu titles and runs the list of entries under one of them, or a free pop-up
 * list. A click reaches MenuBarProc directly, while Alt with a letter or F10 is caught by a
 * keyboard hook that posts a message to the bar; both paths end in Open. TrackEntries then builds
 * a temporary menu, waits for the choice and runs the chosen entry. Painting, hit testing and
 * opening all take a title's place from TitleRect, so they agree.
 */
#include "platform/forms/menus.h"

#include "platform/ui/control_drawing.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace platform::forms {

namespace menus_detail {

constexpr char16_t kMenuBarClass[] = u"FormsMenuBar";
// Ids start above 0 because TrackEntries reads 0 as a dismissed list; the entry at index 2 gets
// 1002.
constexpr int kFirstId = 1000;
constexpr int kTitlePadding = 8;

// A title's list opened by its key, posted so that the list runs outside the keyboard hook.
constexpr std::uint32_t kOpenFromKeyboard = Message::User + 0x71;

int TitleWidth(std::u16string_view title)
{
    // Counts 7 pixels a character instead of measuring, so no canvas is needed: a title of four
    // letters is 4 * 7 + 16 = 44 wide.
    return static_cast<int>(title.size()) * 7 + 2 * kTitlePadding;
}

// The line under the letter that opens a title's list with Alt, as the title is drawn centred.
void UnderlineFirstLetter(Canvas& canvas, std::u16string_view title, const Rect& box)
{
    if (title.empty())
        return;
    const Size whole = canvas.TextExtent(title);
    const int left = box.left + (box.Width() - whole.width) / 2;
    const int width = canvas.TextExtent(title.substr(0, 1)).width;
    // The last pixel row of the centred text: a box 20 high with text 14 high gives 34 / 2 - 1 =
    // 16 below the top.
    const int y = box.top + (box.Height() + whole.height) / 2 - 1;
    canvas.FillRect({left, y, left + width, y + 1}, Brush::SolidColor(kText));
}

} // namespace menus_detail

void MenuEntry::Run() const
{
    // A bound action wins over onClick; an entry with neither does nothing.
    if (action)
        action->Execute();
    else if (onClick)
        onClick();
}

int MenuEntryId(int index)
{
    return menus_detail::kFirstId + index;
}

int TrackEntries(const std::vector<MenuEntry>& entries, Point screen, Window* owner, bool fromKeyboard)
{
    Menu* menu = CreatePopupMenu();
    // Separators use up an index too, so an id maps straight back to its place in entries.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& e = entries[i];
        if (e.separator) {
            AppendMenuSeparator(menu);
            continue;
        }
        std::uint32_t flags = 0;
        if (e.action && !e.action->Enabled())
            flags |= menu_flag::Grayed;
        if (e.action ? e.action->Checked() : e.checked)
            flags |= menu_flag::Checked;
        AppendMenuItem(menu, MenuEntryId(static_cast<int>(i)), DisplayCaption(e.Text()), flags);
    }
    // The choice comes back as the return value and not as a Command to the owner, so the entry
    // runs once, from here.
    const int chosen = TrackPopupMenu(
        menu, track_flag::ReturnCommand | track_flag::NoNotify | (fromKeyboard ? track_flag::FromKeyboard : 0), screen,
        owner);
    // The menu is destroyed before the entry runs, so a handler may open another list or a dialog
    // without this one still around.
    DestroyMenu(menu);
    const int index = chosen - menus_detail::kFirstId;
    if (chosen == 0 || index < 0 || index >= static_cast<int>(entries.size()))
        return -1;
    entries[index].Run();
    return index;
}

std::intptr_t MenuBarProc(Window* window, std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    auto* bar = dynamic_cast<MainMenu*>(Control::FromHandle(window));
    if (bar && kind == Message::LButtonDown) {
        const int menu = bar->MenuAt(ParamX(lparam));
        if (menu >= 0)
            bar->Open(menu);
        return 0;
    }
    if (bar && kind == menus_detail::kOpenFromKeyboard) {
        bar->Open(static_cast<int>(wparam), true);
        return 0;
    }
    if (bar && kind == Message::Paint) {
        PaintSession paint(window);
        for (int i = 0; i < bar->MenuCount(); ++i) {
            const Rect r = bar->TitleRect(i);
            DrawTextInBox(paint.Canvas(), bar->Title(i), r,
                          draw_text::kCenter | draw_text::kVCenter | draw_text::kSingleLine, kText);
            menus_detail::UnderlineFirstLetter(paint.Canvas(), bar->Title(i), r);
        }
        return 0;
    }
    return DefaultWindowProc(window, kind, wparam, lparam);
}

namespace menus_detail {

const char16_t* RegisteredMenuBarClass()
{
    // Called while the base class is being initialised, so the class exists before Control creates
    // the window.
    RegisterWindowClass({kMenuBarClass, &MenuBarProc, 0, Cursor::Arrow, static_cast<std::int64_t>(kWindowFace)});
    return kMenuBarClass;
}

} // namespace menus_detail

MainMenu::MainMenu(std::u16string_view name, Window* form)
    : Control(name, menus_detail::RegisteredMenuBarClass(), style::Child | style::Visible, form)
{
    SetBounds(0, 0, 10, kHeight);
    SetAlign(Align::Top);
    keyboardHook_ = InstallKeyboardHook([this](std::uint32_t kind, std::uint32_t virtualKey, std::intptr_t) {
        Window* bar = Handle();
        Window* topLevel = GetTopLevel(bar);
        // Without a focused window, the active one tells which form the key belongs to.
        Window* keys = GetFocus() ? GetFocus() : GetActiveWindow();
        // Only the keys of the bar's own form, and not while a dialog holds it back.
        if (kind != Message::KeyDown || !IsShownOnScreen(bar) || !IsEnabled(topLevel) || !keys ||
            GetTopLevel(keys) != topLevel)
            return false;
        // Control rules out both shortcuts, which leaves AltGr characters alone, as Windows
        // reports AltGr as Control with Alt.
        int menu = -1;
        if (virtualKey == key::F1 + 9 && !IsKeyDown(key::Shift) && !IsKeyDown(key::Control)) // F10
            menu = 0;
        else if (IsKeyDown(key::Alt) && !IsKeyDown(key::Control))
            menu = MenuOfLetter(virtualKey);
        // Also stops F10 on a bar that has no titles yet.
        if (menu < 0 || menu >= MenuCount())
            return false;
        PostMessage(bar, menus_detail::kOpenFromKeyboard, static_cast<std::uintptr_t>(menu));
        return true;
    });
}

MainMenu::~MainMenu()
{
    // The hook's callback holds this, so it must not outlive the bar.
    RemoveKeyboardHook(keyboardHook_);
}

int MainMenu::MenuOfLetter(std::uint32_t virtualKey) const
{
    for (int i = 0; i < MenuCount(); ++i) {
        if (menus_[i].title.empty())
            continue;
        const char16_t first = menus_[i].title.front();
        // Letter keys have the codes of their capitals, so a title starting with f is compared as
        // F. If two titles share a letter, the first one wins.
        if (static_cast<std::uint32_t>(first >= u'a' && first <= u'z' ? first - u'a' + u'A' : first) == virtualKey)
            return i;
    }
    return -1;
}

int MainMenu::AddMenu(std::u16string_view title)
{
    menus_.push_back({std::u16string(title), {}});
    Repaint();
    return MenuCount() - 1;
}

void MainMenu::AddItem(int menu, MenuEntry entry)
{
    // The index must be one that AddMenu answered.
    menus_[menu].entries.push_back(std::move(entry));
}

Rect MainMenu::TitleRect(int menu) const
{
    int left = 0;
    // Titles stand side by side without gaps: after one 44 wide, the next starts at 44.
    for (int i = 0; i < menu; ++i)
        left += menus_detail::TitleWidth(menus_[i].title);
    return {left, 0, left + menus_detail::TitleWidth(menus_[menu].title), kHeight};
}

int MainMenu::MenuAt(int x) const
{
    for (int i = 0; i < MenuCount(); ++i) {
        const Rect r = TitleRect(i);
        // The right edge is excluded, so a click at x = 44 there belongs to the second title
        // alone.
        if (x >= r.left && x < r.right)
            return i;
    }
    return -1;
}

int MainMenu::Open(int menu, bool fromKeyboard)
{
    const Rect r = TitleRect(menu);
    return TrackEntries(menus_[menu].entries, ClientToScreen(Handle(), {r.left, r.bottom}), GetTopLevel(Handle()),
                        fromKeyboard);
}

} // namespace platform::forms
