#include "platform/forms/tool_bar.h"

#include "platform/ui/button.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace platform::forms {

namespace tool_bar_detail {

constexpr int kFirstButtonId = 100;
constexpr int kSeparatorWidth = 8;

// Room for a caption in the default GUI font, with the button's edges.
int ButtonWidth(std::u16string_view caption, bool check)
{
    return static_cast<int>(caption.size()) * 7 + (check ? 30 : 14);
}

// A picture with room around it, and beside it for a short caption.
int PictureButtonWidth(const Bitmap& picture, std::u16string_view caption, bool captionShown)
{
    return picture.Width() + 10 + (captionShown ? ButtonWidth(caption, false) - 6 : 0);
}

// The tooltip of a button: the action's hint; the caption too where the button does not show it.
std::u16string ToolTipText(const Action& action, const std::u16string& caption, bool captionShown)
{
    const std::u16string& hint = action.Hint().empty() ? caption : action.Hint();
    return captionShown || hint == caption ? hint : caption + u" : " + hint;
}

} // namespace tool_bar_detail

ToolBar::ToolBar(std::u16string_view name, Window* parent, std::u16string_view caption) : Panel(name, parent, caption)
{
    SetBounds(0, 0, 4, kHeight);
}

void ToolBar::Add(Window* window, int length, bool keepsHeight)
{
    items_.push_back({window, length, keepsHeight});
    Layout();
}

void ToolBar::SetVertical(bool vertical)
{
    vertical_ = vertical;
    Layout();
}

void ToolBar::WrapTo(int width)
{
    if (wrapWidth_ == width)
        return;
    wrapWidth_ = width;
    Layout();
}

void ToolBar::Layout()
{
    // Along a vertical bar every button takes one row of the bar's thickness. A horizontal bar given
    // a width goes on in further rows where the next item would pass it.
    int at = 2, row = 0, longest = 0;
    int across = kHeight;
    if (vertical_)
        for (const Item& item : items_)
            across = std::max(across, item.length);
    for (const Item& item : items_) {
        const int length = vertical_ && item.window ? kHeight - 2 : item.length;
        if (!vertical_ && wrapWidth_ > 0 && at > 2 && at + length + 2 > wrapWidth_) {
            longest = std::max(longest, at);
            at = 2;
            ++row;
        }
        const int top = 1 + row * kHeight;
        if (item.window && item.keepsHeight) {
            const int height = GetWindowRect(item.window).Height();
            MoveWindow(item.window, vertical_ ? 1 : at, vertical_ ? at : top, vertical_ ? across - 2 : length, height);
        } else if (item.window) {
            if (vertical_)
                MoveWindow(item.window, 1, at, across - 2, length);
            else
                MoveWindow(item.window, at, top, length, kHeight - 2);
        }
        at += length;
    }
    if (vertical_)
        SetBounds(Left(), Top(), across, at + 2);
    else
        SetBounds(Left(), Top(), std::max(longest, at) + 2, (row + 1) * kHeight);
}

Window* ToolBar::AddButton(Action& action, std::shared_ptr<Bitmap> picture)
{
    const bool check = action.AutoCheck();
    const std::u16string caption = DisplayCaption(action.Caption());
    if (check)
        picture.reset(); // a check box shows its mark
    const bool captionShown = !picture || caption.size() <= kLongCaption;
    const int width = picture ? tool_bar_detail::PictureButtonWidth(*picture, caption, captionShown)
                              : tool_bar_detail::ButtonWidth(caption, check);
    WindowSpec spec;
    spec.className = control_class::Button;
    spec.text = caption;
    // As on every desktop, a tool bar's button leaves the focus with the window the user works in.
    spec.style = style::Child | style::Visible | button_style::NoFocus |
        (check ? button_style::CheckBox : button_style::PushButton | (picture ? button_style::Picture : 0));
    spec.parent = Handle();
    spec.id = tool_bar_detail::kFirstButtonId + static_cast<int>(buttons_.size());
    Window* button = CreateWindow(spec);
    if (picture)
        SetButtonPicture(button, std::move(picture));
    SetButtonCheck(button, action.Checked() ? 1 : 0);
    EnableWindow(button, action.Enabled());
    action.Watch([button](Action& changed) {
        if (!IsWindow(button))
            return;
        SetButtonCheck(button, changed.Checked() ? 1 : 0);
        EnableWindow(button, changed.Enabled());
    });
    // The action's hint shows while the pointer rests on its button.
    if (!tip_)
        tip_ = CreateToolTip(Handle());
    ToolTipAddTool(tip_, button, 0, {0, 0, 1 << 14, 1 << 14},
                   tool_bar_detail::ToolTipText(action, caption, captionShown), false);
    buttons_.push_back(button);
    actions_.push_back(&action);
    Add(button, width);
    return button;
}

void ToolBar::AddSeparator()
{
    Add(nullptr, tool_bar_detail::kSeparatorWidth);
}

void ToolBar::AddControl(Control& control, int width)
{
    control.SetParent(*this);
    Add(control.Handle(), width, true);
}

Action* ToolBar::ButtonAction(Window* button) const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == button)
            return actions_[i];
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
