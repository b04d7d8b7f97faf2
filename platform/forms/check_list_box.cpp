/*
 * Shows a one-column list view with check boxes and turns its notifications into handlers. Texts,
 * object pointers, ticks and the selection are kept by the native list, not here. The one piece of
 * state in this class is a flag raised around changes made from code, which makes Notified drop
 * the notifications that arrive meanwhile.
 */
#include "platform/forms/check_list_box.h"

#include "platform/ui/list_view.h"
#include "platform/ui/window.h"

namespace platform::forms {

CheckListBox::CheckListBox(std::u16string_view name, Window* parent)
    : Control(name, control_class::ListView,
              style::Child | style::Visible | style::TabStop | style::Border | list_view_style::Report |
                  list_view_style::SingleSelection | list_view_style::ShowSelectionAlways |
                  list_view_style::NoSortHeader,
              parent)
{
    ListViewSetExStyle(Handle(), list_view_ex_style::CheckBoxes | list_view_ex_style::FullRowSelect);
    ListViewInsertColumn(Handle(), 0, u"", 150);
    MoveWindow(Handle(), 0, 0, 150, 120);
}

void CheckListBox::Clear()
{
    // The flag is a plain bool, not a count: a method that raises it must finish its changes
    // before it calls another that lowers it.
    fromCode_ = true;
    ListViewDeleteAllItems(Handle());
    fromCode_ = false;
}

int CheckListBox::Add(std::u16string_view text, void* object)
{
    fromCode_ = true;
    const int index = ListViewInsertItem(Handle(), Count(), text, reinterpret_cast<std::uintptr_t>(object));
    fromCode_ = false;
    return index;
}

int CheckListBox::Count() const
{
    return ListViewItemCount(Handle());
}

std::u16string CheckListBox::ItemText(int index) const
{
    return ListViewGetItemText(Handle(), index, 0);
}

void* CheckListBox::Object(int index) const
{
    // The range is tested here, so the -1 of ItemIndex can be passed straight in and gives null.
    return index < 0 || index >= Count() ? nullptr : reinterpret_cast<void*>(ListViewGetItemData(Handle(), index));
}

bool CheckListBox::Checked(int index) const
{
    return ListViewGetItemState(Handle(), index, list_view_state::Checked) != 0;
}

void CheckListBox::SetChecked(int index, bool checked)
{
    fromCode_ = true;
    ListViewSetItemState(Handle(), index, checked ? list_view_state::Checked : 0, list_view_state::Checked);
    fromCode_ = false;
}

int CheckListBox::ItemIndex() const
{
    return ListViewSelectedItem(Handle());
}

void CheckListBox::SetItemIndex(int index)
{
    fromCode_ = true;
    // Clears each selected item other than the wanted one. With item 0 selected and index 2, item
    // 0 is cleared, nothing is left selected and the loop ends; an index of -1 clears the
    // selection and selects nothing after it.
    for (int selected = ItemIndex(); selected >= 0 && selected != index; selected = ItemIndex())
        ListViewSetItemState(Handle(), selected, 0, list_view_state::Selected);
    if (index >= 0)
        ListViewSetItemState(Handle(), index, list_view_state::Selected | list_view_state::Focused,
                             list_view_state::Selected | list_view_state::Focused);
    fromCode_ = false;
}

void CheckListBox::Notified(std::uint32_t kind, std::uintptr_t, std::intptr_t lparam)
{
    if (kind != Message::Notify || fromCode_)
        return;
    const auto* change = reinterpret_cast<const ListViewNotify*>(lparam);
    if (change->header.code == list_view_notify::RightClick && OnRightClick)
        OnRightClick(ClientToScreen(Handle(), change->point));
    if (change->header.code != list_view_notify::ItemChanged)
        return;
    if ((change->changed & list_view_state::Checked) && OnClickCheck)
        OnClickCheck(change->item);
    // An item losing the selection reports a change of the same bit, but without it in newState,
    // so only the item gaining the selection runs OnClick.
    if ((change->changed & list_view_state::Selected) && (change->newState & list_view_state::Selected) && OnClick)
        OnClick();
}

void CheckListBox::Resized()
{
    ListViewSetColumnWidth(Handle(), 0, ClientWidth());
}

} // namespace platform::forms
