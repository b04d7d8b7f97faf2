// The "Attribute Definition" dialog, driven headless: what it shows of the definition, what OK
// writes, the enabling rules of the align-below, on-screen and multiple-lines boxes, and the
// refusal of an empty tag.
#include "dialogs/attdef_dialog.h"
#include "dialogs/dialog_strings.h"

#include "database/drawing.h"
#include "database/text_style.h"
#include "database/text_style_table.h"
#include "engine/foundation/window_system_fixture.h"
#include "entities/attrib.h"
#include "entities/entity_creation.h"
#include "entities/entity_strings.h"
#include "foundation/app_name.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"

#include <cmath>

namespace attdef_dialog_test {

using namespace kx;
using platform::DialogDriver;
namespace aid = attdef_id;

namespace {

// Drives the attribute definition dialog over a fresh definition for each test, with scripted
// steps in place of the user and scripted answers in place of message boxes. Open queues the
// steps, calls AttDefDialog and passes on its answer, true for OK and false for Cancel. Some boxes
// write to the definition as soon as they are ticked, while the typed fields are checked after OK.
// Definition and pointOnScreen carry over between openings in one test, so a test that needs a
// known start has to set them again.
class AttDefDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        RegisterDialogStrings();
        RegisterEntityStrings();
        drawing.InitDefaults();
        definition = NewAttDef(*drawing.ModelSpace());
        // Failing here skips the test body, which is why the tests use the pointer unchecked.
        ASSERT_NE(definition, nullptr);
    }
    void TearDown() override
    {
        WindowSystemTest::TearDown();
        ResetEngineContext();
    }
    bool Open(std::vector<platform::DialogScriptStep> steps)
    {
        // Has to come before the call below, which does not return until the script has closed the
        // dialog.
        platform::ScriptDialog(kAttDefTemplate, std::move(steps));
        return AttDefDialog(nullptr, &drawing, *definition, pointOnScreen);
    }
    static platform::Window* Item(DialogDriver& d, int item) { return platform::GetDialogItem(d.Dialog(), item); }
    static bool Enabled(DialogDriver& d, int item) { return platform::IsEnabled(Item(d, item)); }
    static bool Checked(DialogDriver& d, int item) { return platform::GetButtonCheck(Item(d, item)) == 1; }
    static std::u16string Text(DialogDriver& d, int item) { return platform::GetDialogItemText(d.Dialog(), item); }

    KxDbDrawing drawing;
    KxDbAttrib* definition = nullptr;
    // Starts true, so the first opening shows the point box ticked until a test clears it.
    bool pointOnScreen = true;
    platform::ScriptedMessageBoxes boxes;
    // Must stay declared after boxes: it is then built once boxes exists and destroyed before it,
    // so the service never refers to a dead object.
    platform::ScopedService<platform::MessageBoxes> useBoxes{boxes};
};

TEST_F(AttDefDialogTest, ShowsTheDefinitionAndOkWritesEveryField)
{
    // Set in lower case on purpose: the dialog shows LOT. A typed tag is changed further, with
    // spaces turned into underscores, so "numero de lot" ends as NUMERO_DE_LOT, while the prompt
    // keeps its case and spaces.
    definition->SetTag(u"lot");
    definition->SetPrompt(u"Lot ?");
    definition->SetHeight(3);
    definition->SetAlignment(kTextCenter);
    // One mode bit is set beforehand, so the check in the second step also proves that ticking
    // other boxes adds bits and keeps this one.
    definition->SetMode(kAttVerify);
    // With grads a full turn is 400, so the typed 100 is a quarter turn and must be stored as pi/2
    // radians.
    drawing.units.aunits = 2; // grads
    EXPECT_TRUE(Open({[&](DialogDriver& d) {
                          EXPECT_EQ(platform::GetWindowText(d.Dialog()), u"Attribute Definition");
                          EXPECT_EQ(Text(d, aid::TagLabel), u"Tag :");
                          EXPECT_EQ(Text(d, aid::AlignBelow), u"Align below previous attribute definition");
                          EXPECT_EQ(Text(d, aid::Tag), u"LOT");
                          EXPECT_EQ(Text(d, aid::Prompt), u"Lot ?");
                          EXPECT_EQ(Text(d, aid::Height), u"3.0");
                          EXPECT_EQ(Text(d, aid::Width), u"0.0");
                          EXPECT_TRUE(Checked(d, aid::Verify));
                          EXPECT_FALSE(Checked(d, aid::Invisible));
                          EXPECT_TRUE(Checked(d, aid::PointOnScreen));
                          EXPECT_EQ(platform::ComboGetCount(Item(d, aid::Align)), 11);
                          // Pins the list order: entry 4 of the 11 is kTextCenter, and entry 9 is
                          // kTextAligned in the next test.
                          EXPECT_EQ(platform::ComboGetCurSel(Item(d, aid::Align)), 4);
                          // The mode boxes act at once.
                          d.Check(aid::Invisible, true);
                          // Also needed for the typing in the next step, since the boundary width
                          // can be edited only with multiple lines ticked.
                          d.Check(aid::MultiLine, true);
                          // Likewise opens X, Y and Z, which stay disabled while the point is to
                          // be given on screen.
                          d.Check(aid::PointOnScreen, false);
                      },
                      [&](DialogDriver& d) {
                          // Read before OK is clicked, so the mode can only have come from the
                          // boxes themselves.
                          EXPECT_EQ(definition->mode, kAttVerify | kAttInvisible | kAttMultiline);
                          d.Type(aid::Tag, u"numero de lot");
                          d.Type(aid::Prompt, u"Numéro ?");
                          d.Type(aid::Value, u"12");
                          d.Type(aid::X, u"100.5");
                          d.Type(aid::Y, u"-4");
                          d.Type(aid::Z, u"2");
                          d.Type(aid::Height, u"2.25");
                          d.Type(aid::Angle, u"100");
                          d.Type(aid::Width, u"40");
                          d.Click(platform::kIdOk);
                      }}));
    EXPECT_EQ(definition->Tag(), u"NUMERO_DE_LOT");
    EXPECT_EQ(definition->Prompt(), u"Numéro ?");
    EXPECT_EQ(definition->Value(), u"12");
    EXPECT_EQ(definition->position.x, 100.5);
    EXPECT_EQ(definition->position.y, -4);
    EXPECT_EQ(definition->Z(), 2);
    EXPECT_EQ(definition->height, 2.25);
    EXPECT_NEAR(definition->rotation, M_PI / 2, 1e-12) << "100 grads";
    EXPECT_EQ(definition->boundaryWidth, 40);
    EXPECT_FALSE(pointOnScreen);

    // A height not above 0 is refused, a boundary width not above 0 becomes 0; Cancel answers false.
    EXPECT_TRUE(Open({[&](DialogDriver& d) {
        d.Type(aid::Height, u"-1");
        // Unlike the height, the old value is not kept: the 40 written above is replaced by 0.
        d.Type(aid::Width, u"abc");
        d.Click(platform::kIdOk);
    }}));
    EXPECT_EQ(definition->height, 2.25);
    EXPECT_EQ(definition->boundaryWidth, 0);
    EXPECT_FALSE(Open({[&](DialogDriver& d) { d.Click(platform::kIdCancel); }}));
}

TEST_F(AttDefDialogTest, AlignBelowOnScreenAndMultipleLinesDecideWhatCanBeTyped)
{
    // The first three flags are the boxes to tick, the last three tell which edits must then be
    // enabled.
    struct Case {
        const char* name;
        bool alignBelow;
        bool onScreen;
        bool multiLine;
        bool point;
        bool settings;
        bool width;
    };
    // The rows follow three rules: the point needs both align below and on screen clear, the
    // settings need only align below clear, and the width needs multiple lines ticked with align
    // below clear. The last row ticks multiple lines as well, yet the width must stay disabled.
    const Case cases[] = {
        {"nothing ticked", false, false, false, true, true, false},
        {"on screen", false, true, false, false, true, false},
        {"multiple lines", false, false, true, true, true, true},
        {"align below wins over everything", true, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are set again for each case, because the boxes ticked in the case before may have
        // changed them although that case ended with Cancel.
        pointOnScreen = true;
        definition->SetMode(0);
        EXPECT_FALSE(Open({[&](DialogDriver& d) {
                               // The align-below choice is kept from the last opening: start clear.
                               d.Check(aid::AlignBelow, false);
                           },
                           [&](DialogDriver& d) {
                               // Ticked before the others, so in the last case the later
                               // multiple-lines tick must not bring the width back.
                               d.Check(aid::AlignBelow, c.alignBelow);
                               d.Check(aid::PointOnScreen, c.onScreen);
                               d.Check(aid::MultiLine, c.multiLine);
                           },
                           [&](DialogDriver& d) {
                               for (int item : {aid::X, aid::Y, aid::Z})
                                   EXPECT_EQ(Enabled(d, item), c.point) << item;
                               for (int item : {aid::Align, aid::Style, aid::Height, aid::Angle})
                                   EXPECT_EQ(Enabled(d, item), c.settings) << item;
                               EXPECT_EQ(Enabled(d, aid::Width), c.width);
                               d.Click(platform::kIdCancel);
                           }}));
    }
    // Aligned takes the height away: it follows from the baseline.
    EXPECT_TRUE(Open({[&](DialogDriver& d) { d.Check(aid::AlignBelow, false); },
                      [&](DialogDriver& d) {
                          d.Choose(aid::Align, 9);
                          // Align below would disable the height too, so the step before clears
                          // it; otherwise this check could pass without the alignment having any
                          // effect.
                          EXPECT_FALSE(Enabled(d, aid::Height));
                          // OK refuses an empty tag, so one is typed to let the dialog close.
                          d.Type(aid::Tag, u"T");
                          d.Click(platform::kIdOk);
                      }}));
    EXPECT_EQ(definition->alignment, kTextAligned);
}

TEST_F(AttDefDialogTest, AnEmptyTagIsRefusedAndTheDialogStaysOpen)
{
    // Queued before the dialog opens, since the refusal shows its box in the middle of the script.
    boxes.Answer(platform::MessageAnswer::Ok);
    EXPECT_TRUE(Open({[&](DialogDriver& d) {
        d.Type(aid::Tag, u"");
        d.Click(platform::kIdOk);
        // This typing and the second OK only work because the refused OK left the dialog up; the
        // true answer comes from the second one.
        d.Type(aid::Tag, u"borne");
        d.Click(platform::kIdOk);
    }}));
    // Fatal, because the checks below index the first box.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"The tag cannot be empty");
    EXPECT_EQ(boxes.Shown()[0].caption, GetAppNames().appName);
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(definition->Tag(), u"BORNE");
}

} // namespace
} // namespace attdef_dialog_test
