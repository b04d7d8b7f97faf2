#pragma once
// The status bar of forms: panels of given widths with a text, a hint and a style each (light for a
// switch that is on, dark for one that is off), and handlers for clicks on a panel. Stand-in for the
// component pack's office status bar, on the window system's status bar.
#include "platform/forms/control.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::forms {

struct StatusPanel {
    std::u16string text{};
    int width = 50;
    std::u16string hint{};
    bool dark = false;
};

class StatusBar : public Control {
public:
    StatusBar(std::u16string_view name, Window* parent);

    void SetPanels(std::vector<StatusPanel> panels);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    const StatusPanel& Panel(int index) const { return panels_[index]; }
    // Out-of-range indexes change nothing.
    void SetPanelText(int index, std::u16string_view text);
    void SetPanelDark(int index, bool dark);
    // The panel under a point of the bar, -1 for none.
    int PanelAt(Point client) const;

    std::function<void(int panel)> OnPanelClick;
    std::function<void(int panel)> OnPanelRightClick;
    // The pointer moved over the bar (client coordinates).
    std::function<void(Point client)> OnPointerMove;

protected:
    void Notified(std::uint32_t kind, std::uintptr_t wparam, std::intptr_t lparam) override;

private:
    std::vector<StatusPanel> panels_;
};

} // namespace platform::forms
