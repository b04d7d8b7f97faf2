#pragma once
// A one-line edit of forms (the class library's edit; a numeric one takes digits only). Every change
// of its text, typed or set from code, runs OnChange.
#include "platform/forms/control.h"

#include <functional>
#include <string>

namespace platform::forms {

class EditField : public Control {
public:
    EditField(std::u16string_view name, Window* parent, std::u16string_view text, bool numeric = false);
    std::u16string Text() const { return Caption(); }
    void SetText(std::u16string_view text) { SetCaption(text); }

    std::function<void()> OnChange;

protected:
    void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override;
};

} // namespace platform::forms
