#pragma once
// A drop-down list of forms whose items each carry a code (the class library's combo box with an
// object per item). Choosing an item runs OnChange; selecting one from code does not.
#include "platform/forms/control.h"

#include <functional>
#include <string>

namespace platform::forms {

class ComboBox : public Control {
public:
    ComboBox(std::u16string_view name, Window* parent);

    void Clear();
    void Add(std::u16string_view text, int code);
    int Count() const;
    std::u16string ItemText(int index) const;
    int ItemCode(int index) const;
    // -1 when no item is selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Selects the first item with that code; false (nothing selected) when none has it.
    bool SelectCode(int code);
    // The selected item's text, empty when none.
    std::u16string Text() const;

    // Opens its list, with the keys, as a click on it does.
    void DropDown();

    std::function<void()> OnChange;
    // Runs as its open list closes, before OnChange when an item was chosen.
    std::function<void()> OnCloseUp;

protected:
    void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override;
};

} // namespace platform::forms
