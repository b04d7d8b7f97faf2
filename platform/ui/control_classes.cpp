/*
 * Registers the window classes of the standard controls in one pass, so that windows of these
 * kinds can be created by class name. The procedures come from the functions declared here, one
 * per class, and a table pairs them with a name, a style and a cursor. A second call finds the
 * first class in place and returns, so callers need not keep track of whether it has been done.
 */
#include "platform/ui/controls.h"

#include "platform/ui/control_drawing.h"
#include "platform/ui/window.h"

namespace platform {

namespace ui_detail {
WindowProc StaticProcedure();
WindowProc ButtonProcedure();
WindowProc EditProcedure();
WindowProc ListBoxProcedure();
WindowProc ComboBoxProcedure();
WindowProc ComboDropProcedure();
WindowProc ListViewProcedure();
WindowProc TreeViewProcedure();
WindowProc TabControlProcedure();
WindowProc TrackBarProcedure();
WindowProc ProgressBarProcedure();
WindowProc StatusBarProcedure();
WindowProc ToolTipProcedure();
WindowProc ScrollBarProcedure();
WindowProc MenuPopupProcedure();
} // namespace ui_detail

void RegisterStandardControls()
{
    // Static is the first row of the table, so its presence stands for the whole set; moving it
    // down would let a call made halfway through start again.
    if (IsWindowClassRegistered(control_class::Static))
        return;
    using namespace ui_detail;
    // The two names spelled out here have no constant in control_class, so code that creates those
    // windows must use the same spelling.
    const struct {
        const char16_t* name;
        WindowProc procedure;
        std::uint32_t style;
        Cursor cursor;
    } classes[] = {
        {control_class::Static, StaticProcedure(), 0, Cursor::Arrow},
        {control_class::Button, ButtonProcedure(), 0, Cursor::Arrow},
        {control_class::Edit, EditProcedure(), class_style::DoubleClicks, Cursor::IBeam},
        {control_class::ListBox, ListBoxProcedure(), class_style::DoubleClicks, Cursor::Arrow},
        {control_class::ComboBox, ComboBoxProcedure(), class_style::DoubleClicks, Cursor::Arrow},
        {u"ComboDropList", ComboDropProcedure(), 0, Cursor::Arrow},
        {control_class::ListView, ListViewProcedure(), class_style::DoubleClicks, Cursor::Arrow},
        {control_class::TreeView, TreeViewProcedure(), class_style::DoubleClicks, Cursor::Arrow},
        {control_class::TabControl, TabControlProcedure(), 0, Cursor::Arrow},
        {control_class::TrackBar, TrackBarProcedure(), 0, Cursor::Arrow},
        {control_class::ProgressBar, ProgressBarProcedure(), 0, Cursor::Arrow},
        {control_class::StatusBar, StatusBarProcedure(), class_style::DoubleClicks, Cursor::Arrow},
        {control_class::ToolTip, ToolTipProcedure(), 0, Cursor::Arrow},
        {control_class::ScrollBar, ScrollBarProcedure(), 0, Cursor::Arrow},
        {u"MenuPopup", MenuPopupProcedure(), 0, Cursor::Arrow},
    };
    // Every class gets the same window-face background, Edit and ListBox included.
    for (const auto& c : classes)
        RegisterWindowClass({c.name, c.procedure, c.style, c.cursor, kWindowFace});
}

} // namespace platform
