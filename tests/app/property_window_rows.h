#pragma once
// The program's windows looked for in their tree, and the property window driven as a user looks for
// a row: its rows clicked from the top until the in-place editor shows the value sought.
#include "platform/core/utf.h"
#include "platform/ui/colour_dialog.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

#include <cmath>
#include <exception>
#include <functional>
#include <string>

namespace property_window_rows {

// The first window in the tree under the window (depth first) that the test accepts; null when none.
inline platform::Window* FindDescendant(platform::Window* window,
                                        const std::function<bool(platform::Window*)>& accepted)
{
    for (platform::Window* child : platform::GetChildren(window)) {
        if (accepted(child))
            return child;
        if (platform::Window* found = FindDescendant(child, accepted))
            return found;
    }
    return nullptr;
}

// The in-place editor of the property window, when one is shown.
inline platform::Window* ShownEditor(platform::Window* properties)
{
    using namespace platform;
    Window* editor = FindDescendant(properties, [](Window* w) { return GetClassName(w) == control_class::Edit; });
    return editor && IsVisible(editor) ? editor : nullptr;
}

// The value the in-place editor shows; NaN when none is open.
inline double EditorValue(platform::Window* properties)
{
    platform::Window* editor = ShownEditor(properties);
    if (!editor)
        return std::nan("");
    std::string text = platform::Utf16ToUtf8(platform::GetWindowText(editor));
    for (char& c : text)
        c = c == ',' ? '.' : c;
    try {
        return std::stod(text);
    } catch (const std::exception&) {
        return std::nan("");
    }
}

// Clicks the rows from the top until the in-place editor shows the value (to within the tolerance,
// as many decimals as the window shows); each row tried is left
// unedited (Escape) and another row made current (Up), so that no row is clicked twice in a row, which
// would toggle a switch. Colour rows open their dialog at the first click: it is cancelled. False when
// no row showed the value.
inline bool OpenEditorShowing(platform::Window* properties, double value, double tolerance = 1e-6)
{
    using namespace platform;
    for (int i = 0; i < 20; ++i)
        ScriptDialog(kColourTemplate, {[](DialogDriver& d) { d.Click(kIdCancel); }});
    const Rect client = GetClientRect(properties);
    bool found = false;
    for (int y = 0; y < client.Height() && !found; y += 2) {
        const std::intptr_t at = PackPoint(client.Width() * 3 / 5, y);
        SendMessage(properties, Message::LButtonDown, 0, at);
        SendMessage(properties, Message::LButtonUp, 0, at);
        found = std::abs(EditorValue(properties) - value) < tolerance;
        if (!found) {
            SendMessage(properties, Message::KeyDown, key::Escape, 0);
            SendMessage(properties, Message::KeyDown, key::Up, 0);
        }
    }
    ResetDialogScripts();
    return found;
}

} // namespace property_window_rows
