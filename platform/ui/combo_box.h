#pragma once
// Combo boxes: drop-down lists, editable drop-downs, sorted, owner-drawn, with a data value per
// item. Stand-in for the Windows combo box. What the user chooses reaches the parent as
// notify::ComboSelEndOk, notify::ComboCloseUp and notify::ComboSelChange (typing in an editable
// one as notify::ComboEditChange); ComboSetCurSel from code notifies nothing. The height given at
// creation (or to MoveWindow) is the height of the open list; the closed box is one line high.
#include "platform/ui/controls.h"

#include <string>
#include <string_view>

namespace platform {

namespace combo_style {
inline constexpr std::uint32_t Simple = 0x1, DropDown = 0x2, DropDownList = 0x3, TypeMask = 0x3, OwnerDrawFixed = 0x10,
                               Sort = 0x100, HasStrings = 0x200;
}

int ComboAddString(Window* combo, std::u16string_view text);
int ComboInsertString(Window* combo, int index, std::u16string_view text);
bool ComboDeleteString(Window* combo, int index);
void ComboResetContent(Window* combo);
int ComboGetCount(Window* combo);
std::u16string ComboGetText(Window* combo, int index);
void ComboSetItemData(Window* combo, int index, std::uintptr_t data);
std::uintptr_t ComboGetItemData(Window* combo, int index);
void ComboSetCurSel(Window* combo, int index);
int ComboGetCurSel(Window* combo);
int ComboFindString(Window* combo, int start, std::u16string_view text, bool exact);
void ComboSetItemHeight(Window* combo, int height);
void ComboShowDropDown(Window* combo, bool show);
bool ComboIsDropped(Window* combo);
// The open list while it shows (a popup window), none otherwise.
Window* ComboDropWindow(Window* combo);
// The edit of an editable combo box.
Window* ComboEditWindow(Window* combo);
// Chooses an item as the user does, through the open list (notifies).
void ComboChooseItem(Window* combo, int index);

} // namespace platform
