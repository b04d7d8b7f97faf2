/*
 * Keeps a scrollable column of rows with one current row and a selected flag on the rows
 * themselves. Messages arrive in Handle, which turns clicks and keys into row indexes and passes
 * them to Choose. Choose marks the rows, moves the current row into view and then tells the parent
 * if the Notify style is set. The free functions find the control behind a window and mostly hand
 * over to helpers shared by item lists. Changes to rows, size or scroll position end in Changed,
 * which brings the indexes back into range before the scroll bar and the picture are updated.
 */
#include "platform/ui/list_box.h"

#include "platform/ui/control_base.h"
#include "platform/ui/input.h"
#include "platform/ui/item_list_control.h"
#include "platform/ui/scroll_bar.h"

#include <algorithm>

namespace platform {

using namespace ui_detail;

namespace list_box_detail {

class ListBoxControl : public ItemListControl {
public:
    using ItemListControl::ItemListControl;

    int anchor_ = -1; // where a Shift click's range starts
    int top_ = 0;

    bool Notifies() const { return Style() & list_box_style::Notify; }
    bool Extended() const { return Style() & list_box_style::ExtendedSel; }

    // Counts whole rows, so a row cut off at the bottom is left out: a height of 100 with rows of
    // 18 gives 5. The answer is at least 1, even in a tiny window, so that paging and scrolling
    // still move.
    int Visible() const { return std::max(1, GetClientRect(Self()).Height() / std::max(1, itemHeight_)); }

    bool Sorted() const override { return Style() & list_box_style::Sort; }

    void Changed()
    {
        // The inner max keeps the upper bound at 0 for an empty list, where Count() - 1 would be
        // below the lower bound and std::clamp would be undefined.
        top_ = std::clamp(top_, 0, std::max(0, items_.Count() - 1));
        if (!items_.Valid(selected_))
            selected_ = -1;
        if (Style() & style::VScroll)
            SetScrollInfo(Self(), ScrollBarKind::Vertical, {0, items_.Count() - 1, Visible(), top_, top_});
        Redraw();
    }

    // The anchor is a row index like the current row, so it needs the same shift when rows come or
    // go above it.
    void RowsMoved(int at, int delta) override
    {
        ItemListControl::RowsMoved(at, delta);
        MoveRow(anchor_, at, delta);
    }

    void Emptied() override
    {
        selected_ = anchor_ = -1;
        top_ = 0;
    }

    void ItemsChanged() override { Changed(); }

    // Both ends are included. With -1 for both no row matches, which clears the selection.
    void MarkOnly(int first, int last)
    {
        for (int i = 0; i < items_.Count(); ++i)
            items_.At(i)->selected = i >= first && i <= last;
    }

    // The current row brought into view; the rows selected are the caller's.
    void SetCurrent(int index)
    {
        // An index outside the list becomes -1 and does not scroll. Otherwise the view moves just
        // far enough: with 5 visible rows and top 0, row 7 makes the top 3 and shows rows 3 to 7.
        selected_ = items_.Valid(index) ? index : -1;
        if (selected_ >= 0 && selected_ < top_)
            top_ = selected_;
        if (selected_ >= top_ + Visible())
            top_ = selected_ - Visible() + 1;
        Changed();
    }

    // The anchor moves along, so a later Shift click extends from this row. SetCurrent comes last
    // because it redraws with the marks already in place.
    void Select(int index) override
    {
        MarkOnly(index, index);
        anchor_ = index;
        SetCurrent(index);
    }

    // A row chosen by the user; toggle and extend are the Control and Shift keys of a list that
    // selects several rows.
    void Choose(int index, bool toggle, bool extend)
    {
        // A click below the last row arrives as -1; it leaves the selection alone and sends no
        // notification.
        if (!items_.Valid(index))
            return;
        // Shift wins over Control, and the anchor stays where it is, so repeated Shift clicks
        // pivot on it: with anchor 5, row 2 selects 2 to 5, and row 8 then selects 5 to 8. Without
        // a valid anchor the click falls through to the cases below.
        if (Extended() && extend && items_.Valid(anchor_)) {
            MarkOnly(std::min(anchor_, index), std::max(anchor_, index));
            SetCurrent(index);
        } else if (Extended() && toggle) {
            // Toggling may switch the row off, yet it still becomes the current row; current and
            // selected are separate things here.
            items_.At(index)->selected = !items_.At(index)->selected;
            anchor_ = index;
            SetCurrent(index);
        } else {
            Select(index);
        }
        // Sent after the state is complete, so a parent that asks for the selection in its handler
        // gets the new one.
        if (Notifies())
            NotifyCommand(notify::ListSelChange);
    }

    int ItemAt(Point p) const
    {
        const int index = top_ + p.y / std::max(1, itemHeight_);
        // The test for a negative y is needed because integer division rounds toward zero: y = -5
        // would otherwise land on the top row.
        return p.y >= 0 && items_.Valid(index) ? index : -1;
    }

    // Returns a value for messages answered here and nullopt for the rest, including Create and
    // Size, which do their work first.
    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        switch (kind) {
        case Message::Create:
            MeasureItems(ControlType::ListBox, Style() & list_box_style::OwnerDrawFixed);
            return std::nullopt;
        case Message::Paint: {
            PaintSession paint(Self());
            ItemPainting how{ControlType::ListBox,
                             Self(),
                             Parent(),
                             (Style() & list_box_style::OwnerDrawFixed) != 0,
                             itemHeight_,
                             top_,
                             selected_,
                             GetFocus() == Self(),
                             Extended()};
            PaintItems(paint.Canvas(), GetClientRect(Self()), items_, how);
            return 0;
        }
        case Message::LButtonDown:
            SetFocus(Self());
            // The keys as they were at the click, not as they are when the click is handled.
            Choose(ItemAt(ParamPoint(lparam)), wparam & mouse_keys::Control, wparam & mouse_keys::Shift);
            return 0;
        case Message::LButtonDoubleClick:
            if (ItemAt(ParamPoint(lparam)) >= 0 && Notifies())
                NotifyCommand(notify::ListDoubleClick);
            return 0;
        case Message::KeyDown:
            // wparam holds the key code here, not the modifiers, so Shift is asked for separately.
            // Toggle is false, so Control does not toggle rows from the keyboard.
            if (const auto row =
                    KeyTargetRow(static_cast<std::uint32_t>(wparam), selected_, items_.Count() - 1, Visible()))
                Choose(*row, false, IsKeyDown(key::Shift));
            return 0;
        case Message::VScroll: {
            // The top stops where the last page is full: 20 rows with 5 visible stop at 15. A list
            // shorter than a page stays at 0.
            top_ = std::clamp(ScrolledTopRow(wparam, top_, Visible()), 0, std::max(0, items_.Count() - Visible()));
            Changed();
            return 0;
        }
        case Message::MouseWheel:
            top_ = std::clamp(top_ + (WheelDelta(wparam) > 0 ? -3 : 3), 0, std::max(0, items_.Count() - Visible()));
            Changed();
            return 0;
        // The number of visible rows follows the window height, so the scroll bar's page has to be
        // set again.
        case Message::Size:
            Changed();
            return std::nullopt;
        // Painting is told whether the list has the focus, so a change of focus needs a redraw.
        case Message::SetFocus:
        case Message::KillFocus:
            Redraw();
            return 0;
        default:
            return std::nullopt;
        }
    }
};

ListBoxControl* ListBoxOf(Window* w)
{
    return ControlOf<ListBoxControl>(w);
}

} // namespace list_box_detail

using list_box_detail::ListBoxOf;

int ListAddString(Window* list, std::u16string_view text)
{
    return AddItem(ListBoxOf(list), text);
}

int ListInsertString(Window* list, int index, std::u16string_view text)
{
    return InsertItem(ListBoxOf(list), index, text);
}

bool ListDeleteString(Window* list, int index)
{
    return DeleteItem(ListBoxOf(list), index);
}

void ListResetContent(Window* list)
{
    ResetItems(ListBoxOf(list));
}

int ListGetCount(Window* list)
{
    return ItemCount(ListBoxOf(list));
}

std::u16string ListGetText(Window* list, int index)
{
    return ItemText(ListBoxOf(list), index);
}

void ListSetItemData(Window* list, int index, std::uintptr_t data)
{
    SetItemData(ListBoxOf(list), index, data);
}

std::uintptr_t ListGetItemData(Window* list, int index)
{
    return ItemData(ListBoxOf(list), index);
}

void ListSetCurSel(Window* list, int index)
{
    SetCurrentItem(ListBoxOf(list), index);
}

int ListGetCurSel(Window* list)
{
    return CurrentItem(ListBoxOf(list));
}

bool ListGetSel(Window* list, int index)
{
    auto* l = ListBoxOf(list);
    auto* item = l ? l->items_.At(index) : nullptr;
    return item && item->selected;
}

std::vector<int> ListGetSelItems(Window* list)
{
    std::vector<int> rows;
    for (int i = 0; i < ListGetCount(list); ++i)
        if (ListGetSel(list, i))
            rows.push_back(i);
    return rows;
}

int ListFindString(Window* list, int start, std::u16string_view text, bool exact)
{
    return FindItem(ListBoxOf(list), start, text, exact);
}

void ListSetItemHeight(Window* list, int height)
{
    // Heights of zero or less are ignored. Changed is needed because the page size depends on the
    // row height.
    if (auto* l = ListBoxOf(list); l && height > 0) {
        l->itemHeight_ = height;
        l->Changed();
    }
}

int ListGetItemHeight(Window* list)
{
    return ListBoxOf(list) ? ListBoxOf(list)->itemHeight_ : 0;
}
int ListGetTopIndex(Window* list)
{
    return ListBoxOf(list) ? ListBoxOf(list)->top_ : 0;
}

void ListSetTopIndex(Window* list, int index)
{
    if (auto* l = ListBoxOf(list)) {
        // The index may be out of range, since Changed clamps it: in a list of 10 rows, 50 becomes
        // 9 and -4 becomes 0.
        l->top_ = index;
        l->Changed();
    }
}

void ListChooseItem(Window* list, int index)
{
    if (auto* l = ListBoxOf(list))
        l->Choose(index, IsKeyDown(key::Control), IsKeyDown(key::Shift));
}

int ListItemFromPoint(Window* list, Point p)
{
    return ListBoxOf(list) ? ListBoxOf(list)->ItemAt(p) : -1;
}

namespace ui_detail {
WindowProc ListBoxProcedure()
{
    return &ControlProc<list_box_detail::ListBoxControl>;
}
} // namespace ui_detail

} // namespace platform
