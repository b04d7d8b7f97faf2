#pragma once
// A list of texts with a check box each and an object per item (the class library's check list
// box). The user's selecting an item runs OnClick; the user's ticking or clearing a box runs
// OnClickCheck with the item. Changes made from code run neither.
#include "platform/forms/control.h"

#include <functional>
#include <string>

namespace platform::forms {

class CheckListBox : public Control {
public:
    CheckListBox(std::u16string_view name, Window* parent);

    void Clear();
    // Answers the item's index.
    int Add(std::u16string_view text, void* object);
    int Count() const;
    std::u16string ItemText(int index) const;
    void* Object(int index) const;
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
    // -1 when no item is current.
    int ItemIndex() const;
    void SetItemIndex(int index);

    std::function<void()> OnClick;
    std::function<void(int index)> OnClickCheck;
    // A right click on the list, at a screen point (where its pop-up menu opens).
    std::function<void(Point screen)> OnRightClick;

protected:
    void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override;
    void Resized() override;

private:
    bool fromCode_ = false;
};

} // namespace platform::forms
