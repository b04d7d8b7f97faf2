// The "Input Size" dialog driven through its controls, and RECT taking its size from it.
#include "dialogs/dialog_strings.h"
#include "dialogs/input_size_dialog.h"

#include "commands/input_size_dialog_hook.h"
#include "commands/shape_commands.h"
#include "engine/commands/builtin_command_fixture.h"
#include "entities/rectangle.h"
#include "platform/ui/dialog.h"

namespace kx::test::input_size_dialog_test {

using platform::DialogDriver;
namespace zid = input_size_id;

// Drives the size dialog through scripted control input, first by a direct call and then from
// inside the RECT command. Each test queues its steps with ScriptDialog before the dialog opens,
// and the call returns once a step has ended it. The typed numbers come back through the width and
// height passed by reference, with true for OK and false for the close box.
class InputSizeDialogTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        RegisterDialogStrings();
        // RECT reaches the dialog through this slot, so it must be filled before the command runs.
        KxDialogSlot<KxInputSizeDialog>::Register(InputSizeDialog);
    }
};

TEST_F(InputSizeDialogTest, ShowsBothSizesAndReadsTheTypedOne)
{
    double width = 2.123456;
    double height = 0;
    platform::ScriptDialog(kInputSizeTemplate, {[](DialogDriver& d) {
                               auto text = [&d](int item) { return platform::GetDialogItemText(d.Dialog(), item); };
                               EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Input Size");
                               EXPECT_EQ(text(zid::WidthLabel), u"Width :");
                               // The field rounds for display: 2.123456 appears as 2.12346.
                               EXPECT_EQ(text(zid::Width), u"2.12346");
                               EXPECT_EQ(text(zid::Height), u"0.0");
                               EXPECT_EQ(text(zid::Previous), u"Previous size : 4.0 x 1.5");
                               d.Type(zid::Width, u"12.5");
                               d.Type(zid::Height, u"none");
                               d.Click(platform::kIdOk);
                           }});
    EXPECT_TRUE(InputSizeDialog(width, height, 4, 1.5, nullptr));
    EXPECT_EQ(width, 12.5);
    EXPECT_EQ(height, 0) << "unreadable text reads as 0";
    platform::ScriptDialog(kInputSizeTemplate, {[](DialogDriver& d) {
                               d.Type(zid::Width, u"3");
                               d.Close();
                           }});
    EXPECT_FALSE(InputSizeDialog(width, height, 0, 0, nullptr));
    // The typed 3 goes with the closed dialog, so the 12.5 taken by the first run is still there.
    EXPECT_EQ(width, 12.5);
}

TEST_F(InputSizeDialogTest, RectMakesTheTypedSizeFromItsFirstCorner)
{
    platform::ScriptDialog(kInputSizeTemplate, {[](DialogDriver& d) {
                               d.Type(zid::Width, u"6");
                               d.Type(zid::Height, u"4");
                               d.Click(platform::kIdOk);
                           }});
    Script({[&] { Type(u"10,10"); }, [&] { Choose(9); }, [&] { Escape(); }});
    window->ExecCommand(KxCmd_RECT::kId, 1);
    const auto rects = LiveOfType<KxDbRect>(kEntRect);
    ASSERT_EQ(rects.size(), 1u);
    // The typed corner 10,10 plus half of 6 by 4 puts the centre at 13,12.
    EXPECT_NEAR(rects[0]->centre.x, 13, 1e-9);
    EXPECT_NEAR(rects[0]->centre.y, 12, 1e-9);
    EXPECT_NEAR(rects[0]->width, 6, 1e-9);
    EXPECT_NEAR(rects[0]->height, 4, 1e-9);
    EXPECT_EQ(AddEntityEvents(), 1);
}

} // namespace kx::test::input_size_dialog_test
