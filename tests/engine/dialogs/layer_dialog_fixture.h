#pragma once
// A drawing with a few layers and a view for the layer dialogs, the built-in texts, scripted message
// boxes, and the pointer on the layer grid of an open dialog as a user would move it.
#include "database/drawing.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "dialogs/grid_control.h"
#include "dialogs/layer_grid.h"

#include "api/builtin_strings.h"
#include "engine/foundation/window_system_fixture.h"
#include "foundation/lang_tables.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_queue.h"

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

namespace kx::test {

class LayerDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        RegisterBuiltinStrings();
        drawing.InitDefaults();
        for (const char16_t* name : {u"Routes", u"Bati", u"Arbres"})
            drawing.Layers().Add(name, IndexColor(2), nullptr, 25, false, true);
        drawing.ClearModified();
    }
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        EXPECT_EQ(boxes.UnusedAnswers(), 0u) << "a scripted answer was never asked for";
        ResetEngineContext();
        ResetLangTables();
    }

    KxViewState* View() { return &drawing.Views().FirstView()->State(); }
    KxDbLayer* Layer(std::u16string_view name) const
    {
        return static_cast<KxDbLayer*>(drawing.Layers().FindByName(name));
    }

    static CVyCtrlGrid& GridOf(platform::Window* dialog, int gridId)
    {
        return *reinterpret_cast<CVyCtrlGrid*>(platform::GetUserData(platform::GetDialogItem(dialog, gridId)));
    }
    // The layer names down the grid.
    static std::vector<std::u16string> Names(CVyCtrlGrid& grid)
    {
        std::vector<std::u16string> names;
        for (int line = 0; line < platform::ListViewItemCount(grid.list); ++line)
            names.push_back(static_cast<CLayRow*>(grid.GetRowAt(line))->layer->Name());
        return names;
    }
    static int LineOf(CVyCtrlGrid& grid, std::u16string_view name)
    {
        for (int line = 0; line < platform::ListViewItemCount(grid.list); ++line)
            if (static_cast<CLayRow*>(grid.GetRowAt(line))->layer->Name() == name)
                return line;
        ADD_FAILURE() << "no row for the layer";
        return 0;
    }

    static void Drain()
    {
        platform::Message m;
        while (platform::PeekMessage(m))
            platform::DispatchMessage(m);
    }
    // A click on a dialog's button, handled at once.
    static void Push(platform::DialogDriver& d, int control)
    {
        d.Click(control);
        Drain();
    }
    // A click on the layer's cell, apart in time from the one before; the keys are held meanwhile.
    void ClickCell(CVyCtrlGrid& grid, std::u16string_view name, int column, bool twice = false,
                   std::initializer_list<std::uint32_t> held = {},
                   platform::MouseButton button = platform::MouseButton::Left)
    {
        clock.Advance(std::chrono::seconds(2));
        const platform::Rect cell = platform::ListViewCellRect(grid.list, LineOf(grid, name), column);
        const platform::Point at =
            platform::ClientToScreen(grid.list, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        for (std::uint32_t key : held)
            platform::InjectKey(key, true);
        platform::InjectMouseMove(at);
        for (int n = 0; n < (twice ? 2 : 1); ++n) {
            platform::InjectMouseButton(button, true, at);
            platform::InjectMouseButton(button, false, at);
        }
        Drain();
        for (std::uint32_t key : held)
            platform::InjectKey(key, false);
        Drain();
    }

    // The layer table names its standard filters from the texts as the drawing is made.
    bool textsFirst = (RegisterBuiltinStrings(), true);
    KxDbDrawing drawing;
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
};

} // namespace kx::test
