#pragma once
// Popup menus: items with ids, separators, check marks, greyed items and one level of submenus.
// Stand-in for the Windows popup menus and their tracking. The choice comes back as the answer of
// TrackPopupMenu (ReturnCommand) or as a Command message to the owner. Headless, the choices come
// from a script (ScriptMenuChoice); a menu tracked with no choice scripted fails (NoInputError), or
// is dismissed when no display and no script could ever choose (see unanswered_input.h).
#include "platform/ui/message.h"

#include <string>

namespace platform {

class Menu;

namespace menu_flag {
inline constexpr std::uint32_t Grayed = 0x1, Checked = 0x8;
}
namespace track_flag {
inline constexpr std::uint32_t LeftButton = 0x0, RightButton = 0x2, NoNotify = 0x80, ReturnCommand = 0x100;
// Opened from the keyboard: the first item shows chosen, for Return to take or the arrows to move.
inline constexpr std::uint32_t FromKeyboard = 0x4000;
}

Menu* CreatePopupMenu();
// Destroys the menu and the submenus it holds.
void DestroyMenu(Menu* menu);
bool AppendMenuItem(Menu* menu, int id, std::u16string_view text, std::uint32_t flags = 0);
bool AppendMenuSeparator(Menu* menu);
// The menu takes the submenu; a submenu holds no submenu of its own.
bool AppendSubmenu(Menu* menu, Menu* submenu, std::u16string_view text);
bool CheckMenuItem(Menu* menu, int id, bool checked);
bool EnableMenuItem(Menu* menu, int id, bool enabled);

struct MenuItem {
    int id = 0;
    std::u16string text;
    std::uint32_t flags = 0;
    bool separator = false;
    Menu* submenu = nullptr;
};
int MenuItemCount(Menu* menu);
MenuItem GetMenuItem(Menu* menu, int index);

// Shows the menu at a screen point until the user chooses or dismisses it. The keys go to the menu
// meanwhile: the arrows move between its items and into and out of a submenu, Return chooses,
// Escape closes the innermost list. With ReturnCommand the
// answer is the chosen id (0: dismissed); otherwise the choice is posted to the owner as Command
// (id, 0) and the answer is 1 when something was chosen.
int TrackPopupMenu(Menu* menu, std::uint32_t flags, Point screen, Window* owner);
// The popup of the menu being tracked, none otherwise.
Window* TrackedMenuWindow();
// The screen rectangle of an item of the menu being tracked, where a user clicks it; empty when no
// menu is tracked.
Rect TrackedMenuItemRect(int index);

// Headless choice for the next tracked menu: an item id (also of a submenu item), 0 to dismiss.
void ScriptMenuChoice(int id);
// Forgets menus and scripted choices (tests).
void ResetMenus();

} // namespace platform
