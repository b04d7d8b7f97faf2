#pragma once
// The pop-up touch keyboard "Clavier": a window of AZERTY keys over the screen for a user without a
// keyboard. A key pressed with the pointer types into the control that holds the focus, as the real
// key would; the keyboard never takes the focus or the activation, so the user goes on typing where
// he was. "Maj" shifts the next key only.
#include "platform/ui/window.h"

#include <string>
#include <string_view>
#include <vector>

class TouchKeyboard {
public:
    // The keyboard's window is owned by the given window and goes with it.
    explicit TouchKeyboard(platform::Window* owner);
    ~TouchKeyboard();
    TouchKeyboard(const TouchKeyboard&) = delete;
    TouchKeyboard& operator=(const TouchKeyboard&) = delete;

    // Shown centred at the bottom of the screen, above the windows there.
    void Show(bool show);
    bool Visible() const;
    platform::Window* Handle() const { return window_; }
    bool Shifted() const { return shifted_; }

    // The key of that caption (its unshifted one, or "Maj", "Entrée", "Espace", "←") in the window's
    // client coordinates; an empty rectangle when there is none.
    platform::Rect KeyRect(std::u16string_view caption) const;

    struct Key {
        std::u16string caption, shiftedCaption;
        std::uint32_t virtualKey = 0;
        platform::Rect box;   // client coordinates
        std::u16string typed; // what a key that types no caption types ("←", "Entrée", "Espace")
    };

private:
    friend std::intptr_t TouchKeyboardProc(platform::Window*, std::uint32_t, std::uintptr_t, std::intptr_t);
    void Paint();
    void Press(const Key& key);
    const Key* KeyAt(platform::Point client) const;

    platform::Window* window_ = nullptr;
    std::vector<Key> keys_;
    bool shifted_ = false;
};
