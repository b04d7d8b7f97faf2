#pragma once
// A drawing window with the built-in texts on a test clock, for the dialogs its one-step commands
// open, and the pointer on an open dialog's grid as a user would move it.
#include "api/builtin_strings.h"
#include "dialogs/grid_control.h"
#include "engine/commands/window_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"

#include <chrono>
#include <functional>
#include <string_view>

namespace kx::test {

class WindowDialogTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        RegisterBuiltinStrings();
        drawing.ClearModified();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::PendingDialogScripts(), 0) << "a scripted dialog never opened";
        EXPECT_EQ(boxes.UnusedAnswers(), 0u) << "a scripted answer was never asked for";
        platform::ResetDialogScripts();
        DrawingWindowTest::TearDown();
    }

    // Runs the window's command with one step on the open dialog and its grid.
    void RunWithGrid(std::u16string_view command, std::u16string_view dialogTemplate, int gridId,
                     std::function<void(platform::DialogDriver&, CVyCtrlGrid&)> step)
    {
        platform::ScriptDialog(dialogTemplate, {[step, gridId](platform::DialogDriver& d) {
                                   auto* grid = reinterpret_cast<CVyCtrlGrid*>(
                                       platform::GetUserData(platform::GetDialogItem(d.Dialog(), gridId)));
                                   step(d, *grid);
                               }});
        window->ExecCommandText(command);
    }

    // A single click on the cell, scrolled into view and apart in time from the one before; the keys
    // are held meanwhile.
    void ClickCell(CVyCtrlGrid& grid, int line, int column, bool twice = false)
    {
        clock.Advance(std::chrono::seconds(2));
        platform::ListViewEnsureVisible(grid.list, line);
        const platform::Rect cell = platform::ListViewCellRect(grid.list, line, column);
        const platform::Point at =
            platform::ClientToScreen(grid.list, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        platform::InjectMouseMove(at);
        for (int n = 0; n < (twice ? 2 : 1); ++n) {
            platform::InjectMouseButton(platform::MouseButton::Left, true, at);
            platform::InjectMouseButton(platform::MouseButton::Left, false, at);
        }
        Pump();
    }
    // A click on a dialog's button, handled at once.
    static void Push(platform::DialogDriver& d, int control)
    {
        d.Click(control);
        Pump();
    }

    platform::ManualClock clock;
    platform::ScopedService<platform::ManualClock> useClock{clock};
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
};

} // namespace kx::test
