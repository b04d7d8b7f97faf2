// Two drawing windows on one drawing: the window that gets the focus makes its view the drawing's
// current view, and the host hears that the drawing changed.
#include "database/block_table.h"
#include "foundation/engine_options.h"
#include "foundation/host_events.h"
#include "window_fixture.h"

namespace kx::test {
namespace window_focus_test {

int& ModifiedEvents()
{
    static int count = 0;
    return count;
}

class WindowFocusTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        ASSERT_NE(drawing.Blocks().AddPaperSpace(u"", &layout), nullptr);
        second = std::make_unique<KxWindow>(host, 0, 0, 320, 240, 0);
        second->SelectView(layout, false);
        ModifiedEvents() = 0;
        RegisterHostEvent<HostEvent::PropChanged>([](void* object, int number, void*) {
            if (number == kEventDrawingModified && object)
                ++ModifiedEvents();
        });
        drawing.SetModified(false);
        ModifiedEvents() = 0;
    }
    void TearDown() override
    {
        second.reset();
        DrawingWindowTest::TearDown();
    }

    KxDbView* layout = nullptr;
    std::unique_ptr<KxWindow> second;
};

TEST_F(WindowFocusTest, FocusingTheSecondWindowMakesItsViewCurrentWithTheModifiedEvent)
{
    ASSERT_EQ(drawing.Views().Active(), View());
    CurrentOptions().autoSelect = true;
    platform::SetFocus(second->Hwnd());
    Pump();
    EXPECT_TRUE(second->hasFocus);
    EXPECT_FALSE(window->hasFocus);
    EXPECT_EQ(drawing.Views().Active(), layout);
    EXPECT_TRUE(drawing.IsModified());
    EXPECT_EQ(ModifiedEvents(), 1);
    EXPECT_EQ(second->selectMode, 1) << "an idle window picks by AUTOSEL";

    // Back to the first: its model view is current again.
    platform::SetFocus(window->Hwnd());
    Pump();
    EXPECT_EQ(drawing.Views().Active(), View());
    EXPECT_EQ(ModifiedEvents(), 2);
}

} // namespace window_focus_test
} // namespace kx::test
