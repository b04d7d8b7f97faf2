#pragma once
// List boxes: a column of texts with a data value each, sorted or not, plain or owner-drawn.
// Stand-in for the Windows list box. With the Notify style the parent gets notify::ListSelChange
// when the user selects and notify::ListDoubleClick on double clicks; ListSetCurSel from code
// notifies nothing. With the ExtendedSel style several rows may be selected: a Control click toggles
// a row, a Shift click (or Shift with an arrow key) selects the rows from the last clicked one, a
// plain click selects one row; ListGetCurSel then answers the current row.
#include "platform/ui/controls.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace list_box_style {
inline constexpr std::uint32_t Notify = 0x1, Sort = 0x2, OwnerDrawFixed = 0x10, HasStrings = 0x40, ExtendedSel = 0x800;
}

int ListAddString(Window* list, std::u16string_view text); // the index it got (sorted lists sort)
int ListInsertString(Window* list, int index, std::u16string_view text);
bool ListDeleteString(Window* list, int index);
void ListResetContent(Window* list);
int ListGetCount(Window* list);
std::u16string ListGetText(Window* list, int index);
void ListSetItemData(Window* list, int index, std::uintptr_t data);
std::uintptr_t ListGetItemData(Window* list, int index);
void ListSetCurSel(Window* list, int index); // -1 clears the selection
int ListGetCurSel(Window* list);
bool ListGetSel(Window* list, int index);
std::vector<int> ListGetSelItems(Window* list); // the selected rows, in list order
int ListFindString(Window* list, int start, std::u16string_view text, bool exact);
void ListSetItemHeight(Window* list, int height);
int ListGetItemHeight(Window* list);
int ListGetTopIndex(Window* list);
void ListSetTopIndex(Window* list, int index);
// Selects as a click of the user does, with the Shift and Control keys as they are (notifies with the
// Notify style).
void ListChooseItem(Window* list, int index);
// The item under a client point, -1 for none.
int ListItemFromPoint(Window* list, Point p);

} // namespace platform
