/*
 * Makes a visible static text child window; everything else a label does comes from Control.
 */
#include "platform/forms/label.h"

#include "platform/ui/controls.h"
#include "platform/ui/window.h"

namespace platform::forms {

Label::Label(std::u16string_view name, Window* parent, std::u16string_view caption)
    : Control(name, control_class::Static, style::Child | style::Visible, parent, caption)
{
}

} // namespace platform::forms
