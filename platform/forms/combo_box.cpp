/*
 * Wraps a native drop-down list whose items and selection live in the window. The code of an item
 * travels as its item data, so lookups by code walk the native items. Notifications arrive through
 * Notified, which runs OnChange or OnCloseUp by the command's code.
 */
#include "platform/forms/combo_box.h"

#include "platform/ui/combo_box.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace platform::forms {

namespace combo_box_detail {
constexpr int kOpenListHeight = 200;
constexpr int kClosedHeight = 22;
} // namespace combo_box_detail

ComboBox::ComboBox(std::u16string_view name, Window* parent)
    : Control(name, control_class::ComboBox,
              style::Child | style::Visible | style::TabStop | combo_style::DropDownList, parent)
{
    MoveWindow(Handle(), 0, 0, 150, combo_box_detail::kOpenListHeight);
}

void ComboBox::Clear()
{
    ComboResetContent(Handle());
}

void ComboBox::Add(std::u16string_view text, int code)
{
    const int index = ComboAddString(Handle(), text);
    // Widening through the signed type keeps negative codes: -1 is stored with all bits set, and
    // ItemCode narrows it back to -1.
    ComboSetItemData(Handle(), index, static_cast<std::uintptr_t>(static_cast<std::intptr_t>(code)));
}

int ComboBox::Count() const
{
    return ComboGetCount(Handle());
}

std::u16string ComboBox::ItemText(int index) const
{
    return ComboGetText(Handle(), index);
}

int ComboBox::ItemCode(int index) const
{
    return static_cast<int>(static_cast<std::intptr_t>(ComboGetItemData(Handle(), index)));
}

int ComboBox::ItemIndex() const
{
    return ComboGetCurSel(Handle());
}

void ComboBox::SetItemIndex(int index)
{
    ComboSetCurSel(Handle(), index);
}

bool ComboBox::SelectCode(int code)
{
    // The walk stops at the first match, so of two items with the same code the later one is never
    // selected here.
    for (int index = 0; index < Count(); ++index)
        if (ItemCode(index) == code) {
            SetItemIndex(index);
            return true;
        }
    // With no match the old selection is dropped, so a later Text gives an empty string instead of
    // a stale choice.
    SetItemIndex(-1);
    return false;
}

std::u16string ComboBox::Text() const
{
    const int index = ItemIndex();
    return index < 0 ? std::u16string() : ItemText(index);
}

void ComboBox::DropDown()
{
    // The focus moves first, so the keys already belong to the list when it opens.
    SetFocus(Handle());
    ComboShowDropDown(Handle(), true);
}

void ComboBox::Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t)
{
    if (kind != Message::Command)
        return;
    if (CommandCode(wparam) == notify::ComboSelChange && OnChange)
        OnChange();
    else if (CommandCode(wparam) == notify::ComboCloseUp && OnCloseUp)
        OnCloseUp();
}

} // namespace platform::forms
