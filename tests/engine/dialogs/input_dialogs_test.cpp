// The value and coordinate input dialogs, driven headless: what they show, where they open, what they
// give back, and that running commands reach them through their registration.
#include "dialogs/dialog_strings.h"
#include "dialogs/input_coord_dialog.h"
#include "dialogs/input_value_dialog.h"

#include "commands/input_dialog_hook.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "engine/foundation/window_system_fixture.h"
#include "foundation/engine_icons.h"
#include "foundation/ge_angle.h"
#include "foundation/host_events.h"
#include "foundation/lang_tables.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/icon.h"

#include <cmath>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace input_dialogs_test {

using namespace kx;
using platform::DialogDriver;
namespace cid = input_coord_id;

namespace {

// What the help callback received last, and how often it was called. The topic starts at -1 so
// that an event that did not arrive cannot pass for the topic the test expects, which is 7.
struct HelpCall {
    void* handle = nullptr;
    int topic = -1;
    int count = 0;
};
// Global because the callback is a plain function and has no object to write to. SetUp clears it
// before each test.
HelpCall g_help;

// Stands in for the host's help handler. It replaces the handle and the topic and raises the
// count; the new record is built from the old count before it is assigned.
void RecordHelp(void* handle, int topic)
{
    g_help = {handle, topic, g_help.count + 1};
}

std::u16string Text(DialogDriver& d, int item)
{
    return platform::GetDialogItemText(d.Dialog(), item);
}

bool Enabled(DialogDriver& d, int item)
{
    return platform::IsEnabled(platform::GetDialogItem(d.Dialog(), item));
}

// Gives each test a drawing with default contents, its first view and a visible owner window. A
// test queues a script for a dialog, opens the dialog, and then looks at the value it was allowed
// to change. The coordinate tests go through Coord, while the value dialog is called directly
// because its place and capacity vary.
class InputDialogsTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        RegisterDialogStrings();
        // The coordinate dialog is handed a view and not the drawing, so the defaults must supply
        // at least one view before any test runs.
        drawing.InitDefaults();
        view = drawing.Views().FirstView();
        ASSERT_NE(view, nullptr);
        // Angles appear in degrees with four decimals. The tests depend on it when they compare
        // texts such as 53.1301.
        drawing.units.aunits = 0;
        drawing.units.auprec = 4;
        // The owner has a fixed place and size, a caption and a border area, so its client area
        // does not begin where its window does. The placement test relies on that difference.
        platform::RegisterWindowClass({u"InputOwner", &platform::DefaultWindowProc});
        owner = platform::CreateWindow({u"InputOwner", u"",
                                        platform::style::Popup | platform::style::Caption | platform::style::Visible, 0,
                                        200, 100, 400, 300});
        g_help = {};
    }
    // The windows are taken down first, then the engine's shared state is reset. Tests here change
    // icons, language texts, the event switch and the kept coordinate mode, and another test
    // expects the first mode at its start.
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        ResetEngineContext();
    }

    // Opens the coordinate dialog on a script and gives back its answer.
    bool Coord(CGePoint base, CGePoint& point, std::vector<platform::DialogScriptStep> steps)
    {
        // The point goes both ways: its value fills the fields when the dialog opens, and it is
        // replaced when the dialog is confirmed. The base is used by the relative modes.
        platform::ScriptDialog(kInputCoordTemplate, std::move(steps));
        return InputCoordDialog(base, view, point, owner);
    }

    KxDbDrawing drawing;
    KxDbView* view = nullptr;
    platform::Window* owner = nullptr;
};

TEST_F(InputDialogsTest, ValueDialogShowsTheCallersTextsAndGivesBackAtMostCapacityLessOne)
{
    std::u16string text = u"2.5";
    platform::ScriptDialog(kInputValueTemplate, {[](DialogDriver& d) {
                               EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Rayon");
                               EXPECT_EQ(Text(d, input_value_id::Prompt), u"Rayon du cercle :");
                               EXPECT_EQ(Text(d, input_value_id::Value), u"2.5");
                               EXPECT_EQ(Text(d, platform::kIdCancel), u"Cancel") << "no text is translated";
                               // Types 40 characters with a capacity of 30. One place is kept
                               // back, so 29 come back, ending at the digit 8.
                               d.Type(input_value_id::Value, u"0123456789012345678901234567890123456789");
                               d.Click(platform::kIdOk);
                           }});
    EXPECT_TRUE(InputValueDialog(-1, -1, owner, u"Rayon", u"Rayon du cercle :", text, 30));
    EXPECT_EQ(text, u"01234567890123456789012345678");

    platform::ScriptDialog(kInputValueTemplate,
                           {[](DialogDriver& d) { d.Type(input_value_id::Value, u"7"); },
                            [](DialogDriver& d) { d.Press(platform::key::Return); }});
    EXPECT_TRUE(InputValueDialog(-1, -1, owner, u"", u"", text, 30));
    EXPECT_EQ(text, u"7") << "Enter confirms";
}

TEST_F(InputDialogsTest, ValueDialogCancelledOrClosedLeavesTheText)
{
    // Cancel and closing the window have to behave alike: the answer is false and the caller's
    // text keeps its old value, although the field already held 99.
    for (bool close : {false, true}) {
        std::u16string text = u"12";
        platform::ScriptDialog(kInputValueTemplate, {[close](DialogDriver& d) {
                                   d.Type(input_value_id::Value, u"99");
                                   close ? d.Close() : d.Click(platform::kIdCancel);
                               }});
        EXPECT_FALSE(InputValueDialog(0, 0, owner, u"", u"", text, 30));
        EXPECT_EQ(text, u"12") << (close ? "closed" : "cancelled");
    }
}

TEST_F(InputDialogsTest, ValueDialogOpensAtTheRequestedPlace)
{
    const platform::Point client = platform::ClientToScreen(owner, {0, 0});
    const platform::Rect ownerRect = platform::GetWindowRect(owner);
    // One requested place and where the dialog has to appear. The corner counts just for the cases
    // that are not centred.
    struct Case {
        int x, y;
        bool centred;           // on the owner
        platform::Point corner; // otherwise
    };
    // The signs of x and y decide how the pair is read. With both at zero or above it is an offset
    // inside the owner's client area, so (15, 25) opens 15 pixels right of the client origin and
    // 25 below it. The pair (-1, -1) centres the dialog, and one negative number alone makes the
    // pair a screen point.
    const Case cases[] = {
        {15, 25, false, {client.x + 15, client.y + 25}}, // in the owner's client pixels
        {0, 0, false, client},
        {-1, -1, true, {}},
        {-1, 40, false, {-1, 40}}, // mixed signs: a screen point
        {30, -5, false, {30, -5}},
    };
    for (const Case& c : cases) {
        // The rectangle is recorded inside the step because the window no longer exists once the
        // dialog has returned.
        platform::Rect shown;
        platform::ScriptDialog(kInputValueTemplate, {[&shown](DialogDriver& d) {
                                   shown = platform::GetWindowRect(d.Dialog());
                                   d.Click(platform::kIdCancel);
                               }});
        std::u16string text;
        InputValueDialog(c.x, c.y, owner, u"", u"", text, 10);
        if (c.centred) {
            // Centred on the owner's whole window, caption included. With the owner 400 wide at
            // 200, a dialog 240 wide would open at 200 + (400 - 240) / 2 = 280.
            EXPECT_EQ(shown.left, ownerRect.left + (ownerRect.Width() - shown.Width()) / 2);
            EXPECT_EQ(shown.top, ownerRect.top + (ownerRect.Height() - shown.Height()) / 2);
        } else {
            EXPECT_EQ(shown.left, c.corner.x) << c.x << ", " << c.y;
            EXPECT_EQ(shown.top, c.corner.y) << c.x << ", " << c.y;
        }
    }
}

TEST_F(InputDialogsTest, CoordDialogOpensCentredWithLanguageTexts)
{
    // The texts are replaced in the current language table before the dialog opens. The group
    // title and the list entry are separate strings, so both are changed and both are checked.
    FindLangString(CurrentLangTable(), u"DG_COORD_POLAR")->SetText(u"Polaire");
    FindLangString(CurrentLangTable(), u"DG_COORD_POLABS")->SetText(u"Polaire, absolu");
    CGePoint point(1, 2);
    EXPECT_FALSE(Coord({}, point, {[](DialogDriver& d) {
                           const platform::Rect r = platform::GetWindowRect(d.Dialog());
                           // Centred on the screen, although an owner is passed. This differs from
                           // the value dialog, which uses its owner.
                           const platform::Size screen = platform::GetScreenSize();
                           EXPECT_EQ(r.left, (screen.width - r.Width()) / 2);
                           EXPECT_EQ(r.top, (screen.height - r.Height()) / 2);
                           EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Input Coordinates");
                           EXPECT_EQ(Text(d, cid::ModeLabel), u"Coordinate system :");
                           EXPECT_EQ(Text(d, cid::CartesianGroup), u"Cartesian");
                           EXPECT_EQ(Text(d, cid::PolarGroup), u"Polaire") << "the loaded language's text";
                           EXPECT_EQ(Text(d, cid::AngleLabel), u"Angle :");
                           EXPECT_EQ(Text(d, cid::DistanceLabel), u"Distance :");
                           EXPECT_EQ(Text(d, platform::kIdOk), u"OK");
                           EXPECT_EQ(Text(d, cid::Help), u"Help");
                           platform::Window* modes = d.Item(cid::Mode);
                           // Stops the step if the number differs, since the entries are then read
                           // by index. Entry 0 is Cartesian absolute, 1 Cartesian relative and 2
                           // polar absolute.
                           ASSERT_EQ(platform::ComboGetCount(modes), 4);
                           EXPECT_EQ(platform::ComboGetText(modes, 1), u"Cartesian, relative");
                           EXPECT_EQ(platform::ComboGetText(modes, 2), u"Polaire, absolu");
                           EXPECT_EQ(platform::ComboGetCurSel(modes), 0) << "Cartesian, absolute at start";
                           EXPECT_EQ(Text(d, cid::X), u"1.0");
                           EXPECT_EQ(Text(d, cid::Y), u"2.0");
                           d.Click(platform::kIdCancel);
                       }}));
}

TEST_F(InputDialogsTest, RelativeModesShowTheOffsetFromTheBasePointAndTheModeIsKept)
{
    // From the base (10, 10) the point lies 3 to the right and 4 up. In polar form that is a
    // distance of 5 and an angle of atan(4 / 3) = 53.1301 degrees.
    CGePoint point(13, 14);
    EXPECT_TRUE(Coord({10, 10}, point,
                      {[](DialogDriver& d) {
                           EXPECT_FALSE(Enabled(d, cid::BasePoint)) << "absolute";
                           EXPECT_FALSE(Enabled(d, cid::Angle));
                           // Changing the mode rewrites the fields at once, so the step can read
                           // them on its next line. The absolute 13 and 14 become the offsets 3
                           // and 4, and the base point's line becomes enabled.
                           d.Choose(cid::Mode, kCoordCartesianRelative);
                           EXPECT_EQ(Text(d, cid::X), u"3.0");
                           EXPECT_EQ(Text(d, cid::Y), u"4.0");
                           EXPECT_TRUE(Enabled(d, cid::BasePoint));
                           EXPECT_EQ(Text(d, cid::BasePoint), u"Base point : 10.0, 10.0");
                       },
                       [](DialogDriver& d) {
                           d.Choose(cid::Mode, kCoordPolarRelative);
                           EXPECT_EQ(Text(d, cid::Distance), u"5.0");
                           EXPECT_EQ(Text(d, cid::Angle), u"53.1301");
                           // The fields of the form not in use are disabled together with their
                           // labels and group box. They keep showing the point, but cannot be
                           // typed in.
                           for (int item : {cid::X, cid::Y, cid::CartesianGroup})
                               EXPECT_FALSE(Enabled(d, item)) << item;
                           for (int item : {cid::Angle, cid::Distance, cid::AngleLabel, cid::PolarGroup})
                               EXPECT_TRUE(Enabled(d, item)) << item;
                           // OK computes the point from the fields, so the angle is the rounded
                           // 53.1301. Over a distance of 5 that shifts the point by about
                           // 0.0000002, well inside the tolerance of 0.00001 below.
                           d.Click(platform::kIdOk);
                       }}));
    // Confirmed from the polar fields as shown, rounded angle included.
    EXPECT_NEAR(point.x, 13, 1e-5);
    EXPECT_NEAR(point.y, 14, 1e-5);
    // The chosen mode outlives the dialog. The second opening starts in it, without any choice
    // being made.
    EXPECT_EQ(CurrentCoordMode(), kCoordPolarRelative);

    EXPECT_FALSE(Coord({0, 0}, point, {[](DialogDriver& d) {
                           EXPECT_EQ(platform::ComboGetCurSel(d.Item(cid::Mode)), kCoordPolarRelative);
                           EXPECT_THROW(d.Type(cid::X, u"1"), platform::NoInputError) << "a disabled field";
                           d.Click(platform::kIdCancel);
                       }}));
}

TEST_F(InputDialogsTest, TypedFieldsGiveThePointAndRefreshTheOtherMode)
{
    // Typed keys reach the dialog after the step that types them; the next step sees their effect.
    CGePoint point;
    // The base (50, 50) must have no influence, because both modes used here are absolute. 6 and 8
    // give a distance of 10, then 90 degrees and a distance of 2 give (0, 2).
    EXPECT_TRUE(Coord({50, 50}, point,
                      {[](DialogDriver& d) {
                           d.Type(cid::X, u"6");
                           d.Type(cid::Y, u"8");
                       },
                       [](DialogDriver& d) {
                           EXPECT_EQ(Text(d, cid::Distance), u"10.0") << "polar fields follow the typing";
                           EXPECT_EQ(Text(d, cid::Y), u"8") << "the typed field is not rewritten";
                           // Choosing the mode comes before the typing because the polar fields
                           // are disabled until then.
                           d.Choose(cid::Mode, kCoordPolarAbsolute);
                           d.Type(cid::Angle, u"90");
                           d.Type(cid::Distance, u"2");
                       },
                       [](DialogDriver& d) {
                           EXPECT_EQ(Text(d, cid::X), u"0.0");
                           EXPECT_EQ(Text(d, cid::Y), u"2.0");
                           EXPECT_EQ(Text(d, cid::Angle), u"90") << "the typed field is not rewritten";
                           d.Press(platform::key::Return);
                       }}));
    // Compared with a tolerance because the cosine of 90 degrees is not exactly 0 in floating
    // point.
    EXPECT_NEAR(point.x, 0, 1e-12) << "polar absolute ignores the base point";
    EXPECT_NEAR(point.y, 2, 1e-12);
}

TEST_F(InputDialogsTest, FieldsReadTwelveCharactersAndTextThatIsNoNumberAsZero)
{
    struct Case {
        const char16_t* x;
        const char16_t* y;
        CGePoint expected;
    };
    // The first text has 13 digits, of which 12 are kept. "abc" is no number and reads as 0. "nan"
    // gives no finite value and 1e999 is beyond the range of a double, so both read as 0 too.
    const Case cases[] = {
        {u"1234567890123", u"-2.5", {123456789012, -2.5}},
        {u"abc", u"4", {0, 4}},
        {u"nan", u"1e999", {0, 0}}, // no finite number
    };
    for (const Case& c : cases) {
        // Starting from (7, 7) shows that the zeros were really written and are not left over from
        // the start.
        CGePoint point(7, 7);
        EXPECT_TRUE(Coord({}, point, {[&c](DialogDriver& d) {
                              d.Choose(cid::Mode, kCoordCartesianAbsolute);
                              d.Type(cid::X, c.x);
                              d.Type(cid::Y, c.y);
                              d.Click(platform::kIdOk);
                          }}));
        // Exact comparison is possible because Cartesian absolute values are taken over without
        // any trigonometry.
        EXPECT_EQ(point.x, c.expected.x);
        EXPECT_EQ(point.y, c.expected.y);
    }
    CGePoint point(7, 7);
    EXPECT_TRUE(Coord({1, 1}, point, {[](DialogDriver& d) {
                          d.Choose(cid::Mode, kCoordPolarRelative);
                          d.Type(cid::Angle, u"zz");
                          d.Type(cid::Distance, u"3");
                          d.Click(platform::kIdOk);
                      }}));
    // The unreadable angle counts as 0 and the base angle is along x here, so a distance of 3 from
    // (1, 1) ends at (4, 1).
    EXPECT_NEAR(point.x, 4, 1e-12) << "an angle that does not parse is the base angle";
    EXPECT_NEAR(point.y, 1, 1e-12);
}

TEST_F(InputDialogsTest, PolarAnglesFollowTheDrawingsBaseAngleAndDirection)
{
    // Angles now run clockwise from +y, so a typed angle a points in the direction 90 - a degrees.
    // Typing 0 gives (0, 1), 90 gives (1, 0) and 180 gives (0, -1).
    drawing.units.angdir = 1;
    drawing.units.angbase = kPi / 2;
    struct Case {
        const char16_t* angle;
        CGePoint expected;
    };
    for (const Case& c : {Case{u"0", {0, 1}}, Case{u"90", {1, 0}}, Case{u"180", {0, -1}}}) {
        CGePoint point;
        EXPECT_TRUE(Coord({}, point, {[&c](DialogDriver& d) {
                              d.Choose(cid::Mode, kCoordPolarAbsolute);
                              d.Type(cid::Distance, u"1");
                              d.Type(cid::Angle, c.angle);
                              d.Click(platform::kIdOk);
                          }}));
        EXPECT_NEAR(point.x, c.expected.x, 1e-12) << std::string(c.angle, c.angle + 3);
        EXPECT_NEAR(point.y, c.expected.y, 1e-12);
    }
    // The way back: the point is given and the angle field has to show it in the drawing's own
    // convention.
    CGePoint point(0, 3);
    EXPECT_FALSE(Coord({}, point, {[](DialogDriver& d) {
                           EXPECT_EQ(Text(d, cid::Angle), u"0.0") << "+y is the base angle";
                           d.Click(platform::kIdCancel);
                       }}));
}

TEST_F(InputDialogsTest, CancelOrCloseLeavesThePoint)
{
    for (bool close : {false, true}) {
        CGePoint point(3, 4);
        EXPECT_FALSE(Coord({}, point, {[close](DialogDriver& d) {
                               // Typing changes the field and not the caller's point, which is
                               // written on confirmation.
                               d.Type(cid::X, u"100");
                               close ? d.Close() : d.Click(platform::kIdCancel);
                           }}));
        EXPECT_EQ(point.x, 3);
        EXPECT_EQ(point.y, 4);
    }
}

// The coordinate dialog carries the engine's icons as they are when it opens; the one-line value
// dialog carries none.
TEST_F(InputDialogsTest, TheCoordDialogCarriesTheEnginesIconsAndTheValueDialogNone)
{
    using platform::Icon;
    using platform::IconSize;
    // Starts from icon 1, which is neither None nor an icon used below, so a script that did not
    // run would be noticed.
    struct Shown {
        Icon small = Icon(1), big = Icon(1);
    } shown;
    // Reads both icons from the open window and then cancels. The same step serves for both
    // dialogs and overwrites the record each time.
    auto record = [&shown](DialogDriver& d) {
        shown = {platform::GetWindowIcon(d.Dialog(), IconSize::Small),
                 platform::GetWindowIcon(d.Dialog(), IconSize::Big)};
        d.Click(platform::kIdCancel);
    };
    CGePoint point;
    Coord({}, point, {record});
    // Checked first because the two comparisons that follow would also hold if the engine had no
    // icons and the dialog carried none.
    EXPECT_NE(shown.small, Icon::None);
    EXPECT_EQ(shown.small, EngineIcon(IconSize::Small));
    EXPECT_EQ(shown.big, EngineIcon(IconSize::Big));

    // The icons are replaced between two openings, and the second one must show the new state, the
    // cleared big icon included.
    SetEngineIcon(IconSize::Small, Icon(0x7777));
    SetEngineIcon(IconSize::Big, Icon::None);
    Coord({}, point, {record});
    EXPECT_EQ(shown.small, Icon(0x7777));
    EXPECT_EQ(shown.big, Icon::None) << "a cleared icon is not given";

    std::u16string text;
    platform::ScriptDialog(kInputValueTemplate, {record});
    InputValueDialog(0, 0, owner, u"", u"", text, 30);
    // The engine's small icon is still 0x7777 at this point, so finding None proves that the value
    // dialog does not take it.
    EXPECT_EQ(shown.small, Icon::None);
}

TEST_F(InputDialogsTest, HelpRaisesTheHostEventWithTheDrawingAndStaysOpen)
{
    // The callback is registered before the dialog opens, and the click on Help in the first step
    // is checked in the second, which also shows that the dialog is still open.
    RegisterHostEvent<HostEvent::Help>(&RecordHelp);
    CGePoint point;
    EXPECT_TRUE(Coord({}, point,
                      {[](DialogDriver& d) { d.Click(cid::Help); },
                       [this](DialogDriver& d) {
                           EXPECT_EQ(g_help.count, 1);
                           // The handle is the address of the drawing, although the dialog was
                           // given just a view of it.
                           EXPECT_EQ(g_help.handle, static_cast<void*>(&drawing));
                           EXPECT_EQ(g_help.topic, 7);
                           // With events switched off the button still works but the callback is
                           // not reached, so the count stays at 1. OK then closes the dialog as
                           // usual.
                           SetEventsEnabled(false);
                           d.Click(cid::Help);
                           EXPECT_EQ(g_help.count, 1) << "events off";
                           d.Click(platform::kIdOk);
                       }}));
}

TEST_F(InputDialogsTest, CommandsReachBothDialogsThroughTheRegistration)
{
    std::u16string text = u"a";
    platform::ScriptDialog(kInputValueTemplate, {[](DialogDriver& d) {
                               d.Type(input_value_id::Value, u"b");
                               d.Click(platform::kIdOk);
                           }});
    // Asks through the slot that running commands use and not through the dialog's own function.
    // Nothing in the test body connects the two, so it fails if the registration is not in place.
    EXPECT_TRUE(KxDialogSlot<KxInputValueDialog>::Ask(-1, -1, owner, u"", u"", text, 8));
    EXPECT_EQ(text, u"b");

    CGePoint point(1, 1);
    platform::ScriptDialog(kInputCoordTemplate, {[](DialogDriver& d) {
                               d.Type(cid::X, u"5");
                               d.Click(platform::kIdOk);
                           }});
    EXPECT_TRUE(KxDialogSlot<KxInputCoordDialog>::Ask(CGePoint{}, view, point, owner));
    // The typed x is taken over, and y keeps the 1 it was opened with because its field was left
    // alone.
    EXPECT_EQ(point.x, 5);
    EXPECT_EQ(point.y, 1);
}

} // namespace

} // namespace input_dialogs_test
