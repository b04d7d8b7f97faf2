#pragma once
// A pop-up menu that stays open while the controls it holds are used: rows of items, each closing
// the menu and then running its handler, and rows that show a control of a form, lent to the menu
// while it is open. Escape dismisses it. Stand-in for the component pack's sticky pop-up menu, on a
// pop-up window of our own. Headless, tests act on an open menu with ScriptStickyMenu.
#include "platform/forms/control.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::forms {

class StickyMenu {
public:
    void AddItem(std::u16string caption, std::function<void()> onClick);
    void AddControl(Control& control);
    // Runs as the menu opens, before it is shown.
    std::function<void()> OnShow;

    // Shows the menu with its top-left corner at the screen point (above or left of it where the
    // screen ends) until an item is chosen or the menu dismissed; answers the chosen item's row, -1
    // when dismissed.
    int Popup(Point screen, Window* owner);
    bool IsOpen() const { return window_ != nullptr; }
    // While open: the menu's window, and the button of an item row (none for a control row).
    Window* MenuWindow() const { return window_; }
    Window* ItemButton(int row) const;
    // While open: a click on an item row, as the user's.
    void ClickItem(int row) const;
    int RowCount() const { return static_cast<int>(rows_.size()); }

private:
    struct Row {
        std::u16string caption;
        std::function<void()> onClick;
        Control* control = nullptr;
        Window* button = nullptr; // while open
    };
    // Shows the menu until an item is chosen or it is dismissed; its controls go home before it
    // answers.
    int Track(Point screen, Window* owner);

    std::vector<Row> rows_;
    Window* window_ = nullptr;
};

// Headless steps for the next opening of a sticky menu: one runs each time it waits for input; a
// menu still open when they run dry fails with NoInputError.
void ScriptStickyMenu(std::vector<std::function<void(StickyMenu&)>> steps);
void ResetStickyMenuScripts();

} // namespace platform::forms
