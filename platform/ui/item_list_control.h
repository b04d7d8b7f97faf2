#pragma once
// The base of the list box and the combo box: their items, the current one and the row height,
// with the item accessors both answer alike. A null control (a window of another kind) answers the
// empty value and takes no change.
#include "platform/ui/control_base.h"
#include "platform/ui/item_list.h"

#include <string>
#include <string_view>

namespace platform::ui_detail {

class ItemListControl : public Control {
public:
    using Control::Control;

    ItemList items_;
    int selected_ = -1; // -1: none
    int itemHeight_ = 16;

    // Whether added items take their place in order (the box's sort style).
    virtual bool Sorted() const = 0;
    // Makes the item current as code does, notifying nothing; -1 for none.
    virtual void Select(int index) = 0;
    // Keeps the rows that follow items on their items when a row is inserted (+1) or removed (-1) at
    // the index; a removed current row leaves none current.
    virtual void RowsMoved(int at, int delta) { MoveRow(selected_, at, delta); }
    // After every item has gone.
    virtual void Emptied() { selected_ = -1; }
    // Shows the items as they now are.
    virtual void ItemsChanged() {}

protected:
    static void MoveRow(int& row, int at, int delta);
    // The row height from the font, or as the owner answers for owner-drawn items.
    void MeasureItems(ControlType type, bool ownerDraw);
};

int AddItem(ItemListControl* control, std::u16string_view text);
int InsertItem(ItemListControl* control, int index, std::u16string_view text);
bool DeleteItem(ItemListControl* control, int index);
void ResetItems(ItemListControl* control);
int ItemCount(const ItemListControl* control);
std::u16string ItemText(ItemListControl* control, int index);
void SetItemData(ItemListControl* control, int index, std::uintptr_t data);
std::uintptr_t ItemData(ItemListControl* control, int index);
void SetCurrentItem(ItemListControl* control, int index);
int CurrentItem(const ItemListControl* control);
int FindItem(const ItemListControl* control, int start, std::u16string_view text, bool exact);

} // namespace platform::ui_detail
