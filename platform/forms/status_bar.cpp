/*
 * Keeps a list of panels in step with the window system's status bar, docked at the bottom of its
 * parent. The setters change panels_ first and then the bar's text or painting. Clicks and pointer
 * moves come back as notifications, which Notified hands to whichever handler is set.
 */
#include "platform/forms/status_bar.h"

#include "platform/ui/status_bar.h"
#include "platform/ui/window.h"

namespace platform::forms {

StatusBar::StatusBar(std::u16string_view name, Window* parent)
    : Control(name, control_class::StatusBar, style::Child | style::Visible, parent)
{
    SetBounds(0, 0, 100, kStatusBarHeight);
    SetAlign(Align::Bottom);
}

void StatusBar::SetPanels(std::vector<StatusPanel> panels)
{
    panels_ = std::move(panels);
    std::vector<int> edges;
    // The bar is given where each part ends, not how wide it is, so the widths are summed: 50 and
    // 80 give edges 50 and 130.
    int right = 0;
    for (const StatusPanel& p : panels_)
        edges.push_back(right += p.width);
    StatusBarSetParts(Handle(), edges);
    for (int i = 0; i < PanelCount(); ++i)
        StatusBarSetText(Handle(), i, panels_[i].text);
}

void StatusBar::SetPanelText(int index, std::u16string_view text)
{
    if (index < 0 || index >= PanelCount())
        return;
    panels_[index].text = text;
    StatusBarSetText(Handle(), index, text);
}

void StatusBar::SetPanelDark(int index, bool dark)
{
    if (index < 0 || index >= PanelCount())
        return;
    panels_[index].dark = dark;
    Repaint();
}

int StatusBar::PanelAt(Point client) const
{
    for (int i = 0; i < PanelCount(); ++i) {
        // Only x is compared, and the right edge itself is left out, so a point on a shared edge
        // falls in the right-hand panel.
        const Rect r = StatusBarPartRect(Handle(), i);
        if (client.x >= r.left && client.x < r.right)
            return i;
    }
    return -1;
}

void StatusBar::Notified(std::uint32_t kind, std::uintptr_t, std::intptr_t lparam)
{
    if (kind != Message::Notify)
        return;
    const auto* note = reinterpret_cast<const StatusBarNotify*>(lparam);
    if (note->header.code == status_notify::Click && OnPanelClick)
        OnPanelClick(note->part);
    else if (note->header.code == status_notify::RightClick && OnPanelRightClick)
        OnPanelRightClick(note->part);
    else if (note->header.code == status_notify::PointerMove && OnPointerMove)
        OnPointerMove(note->point);
}

} // namespace platform::forms
