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
};

int ItemCount(const ItemListControl* control);
std::u16string ItemText(ItemListControl* control, int index);
void SetItemData(ItemListControl* control, int index, std::uintptr_t data);
std::uintptr_t ItemData(ItemListControl* control, int index);
int CurrentItem(const ItemListControl* control);
int FindItem(const ItemListControl* control, int start, std::u16string_view text, bool exact);

} // namespace platform::ui_detail
