#pragma once
// Tab controls: a row of tabs over a page area. Stand-in for the Windows tab control. A tab chosen
// by the user is asked first (Notify tab_notify::SelChanging: answer non-zero to refuse) and told
// after (tab_notify::SelChange); TabSetCurSel from code notifies nothing.
#include "platform/ui/controls.h"

#include <string>

namespace platform {

namespace tab_notify {
inline constexpr std::uint32_t SelChange = 551, SelChanging = 552;
}

int TabInsertItem(Window* tabs, int index, std::u16string_view text, std::uintptr_t data = 0);
bool TabDeleteItem(Window* tabs, int index);
int TabGetCount(Window* tabs);
std::u16string TabGetText(Window* tabs, int index);
std::uintptr_t TabGetItemData(Window* tabs, int index);
void TabSetCurSel(Window* tabs, int index);
int TabGetCurSel(Window* tabs);
Rect TabGetItemRect(Window* tabs, int index);
// The page area under the tabs, in the control's client coordinates.
Rect TabGetPageRect(Window* tabs);
// Chooses a tab as the user does (notifies; false when refused).
bool TabChooseItem(Window* tabs, int index);

} // namespace platform
