// The "Point Style" dialog, opened by the drawing window's PSTYLE: what it shows of the drawing's
// point style, what OK writes, what its preview paints, and what Cancel leaves.
#include "dialogs/dialog_strings.h"
#include "dialogs/point_style_dialog.h"

#include "engine/commands/window_fixture.h"
#include "foundation/host_events.h"
#include "platform/core/utf.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/paint.h"

namespace kx::test::point_style_dialog_test {

using platform::DialogDriver;
namespace sid = point_style_id;

// The preview's pixels that differ from its background (the top left pixel).
int MarkedPixels(DialogDriver& d)
{
    // Paints any pending change now, so the pixels read below belong to the edit made last.
    platform::UpdateWindow(d.Item(sid::Preview));
    const auto surface = platform::GetWindowSurface(d.Item(sid::Preview));
    // With no surface the count is -1, a value that fails both the check for 0 marks and the check
    // for more than 0, so a preview that did not paint cannot pass as an empty one.
    if (!surface)
        return -1;
    // The corner stands for the background, so the count holds as long as the mark does not reach
    // that pixel.
    const platform::Color background = surface->PixelAt(0, 0);
    int marked = 0;
    for (int y = 0; y < surface->Height(); ++y)
        for (int x = 0; x < surface->Width(); ++x)
            marked += surface->PixelAt(x, y) != background;
    return marked;
}

// Gives the tests a drawing window and its drawing from the base fixture, plus the dialog's
// strings. A test sets the point style on the drawing, runs the command and reads the drawing
// back; the strings are needed because the captions and list entries are compared as text.
class PointStyleDialogTest : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        RegisterDialogStrings();
    }
    // PSTYLE from the command line, its dialog driven by the step.
    void RunPstyle(platform::DialogScriptStep step)
    {
        // The script has to be queued before the command is run, because the command opens the
        // dialog and the tests read the drawing as soon as it returns.
        platform::ScriptDialog(kPointStyleTemplate, {std::move(step)});
        window->ExecCommandText(u"pstyle");
    }
};

TEST_F(PointStyleDialogTest, ShowsTheModeAndSizeAndOkWritesTheEditedOnes)
{
    // 35 is 3 + 32: shape 3 in the low bits and 32 for the circle, which is why the list is
    // expected at entry 3 with Circle checked and Filled clear.
    drawing.units.pointMode = 35; // X with a circle
    // The sign carries the kind of size: -5 is expected as the text 5.0 with entry 1 of the kind
    // list, the relative one.
    drawing.units.pointSize = -5; // 5 % of the window height
    // Cleared so that the modified flag checked after OK can come only from the dialog.
    drawing.ClearModified();
    RunPstyle([](DialogDriver& d) {
        auto checked = [&d](int item) { return platform::GetButtonCheck(d.Item(item)) == 1; };
        EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Point Style");
        EXPECT_EQ(platform::ComboGetCurSel(d.Item(sid::Shape)), 3);
        EXPECT_EQ(platform::ComboGetText(d.Item(sid::Shape), 2), u"Plus sign through the point");
        EXPECT_TRUE(checked(sid::Circle));
        EXPECT_FALSE(checked(sid::Filled));
        EXPECT_EQ(platform::GetDialogItemText(d.Dialog(), sid::Size), u"5.0");
        EXPECT_EQ(platform::ComboGetCurSel(d.Item(sid::SizeKind)), 1);
        EXPECT_EQ(platform::ComboGetText(d.Item(sid::SizeKind), 1), u"% of window height");
        d.Check(sid::Filled, true);
        d.Type(sid::Size, u"2.5");
        d.Choose(sid::SizeKind, 0);
        d.Click(platform::kIdOk);
    });
    // 291 is 35 + 256: checking Filled adds 256 and leaves the shape and the circle as they were.
    EXPECT_EQ(drawing.units.pointMode, 291);
    // With entry 0, the absolute one, the typed size is stored positive, although the old value
    // was negative.
    EXPECT_EQ(drawing.units.pointSize, 2.5);
    EXPECT_TRUE(drawing.IsModified());

    // A shape chosen in the list replaces only the shape bits; a typed size with the relative
    // entry is stored negative, whatever its sign.
    RunPstyle([](DialogDriver& d) {
        // The second run opens on what the first one stored; 2.5 is positive, so the absolute
        // entry is selected.
        EXPECT_EQ(platform::ComboGetCurSel(d.Item(sid::SizeKind)), 0);
        d.Choose(sid::Shape, 2);
        d.Check(sid::Circle, false);
        d.Type(sid::Size, u"-7");
        d.Choose(sid::SizeKind, 1);
        d.Click(platform::kIdOk);
    });
    // From 291 the shape goes from 3 to 2 and the circle's 32 is dropped, while the 256 of Filled,
    // not touched in this run, stays.
    EXPECT_EQ(drawing.units.pointMode, 2 | 256);
    // The typed minus is not negated a second time: -7 stays -7, as 7 would also have become.
    EXPECT_EQ(drawing.units.pointSize, -7);
}

TEST_F(PointStyleDialogTest, CancelAndALockedDrawingKeepTheStyle)
{
    drawing.units.pointMode = 3;
    drawing.units.pointSize = 1;
    // Two ways to write nothing: first Cancel on a writable drawing, then OK on a read-only one.
    // Both must leave 3 and 1 and the modified flag clear.
    for (bool locked : {false, true}) {
        drawing.readOnly = locked;
        drawing.ClearModified();
        RunPstyle([locked](DialogDriver& d) {
            d.Choose(sid::Shape, 0);
            d.Type(sid::Size, u"9");
            d.Click(locked ? platform::kIdOk : platform::kIdCancel);
        });
        EXPECT_EQ(drawing.units.pointMode, 3) << locked;
        EXPECT_EQ(drawing.units.pointSize, 1) << locked;
        EXPECT_FALSE(drawing.IsModified()) << locked;
    }
    // Writable again, or the OK below would be ignored and the size would stay 1.
    drawing.readOnly = false;
    // Unreadable text reads as 0, which counts as relative.
    RunPstyle([](DialogDriver& d) {
        d.Type(sid::Size, u"big");
        d.Click(platform::kIdOk);
    });
    EXPECT_EQ(drawing.units.pointSize, 0);
}

TEST_F(PointStyleDialogTest, ThePreviewShowsTheEditedShapeAndLeavesTheDrawingsStyle)
{
    drawing.units.pointMode = 1; // none
    drawing.units.pointSize = -5;
    drawing.ClearModified();
    int cross = 0;
    // The work is split over three steps so that the dialog can handle a change before the next
    // step counts pixels: None gives 0, shape 3 gives the count kept in cross, and the square must
    // raise it.
    platform::ScriptDialog(kPointStyleTemplate,
                           {[](DialogDriver& d) {
                                EXPECT_EQ(MarkedPixels(d), 0) << "no mark for the shape None";
                                d.Choose(sid::Shape, 3);
                            },
                            [&cross](DialogDriver& d) {
                                cross = MarkedPixels(d);
                                EXPECT_GT(cross, 0);
                                d.Check(sid::Square, true);
                            },
                            [&](DialogDriver& d) {
                                EXPECT_GT(MarkedPixels(d), cross) << "the square adds its frame";
                                // Checked while the dialog is still open and has just painted
                                // shape 3 with a square, so the edited style must not have stayed
                                // in the drawing.
                                EXPECT_EQ(drawing.units.pointMode, 1)
                                    << "painting borrows the drawing's style only while it paints";
                                EXPECT_EQ(drawing.units.pointSize, -5);
                                d.Click(platform::kIdCancel);
                            }});
    window->ExecCommandText(u"pstyle");
    // Painting the preview must not mark the drawing as modified either.
    EXPECT_FALSE(drawing.IsModified());
}

TEST_F(PointStyleDialogTest, HelpNamesThePointStyleTopic)
{
    // Static because the handler below captures nothing and could not reach a plain local.
    static int topic = 0;
    RegisterHostEvent<HostEvent::Help>([](void*, int t) { topic = t; });
    RunPstyle([](DialogDriver& d) {
        d.Click(sid::Help);
        // Ends the dialog, so that the command returns and the topic can be checked.
        d.Click(platform::kIdCancel);
    });
    EXPECT_EQ(topic, 11);
    // Removes the handler, so later tests do not run with this one still registered.
    RegisterHostEvent<HostEvent::Help>(nullptr);
}

} // namespace kx::test::point_style_dialog_test
