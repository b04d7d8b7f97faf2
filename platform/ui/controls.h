#pragma once
// The standard controls: class names, the records of owner-drawn items, and what every control
// shares. Stand-ins for the Windows common and standard controls; each control's own operations
// are in its header (button.h, edit.h, list_box.h, combo_box.h, list_view.h, tree_view.h,
// tab_control.h, track_bar.h, progress_bar.h, status_bar.h, tooltip.h). Notification rules:
// controls notify their parent for what the user does; of the changes made from code, setting an
// edit's text notifies a change, selecting a tree item or ticking a list-view check box notifies,
// and selecting a list or combo item or checking a button does not.
#include "platform/gfx/canvas.h"
#include "platform/ui/message.h"

namespace platform {

namespace control_class {
inline constexpr char16_t Static[] = u"Static";
inline constexpr char16_t Button[] = u"Button";
inline constexpr char16_t Edit[] = u"Edit";
inline constexpr char16_t ListBox[] = u"ListBox";
inline constexpr char16_t ComboBox[] = u"ComboBox";
inline constexpr char16_t ListView[] = u"ListView";
inline constexpr char16_t TreeView[] = u"TreeView";
inline constexpr char16_t TabControl[] = u"TabControl";
inline constexpr char16_t TrackBar[] = u"TrackBar";
inline constexpr char16_t ProgressBar[] = u"ProgressBar";
inline constexpr char16_t StatusBar[] = u"StatusBar";
inline constexpr char16_t ToolTip[] = u"ToolTip";
inline constexpr char16_t ScrollBar[] = u"ScrollBar";
} // namespace control_class

// Registers every standard control class (done on first use of the window system, idempotent).
void RegisterStandardControls();

enum class ControlType { Static, Button, ListBox, ComboBox, ListView, Menu };

namespace item_state {
inline constexpr std::uint32_t Selected = 0x1, Grayed = 0x2, Disabled = 0x4, Checked = 0x8, Focus = 0x10,
                               ComboBoxEdit = 0x1000;
}
namespace item_action {
inline constexpr std::uint32_t DrawEntire = 0x1, Select = 0x2, Focus = 0x4;
}

// Sent with DrawItem to the owner of an owner-drawn control, once per item to draw.
struct DrawItemInfo {
    ControlType type = ControlType::Static;
    int controlId = 0;
    int itemId = -1; // -1 for an empty list or the control itself
    std::uint32_t action = item_action::DrawEntire;
    std::uint32_t state = 0;
    Window* control = nullptr;
    Canvas* canvas = nullptr; // the control's canvas, clipped to the item
    Rect rect;                // the item in the control's client coordinates
    std::uintptr_t itemData = 0;
};

// Sent with MeasureItem when an owner-drawn control is made; the owner sets itemHeight.
struct MeasureItemInfo {
    ControlType type = ControlType::Static;
    int controlId = 0;
    int itemId = 0;
    int itemWidth = 0;
    int itemHeight = 0;
    std::uintptr_t itemData = 0;
};

// Styles of the static control (low bits).
namespace static_style {
inline constexpr std::uint32_t Left = 0x0, Center = 0x1, Right = 0x2, OwnerDraw = 0xD, Notify = 0x100, Sunken = 0x1000;
}

} // namespace platform
