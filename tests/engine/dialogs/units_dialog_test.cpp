// The drawing units dialog driven by scripts: its samples for each unit and precision, the base angle
// in the chosen direction, what OK and Cancel leave in the drawing, and its direction picture.
#include "dialogs/dialog_conventions.h"
#include "dialogs/units_dialog.h"

#include "database/drawing.h"
#include "engine/api/builtin_strings.h"
#include "engine/commands/window_fixture.h"
#include "engine/foundation/window_system_fixture.h"
#include "foundation/ge_angle.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/combo_box.h"

#include <cmath>

namespace units_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace uid = units_id;

std::string Narrow(std::u16string_view text)
{
    std::string narrow;
    for (char16_t c : text)
        narrow += c < 128 ? char(c) : '?';
    return narrow;
}

// Each test changes the drawing's units directly, runs the dialog through Run and then looks at
// what is left in the drawing.
class UnitsDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        RegisterBuiltinStrings();
        drawing.InitDefaults();
    }
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        ResetEngineContext();
    }
    static std::u16string Text(DialogDriver& d, int item) { return platform::GetDialogItemText(d.Dialog(), item); }
    // Opens the dialog; each step runs once the one before it was handled; then OK or Cancel.
    bool Run(std::vector<platform::DialogScriptStep> steps, bool ok)
    {
        // Adds the closing click as a step of its own, so that it comes after the last choice has
        // been handled. The flag is captured by value because the step runs later, inside
        // UnitsDialog.
        steps.push_back([ok](DialogDriver& d) { d.Click(ok ? platform::kIdOk : platform::kIdCancel); });
        platform::ScriptDialog(kUnitsTemplate, std::move(steps));
        // True only when OK has been accepted: Cancel gives false, and so does OK on a read-only
        // drawing.
        return UnitsDialog(drawing, nullptr);
    }

    KxDbDrawing drawing;
};

// Runs the dialog twice for each row of the table and cancels it each time, so the samples must
// follow the choices while the drawing stays as it was.
TEST_F(UnitsDialogTest, SamplesFollowTheChosenUnitsAndPrecisions)
{
    // The precision members are positions in the combo boxes, not stored precisions; for
    // degrees-minutes-seconds the two differ.
    struct Case {
        int angleType, anglePrecItem, linearPrecItem;
        std::u16string anglePrecText, angleSample, linearSample;
    };
    // The angle samples are 45 degrees and one radian: 57.3 degrees, 57d17'44.8", 64 grads or
    // 1.0r. Trailing zeros are dropped down to one decimal, so with two decimals 2.00390625 reads
    // 2.0, with four 2.0039, and with none 2.
    const Case cases[] = {
        {0, 2, 2, u"0.00", u"5<45.0   3<57.3", u"1.57, 2.0, 3.14"},
        {1, 3, 0, u"0d00'00.0\"", u"5<45d00'00.0\"   3<57d17'44.8\"", u"2, 2, 3"},
        {2, 0, 8, u"0g", u"5<50g   3<64g", u"1.57, 2.00390625, 3.14159265"},
        {3, 4, 4, u"0.0000r", u"5<0.7854r   3<1.0r", u"1.57, 2.0039, 3.1416"},
        {4, 1, 1, u"0.0", u"5<45.0   3<57.3", u"1.6, 2.0, 3.1"},
    };
    for (const Case& c : cases) {
        // The step of 4 tries just the first and the last linear type.
        for (int linearType = 0; linearType < 5; linearType += 4) // the linear type leaves the sample as it is
            Run({[&](DialogDriver& d) {
                     // The angle type decides what the angle precision box offers, so the
                     // precision is chosen in the next step, once the box has been filled again.
                     d.Choose(uid::AngleType, c.angleType);
                     d.Choose(uid::LinearPrec, c.linearPrecItem);
                     d.Choose(uid::LinearType, linearType);
                 },
                 [&c](DialogDriver& d) {
                     // Degrees-minutes-seconds has 7 precisions to choose from, the other angle
                     // types 9.
                     EXPECT_EQ(platform::ComboGetCount(d.Item(uid::AnglePrec)), c.angleType == 1 ? 7 : 9);
                     d.Choose(uid::AnglePrec, c.anglePrecItem);
                 },
                 [&c](DialogDriver& d) {
                     EXPECT_EQ(platform::ComboGetText(d.Item(uid::AnglePrec), c.anglePrecItem), c.anglePrecText);
                     EXPECT_EQ(Text(d, uid::AngleSample), c.angleSample) << c.angleType;
                     EXPECT_EQ(Text(d, uid::LinearSample), c.linearSample) << c.angleType;
                 }},
                false);
    }
    EXPECT_EQ(drawing.units.auprec, 2) << "the samples give back the precision they borrow";
    EXPECT_FALSE(drawing.IsModified());
}

// The stored base angle is counter-clockwise whatever the direction; only its text follows the
// direction. Stored 30 degrees reads 360 - 30 = 330 clockwise, and a typed 90 is stored as 360 -
// 90 = 270 degrees, in radians.
TEST_F(UnitsDialogTest, ClockwiseBaseAnglesAreKeptCounterClockwise)
{
    drawing.units.angbase = 30 * kPi / 180;
    // Clears the flag after the test's own change, so that the check at the end can only see what
    // OK did.
    drawing.ClearModified();
    EXPECT_TRUE(Run({[](DialogDriver& d) {
                         EXPECT_EQ(Text(d, uid::Base), u"30.0");
                         d.Choose(uid::Direction, 1);
                     },
                     [](DialogDriver& d) {
                         EXPECT_EQ(Text(d, uid::Base), u"330.0") << "the stored angle seen clockwise";
                         d.Type(uid::Base, u"90");
                     }},
                    true));
    EXPECT_EQ(drawing.units.angdir, 1);
    EXPECT_NEAR(drawing.units.angbase, 3 * kPi / 2, 1e-12) << "clockwise 90 degrees is 270";
    EXPECT_TRUE(drawing.IsModified());
}

// Runs four dialogs in turn on one drawing: OK without a change, Cancel after changes, OK with
// changes, and OK on a read-only drawing. Each starts from the units the one before has left.
TEST_F(UnitsDialogTest, OkStoresAndMarksModifiedWhileCancelAndDmsChoicesBehave)
{
    drawing.units.auprec = 3;
    drawing.ClearModified();
    // Unchanged values confirmed leave the drawing unmodified.
    EXPECT_TRUE(Run({}, true));
    EXPECT_FALSE(drawing.IsModified());

    // A stored precision of 3 shows the seconds item of degrees-minutes-seconds; Cancel keeps all.
    const KxDrawingUnits before = drawing.units;
    EXPECT_FALSE(Run({[](DialogDriver& d) {
                          d.Choose(uid::AngleType, 1);
                          d.Choose(uid::Direction, 1);
                          d.Type(uid::Base, u"45");
                      },
                      [](DialogDriver& d) {
                          // The list for degrees-minutes-seconds does not match stored precisions
                          // one to one: precision 3 selects item 2, and item 1 is stored as 2.
                          EXPECT_EQ(platform::ComboGetCurSel(d.Item(uid::AnglePrec)), 2);
                          d.Choose(uid::AnglePrec, 1);
                      }},
                     false));
    EXPECT_EQ(drawing.units.aunits, before.aunits);
    EXPECT_EQ(drawing.units.angdir, before.angdir);
    EXPECT_EQ(drawing.units.angbase, before.angbase);
    EXPECT_EQ(drawing.units.auprec, 3);
    EXPECT_FALSE(drawing.IsModified());

    EXPECT_TRUE(Run({[](DialogDriver& d) {
                         d.Choose(uid::AngleType, 1);
                         d.Choose(uid::InsertUnits, 6);
                         d.Choose(uid::LinearType, 3);
                     },
                     [](DialogDriver& d) { d.Choose(uid::AnglePrec, 1); }},
                    true));
    EXPECT_EQ(drawing.units.aunits, 1);
    EXPECT_EQ(drawing.units.auprec, 2) << "the minutes item stands for precision 2";
    EXPECT_EQ(drawing.units.insunits, 6);
    // Linear types are stored one higher than their place in the list, so item 3 gives 4. The
    // insert units chosen above are stored as their item number.
    EXPECT_EQ(drawing.units.lunits, 4);
    EXPECT_TRUE(drawing.IsModified());

    drawing.ClearModified();
    drawing.readOnly = true;
    // Item 0 would be stored as 1, so an unchanged 4 shows that OK wrote nothing.
    EXPECT_FALSE(Run({[](DialogDriver& d) { d.Choose(uid::LinearType, 0); }}, true));
    EXPECT_EQ(drawing.units.lunits, 4) << "a locked drawing keeps its units";
}

// The direction picture of a 78 by 58 pixel box: where the blue base arrow and the red half turn go.
TEST_F(UnitsDialogTest, DirectionPictureShowsTheBaseAngleAndTheSense)
{
    constexpr platform::Color kBlue = platform::Rgb(0, 0, 255), kRed = platform::Rgb(255, 0, 0);
    const platform::Rect box{0, 0, 78, 58};
    // The centre is half of the 78 by 58 box. The arrow is probed at half of r1, which for base 0
    // is (49, 29), and the half turn at its full radius r2, which is (39, 14) at the top, since y
    // grows downwards.
    const int cx = 39, cy = 29, r1 = 20, r2 = 15;
    struct Case {
        double base;
        bool clockwise;
        // Each colour has a point where it must be and the opposite point across the centre where
        // it must not, so a mirrored picture fails.
        platform::Point blue, notBlue, red, notRed;
    };
    const Case cases[] = {
        // Base 0: the arrow goes right; counter-clockwise the half turn runs over the top.
        {0, false, {cx + r1 / 2, cy}, {cx - r1 / 2, cy}, {cx, cy - r2}, {cx, cy + r2}},
        {0, true, {cx + r1 / 2, cy}, {cx - r1 / 2, cy}, {cx, cy + r2}, {cx, cy - r2}},
        // 270 degrees: the arrow points down; counter-clockwise the half turn passes on the right.
        {3 * kPi / 2, false, {cx, cy + r1 / 2}, {cx, cy - r1 / 2}, {cx + r2, cy}, {cx - r2, cy}},
        {3 * kPi / 2, true, {cx, cy + r1 / 2}, {cx, cy - r1 / 2}, {cx - r2, cy}, {cx + r2, cy}},
    };
    for (const Case& c : cases) {
        auto bitmap = platform::Bitmap::CreateDib(box.right, box.bottom, 32);
        // Draws into a bitmap in memory, so the picture can be checked pixel by pixel without a
        // dialog.
        platform::Canvas dc(platform::CanvasKind::Memory, bitmap);
        PaintUnitsDirection(dc, box, c.base, c.clockwise);
        // Whole-pixel truncation may move a figure by one pixel: look round the point.
        const auto near = [&dc](platform::Point p, platform::Color colour) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dc.GetPixel({p.x + dx, p.y + dy}) == colour)
                        return true;
            return false;
        };
        EXPECT_TRUE(near(c.blue, kBlue)) << c.base << " " << c.clockwise;
        EXPECT_FALSE(near(c.notBlue, kBlue)) << c.base << " " << c.clockwise;
        EXPECT_TRUE(near(c.red, kRed)) << c.base << " " << c.clockwise;
        EXPECT_FALSE(near(c.notRed, kRed)) << c.base << " " << c.clockwise;
        EXPECT_EQ(dc.GetPixel({1, 1}), platform::Rgb(240, 240, 240)) << "the button face round the figure";
    }
}

class UnitsCommandTest : public kx::test::DrawingWindowTest {};

// Runs the dialog through the typed command instead of a direct call, which shows that it gets the
// window's own drawing. The choice and OK are separate steps, so the choice is handled first.
TEST_F(UnitsCommandTest, UnitsOpensTheDialogOnTheWindowsDrawing)
{
    drawing.ClearModified();
    platform::ScriptDialog(
        kUnitsTemplate,
        {[](DialogDriver& d) { d.Choose(uid::LinearPrec, 6); }, [](DialogDriver& d) { d.Click(platform::kIdOk); }});
    window->ExecCommandText(u"units");
    EXPECT_EQ(drawing.units.luprec, 6);
    EXPECT_TRUE(drawing.IsModified());
    // The command is recorded in capitals although it was typed in small letters.
    EXPECT_EQ(View()->lastCommand, u"UNITS");
}

} // namespace units_dialog_test
