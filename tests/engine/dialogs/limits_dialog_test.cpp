// The LIMITS command through its dialog: the view's limits shown and replaced at OK, Zoom Limits that
// also zooms, and Cancel that keeps them.
#include "dialogs/limits_dialog.h"

#include "engine/api/kadrix_ids.h"
#include "engine/commands/window_fixture.h"
#include "platform/ui/dialog.h"

namespace limits_dialog_test {

using namespace kx;
using namespace kx::test;
using platform::DialogDriver;
namespace lid = limits_id;

// Runs the LIMITS command three times on one drawing window, each time with a script queued for
// the dialog, then reads the view state. The script has to be queued before the command starts,
// because the dialog is answered while the command runs. The rounds share one view state, so each
// starts from the limits the round before it left.
class LimitsDialogTest : public DrawingWindowTest {
protected:
    // The next limits dialog takes the corners and the flag, then presses the button.
    static void Answer(std::u16string xmin, std::u16string ymax, bool use, int button)
    {
        // The captures are copies, because the steps run later, inside the command, when Answer
        // has returned. XMax and YMin are not typed and keep what the dialog shows.
        platform::ScriptDialog(kLimitsTemplate, {[=](DialogDriver& d) {
                                   d.Type(lid::XMin, xmin);
                                   d.Type(lid::YMax, ymax);
                                   d.Check(lid::UseLimits, use);
                                   d.Click(button);
                               }});
    }
};

TEST_F(LimitsDialogTest, OkAndZoomStoreTheLimitsCancelKeepsThem)
{
    KxViewState& state = View()->State();
    state.SetLimits(CGePoint(0, 0), CGePoint(420.125, 297));
    // With the flag cleared after SetLimits, the check after Cancel sees only what the dialog did.
    drawing.ClearModified();
    platform::ScriptDialog(kLimitsTemplate, {[](DialogDriver& d) {
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), lid::XMax), u"420.125");
                               EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), lid::YMin), u"0.0");
                               d.Type(lid::XMax, u"500");
                               d.Click(platform::kIdCancel);
                           }});
    window->ExecCommandText(u"LIMITS");
    EXPECT_EQ(state.limitCorner2.x, 420.125);
    EXPECT_FALSE(drawing.IsModified());

    Answer(u"-10", u"not a number", true, platform::kIdOk);
    window->ExecCommandText(u"LIMITS");
    EXPECT_EQ(state.limitCorner1.x, -10);
    EXPECT_EQ(state.limitCorner2.y, 0) << "unreadable text reads 0";
    EXPECT_TRUE(state.useLimits);
    EXPECT_TRUE(drawing.IsModified()) << "the view's limits are saved with the drawing";

    // XMax still holds 420.125, so an XMin of 1000 lies beyond it. The corner is stored as typed,
    // not swapped.
    Answer(u"1000", u"2000", false, lid::Zoom);
    window->ExecCommand(kxCmdLimits, 0);
    EXPECT_EQ(state.limitCorner1.x, 1000);
    EXPECT_EQ(state.limitCorner2.y, 2000);
    EXPECT_FALSE(state.useLimits);
    EXPECT_GE(state.visibleWindow.x2, 1000) << "Zoom Limits shows the new limits";
    EXPECT_GE(state.visibleWindow.y2, 2000);
}

} // namespace limits_dialog_test
