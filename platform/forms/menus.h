#pragma once
// Menus of forms: the main menu (a bar of titles along the top of a form, each opening its list of
// items) and pop-up menus. Items are bound to an action (they take its caption, hint, enabled and
// check state, and run it) or carry a handler of their own. Stand-in for the class library's main
// and pop-up menus; the lists open through the window system's pop-up menus, so tests choose items
// with ScriptMenuChoice.
#include "platform/forms/action.h"
#include "platform/forms/control.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::forms {

struct MenuEntry {
    std::u16string name{};
    std::u16string caption{}; // when no action is bound
    Action* action = nullptr;
    std::function<void()> onClick{};
    bool separator = false;
    // Marked when no action is bound (a bound item shows its action's check).
    bool checked = false;

    std::u16string Text() const { return action ? action->Caption() : caption; }
    void Run() const;
};

// The items of one list, shown at a screen point; the chosen item runs. Answers the index of the
// chosen item, -1 when dismissed.
// Opened from the keyboard, the first item shows chosen.
int TrackEntries(const std::vector<MenuEntry>& entries, Point screen, Window* owner, bool fromKeyboard = false);
// The id that a tracked list gives the item at an index (for ScriptMenuChoice).
int MenuEntryId(int index);

class PopupMenu {
public:
    void Add(MenuEntry entry) { entries_.push_back(std::move(entry)); }
    const std::vector<MenuEntry>& Entries() const { return entries_; }
    int Popup(Point screen, Window* owner) const { return TrackEntries(entries_, screen, owner); }

private:
    std::vector<MenuEntry> entries_;
};

// The keyboard opens the lists too: Alt with a title's underlined letter (its first), or F10 the
// first list.
class MainMenu : public Control {
public:
    MainMenu(std::u16string_view name, Window* form);
    ~MainMenu() override;
    static constexpr int kHeight = 20;

    // Adds a title and answers its index.
    int AddMenu(std::u16string_view title);
    void AddItem(int menu, MenuEntry entry);
    int MenuCount() const { return static_cast<int>(menus_.size()); }
    const std::u16string& Title(int menu) const { return menus_[menu].title; }
    const std::vector<MenuEntry>& Items(int menu) const { return menus_[menu].entries; }
    // Opens one title's list below it, as a click on the title does (or its key).
    int Open(int menu, bool fromKeyboard = false);
    // The title whose underlined letter the key is, -1 for none.
    int MenuOfLetter(std::uint32_t virtualKey) const;
    // The title under a point of the bar, -1 for none.
    int MenuAt(int x) const;
    Rect TitleRect(int menu) const;

private:
    friend std::intptr_t MenuBarProc(Window*, std::uint32_t, std::uintptr_t, std::intptr_t);
    struct TitleEntries {
        std::u16string title;
        std::vector<MenuEntry> entries;
    };
    std::vector<TitleEntries> menus_;
    std::uintptr_t keyboardHook_ = 0;
};

} // namespace platform::forms
