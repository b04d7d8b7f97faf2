#pragma once
// A button filled with a colour and captioned with its name, as the file tool bar's current-colour
// button shows it. The caption stays readable: white on a black fill, black on any other.
#include "platform/forms/control.h"
#include "platform/gfx/color.h"

#include <functional>
#include <string>

class ColourButton : public platform::forms::Panel {
public:
    ColourButton(std::u16string_view name, platform::Window* parent);

    // A colour value, red in the low byte.
    void SetFill(int rgb);
    int Fill() const { return fill_; }
    void SetText(const std::u16string& text);
    std::u16string Text() const;
    int TextColour() const;
    platform::Window* Button() const { return button_; }

    std::function<void()> OnClick;

protected:
    void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override;

private:
    platform::Window* button_ = nullptr;
    int fill_ = 0;
};

// A colour value (red in the low byte) as the canvas takes it.
platform::Color CanvasColour(int rgb);
