/*
 * Keeps an ordered list of text rows, paints the part of it that fits a box, and works out row
 * numbers for keys and scroll messages. Rows are known by their position alone, so an insertion or
 * removal shifts the later ones and callers must adjust the indexes they hold. Painting reads the
 * list afresh for each row and either draws the text or hands the row to the owner through
 * SendDrawItem.
 */
#include "platform/ui/item_list.h"

#include "platform/core/ascii_case.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace platform::ui_detail {

namespace item_list_detail {

int CompareNoCase(std::u16string_view a, std::u16string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return AsciiUpper(a[i]) < AsciiUpper(b[i]) ? -1 : 1;
    // Equal up to the shorter length, so the shorter text comes first: "ab" before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace item_list_detail

int ItemList::Add(std::u16string_view text, bool sorted)
{
    int index = Count();
    // Walks back from the end past greater texts, which relies on the items already being in
    // order. An equal text stops the walk, so a duplicate lands after its equals.
    if (sorted)
        while (index > 0 && item_list_detail::CompareNoCase(items_[index - 1].text, text) > 0)
            --index;
    items_.insert(items_.begin() + index, ListItem{std::u16string(text), 0});
    return index;
}

int ItemList::Insert(int index, std::u16string_view text)
{
    if (index < 0)
        index = Count();
    // An index equal to the count is still valid and appends.
    if (index > Count())
        return -1;
    items_.insert(items_.begin() + index, ListItem{std::u16string(text), 0});
    return index;
}

bool ItemList::Remove(int index)
{
    if (!Valid(index))
        return false;
    items_.erase(items_.begin() + index);
    return true;
}

int ItemList::Find(int start, std::u16string_view text, bool exact) const
{
    const int n = Count();
    for (int k = 1; k <= n; ++k) {
        // Starts after start and comes to start itself last: with 3 items and start 1 the order is
        // 2, 0, 1. Any negative start begins at item 0. An empty list never enters the loop, so
        // there is no division by zero.
        const int i = ((start < 0 ? -1 : start) + k) % n;
        const std::u16string_view item = items_[i].text;
        const std::u16string_view head = exact ? item : item.substr(0, std::min(item.size(), text.size()));
        // An item shorter than the text cannot begin with it; without the size test its cut head
        // would only be compared in vain.
        if ((exact || item.size() >= text.size()) && item_list_detail::CompareNoCase(head, text) == 0)
            return i;
    }
    return -1;
}

void PaintItems(Canvas& c, const Rect& box, ItemList& items, const ItemPainting& how)
{
    c.FillRect(box, Brush::SolidColor(kWindowBackground));
    // At least 1, so that y grows with each row and the loop ends at the bottom of the box.
    const int height = std::max(1, how.itemHeight);
    for (int i = std::max(0, how.top); i < items.Count(); ++i) {
        const int y = box.top + (i - how.top) * height;
        // A row that starts above the bottom is still painted, even if only part of it fits.
        if (y >= box.bottom)
            break;
        const Rect row{box.left, y, box.right, y + height};
        const bool selected = how.multiple ? items.At(i)->selected : i == how.selected;
        // With multiple selection how.selected is only the caret, so a row can have the caret
        // without being selected.
        const bool caret = i == how.selected && how.focused;
        if (how.ownerDraw) {
            // Drops the former clip before narrowing to this row; otherwise the two would
            // intersect. A clip the caller had set does not survive owner drawing.
            c.SelectClipRegion(std::nullopt);
            c.IntersectClipRect(row);
            SendDrawItem(c, how, i, row, (selected ? item_state::Selected : 0) | (caret ? item_state::Focus : 0),
                         items.At(i)->data);
            c.SelectClipRegion(std::nullopt);
            continue;
        }
        if (selected)
            c.FillRect(row, Brush::SolidColor(kSelection));
        DrawTextInBox(c, items.At(i)->text, {row.left + 2, row.top, row.right, row.bottom},
                      draw_text::kLeft | draw_text::kVCenter, selected ? kSelectionText : kText);
        if (caret)
            DrawFocusRect(c, row);
    }
}

void SendDrawItem(Canvas& c, const ItemPainting& how, int index, const Rect& row, std::uint32_t state,
                  std::uintptr_t data)
{
    DrawItemInfo info;
    info.type = how.type;
    info.controlId = GetControlId(how.control);
    info.itemId = index;
    info.state = state;
    info.control = how.control;
    // The canvas and this local struct are passed by pointer, so the owner may use them only while
    // it handles the message.
    info.canvas = &c;
    info.rect = row;
    info.itemData = data;
    SendMessage(how.owner, Message::DrawItem, static_cast<std::uintptr_t>(info.controlId),
                reinterpret_cast<std::intptr_t>(&info));
}

std::optional<int> KeyTargetRow(std::uint32_t key, int current, int last, int page)
{
    switch (key) {
    case key::Up:
        return std::max(0, current - 1);
    case key::Down:
        // From no current row (-1) this gives row 0. With no rows (last is -1) Down gives -1 but
        // Up and Home give 0, so callers must check the result against the count.
        return std::min(last, current + 1);
    case key::Home:
        return 0;
    case key::End:
        return last;
    case key::PageUp:
        return std::max(0, current - page);
    case key::PageDown:
        return std::min(last, current + page);
    default:
        return std::nullopt;
    }
}

int ScrolledTopRow(std::uintptr_t wparam, int top, int page)
{
    switch (static_cast<ScrollCode>(wparam & 0xFFFF)) {
    case ScrollCode::LineUp:
        // Can go below 0, as the paging cases can pass either end; the caller does the clamping.
        return top - 1;
    case ScrollCode::LineDown:
        return top + 1;
    case ScrollCode::PageUp:
        return top - page;
    case ScrollCode::PageDown:
        return top + page;
    case ScrollCode::ThumbTrack:
    case ScrollCode::ThumbPosition:
        return static_cast<int>(wparam >> 16);
    default:
        return top;
    }
}

} // namespace platform::ui_detail
