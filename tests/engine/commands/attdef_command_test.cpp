// ATTDEF driven by a scripted attribute definition dialog, clicks, typed points, right clicks and
// Escape.
#include "builtin_command_fixture.h"
#include "commands/attdef_command.h"
#include "commands/text_dialog_hook.h"
#include "entities/attrib.h"

#include <deque>
#include <functional>

namespace kx::test::attdef_command_test {

// One opening of the dialog: it edits the definition and the choice, and confirms or cancels.
using DialogAnswer = std::function<bool(KxDbAttrib&, bool&)>;

// Answers are used up from the front, one per opening. The on-screen choice is recorded before the
// answer changes it, so it shows what the command itself proposed.
struct AttDefDialogScript {
    std::deque<DialogAnswer> answers;
    std::vector<bool> shownChoices;
};

// Gives the tests and the capture-free dialog hook the same script. Its contents would survive
// from one test to the next if SetUp did not replace them.
AttDefDialogScript& AttDefDialog()
{
    static AttDefDialogScript script;
    return script;
}

// Confirms the tag, prompt and value at (10, 20) with the on-screen choice given.
DialogAnswer Confirm(bool pointOnScreen)
{
    // The tag is given in lower case while the test expects "PARCELLE", so the upper-casing has to
    // happen outside this lambda. The position set here counts only when the point is not asked on
    // screen.
    return [pointOnScreen](KxDbAttrib& definition, bool& onScreen) {
        definition.SetTag(u"parcelle");
        definition.SetPrompt(u"Numéro de parcelle");
        definition.SetValue(u"A-12");
        definition.SetPosition({10, 20});
        onScreen = pointOnScreen;
        return true;
    };
}

DialogAnswer CancelDialog()
{
    return [](KxDbAttrib&, bool&) { return false; };
}

// Puts the scripted dialog in the command's dialog slot for the length of one test. The hook
// records the proposed choice first, then lets the next queued answer edit the definition and
// decide between confirming and cancelling.
class AttDefCommandTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        AttDefDialog() = AttDefDialogScript();
        KxDialogSlot<KxAttDefDialog>::Register(
            [](platform::Window*, KxDbDrawing*, KxDbAttrib& definition, bool& onScreen) {
                AttDefDialogScript& recorded = AttDefDialog();
                recorded.shownChoices.push_back(onScreen);
                // Running out of answers cancels, which ends the command instead of creating a
                // definition nobody scripted.
                if (recorded.answers.empty())
                    return false;
                // The answer is copied before it leaves the queue, because the queued one no
                // longer exists after pop_front.
                DialogAnswer answer = recorded.answers.front();
                recorded.answers.pop_front();
                return answer(definition, onScreen);
            });
    }
    void TearDown() override
    {
        // Takes the hook out of the slot again, since the registration would otherwise last beyond
        // this test.
        KxDialogSlot<KxAttDefDialog>::Register(nullptr);
        BuiltInCommandTest::TearDown();
    }
    // The answer must be in the queue before the command starts, as the dialog is the first thing
    // it opens. The steps then supply the point, if one is asked.
    bool Run(DialogAnswer answer, std::vector<std::function<void()>> steps = {})
    {
        AttDefDialog().answers.push_back(std::move(answer));
        return RunThrough(KxCmd_ATTDEF::kId, 0, std::move(steps));
    }
    std::vector<KxDbAttrib*> Definitions() { return LiveOfType<KxDbAttrib>(kEntAttrib); }
};

TEST_F(AttDefCommandTest, TheDefinitionTakesItsFieldsAndItsPoint)
{
    struct Case {
        const char* name;
        bool onScreen;
        std::vector<std::function<void()>> steps;
        CGePoint position;
    };
    // All three cases confirm with the dialog's point (10, 20). It survives in the first case,
    // where no step is needed, and is replaced by (30, 40) or (55, 65) in the others.
    const Case cases[] = {
        {"the dialog's point", false, {}, {10, 20}},
        {"a clicked point", true, {[this] { Click(30, 40); }}, {30, 40}},
        // Words are no point: the command still waits.
        {"a typed point", true, {[this] { Type(u"nord"); }, [this] { Type(u"55,65"); }}, {55, 65}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model()->Clear(nullptr);
        AddEntityEvents() = 0;
        const int undoBefore = UndoSteps();
        EXPECT_FALSE(Run(Confirm(c.onScreen), c.steps));
        ASSERT_EQ(Definitions().size(), 1u);
        const KxDbAttrib& definition = *Definitions()[0];
        EXPECT_EQ(definition.Tag(), u"PARCELLE");
        EXPECT_EQ(definition.Prompt(), u"Numéro de parcelle");
        EXPECT_EQ(definition.Value(), u"A-12");
        EXPECT_EQ(definition.Owner(), nullptr);
        // The tolerance is for the clicked case, where the point comes from a whole pixel; the
        // same check also serves the dialog's and the typed point.
        EXPECT_NEAR(definition.position.x, c.position.x, 0.2);
        EXPECT_NEAR(definition.position.y, c.position.y, 0.2);
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(UndoSteps(), undoBefore + 1);
    }
}

TEST_F(AttDefCommandTest, CancelEscapeAndAReopenedDialogCancelledLeaveNothing)
{
    const int undoBefore = UndoSteps();
    EXPECT_FALSE(Run(CancelDialog()));
    // No steps are given although the point is asked on screen, so the command is still waiting at
    // the end and the result is true.
    EXPECT_TRUE(Run(Confirm(true)));
    EXPECT_FALSE(Run(Confirm(true), {[this] {
                         AttDefDialog().answers.push_back(CancelDialog());
                         RightClick();
                     }}));
    // The cancelled run and the escaped run open the dialog once each, the last run twice: 1 + 1 +
    // 2 = 4.
    ASSERT_EQ(AttDefDialog().shownChoices.size(), 4u);
    EXPECT_TRUE(AttDefDialog().shownChoices.back()) << "reopened with the point still to give";
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(AddEntityEvents(), 0);
    EXPECT_EQ(UndoSteps(), undoBefore);
}

TEST_F(AttDefCommandTest, EachRunStartsFromTheLastConfirmedSettings)
{
    // A new window's first run: 3.0 high, width factor 1, whatever the style says.
    bool firstShown = false;
    // The flag proves that the dialog opened; the expectations inside would otherwise be skipped
    // without a failure. The values set afterwards all differ from those just checked, so the
    // second run can tell carried-over settings from starting ones.
    Run([&firstShown](KxDbAttrib& definition, bool& onScreen) {
        firstShown = true;
        EXPECT_EQ(definition.height, 3.0);
        EXPECT_EQ(definition.widthFactor, 1.0);
        EXPECT_EQ(definition.rotation, 0);
        EXPECT_EQ(definition.alignment, 0);
        EXPECT_TRUE(onScreen);
        definition.SetTag(u"N");
        definition.SetHeight(4.5);
        definition.SetAngle(0.5);
        definition.SetAlignment(kTextCenter);
        definition.SetWidthFactor(0.8);
        definition.SetOblique(0.1);
        // With the point taken from the dialog the run finishes without any step, which is why one
        // definition exists right after it.
        onScreen = false;
        return true;
    });
    EXPECT_TRUE(firstShown);
    ASSERT_EQ(Definitions().size(), 1u);

    bool secondShown = false;
    Run([&secondShown](KxDbAttrib& definition, bool& onScreen) {
        secondShown = true;
        EXPECT_EQ(definition.height, 4.5);
        EXPECT_EQ(definition.rotation, 0.5);
        EXPECT_EQ(definition.alignment, kTextCenter);
        EXPECT_EQ(definition.widthFactor, 0.8);
        EXPECT_EQ(definition.oblique, 0.1);
        // The tag "N" belongs to the definition just made and is not carried over, unlike height,
        // angle, alignment, width factor and oblique angle.
        EXPECT_TRUE(definition.Tag().empty());
        EXPECT_TRUE(onScreen) << "the choice is taken over only by runs that pick on screen";
        return false;
    });
    EXPECT_TRUE(secondShown);
    EXPECT_EQ(Definitions().size(), 1u);
}

TEST_F(AttDefCommandTest, TheTypedNameStartsTheCommand)
{
    // Typing the name does not go through Run, so the answer is queued by hand first.
    // Confirm(false) asks for no point, and the command can finish while the text is being typed.
    AttDefDialog().answers.push_back(Confirm(false));
    Type(u"attdef");
    ASSERT_EQ(Definitions().size(), 1u);
}

} // namespace kx::test::attdef_command_test
