// The "Add Arc Text Object" dialog, driven headless: what it shows of the prototype in the drawing's
// units, what OK writes, and the on-screen boxes that take their edits away.
#include "commands/text_dialog_hook.h"
#include "dialogs/arc_text_dialog.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/text_dialog_fields.h"
#include "dialogs/text_style_dialog.h"

#include "database/drawing.h"
#include "database/text_style_table.h"
#include "engine/foundation/window_system_fixture.h"
#include "entities/arc_text.h"
#include "entities/entity_strings.h"
#include "entities/text_creation.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"

#include <cmath>

namespace arc_text_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace aid = arc_text_id;

namespace {

// Drives the arc text dialog over a fresh drawing for each test, with scripted steps standing in
// for the user. Open queues the steps and then calls ArcTextDialog, which answers true after OK
// and false after Cancel. Steps check the controls while the dialog is up, and the checks after
// Open read the entity. The prototype and the on-screen flags belong to the fixture, so a second
// opening in the same test starts from what the first one wrote.
class ArcTextDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        // The tests compare captions and list entries by their text, so both string sets have to
        // be registered before a dialog opens.
        RegisterDialogStrings();
        RegisterEntityStrings();
        drawing.InitDefaults();
        text = AddArcText(*drawing.ModelSpace(), u"", {}, 1, 0, 1, 0, 0, 0);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use text without checking it again.
        ASSERT_NE(text, nullptr);
    }
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        // The drawing is a member and is destroyed only after TearDown returns, so it outlives
        // this reset.
        ResetEngineContext();
    }
    bool Open(std::vector<platform::DialogScriptStep> steps)
    {
        // The script must be queued first, because the next call returns only once the dialog has
        // been answered.
        platform::ScriptDialog(kArcTextTemplate, std::move(steps));
        return ArcTextDialog(nullptr, &drawing, *text, onScreen);
    }
    static platform::Window* Item(DialogDriver& d, int item) { return platform::GetDialogItem(d.Dialog(), item); }
    static bool Enabled(DialogDriver& d, int item) { return platform::IsEnabled(Item(d, item)); }
    static bool Checked(DialogDriver& d, int item) { return platform::GetButtonCheck(Item(d, item)) == 1; }
    static std::u16string Text(DialogDriver& d, int item) { return platform::GetDialogItemText(d.Dialog(), item); }

    KxDbDrawing drawing;
    KxDbArcText* text = nullptr;
    // Handed to each opening and changed by it, so the flags can be read both while the dialog is
    // up and after it closes.
    KxArcTextOnScreen onScreen;
};

TEST_F(ArcTextDialogTest, ShowsThePrototypeInTheDrawingsUnitsAndOkWritesEveryField)
{
    // Two decimals at most: the radius 12.346 shows as 12.35, while the whole number 3 keeps a
    // single zero and shows as 3.0.
    drawing.units.luprec = 2;
    text->SetCenter({3, -4.5});
    text->SetRadius(12.346);
    // Has six decimals so that rounding to five shows: 0.123456 becomes 0.12346, whatever luprec
    // says.
    text->SetWidthFactor(0.123456);
    text->SetAlignment(1);
    text->SetText(u"Giratoire");
    // Radius and height start as on-screen answers, so their edits open disabled; centre and angle
    // start as typed values.
    onScreen = {false, true, false, true};
    EXPECT_TRUE(Open({[&](DialogDriver& d) {
                          EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"New Arc Text object");
                          EXPECT_EQ(Text(d, aid::Clockwise), u"Clockwise direction");
                          EXPECT_EQ(Text(d, aid::Text), u"Giratoire");
                          EXPECT_EQ(Text(d, aid::Radius), u"12.35");
                          EXPECT_EQ(Text(d, aid::X), u"3.0");
                          EXPECT_EQ(Text(d, aid::Y), u"-4.5");
                          EXPECT_EQ(Text(d, aid::Width), u"0.12346") << "always five decimals";
                          EXPECT_TRUE(Checked(d, aid::Clockwise));
                          EXPECT_FALSE(Checked(d, aid::CentreOnScreen));
                          EXPECT_TRUE(Checked(d, aid::RadiusOnScreen));
                          EXPECT_EQ(platform::ComboGetCount(Item(d, aid::Align)), 3);
                          // The list index is the alignment value itself: 1 set above selects
                          // entry 1, and choosing entry 2 later writes alignment 2.
                          EXPECT_EQ(platform::ComboGetCurSel(Item(d, aid::Align)), 1);
                          EXPECT_EQ(platform::ComboGetText(Item(d, aid::Align), 2), u"Right");
                          EXPECT_TRUE(Enabled(d, aid::X));
                          EXPECT_FALSE(Enabled(d, aid::Radius));
                          EXPECT_TRUE(Enabled(d, aid::Angle));
                          EXPECT_FALSE(Enabled(d, aid::Height));
                          // Each on-screen box gives its edit back when cleared, takes it when ticked.
                          d.Check(aid::RadiusOnScreen, false);
                          d.Check(aid::AngleOnScreen, true);
                          d.Check(aid::HeightOnScreen, false);
                      },
                      [&](DialogDriver& d) {
                          EXPECT_TRUE(Enabled(d, aid::Radius));
                          EXPECT_FALSE(Enabled(d, aid::Angle));
                          EXPECT_TRUE(Enabled(d, aid::Height));
                          // The tick has reached the caller's flags already, before OK is clicked.
                          EXPECT_TRUE(onScreen.angle);
                          // Gives the angle edit back for the typing in the last step, and leaves
                          // all four flags false for the checks after OK.
                          d.Check(aid::AngleOnScreen, false);
                      },
                      [&](DialogDriver& d) {
                          d.Type(aid::Text, u"");
                          d.Type(aid::X, u"10");
                          d.Type(aid::Y, u"20");
                          d.Type(aid::Z, u"1.5");
                          d.Type(aid::Radius, u"25");
                          d.Type(aid::Angle, u"90");
                          d.Type(aid::Height, u"3");
                          d.Type(aid::Width, u"0.8");
                          d.Check(aid::Clockwise, false);
                          d.Choose(aid::Align, 2);
                          d.Click(platform::kIdOk);
                      }}));
    EXPECT_EQ(text->Text(), u"") << "an empty text is accepted";
    EXPECT_EQ(text->center.x, 10);
    EXPECT_EQ(text->center.y, 20);
    EXPECT_EQ(text->Z(), 1.5);
    EXPECT_EQ(text->radius, 25);
    // The typed 90 is in degrees and the entity holds radians, so the conversion needs a
    // tolerance. The other numbers are stored as typed and can be compared exactly.
    EXPECT_NEAR(text->angle, M_PI / 2, 1e-12);
    EXPECT_EQ(text->height, 3);
    EXPECT_EQ(text->widthFactor, 0.8);
    EXPECT_EQ(text->direction, 0);
    EXPECT_EQ(text->alignment, 2);
    EXPECT_FALSE(onScreen.centre);
    EXPECT_FALSE(onScreen.radius);
    EXPECT_FALSE(onScreen.angle);
    EXPECT_FALSE(onScreen.height);

    // Values not above 0 keep the prototype's; Cancel answers false.
    EXPECT_TRUE(Open({[&](DialogDriver& d) {
        d.Type(aid::Radius, u"0");
        d.Type(aid::Height, u"-1");
        // Text that is not a number ends like a value not above 0: the factor stays 0.8.
        d.Type(aid::Width, u"abc");
        d.Click(platform::kIdOk);
    }}));
    EXPECT_EQ(text->radius, 25);
    EXPECT_EQ(text->height, 3);
    EXPECT_EQ(text->widthFactor, 0.8);
    EXPECT_FALSE(Open({[&](DialogDriver& d) { d.Click(platform::kIdCancel); }}));
}

TEST_F(ArcTextDialogTest, TheDotsButtonOpensTheStylesManagerAndRefillsTheList)
{
    // The styles manager opens from inside a step of the other dialog, so its own script has to be
    // waiting under its own template beforehand. New followed by Ok adds exactly one style.
    platform::ScriptDialog(kTextStyleTemplate, {[&](DialogDriver& m) {
                               m.Click(text_style_id::New);
                               m.Click(text_style_id::Ok);
                           }});
    const int before = drawing.TextStyles().Count();
    EXPECT_TRUE(Open({[&](DialogDriver& d) {
                          EXPECT_TRUE(Enabled(d, aid::StyleManager));
                          EXPECT_EQ(platform::ComboGetCount(Item(d, aid::Style)), before);
                          d.Click(aid::StyleManager);
                      },
                      [&](DialogDriver& d) {
                          // A fatal check inside a step leaves only that step's lambda. It still
                          // keeps the loop below from indexing past a list that was not refilled.
                          ASSERT_EQ(drawing.TextStyles().Count(), before + 1);
                          platform::Window* list = Item(d, aid::Style);
                          ASSERT_EQ(platform::ComboGetCount(list), before + 1);
                          // List entry i must be style i of the table, so the refill keeps the
                          // table's order.
                          for (int i = 0; i < before + 1; ++i)
                              EXPECT_EQ(platform::ComboGetText(list, i), drawing.TextStyles().IndexAt(i)->Name());
                          // Adding a style must not change the choice: after the refill the list
                          // still points at the text's own style.
                          EXPECT_EQ(ChosenTextStyle(list, &drawing), text->Style());
                          d.Click(platform::kIdOk);
                      }}));
}

} // namespace
} // namespace arc_text_dialog_test
