// Lineweight Settings: the current lineweight set on OK; display, default and scale shown at once and
// taken back by Cancel (the default only to the value last applied); the listing unit.
#include "dialogs/lineweight_dialog.h"
#include "dialogs/lineweight_text.h"

#include "layer_dialog_fixture.h"
#include "platform/ui/list_box.h"
#include "platform/ui/track_bar.h"

namespace lineweight_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace id = lineweight_id;

// Drives the Lineweight Settings dialog with scripted steps and compares the drawing before,
// during and after each run. Run queues the script and returns the dialog's answer, true for OK
// and false for Cancel. Some steps drain the message queue first, so that changes shown at once
// have reached the drawing when they are checked.
class LineweightDialogTest : public test::LayerDialogTest {
protected:
    void TearDown() override
    {
        // The unit outlives the dialog, so a test that chose inches would otherwise pass it on to
        // the next one.
        ListLineweightsInInches(false);
        LayerDialogTest::TearDown();
    }
    bool Run(std::function<void(DialogDriver&)> step)
    {
        platform::ScriptDialog(kLineweightTemplate, {std::move(step)});
        return LineweightDialog(drawing, nullptr);
    }
};

TEST_F(LineweightDialogTest, OkSetsTheChosenCurrentLineweight)
{
    drawing.SetLineweight(25);
    EXPECT_TRUE(Run([](DialogDriver& d) {
        EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Lineweight Settings");
        // Three named entries, with ByLayer at 0, come before the widths; 0.25 mm is the width at
        // index 7, hence row 10.
        EXPECT_EQ(platform::ListGetCurSel(d.Item(id::List)), 3 + 7) << "0.25 mm";
        EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::Current), u"Current Lineweight:  0.25 mm");
        d.Choose(id::List, 0);
        EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), id::Current), u"Current Lineweight:  ByLayer");
        d.Click(platform::kIdOk);
    }));
    EXPECT_EQ(drawing.Lineweight(), -1);

    EXPECT_FALSE(Run([](DialogDriver& d) {
        d.Choose(id::List, 5);
        d.Click(platform::kIdCancel);
    }));
    EXPECT_EQ(drawing.Lineweight(), -1) << "Cancel leaves the current lineweight";
}

TEST_F(LineweightDialogTest, CancelTakesBackDisplayScaleAndTheDefaultNotYetApplied)
{
    // 30 lies beyond the track bar's end of 20. Cancel must bring back 30 itself, not the position
    // shown.
    drawing.SetLineweightScale(30);
    drawing.ClearModified();
    EXPECT_FALSE(Run([this](DialogDriver& d) {
        EXPECT_EQ(platform::TrackBarGetPos(d.Item(id::Scale)), 20) << "a scale of 30 shows at the end";
        platform::TrackBarDragTo(d.Item(id::Scale), 10);
        Drain();
        EXPECT_EQ(drawing.LineweightScale(), 10) << "at once";
        d.Check(id::Display, true);
        Drain();
        EXPECT_TRUE(drawing.LineweightDisplay());
        // This list has no named entries in front, so index 10 is the width itself: 0.25 is at 7,
        // then 0.30, 0.35 and 0.40.
        d.Choose(id::Default, 10); // 0.40 mm
        Drain();
        EXPECT_EQ(drawing.DefaultLineweight(), 40);
        d.Click(platform::kIdCancel);
    }));
    EXPECT_EQ(drawing.LineweightScale(), 30);
    EXPECT_FALSE(drawing.LineweightDisplay());
    EXPECT_EQ(drawing.DefaultLineweight(), 25);

    EXPECT_FALSE(Run([](DialogDriver& d) {
        d.Choose(id::Default, 10);
        // Apply makes 0.40 mm the value Cancel returns to, so the later choice of entry 0 is
        // dropped without going back to 25.
        Push(d, id::Apply);
        d.Choose(id::Default, 0);
        d.Click(platform::kIdCancel);
    }));
    EXPECT_EQ(drawing.DefaultLineweight(), 40) << "back to the value applied";
    EXPECT_TRUE(drawing.IsModified());
}

TEST_F(LineweightDialogTest, InchesListLineweightsInInchesFromThenOn)
{
    EXPECT_TRUE(Run([](DialogDriver& d) {
        d.Click(id::Inches);
        Drain();
        EXPECT_EQ(platform::IsDialogButtonChecked(d.Dialog(), id::Millimetres), 0);
        EXPECT_EQ(platform::ListGetText(d.Item(id::List), 3 + 7), u"0.25 mm") << "the list's own texts stay";
        d.Click(platform::kIdOk);
    }));
    EXPECT_TRUE(LineweightsListedInInches());
    // 0.25 mm / 25.4 is 0.0098 inch, shown with three decimals as 0.010.
    EXPECT_EQ(LineweightText(25), u"0.010 \"");
}

} // namespace lineweight_dialog_test
