/*
 * Wraps an owner-drawn child button in a panel that paints it and passes on its clicks. The fill
 * is held here, while the caption lives in the button's window text and is read back at each
 * paint.
 */
#include "app/desktop/colour_button.h"

#include "platform/ui/button.h"
#include "platform/ui/control_drawing.h"
#include "platform/ui/controls.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

namespace colour_button_detail {

constexpr int kWidth = 90, kHeight = 24;
constexpr int kWhite = 0xFFFFFF;

} // namespace colour_button_detail

platform::Color CanvasColour(int rgb)
{
    // For example, 0xC86432 gives red 0x32 (50), green 0x64 (100) and blue 0xC8 (200).
    return platform::Rgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

using namespace colour_button_detail;

ColourButton::ColourButton(std::u16string_view name, platform::Window* parent) : Panel(name, parent)
{
    SetBounds(0, 0, kWidth, kHeight);
    // The owner-draw style makes the button ask its parent, this panel, to paint it, which arrives
    // in Notified as DrawItem.
    button_ =
        platform::CreateWindow({platform::control_class::Button, u"",
                                platform::style::Child | platform::style::Visible | platform::button_style::OwnerDraw,
                                0, 0, 0, kWidth, kHeight, Handle(), 1});
}

void ColourButton::SetFill(int rgb)
{
    fill_ = rgb;
    // Without this the old colour would stay on screen until something else caused a repaint.
    platform::InvalidateRect(button_, nullptr, true);
}

void ColourButton::SetText(const std::u16string& text)
{
    platform::SetWindowText(button_, text);
}

std::u16string ColourButton::Text() const
{
    return platform::GetWindowText(button_);
}

int ColourButton::TextColour() const
{
    // Only exactly 0 counts as black; 0x010101 still gets black text.
    return fill_ == 0 ? kWhite : 0;
}

void ColourButton::Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam)
{
    // With no OnClick set, the command falls through to the base panel.
    if (kind == platform::Message::Command && OnClick) {
        OnClick();
        return;
    }
    if (kind == platform::Message::DrawItem) {
        const auto& item = *reinterpret_cast<const platform::DrawItemInfo*>(lparam);
        item.canvas->FillRect(item.rect, platform::Brush::SolidColor(CanvasColour(fill_)));
        platform::DrawTextInBox(*item.canvas, Text(), item.rect,
                                platform::draw_text::kCenter | platform::draw_text::kVCenter,
                                CanvasColour(TextColour()));
        return;
    }
    Panel::Notified(kind, wparam, lparam);
}
