#include "platform/ui/item_list_control.h"

namespace platform::ui_detail {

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
    return item ? item->data : 0;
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
