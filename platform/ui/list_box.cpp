#include "platform/ui/list_box.h"

#include "platform/ui/control_base.h"
#include "platform/ui/input.h"
#include "platform/ui/item_list.h"
#include "platform/ui/scroll_bar.h"

#include <algorithm>

namespace platform {

using namespace ui_detail;

namespace list_box_detail {

class ListBoxControl : public Control {
public:
    using Control::Control;

    ItemList items_;
    int selected_ = -1;
    int top_ = 0;
    int itemHeight_ = 16;

    bool Notifies() const { return Style() & list_box_style::Notify; }

    int Visible() const { return std::max(1, GetClientRect(Self()).Height() / std::max(1, itemHeight_)); }

    void Changed()
    {
        top_ = std::clamp(top_, 0, std::max(0, items_.Count() - 1));
        if (!items_.Valid(selected_))
            selected_ = -1;
        if (Style() & style::VScroll)
            SetScrollInfo(Self(), ScrollBarKind::Vertical, {0, items_.Count() - 1, Visible(), top_, top_});
        Redraw();
    }

    void Select(int index)
    {
        selected_ = items_.Valid(index) ? index : -1;
        if (selected_ >= 0 && selected_ < top_)
            top_ = selected_;
        if (selected_ >= top_ + Visible())
            top_ = selected_ - Visible() + 1;
        Changed();
    }

    void Choose(int index)
    {
        if (!items_.Valid(index))
            return;
        Select(index);
        if (Notifies())
            NotifyCommand(notify::ListSelChange);
    }

    int ItemAt(Point p) const
    {
        const int index = top_ + p.y / std::max(1, itemHeight_);
        return p.y >= 0 && items_.Valid(index) ? index : -1;
    }

    std::optional<std::intptr_t> Handle(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override
    {
        switch (kind) {
        case Message::Create:
            itemHeight_ = std::max(1, GetWindowCanvas(Self())->GetTextMetrics().height + 2);
            if (Style() & list_box_style::OwnerDrawFixed) {
                MeasureItemInfo m;
                m.type = ControlType::ListBox;
                m.controlId = Id();
                m.itemHeight = itemHeight_;
                SendMessage(Parent(), Message::MeasureItem, static_cast<std::uintptr_t>(Id()),
                            reinterpret_cast<std::intptr_t>(&m));
                itemHeight_ = std::max(1, m.itemHeight);
            }
            return std::nullopt;
        case Message::Paint: {
            PaintSession paint(Self());
            ItemPainting how{ControlType::ListBox, Self(), Parent(),  (Style() & list_box_style::OwnerDrawFixed) != 0,
                             itemHeight_,          top_,   selected_, GetFocus() == Self()};
            PaintItems(paint.Canvas(), GetClientRect(Self()), items_, how);
            return 0;
        }
        case Message::LButtonDown:
            SetFocus(Self());
            Choose(ItemAt(ParamPoint(lparam)));
            return 0;
        case Message::LButtonDoubleClick:
            if (ItemAt(ParamPoint(lparam)) >= 0 && Notifies())
                NotifyCommand(notify::ListDoubleClick);
            return 0;
        case Message::KeyDown:
            if (const auto row =
                    KeyTargetRow(static_cast<std::uint32_t>(wparam), selected_, items_.Count() - 1, Visible()))
                Choose(*row);
            return 0;
        case Message::VScroll: {
            top_ = std::clamp(ScrolledTopRow(wparam, top_, Visible()), 0, std::max(0, items_.Count() - Visible()));
            Changed();
            return 0;
        }
        case Message::MouseWheel:
            top_ = std::clamp(top_ + (WheelDelta(wparam) > 0 ? -3 : 3), 0, std::max(0, items_.Count() - Visible()));
            Changed();
            return 0;
        case Message::Size:
            Changed();
            return std::nullopt;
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
    auto* l = ListBoxOf(list);
    if (!l)
        return -1;
    const int index = l->items_.Add(text, GetStyle(list) & list_box_style::Sort);
    if (l->selected_ >= index)
        ++l->selected_;
    l->Changed();
    return index;
}

int ListInsertString(Window* list, int index, std::u16string_view text)
{
    auto* l = ListBoxOf(list);
    if (!l)
        return -1;
    const int at = l->items_.Insert(index, text);
    if (at >= 0 && l->selected_ >= at)
        ++l->selected_;
    l->Changed();
    return at;
}

bool ListDeleteString(Window* list, int index)
{
    auto* l = ListBoxOf(list);
    if (!l || !l->items_.Remove(index))
        return false;
    if (l->selected_ == index)
        l->selected_ = -1;
    else if (l->selected_ > index)
        --l->selected_;
    l->Changed();
    return true;
}

void ListResetContent(Window* list)
{
    if (auto* l = ListBoxOf(list)) {
        l->items_.Clear();
        l->selected_ = -1;
        l->top_ = 0;
        l->Changed();
    }
}

int ListGetCount(Window* list)
{
    return ListBoxOf(list) ? ListBoxOf(list)->items_.Count() : 0;
}

std::u16string ListGetText(Window* list, int index)
{
    auto* l = ListBoxOf(list);
    auto* item = l ? l->items_.At(index) : nullptr;
    return item ? item->text : std::u16string();
}

void ListSetItemData(Window* list, int index, std::uintptr_t data)
{
    if (auto* l = ListBoxOf(list); l && l->items_.At(index))
        l->items_.At(index)->data = data;
}

std::uintptr_t ListGetItemData(Window* list, int index)
{
    auto* l = ListBoxOf(list);
    auto* item = l ? l->items_.At(index) : nullptr;
    return item ? item->data : 0;
}

void ListSetCurSel(Window* list, int index)
{
    if (auto* l = ListBoxOf(list))
        l->Select(index);
}

int ListGetCurSel(Window* list)
{
    return ListBoxOf(list) ? ListBoxOf(list)->selected_ : -1;
}

int ListFindString(Window* list, int start, std::u16string_view text, bool exact)
{
    return ListBoxOf(list) ? ListBoxOf(list)->items_.Find(start, text, exact) : -1;
}

void ListSetItemHeight(Window* list, int height)
{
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
        l->top_ = index;
        l->Changed();
    }
}

void ListChooseItem(Window* list, int index)
{
    if (auto* l = ListBoxOf(list))
        l->Choose(index);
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
