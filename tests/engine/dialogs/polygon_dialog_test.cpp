// The "Draw Polygon" dialog driven through its controls: what it shows, what OK writes back, the
// ranges it refuses, and Cancel.
#include "commands/command_strings.h"
#include "commands/polygon_dialog_hook.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/polygon_dialog.h"

#include "engine/foundation/window_system_fixture.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/utf.h"
#include "platform/ui/button.h"
#include "platform/ui/window.h"

#include <cmath>

namespace kx::test::polygon_dialog_test {

using platform::DialogDriver;
namespace pid = polygon_id;

// Calls PolygonDialog directly on a settings object, with no drawing or command involved. Scripted
// steps play the user and scripted message boxes take the refusals, so a test checks three
// results: the return value, the settings and the boxes shown.
class PolygonDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        RegisterDialogStrings();
        RegisterCommandStrings();
    }
    void TearDown() override
    {
        // The engine context is reset last, after the base fixture has finished, so that state
        // from one test does not reach the next.
        WindowSystemTest::TearDown();
        ResetEngineContext();
    }
    // Opens the dialog with the fields typed, then OK (or Cancel).
    bool Run(std::vector<std::pair<int, std::u16string>> typed, bool ok = true)
    {
        // The step holds its own copies of the list and the flag. The fields are typed in the
        // order given, and the single click comes after the last of them.
        platform::ScriptDialog(kPolygonTemplate, {[typed, ok](DialogDriver& d) {
                                   for (const auto& [item, text] : typed)
                                       d.Type(item, text);
                                   d.Click(ok ? platform::kIdOk : platform::kIdCancel);
                               }});
        // Runs the dialog with the script queued above; the result is true for an accepted OK and
        // false for Cancel.
        return PolygonDialog(settings, nullptr);
    }

    // The tests lean on the defaults: 5 sides, radius 1, centre x 0, and centre, radius and
    // rotation specified on screen.
    KxPolygonSettings settings;
    platform::ScriptedMessageBoxes boxes;
    // Must stay declared after boxes: it is built from that object and, members being destroyed in
    // reverse order, goes away before it.
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
};

TEST_F(PolygonDialogTest, ShowsTheSettingsWithTheirTextsAndEnablesOnlyTypedValues)
{
    settings.sides = 7;
    // Picked to show the number format: 1.234567 is expected as 1.23457 and -2 as -2.0.
    settings.centre = CGePoint(1.234567, -2);
    settings.radius = 2.5;
    // The setting is in radians and the field in degrees, so a quarter turn shows as 90.0.
    settings.rotation = M_PI / 2;
    settings.inscribed = false;
    // Only the centre is switched to typed values. Radius and rotation keep their on-screen
    // default, so CentreX is enabled while the other two fields are not.
    settings.centreOnScreen = false;
    auto text = [](DialogDriver& d, int item) { return platform::GetDialogItemText(d.Dialog(), item); };
    auto checked = [](DialogDriver& d, int item) { return platform::GetButtonCheck(d.Item(item)) == 1; };
    auto enabled = [](DialogDriver& d, int item) {
        return platform::IsEnabled(platform::GetDialogItem(d.Dialog(), item));
    };
    // Clicks reach the dialog once the step that made them has returned.
    platform::ScriptDialog(kPolygonTemplate,
                           {[&](DialogDriver& d) {
                                EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Draw Polygon");
                                EXPECT_EQ(text(d, pid::SidesLabel), u"Number of vertices :");
                                EXPECT_EQ(text(d, pid::RadiusOnScreen), u"Specify on-screen");
                                EXPECT_EQ(text(d, pid::Sides), u"7");
                                EXPECT_EQ(text(d, pid::CentreX), u"1.23457");
                                EXPECT_EQ(text(d, pid::CentreY), u"-2.0");
                                EXPECT_EQ(text(d, pid::Radius), u"2.5");
                                EXPECT_EQ(text(d, pid::Rotation), u"90.0");
                                // One flag drives two buttons: inscribed is false, so
                                // Circumscribed must be the checked one.
                                EXPECT_FALSE(checked(d, pid::Inscribed));
                                EXPECT_TRUE(checked(d, pid::Circumscribed));
                                EXPECT_FALSE(checked(d, pid::CentreOnScreen));
                                EXPECT_TRUE(checked(d, pid::RadiusOnScreen));
                                EXPECT_TRUE(enabled(d, pid::CentreX));
                                EXPECT_FALSE(enabled(d, pid::Radius));
                                EXPECT_FALSE(enabled(d, pid::Rotation));
                                // Swaps the two states: the radius becomes typed and the centre
                                // on-screen. The effect on the fields is read in the next step,
                                // once the dialog has handled the clicks.
                                d.Check(pid::RadiusOnScreen, false);
                                d.Check(pid::CentreOnScreen, true);
                                d.Click(pid::Inscribed);
                            },
                            [&](DialogDriver& d) {
                                // Each box follows its value's edit.
                                EXPECT_TRUE(enabled(d, pid::Radius));
                                EXPECT_FALSE(enabled(d, pid::CentreY));
                                // Choosing Inscribed must clear its counterpart without a click on
                                // it.
                                EXPECT_FALSE(checked(d, pid::Circumscribed));
                                d.Click(platform::kIdOk);
                            }});
    EXPECT_TRUE(PolygonDialog(settings, nullptr));
    EXPECT_TRUE(settings.inscribed);
    EXPECT_TRUE(settings.centreOnScreen);
    EXPECT_FALSE(settings.radiusOnScreen);
    // The rotation box was left alone, so its default must survive the OK.
    EXPECT_TRUE(settings.rotationOnScreen);
    // The count goes out to the field as text and comes back from it, so an unedited 7 must return
    // as 7.
    EXPECT_EQ(settings.sides, 7);
}

TEST_F(PolygonDialogTest, OkReadsTheValuesAndTheRotationInDegrees)
{
    // Typed centre and radius are wanted here, so their on-screen boxes are off; rotation stays
    // on-screen until the second run.
    settings.centreOnScreen = settings.radiusOnScreen = false;
    // 60 is the largest count accepted, as 61 is refused in the next test, and 0.0001 shows that a
    // radius need only be above 0. The bad centre text does not stop the OK, because a centre of 0
    // is a valid value.
    EXPECT_TRUE(Run({{pid::Sides, u"60"}, {pid::CentreX, u"12.5"}, {pid::CentreY, u"abc"}, {pid::Radius, u"0.0001"}}));
    EXPECT_EQ(settings.sides, 60);
    EXPECT_EQ(settings.centre.x, 12.5);
    EXPECT_EQ(settings.centre.y, 0) << "unreadable text reads as 0";
    EXPECT_EQ(settings.radius, 0.0001);
    settings.rotationOnScreen = false;
    // 3 is the smallest count accepted. The rotation is typed in degrees and must arrive in
    // radians.
    EXPECT_TRUE(Run({{pid::Sides, u"3"}, {pid::Rotation, u"90"}}));
    EXPECT_EQ(settings.sides, 3);
    // Compared with a tolerance because the conversion from degrees is done in floating point.
    EXPECT_NEAR(settings.rotation, M_PI / 2, 1e-12);
    // Neither limit, 60 or 3, may bring up the refusal message.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PolygonDialogTest, AnOutOfRangeCountOrRadiusIsNamedAndTheDialogStaysOpen)
{
    struct Case {
        int item;
        const char16_t* text;
    };
    // The counts 2 and 61 lie just outside the range 3 to 60, and a radius of 0 just below what is
    // allowed. The word is refused through the range as well: unreadable text reads as 0, which is
    // less than 3.
    const Case refused[] = {{pid::Sides, u"2"},    {pid::Sides, u"61"}, {pid::Sides, u"-5"},
                            {pid::Sides, u"five"}, {pid::Radius, u"0"}, {pid::Radius, u"-1"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
        // The list of shown boxes grows over the whole loop, so each case is measured against the
        // count before it.
        const size_t shownBefore = boxes.Shown().size();
        // The answer is queued before the dialog runs, since the message comes up while
        // PolygonDialog is still on the stack.
        boxes.Answer(platform::MessageAnswer::Ok);
        // Back to the defaults for each case, because the checks below expect 5 sides, radius 1
        // and centre x 0.
        settings = KxPolygonSettings();
        settings.centreOnScreen = settings.radiusOnScreen = false;
        platform::ScriptDialog(kPolygonTemplate,
                               {[&c](DialogDriver& d) {
                                    // A valid edit next to the bad one: if OK wrote fields before
                                    // checking them all, this 7 would show up in the settings.
                                    d.Type(pid::CentreX, u"7");
                                    d.Type(c.item, c.text);
                                    d.Click(platform::kIdOk);
                                },
                                // Still open: the user corrects the field, or gives up.
                                [](DialogDriver& d) { d.Click(platform::kIdCancel); }});
        // False comes from the Cancel in the second step; had the refused OK closed the dialog,
        // that step would not have been reached.
        EXPECT_FALSE(PolygonDialog(settings, nullptr));
        // Stops the test if no box was shown, since the next line reads the last one.
        ASSERT_EQ(boxes.Shown().size(), shownBefore + 1);
        EXPECT_EQ(boxes.Shown().back().text, u"Invalid value.");
        EXPECT_EQ(settings.sides, 5);
        EXPECT_EQ(settings.radius, 1);
        EXPECT_EQ(settings.centre.x, 0) << "nothing of a refused OK is kept";
    }
}

TEST_F(PolygonDialogTest, CancelAndTheCloseBoxChangeNothing)
{
    // A valid count is typed, so only Cancel can be the reason it is not stored.
    EXPECT_FALSE(Run({{pid::Sides, u"8"}}, false));
    // The box is unchecked in one step and the dialog closed in the next, so the change has been
    // handled by the time the close box discards it.
    platform::ScriptDialog(
        kPolygonTemplate,
        {[](DialogDriver& d) { d.Check(pid::CentreOnScreen, false); }, [](DialogDriver& d) { d.Close(); }});
    EXPECT_FALSE(PolygonDialog(settings, nullptr));
    EXPECT_EQ(settings.sides, 5);
    EXPECT_TRUE(settings.centreOnScreen);
}

TEST_F(PolygonDialogTest, OpensCentredFirstThenWhereItWasLeft)
{
    // Declared outside both scripts because the second run compares its position using the size
    // measured in the first.
    platform::Rect first;
    platform::ScriptDialog(kPolygonTemplate, {[&first](DialogDriver& d) {
                               first = platform::GetWindowRect(d.Dialog());
                               const platform::Size screen = platform::GetScreenSize();
                               EXPECT_EQ(first.left, (screen.width - first.Width()) / 2);
                               // Moves the dialog away from the centre and keeps its size. Cancel
                               // follows, so the position must be remembered even when the
                               // settings are not written.
                               platform::MoveWindow(d.Dialog(), 31, 42, first.Width(), first.Height());
                               d.Click(platform::kIdCancel);
                           }});
    EXPECT_FALSE(PolygonDialog(settings, nullptr));
    platform::ScriptDialog(kPolygonTemplate, {[&first](DialogDriver& d) {
                               // The expected rectangle is the corner 31, 42 plus the first run's
                               // width and height.
                               EXPECT_EQ(platform::GetWindowRect(d.Dialog()),
                                         (platform::Rect{31, 42, 31 + first.Width(), 42 + first.Height()}));
                               d.Click(platform::kIdCancel);
                           }});
    EXPECT_FALSE(PolygonDialog(settings, nullptr));
}

} // namespace kx::test::polygon_dialog_test
