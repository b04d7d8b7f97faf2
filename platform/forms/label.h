#pragma once
// A line of text on a form that the user reads and does not click (the class library's label).
#include "platform/forms/control.h"

namespace platform::forms {

class Label : public Control {
public:
    Label(std::u16string_view name, Window* parent, std::u16string_view caption);
};

} // namespace platform::forms
