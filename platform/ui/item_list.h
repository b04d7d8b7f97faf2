#pragma once
// The items of list boxes and combo boxes: texts with a data value each, kept sorted on request,
// and the painting of a column of them (plain or through the owner's DrawItem); the row stepping and
// scrolling that lists of rows share.
#include "platform/ui/controls.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::ui_detail {

struct ListItem {
    std::u16string text;
    std::uintptr_t data = 0;
    bool selected = false; // a row of a list that selects several
};

class ItemList {
public:
    // Appends, or inserts in case-insensitive order when sorted; answers the index.
    int Add(std::u16string_view text, bool sorted);
    // Inserts at index (-1: at the end); -1 when the index is out of range.
    int Insert(int index, std::u16string_view text);
    bool Remove(int index);
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    ListItem* At(int index) { return Valid(index) ? &items_[index] : nullptr; }
    // The first item from start + 1 on (wrapping) whose text begins with (or, exact, equals) the
    // text, without regard to case; -1 when none.
    int Find(int start, std::u16string_view text, bool exact) const;

private:
    std::vector<ListItem> items_;
};

struct ItemPainting {
    ControlType type = ControlType::ListBox;
    Window* control = nullptr;
    Window* owner = nullptr; // gets DrawItem when ownerDraw
    bool ownerDraw = false;
    int itemHeight = 16;
    int top = 0;       // first item shown
    int selected = -1; // the current row (the caret of a list that selects several)
    bool focused = false;
    bool multiple = false; // rows show their own selected mark
};

void PaintItems(Canvas& c, const Rect& box, ItemList& items, const ItemPainting& how);
// Sends the owner DrawItem for the item painted into the row.
void SendDrawItem(Canvas& c, const ItemPainting& how, int index, const Rect& row, std::uint32_t state,
                  std::uintptr_t data);

// The row a navigation key moves to from the current one among rows 0 to last: up, down, home, end,
// and a page of rows up or down. Nothing for any other key.
std::optional<int> KeyTargetRow(std::uint32_t key, int current, int last, int page);
// The first row shown after a vertical scroll message (its code in the low word, a thumb position in
// the high word), a page being that many rows; not yet kept within the rows.
int ScrolledTopRow(std::uintptr_t wparam, int top, int page);

} // namespace platform::ui_detail
