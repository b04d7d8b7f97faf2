#include "platform/forms/tool_bar.h"

#include "platform/ui/button.h"
#include "platform/ui/window.h"

namespace platform::forms {

namespace tool_bar_detail {

constexpr int kFirstButtonId = 100;
constexpr int kSeparatorWidth = 8;

// Room for a caption in the default GUI font, with the button's edges.
int ButtonWidth(std::u16string_view caption, bool check)
{
    return static_cast<int>(caption.size()) * 7 + (check ? 30 : 14);
}

} // namespace tool_bar_detail

ToolBar::ToolBar(std::u16string_view name, Window* parent, std::u16string_view caption) : Panel(name, parent, caption)
{
    SetBounds(0, 0, 4, kHeight);
}

int ToolBar::Place(int width)
{
    const int left = next_;
    next_ += width;
    SetWidth(next_ + 2);
    return left;
}

Window* ToolBar::AddButton(Action& action)
{
    const bool check = action.AutoCheck();
    const int width = tool_bar_detail::ButtonWidth(action.Caption(), check);
    WindowSpec spec;
    spec.className = control_class::Button;
    spec.text = action.Caption();
    spec.style = style::Child | style::Visible | (check ? button_style::CheckBox : button_style::PushButton);
    spec.parent = Handle();
    spec.id = tool_bar_detail::kFirstButtonId + static_cast<int>(buttons_.size());
    spec.x = Place(width);
    spec.y = 1;
    spec.width = width;
    spec.height = kHeight - 2;
    Window* button = CreateWindow(spec);
    SetButtonCheck(button, action.Checked() ? 1 : 0);
    EnableWindow(button, action.Enabled());
    action.Watch([button](Action& changed) {
        if (!IsWindow(button))
            return;
        SetWindowText(button, changed.Caption());
        SetButtonCheck(button, changed.Checked() ? 1 : 0);
        EnableWindow(button, changed.Enabled());
    });
    buttons_.push_back(button);
    actions_.push_back(&action);
    return button;
}

void ToolBar::AddSeparator()
{
    Place(tool_bar_detail::kSeparatorWidth);
}

void ToolBar::AddControl(Control& control, int width)
{
    control.SetParent(*this);
    control.SetBounds(Place(width), 1, width, kHeight - 2);
}

Action* ToolBar::ButtonAction(Window* button) const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == button)
            return actions_[i];
    return nullptr;
}

Window* ToolBar::ButtonFor(const Action& action) const
{
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i] == &action)
            return buttons_[i];
    return nullptr;
}

void ToolBar::Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (kind != Message::Command || CommandCode(wparam) != notify::Clicked)
        return;
    if (Action* action = ButtonAction(reinterpret_cast<Window*>(lparam)))
        action->Execute();
}

} // namespace platform::forms
