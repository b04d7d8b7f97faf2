#pragma once
// Tool bars: a row of buttons bound to actions, with separators and other controls placed after
// them. Stand-in for the component pack's docking tool bars; they are docked by moving them onto a
// dock panel (any Panel) at a position.
#include "platform/forms/action.h"
#include "platform/forms/control.h"
#include "platform/gfx/bitmap.h"

#include <memory>
#include <vector>

namespace platform::forms {

class ToolBar : public Panel {
public:
    ToolBar(std::u16string_view name, Window* parent, std::u16string_view caption);
    static constexpr int kHeight = 26;

    // A button showing the action's caption, and its hint in a tooltip (a check box for auto-check actions, following
    // the action's check state); a click runs the action. Given a picture, a push button shows it, beside a short
    // caption; a long caption is left out and its tooltip names it.
    Window* AddButton(Action& action, std::shared_ptr<Bitmap> picture = nullptr);
    // Captions of more characters are left out of picture buttons.
    static constexpr std::size_t kLongCaption = 6;
    void AddSeparator();
    // Places a control of the form after what the bar holds.
    void AddControl(Control& control, int width);
    const std::vector<Window*>& Buttons() const { return buttons_; }
    // Lays the items out top to bottom (a bar docked on a side) or left to right.
    void SetVertical(bool vertical);
    bool Vertical() const { return vertical_; }
    // A horizontal bar goes on in further rows rather than pass that width (0: one row).
    void WrapTo(int width);
    Action* ButtonAction(Window* button) const;
    // The tooltip showing the buttons' hints.
    Window* Hints() const { return tip_; }

protected:
    void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override;

private:
    struct Item {
        Window* window = nullptr; // none for a separator
        int length = 0;           // along the bar
        bool keepsHeight = false; // a control of a form keeps its own height (a combo box its list's)
    };
    void Add(Window* window, int length, bool keepsHeight = false);
    void Layout();

    std::vector<Item> items_;
    std::vector<Window*> buttons_;
    std::vector<Action*> actions_;
    bool vertical_ = false;
    int wrapWidth_ = 0;
    Window* tip_ = nullptr; // the buttons' hints
};

} // namespace platform::forms
