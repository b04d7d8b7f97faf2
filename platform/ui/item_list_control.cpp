/*
 * Carries out the item operations on a control and keeps its row indexes in step with its items. A
 * change goes to the item list first, then to RowsMoved or Emptied to correct the held rows, and
 * last to ItemsChanged, which therefore sees items and rows that agree. The read functions go
 * straight to the stored items and selection.
 */
#include "platform/ui/item_list_control.h"

#include <algorithm>

namespace platform::ui_detail {

void ItemListControl::MoveRow(int& row, int at, int delta)
{
    // An insertion at the row pushes it down, while a removal moves only rows after it: row 3
    // becomes 4 on an insertion at 3, and 2 on a removal at 1. A row of -1 stays, as at is never
    // negative here.
    if (delta < 0 && row == at)
        row = -1;
    else if (row >= at + (delta < 0 ? 1 : 0))
        row += delta;
}

void ItemListControl::MeasureItems(ControlType type, bool ownerDraw)
{
    itemHeight_ = std::max(1, GetWindowCanvas(Self())->GetTextMetrics().height + 2);
    if (!ownerDraw)
        return;
    MeasureItemInfo m;
    m.type = type;
    m.controlId = Id();
    // Filled in beforehand, so an owner that leaves the field alone keeps the height taken from
    // the font.
    m.itemHeight = itemHeight_;
    SendMessage(Parent(), Message::MeasureItem, static_cast<std::uintptr_t>(Id()), reinterpret_cast<std::intptr_t>(&m));
    // The owner's answer may be zero or negative; a row stays at least 1 high.
    itemHeight_ = std::max(1, m.itemHeight);
}

int AddItem(ItemListControl* control, std::u16string_view text)
{
    if (!control)
        return -1;
    const int index = control->items_.Add(text, control->Sorted());
    control->RowsMoved(index, 1);
    control->ItemsChanged();
    return index;
}

int InsertItem(ItemListControl* control, int index, std::u16string_view text)
{
    if (!control)
        return -1;
    const int at = control->items_.Insert(index, text);
    // Uses the index the list answered, since a request of -1 means the end. A refused insertion
    // moves no rows.
    if (at >= 0)
        control->RowsMoved(at, 1);
    control->ItemsChanged();
    return at;
}

bool DeleteItem(ItemListControl* control, int index)
{
    // A bad index ends here, before any row is moved or the control is told of a change.
    if (!control || !control->items_.Remove(index))
        return false;
    control->RowsMoved(index, -1);
    control->ItemsChanged();
    return true;
}

void ResetItems(ItemListControl* control)
{
    if (!control)
        return;
    control->items_.Clear();
    control->Emptied();
    control->ItemsChanged();
}

int ItemCount(const ItemListControl* control)
{
    return control ? control->items_.Count() : 0;
}

std::u16string ItemText(ItemListControl* control, int index)
{
    const ListItem* item = control ? control->items_.At(index) : nullptr;
    return item ? item->text : std::u16string();
}

void SetItemData(ItemListControl* control, int index, std::uintptr_t data)
{
    if (ListItem* item = control ? control->items_.At(index) : nullptr)
        item->data = data;
}

std::uintptr_t ItemData(ItemListControl* control, int index)
{
    const ListItem* item = control ? control->items_.At(index) : nullptr;
    // A stored 0 and a missing item answer alike.
    return item ? item->data : 0;
}

void SetCurrentItem(ItemListControl* control, int index)
{
    if (control)
        control->Select(index);
}

int CurrentItem(const ItemListControl* control)
{
    return control ? control->selected_ : -1;
}

int FindItem(const ItemListControl* control, int start, std::u16string_view text, bool exact)
{
    return control ? control->items_.Find(start, text, exact) : -1;
}

} // namespace platform::ui_detail
