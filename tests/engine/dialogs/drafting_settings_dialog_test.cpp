// The drafting settings sheet opened by the window's commands, driven by scripts: the grid values
// reach the view at OK, the tracking and object snap copies replace the view's only at OK, the new
// polar angle's checks, the remembered page and the object snap options that stay whatever closes.
#include "dialogs/dialog_conventions.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/drafting_settings_dialog.h"
#include "dialogs/input_value_dialog.h"
#include "dialogs/osnap_options_dialog.h"

#include "database/snap_query.h"
#include "engine/api/kadrix_ids.h"
#include "engine/commands/window_fixture.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/ui/button.h"
#include "platform/ui/list_box.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/track_bar.h"

namespace drafting_settings_dialog_test {

using namespace kx;
using namespace kx::test;
using platform::DialogDriver;
namespace gid = grid_page_id;
namespace pid = polar_page_id;
namespace oid = object_snap_page_id;

// Opens the drafting settings sheet through window commands and compares the view's state with
// what the scripts typed. A test first queues scripts for every dialog it expects, then runs the
// command; OnPage does both for the sheet, while TypeAngle queues the small dialog that the polar
// page opens on top of it. Scripts wait by dialog template, so a nested dialog's script can be
// queued before the sheet's own. The kept settings and the script queue are shared between tests,
// so the fixture clears them. Message boxes are answered from the fixture's scripted set, which
// also records their texts.
class DraftingSettingsTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        RegisterDialogStrings();
        // The kept settings outlive a closed sheet, so without this the remembered page and angle
        // text would depend on which test ran before.
        KeptDraftingSettings() = {};
    }
    void TearDown() override
    {
        KeptDraftingSettings() = {};
        // The count has to be read before the reset below empties the queue. A script left over
        // means that a command opened fewer dialogs than the test planned.
        EXPECT_EQ(platform::PendingDialogScripts(), 0) << "a scripted dialog never opened";
        platform::ResetDialogScripts();
        DrawingWindowTest::TearDown();
    }
    // Returns a reference to the live state, so a test can take it once and still see what later
    // commands change.
    KxViewState& State() { return View()->State(); }

    using PageStep = std::function<void(DialogDriver&)>;
    // The next sheet is driven by steps on the page shown (its index checked), each handled before
    // the next runs, then OK or Cancel.
    static void ScriptPage(int expectedPage, std::vector<PageStep> acts, bool ok)
    {
        std::vector<platform::DialogScriptStep> steps;
        // Each act becomes a step of its own and is captured by value, because the steps run only
        // when the sheet opens, after this function has returned.
        for (PageStep& act : acts)
            steps.push_back([expectedPage, act](DialogDriver& sheet) {
                const int shown = platform::PropertySheetCurrentPage(sheet.Dialog());
                EXPECT_EQ(shown, expectedPage);
                // The page window is looked up anew in every step, so an act works on the page
                // shown at that moment and needs no handle from an earlier step.
                DialogDriver page(platform::PropertySheetPageWindow(sheet.Dialog(), shown));
                act(page);
            });
        // Closing is a separate last step, so the final act's messages are handled first. With no
        // acts this is the whole script, and the sheet closes untouched.
        steps.push_back([ok](DialogDriver& sheet) { sheet.Click(ok ? platform::kIdOk : platform::kIdCancel); });
        platform::ScriptDialog(platform::kPropertySheetTemplate, std::move(steps));
    }
    void OnPage(std::u16string_view command, int expectedPage, std::vector<PageStep> acts, bool ok)
    {
        ScriptPage(expectedPage, std::move(acts), ok);
        // The script must already be queued here, because the command opens the sheet and the
        // checks after this call rely on it being closed again.
        window->ExecCommandText(command);
    }
    // The next new-angle dialog takes the text.
    static void TypeAngle(std::u16string text)
    {
        // Several calls queue up in order, and each click on New takes the next one. The text is
        // captured by value, since the dialog opens long after this call.
        platform::ScriptDialog(kInputValueTemplate, {[text](DialogDriver& d) {
                                   d.Type(input_value_id::Value, text);
                                   d.Click(platform::kIdOk);
                               }});
    }
    std::vector<std::u16string> Warnings() const
    {
        // Holds the texts of all boxes shown since the test began, in order, so a second sheet in
        // the same test adds to the first one's warnings.
        std::vector<std::u16string> texts;
        for (const auto& box : boxes.Shown())
            texts.push_back(box.text);
        return texts;
    }

    // Declared before the service that refers to it: members are destroyed in reverse order, so
    // the boxes outlive their registration.
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
};

// Runs GRID once per case on the same view, so each case starts from the values the one before it
// left behind.
TEST_F(DraftingSettingsTest, GridPageShowsTheViewAndAppliesCheckedValuesAtOk)
{
    KxViewState& state = State();
    state.gridOn = false;
    state.gridStep = CGePoint(2.5, 1);
    state.boldX = state.boldY = 10;
    struct Case {
        std::u16string stepX, boldX, boldY;
        double expectedStepX;
        int expectedBoldX, expectedBoldY;
    };
    // A refused bold spacing keeps what the view already holds, so the expected values depend on
    // the order of the rows. Row one keeps the 10 set above, and row three's "x" keeps the 2 that
    // row two stored. A refused step does not keep its old value but becomes 1.
    const Case cases[] = {
        {u"0", u"1", u"101", 1, 10, 10},     // a zero step becomes 1, bold spacings outside 2..100 stay
        {u"abc", u"2", u"100", 1, 2, 100},   // unreadable step becomes 1; both ends of the range taken
        {u"0.25", u"x", u"7", 0.25, 2, 7},   // unreadable bold spacing reads 0 and is refused
        {u"0.00009", u"50", u"3", 1, 50, 3}, // below the smallest step
    };
    bool first = true;
    for (const Case& c : cases) {
        // Cleared for each case, so that the modified flag checked at the end comes from this
        // case's OK.
        drawing.ClearModified();
        OnPage(u"GRID", drafting_page::Grid, {[&](DialogDriver& page) {
                   // The texts match the starting values in the first run only; later runs show
                   // what the previous case stored. A step of 2.5 appears with four decimals, a
                   // spacing of 10 as a whole number.
                   if (first) {
                       EXPECT_EQ(platform::GetDialogItemText(page.Dialog(), gid::StepX), u"2.5000");
                       EXPECT_EQ(platform::GetDialogItemText(page.Dialog(), gid::BoldY), u"10");
                       EXPECT_EQ(platform::GetDialogItemText(page.Dialog(), gid::GridOn), u"Grid On (F7)");
                   }
                   page.Check(gid::GridOn, true);
                   page.Check(gid::SnapOn, true);
                   page.Type(gid::OriginX, u"3.5");
                   page.Type(gid::StepX, c.stepX);
                   page.Type(gid::StepY, u"4");
                   page.Type(gid::BoldX, c.boldX);
                   page.Type(gid::BoldY, c.boldY);
               }},
               true);
        first = false;
        EXPECT_TRUE(state.gridOn);
        EXPECT_TRUE(state.snapOn);
        EXPECT_EQ(state.gridOrigin.x, 3.5);
        EXPECT_EQ(state.gridStep.x, c.expectedStepX) << Narrow(c.stepX);
        EXPECT_EQ(state.gridStep.y, 4);
        EXPECT_EQ(state.boldX, c.expectedBoldX) << Narrow(c.boldX);
        EXPECT_EQ(state.boldY, c.expectedBoldY) << Narrow(c.boldY);
        EXPECT_TRUE(drawing.IsModified()) << "the view's grid is saved with the drawing";
    }
    // The last case left the flag set, so it is cleared before the sheet is confirmed with nothing
    // typed.
    drawing.ClearModified();
    OnPage(u"GRID", drafting_page::Grid, {}, true);
    EXPECT_FALSE(drawing.IsModified()) << "OK without a change";
}

// Changes something on each of the three pages and then cancels. The nested options dialog is
// cancelled too, yet its values must be found in the engine options afterwards.
TEST_F(DraftingSettingsTest, CancelLeavesTheViewAsItWasButTheSnapOptionsStay)
{
    KxViewState& state = State();
    // The starting values differ from what the script sets, endpoint against an added midpoint and
    // increment 1 against 5, so a change that slipped through Cancel would show.
    state.snap.modes = kSnapEndpoint;
    state.polar.SetAngleStep(1);
    // A copy, not a reference, so it still holds the old step when the two are compared after the
    // command.
    const CGePoint step = state.gridStep;
    drawing.ClearModified();
    // Queued before the sheet because the click on Options in the sheet's third step opens this
    // dialog while the sheet is still up.
    platform::ScriptDialog(kOsnapOptionsTemplate, {[](DialogDriver& d) {
                               EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Object Snap Options");
                               d.Check(osnap_options_id::Marker, false);
                               d.Check(osnap_options_id::MiddleMenu, true);
                               platform::TrackBarDragTo(d.Item(osnap_options_id::MarkerSize), 12);
                               d.Click(platform::kIdCancel);
                           }});
    platform::ScriptDialog(platform::kPropertySheetTemplate,
                           {[](DialogDriver& sheet) {
                                DialogDriver grid(platform::PropertySheetPageWindow(sheet.Dialog(), 0));
                                grid.Type(gid::StepX, u"7");
                                // The tab is changed at the end of a step, so the next step finds
                                // the new page's window already in place.
                                sheet.Choose(platform::property_sheet_id::Tabs, drafting_page::Polar);
                            },
                            [](DialogDriver& sheet) {
                                DialogDriver polar(platform::PropertySheetPageWindow(sheet.Dialog(), 1));
                                polar.Choose(pid::Increment, 5);
                                polar.Check(pid::DistOn, true);
                                sheet.Choose(platform::property_sheet_id::Tabs, drafting_page::ObjectSnap);
                            },
                            [](DialogDriver& sheet) {
                                DialogDriver snap(platform::PropertySheetPageWindow(sheet.Dialog(), 2));
                                // The check boxes for the modes have consecutive ids, so a mode is
                                // reached by its offset from FirstMode.
                                snap.Check(oid::FirstMode + 1, true); // Midpoint
                                snap.Click(oid::Options);
                            },
                            [](DialogDriver& sheet) { sheet.Click(platform::kIdCancel); }});
    window->ExecCommandText(u"DSET");
    EXPECT_EQ(state.gridStep.x, step.x);
    EXPECT_EQ(state.snap.modes, uint32_t(kSnapEndpoint));
    EXPECT_EQ(state.polar.AngleStep(), 1);
    EXPECT_FALSE(state.polar.IsDistStepOn());
    // These options belong to the engine and not to the view, which is why they change although
    // the sheet discarded its copies and the drawing stays unmodified.
    const EngineOptions& options = CurrentOptions();
    EXPECT_FALSE(options.snapMarker);
    EXPECT_TRUE(options.snapMiddleButtonMenu);
    EXPECT_EQ(options.snapMarkerSize, 12);
    // The command is recorded as the last one even though its sheet was cancelled.
    EXPECT_EQ(View()->lastCommand, u"DSET");
    EXPECT_FALSE(drawing.IsModified());
}

// Confirms the polar page, then the object snap page, and checks the view after each; the rest
// reopens the sheet by other commands.
TEST_F(DraftingSettingsTest, TrackingAndSnapCopiesReachTheViewAtOkAndDsetReopensTheLastPage)
{
    KxViewState& state = State();
    drawing.ClearModified();
    OnPage(u"POLAR", drafting_page::Polar,
           {[](DialogDriver& page) {
                page.Check(pid::On, true);
                page.Choose(pid::Increment, 2);
                page.Check(pid::ExtraOn, true);
                page.Click(pid::Relative);
                page.Check(pid::DistOn, true);
            },
            [](DialogDriver& page) {
                // Relative and Absolute exclude each other, so the click in the step before must
                // have cleared Absolute.
                EXPECT_EQ(platform::IsDialogButtonChecked(page.Dialog(), pid::Absolute), 0);
                page.Type(pid::DistStep, u"2.5");
            }},
           true);
    EXPECT_TRUE(state.polar.IsOn());
    EXPECT_EQ(state.polar.AngleStep(), 2);
    EXPECT_TRUE(state.polar.ExtraAnglesOn());
    EXPECT_TRUE(state.polar.IsRelative());
    EXPECT_TRUE(state.polar.IsDistStepOn());
    EXPECT_EQ(state.polar.GetDistStep(), 2.5);
    // 360 / 30 gives 12 directions. Extra angles are switched on, but none has been added, so they
    // contribute nothing to the table.
    EXPECT_EQ(state.polar.AngleTable().size(), 12u) << "the view's table follows the 30 degree increment";
    EXPECT_TRUE(drawing.IsModified());

    // Leaves a one-shot mode pending, so that the check after OK can show it is dropped when the
    // sheet's settings reach the view.
    state.snap.oneShot = kSnapNearest;
    OnPage(u"OSNAP", drafting_page::ObjectSnap,
           {[](DialogDriver& page) { page.Click(oid::SelectAll); },
            [](DialogDriver& page) {
                EXPECT_EQ(platform::IsDialogButtonChecked(page.Dialog(), oid::LastMode), 1) << "the page is refilled";
                page.Click(oid::ClearAll);
            },
            [](DialogDriver& page) {
                page.Check(oid::FirstMode, true);     // Endpoint
                page.Check(oid::FirstMode + 5, true); // Intersection
                page.Check(oid::On, true);
            }},
           true);
    // Every mode was selected and then cleared before these two were checked, so exactly two bits
    // may remain.
    EXPECT_EQ(state.snap.modes, uint32_t(kSnapEndpoint | kSnapIntersection));
    EXPECT_EQ(state.snap.oneShot, 0u);
    EXPECT_TRUE(state.snap.IsOn());

    ScriptPage(drafting_page::ObjectSnap, {}, false);
    window->ExecCommandText(u"DSET");
    ScriptPage(drafting_page::ObjectSnap, {[](DialogDriver& page) { page.Check(oid::On, false); }}, true);
    // Opens the sheet by command number instead of by name; switching the box off must reach the
    // view in the same way.
    window->ExecCommand(kxCmdSnapSettings, 0);
    EXPECT_FALSE(state.snap.IsOn());
    // The command has to open the sheet to use up this script, or the pending count in TearDown
    // fails.
    ScriptPage(drafting_page::Grid, {}, false);
    window->ExecCommandText(u"SNAP");
}

TEST_F(DraftingSettingsTest, NewPolarAnglesAreCheckedAgainstTheTurnTheListAndItsSize)
{
    KxViewState& state = State();
    state.polar.EnableExtraAngles(true);
    const PageStep newAngle = [](DialogDriver& page) { page.Click(pid::New); };
    // With the base angle at 0, counter-clockwise: both ends of the turn are taken, a hair more is not.
    for (const char16_t* typed : {u"0", u"360", u"360.0001", u"360"})
        TypeAngle(typed);
    // One answer for each of the two refusals; the accepted angles show no box.
    boxes.Answer(platform::MessageAnswer::Ok);
    boxes.Answer(platform::MessageAnswer::Ok);
    OnPage(u"POLAR", drafting_page::Polar,
           {newAngle, newAngle, newAngle, newAngle,
            [](DialogDriver& page) {
                // 0 and 360 count as different entries although they point the same way.
                EXPECT_EQ(platform::ListGetCount(page.Item(pid::Angles)), 2);
                page.Click(pid::Delete); // the first angle, selected after every refill
            },
            [](DialogDriver& page) { EXPECT_EQ(platform::ListGetCount(page.Item(pid::Angles)), 1); }},
           true);
    ASSERT_EQ(state.polar.AngleCount(), 1);
    // Angles are held in radians, and a full turn stays a full turn instead of being folded to 0.
    EXPECT_DOUBLE_EQ(state.polar.GetAngle(0), kTwoPi);
    EXPECT_EQ(KeptDraftingSettings().newAngleText, u"360") << "the last text typed is offered again";
    const std::vector<std::u16string> outOfRange = {DialogText(u"DG_PSNAP_ARANGE"), DialogText(u"DG_PSNAP_AEXIST")};
    EXPECT_EQ(Warnings(), outOfRange);

    // A base angle of 20 degrees turns a typed 350 into a direction of 370 degrees.
    drawing.units.angbase = 20 * kPi / 180;
    TypeAngle(u"350");
    // With a full list the full message comes first, even for an angle already there.
    state.polar.DeleteAngle(0);
    // Fills the list up to its limit with whole degrees from 1 upwards. The assertion stops the
    // test if one is refused, as the checks below need a full list.
    for (int degree = 1; degree <= KxPolarSnap::kMaxAngles; ++degree)
        ASSERT_TRUE(state.polar.AddAngle(degree * kPi / 180));
    // -19 + 20 = 1, which the loop above has already added, so this angle is both a duplicate and
    // one too many.
    TypeAngle(u"-19"); // the direction of 1 degree
    boxes.Answer(platform::MessageAnswer::Ok);
    boxes.Answer(platform::MessageAnswer::Ok);
    OnPage(u"POLAR", drafting_page::Polar, {newAngle, newAngle}, true);
    EXPECT_EQ(state.polar.AngleCount(), KxPolarSnap::kMaxAngles);
    // The two boxes from the first sheet are still recorded, so the new ones are at index 2 and 3.
    // The list is full for both angles, yet 350 gets the range message: range is checked first,
    // then the size of the list, then duplicates.
    ASSERT_EQ(boxes.Shown().size(), 4u);
    EXPECT_EQ(boxes.Shown()[2].text, DialogText(u"DG_PSNAP_ARANGE"));
    EXPECT_EQ(boxes.Shown()[3].text, DialogText(u"DG_PSNAP_AFULL"));
}

} // namespace drafting_settings_dialog_test
