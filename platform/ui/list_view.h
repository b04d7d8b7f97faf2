#pragma once
// List views in report form: columns under a header, rows of texts with a data value each, check
// boxes, full-row selection, owner-drawn rows. Stand-in for the Windows list-view control.
// Notifications go to the parent as Notify with a ListViewNotify record: the user's clicks, keys,
// header clicks and drags; every change of an item's state (selection, focus, check box), by the
// user or from code, is asked first (ItemChanging: answer non-zero to refuse) and told after
// (ItemChanged).
#include "platform/gfx/bitmap.h"
#include "platform/ui/controls.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

namespace list_view_style {
inline constexpr std::uint32_t Report = 0x1, SingleSelection = 0x4, ShowSelectionAlways = 0x8, NoSortHeader = 0x8000,
                               OwnerDrawFixed = 0x400;
}
namespace list_view_ex_style {
inline constexpr std::uint32_t GridLines = 0x1, CheckBoxes = 0x4, FullRowSelect = 0x20;
}
namespace list_view_state {
inline constexpr std::uint32_t Focused = 0x1, Selected = 0x2, Checked = 0x2000; // check box ticked
}
namespace list_view_notify {
inline constexpr std::uint32_t ItemChanging = 100, ItemChanged = 101, ColumnClick = 108, BeginDrag = 109, KeyDown = 155,
                               Click = 2, DoubleClick = 3, RightClick = 5;
}

struct ListViewNotify {
    NotifyHeader header;
    int item = -1, subItem = 0;
    std::uint32_t newState = 0, oldState = 0, changed = 0; // changed: which state bits
    Point point;                                           // client point of clicks and drags
    std::uintptr_t data = 0;
    std::uint32_t virtualKey = 0; // KeyDown
};

enum class SortArrow { None, Up, Down };

int ListViewInsertColumn(Window* view, int index, std::u16string_view title, int width, bool alignRight = false);
int ListViewColumnCount(Window* view);
void ListViewSetColumnTitle(Window* view, int column, std::u16string_view title);
int ListViewGetColumnWidth(Window* view, int column);
void ListViewSetColumnWidth(Window* view, int column, int width);
// An arrow beside the column's title (the sort direction).
void ListViewSetSortArrow(Window* view, int column, SortArrow arrow);
SortArrow ListViewGetSortArrow(Window* view, int column);
// A picture at the right of the column's title, centred in the header's height (none removes it).
void ListViewSetColumnBitmap(Window* view, int column, std::shared_ptr<const Bitmap> bitmap);
std::shared_ptr<const Bitmap> ListViewGetColumnBitmap(Window* view, int column);

int ListViewInsertItem(Window* view, int index, std::u16string_view text, std::uintptr_t data = 0);
bool ListViewDeleteItem(Window* view, int item);
void ListViewDeleteAllItems(Window* view);
int ListViewItemCount(Window* view);
void ListViewSetItemText(Window* view, int item, int subItem, std::u16string_view text);
std::u16string ListViewGetItemText(Window* view, int item, int subItem);
void ListViewSetItemData(Window* view, int item, std::uintptr_t data);
std::uintptr_t ListViewGetItemData(Window* view, int item);
// Changes the masked state bits (notifying as said above); false when refused or out of range.
bool ListViewSetItemState(Window* view, int item, std::uint32_t state, std::uint32_t mask);
std::uint32_t ListViewGetItemState(Window* view, int item, std::uint32_t mask);
int ListViewSelectedItem(Window* view); // the first selected item, -1 for none
int ListViewFindData(Window* view, std::uintptr_t data);
void ListViewSetExStyle(Window* view, std::uint32_t exStyle);
std::uint32_t ListViewGetExStyle(Window* view);
void ListViewEnsureVisible(Window* view, int item);
int ListViewTopIndex(Window* view);
int ListViewRowHeight(Window* view);
void ListViewSetRowHeight(Window* view, int height); // owner-drawn views ask their owner instead
// The cell rectangle in client coordinates (column -1: the whole row); empty when not shown.
Rect ListViewCellRect(Window* view, int item, int column);
struct ListViewHit {
    int item = -1, subItem = -1;
    bool onCheckBox = false;
};
ListViewHit ListViewHitTest(Window* view, Point client);
// Orders the rows by the comparison of their data values (negative: first before second).
void ListViewSort(Window* view, const std::function<int(std::uintptr_t, std::uintptr_t)>& compare);
int ListViewHeaderHeight(Window* view);

} // namespace platform
