#pragma once
// Tooltips: a small popup with a text shown while the pointer rests on a tool (a rectangle of a
// window). Stand-in for the Windows tooltip control. A tool without a fixed text asks its window
// for one (Notify tooltip_notify::NeedText with a ToolTipNotify record to fill) each time it shows;
// the window is told when the tip shows (answer non-zero after placing it yourself) and hides.
#include "platform/ui/controls.h"

#include <string>

namespace platform {

namespace tooltip_notify {
inline constexpr std::uint32_t NeedText = 520, Show = 521, Pop = 522;
}

struct ToolTipNotify {
    NotifyHeader header;
    std::uintptr_t toolId = 0;
    std::u16string text; // NeedText: the window writes the text here
};

// A tooltip for the windows of an owner (none: a free-standing one); hidden until a tool shows it.
Window* CreateToolTip(Window* owner);
// askForText: the text comes from NeedText each time instead of the fixed text.
void ToolTipAddTool(Window* tip, Window* toolWindow, std::uintptr_t id, const Rect& rect, std::u16string_view text,
                    bool askForText);
void ToolTipSetToolRect(Window* tip, Window* toolWindow, std::uintptr_t id, const Rect& rect);
void ToolTipRemoveTool(Window* tip, Window* toolWindow, std::uintptr_t id);
void ToolTipActivate(Window* tip, bool active);
void ToolTipSetDelay(Window* tip, std::uint32_t initialMs);
// Asks the shown tool for its text again (the text may have changed).
void ToolTipUpdate(Window* tip);
// The text shown now; empty while hidden.
std::u16string ToolTipShownText(Window* tip);

} // namespace platform
