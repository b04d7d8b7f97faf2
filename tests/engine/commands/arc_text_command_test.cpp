// ATEXT driven by a scripted arc text dialog, clicks, typed values, right clicks and Escape.
#include "builtin_command_fixture.h"
#include "commands/arc_text_command.h"
#include "commands/text_dialog_hook.h"
#include "engine/api/builtin_strings.h"
#include "entities/arc_text.h"

#include <cmath>
#include <deque>
#include <functional>

namespace kx::test::arc_text_command_test {

// One opening of the dialog: it edits the prototype and the choices, and confirms or cancels.
using DialogAnswer = std::function<bool(KxDbArcText&, KxArcTextOnScreen&)>;

// The hook registered in SetUp takes one answer from the front at each opening. It records the
// string and the choices as the command handed them over, before the answer edits them, so a test
// can see what was carried over from earlier openings.
struct ArcTextDialogScript {
    std::deque<DialogAnswer> answers;
    std::vector<std::u16string> shownStrings;
    std::vector<KxArcTextOnScreen> shownChoices;
};

// The dialog hook is a lambda without captures and reaches the script through this function. The
// one static object is shared by all tests in the process, which is why SetUp assigns a fresh
// script.
ArcTextDialogScript& ArcTextDialog()
{
    static ArcTextDialogScript script;
    return script;
}

// Confirms the string about (50, 50), radius 10, position angle 0, height 2, with the choices given.
DialogAnswer Confirm(std::u16string string, KxArcTextOnScreen choices)
{
    // Both values are captured by copy, since the answer runs when the command opens the dialog,
    // after Confirm has returned.
    return [string, choices](KxDbArcText& text, KxArcTextOnScreen& onScreen) {
        text.SetText(string);
        text.SetCenter({50, 50});
        text.SetRadius(10);
        text.SetAngle(0);
        text.SetHeight(2);
        onScreen = choices;
        return true;
    };
}

DialogAnswer CancelDialog()
{
    return [](KxDbArcText&, KxArcTextOnScreen&) { return false; };
}

// The flags are, in order, centre, radius, angle and height. A true flag means the value is asked
// on screen instead of being taken from the dialog.
constexpr KxArcTextOnScreen kNone{false, false, false, false};

class ArcTextCommandTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        ArcTextDialog() = ArcTextDialogScript();
        KxDialogSlot<KxArcTextDialog>::Register(
            [](platform::Window*, KxDbDrawing*, KxDbArcText& text, KxArcTextOnScreen& onScreen) {
                ArcTextDialogScript& recorded = ArcTextDialog();
                recorded.shownStrings.push_back(text.Text());
                recorded.shownChoices.push_back(onScreen);
                // An opening with no answer left counts as cancelled, so a dialog the test did not
                // expect cannot confirm an arc text.
                if (recorded.answers.empty())
                    return false;
                // Copied out first: pop_front destroys the queued element, and a reference to it
                // would dangle during the call.
                DialogAnswer answer = recorded.answers.front();
                recorded.answers.pop_front();
                return answer(text, onScreen);
            });
    }
    void TearDown() override
    {
        // Register is static, so the hook is not tied to this fixture object. Emptying the slot
        // keeps the scripted dialog from answering for later tests.
        KxDialogSlot<KxArcTextDialog>::Register(nullptr);
        BuiltInCommandTest::TearDown();
    }
    // Queues the answer for the first opening; a step that reopens the dialog must queue its own.
    // The tests expect true where the steps run out with a value still to give, and false where
    // the command ended by itself or through a cancelled dialog.
    bool Run(DialogAnswer answer, std::vector<std::function<void()>> steps = {})
    {
        ArcTextDialog().answers.push_back(std::move(answer));
        return RunThrough(KxCmd_ATEXT::kId, 0, std::move(steps));
    }
    std::vector<KxDbArcText*> ArcTexts() { return LiveOfType<KxDbArcText>(kEntArcText); }
};

TEST_F(ArcTextCommandTest, EachOnScreenChoiceIsTakenInTurn)
{
    struct Case {
        const char* name;
        KxArcTextOnScreen choices;
        std::vector<std::u16string> input; // "x,y" clicks there; anything else is typed
        CGePoint centre;
        double radius;
        double angle;
        double height;
    };
    // In "all four" the second click is 15 above the centre (20, 20), giving radius 15, angle pi/2
    // and the anchor (20, 35); the third is 4 above that anchor, giving height 4. In "only the
    // height" the dialog's values put the anchor at (60, 50), so a click at (60, 55) gives 5.
    const Case cases[] = {
        {"nothing on screen", kNone, {}, {50, 50}, 10, 0, 2},
        // One click gives the radius and the position angle; the height is measured from the anchor.
        {"all four", {true, true, true, true}, {u"20,20", u"20,35", u"20,39"}, {20, 20}, 15, M_PI / 2, 4},
        // The height from the anchor of the dialog's radius and angle about the new centre.
        {"centre and height", {true, false, false, true}, {u"30,30", u"40,33"}, {30, 30}, 10, 0, 3},
        {"only the height", {false, false, false, true}, {u"60,55"}, {50, 50}, 10, 0, 5},
        {"radius typed", {false, true, false, false}, {u"=12"}, {50, 50}, 12, 0, 2},
        {"angle typed", {false, false, true, false}, {u"=90"}, {50, 50}, 10, M_PI / 2, 2},
        // A refused radius keeps the dialog's; the run goes on.
        {"zero radius then height", {false, true, false, true}, {u"=0", u"=6"}, {50, 50}, 10, 0, 6},
        // A click on the centre gives radius 0, which is refused.
        {"radius and angle on the centre", {false, true, true, false}, {u"50,50"}, {50, 50}, 10, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model and the event counter start empty for each case. The undo steps are not reset,
        // so they are compared with the count taken just before the run.
        Model()->Clear(nullptr);
        AddEntityEvents() = 0;
        const int undoBefore = UndoSteps();
        std::vector<std::function<void()>> steps;
        for (const std::u16string& input : c.input)
            steps.push_back([this, input] {
                EXPECT_EQ(AddEntityEvents(), 0) << "nothing is announced before the last value";
                // The sign is only a marker for the test and is cut off: "=12" types "12".
                if (input[0] == u'=') {
                    Type(input.substr(1));
                    return;
                }
                // Splits "20,35" into 20 and 35. An input without the leading sign must contain a
                // comma, as the iterators below are built from its position.
                const size_t comma = input.find(u',');
                Click(std::stod(std::string(input.begin(), input.begin() + comma)),
                      std::stod(std::string(input.begin() + comma + 1, input.end())));
            });
        EXPECT_FALSE(Run(Confirm(u"Rond-point", c.choices), steps));
        ASSERT_EQ(ArcTexts().size(), 1u);
        const KxDbArcText& text = *ArcTexts()[0];
        EXPECT_EQ(text.Text(), u"Rond-point");
        // Clicks land on whole pixels.
        EXPECT_NEAR(text.center.x, c.centre.x, 0.2);
        EXPECT_NEAR(text.center.y, c.centre.y, 0.2);
        // Radius and height are distances between points that may each be off by part of a pixel,
        // hence the wider tolerance. At radius 15 a sideways error of 0.3 turns the angle by 0.02,
        // which still fits the 0.03 allowed below.
        EXPECT_NEAR(text.radius, c.radius, 0.3);
        EXPECT_NEAR(text.angle, c.angle, 0.03);
        EXPECT_NEAR(text.height, c.height, 0.3);
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(UndoSteps(), undoBefore + 1);
    }
}

TEST_F(ArcTextCommandTest, ThePreviewFollowsTheCursorWithoutKeepingIt)
{
    // The library's English texts, as the engine registers them when it loads.
    RegisterBuiltinStrings();
    EXPECT_FALSE(Run(Confirm(u"Nord", {false, true, true, false}),
                     {[this] {
                          // This point is 30 above the centre, so a preview that was kept would
                          // show up below as radius 30 instead of the dialog's 10.
                          Send(platform::Message::MouseMove, PixelOf(50, 80));
                          EXPECT_EQ(window->CursorPrompt(), u" ATEXT: Radius and pos. angle: ");
                          EXPECT_EQ(AddEntityEvents(), 0) << "the arc text under the cursor is not announced";
                          // The arc text is already in the model while its values are being asked;
                          // only the announcement waits for the end. A failed ASSERT here leaves
                          // this lambda alone, and the later steps still run.
                          ASSERT_EQ(ArcTexts().size(), 1u);
                          EXPECT_EQ(ArcTexts()[0]->radius, 10) << "the preview's radius is not kept";
                      },
                      [this] { Type(u"nord"); }, [this] { Type(u"@0,25"); }}));
    // The word "nord" gives no point, so the command goes on waiting. "@0,25" counts from the
    // centre (50, 50) and means (50, 75): radius 25 and angle pi/2.
    ASSERT_EQ(ArcTexts().size(), 1u);
    EXPECT_NEAR(ArcTexts()[0]->radius, 25, 1e-6) << "typed from the centre";
    EXPECT_NEAR(ArcTexts()[0]->angle, M_PI / 2, 1e-6);
}

TEST_F(ArcTextCommandTest, CancelEscapeAndAReopenedDialogCancelledLeaveNothing)
{
    const int undoBefore = UndoSteps();
    EXPECT_FALSE(Run(CancelDialog()));
    // The single click gives the centre; the radius and angle are still to come when the steps run
    // out, hence true.
    EXPECT_TRUE(Run(Confirm(u"A", {true, true, true, true}), {[this] { Click(30, 30); }}));
    EXPECT_FALSE(Run(Confirm(u"B", {true, true, true, true}),
                     {[this] { Click(30, 30); },
                      [this] {
                          // Run's own answer was used by the first opening, so the cancelling one
                          // has to be queued before the right click opens the dialog again.
                          ArcTextDialog().answers.push_back(CancelDialog());
                          RightClick();
                      }}));
    // The centre was already clicked, so its flag comes back cleared while the three values not
    // yet given stay set.
    const KxArcTextOnScreen reopened = ArcTextDialog().shownChoices.back();
    EXPECT_FALSE(reopened.centre);
    EXPECT_TRUE(reopened.radius && reopened.angle && reopened.height);
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(AddEntityEvents(), 0);
    EXPECT_EQ(UndoSteps(), undoBefore);
}

TEST_F(ArcTextCommandTest, TheNextRunStartsFromTheLastConfirmedArcText)
{
    EXPECT_FALSE(Run(
        [](KxDbArcText& text, KxArcTextOnScreen& onScreen) {
            text.SetText(u"Giratoire");
            text.SetRadius(7);
            text.SetAngle(1);
            text.SetHeight(1.5);
            text.SetAlignment(2);
            text.SetWidthFactor(0.9);
            text.SetDirection(0);
            onScreen = {true, false, false, false};
            return true;
        },
        {[this] { Click(40, 40); }}));
    // Without this flag the test would pass even if the second dialog never opened, because the
    // expectations inside the lambda would not run.
    bool shown = false;
    Run([&shown](KxDbArcText& text, KxArcTextOnScreen& onScreen) {
        shown = true;
        EXPECT_EQ(text.Text(), u"Giratoire");
        EXPECT_EQ(text.radius, 7);
        EXPECT_EQ(text.angle, 1);
        EXPECT_EQ(text.height, 1.5);
        EXPECT_EQ(text.alignment, 2);
        EXPECT_EQ(text.widthFactor, 0.9);
        EXPECT_EQ(text.direction, 0);
        // The choice returns as it was confirmed, although the centre was given by a click in the
        // first run. This differs from reopening within one run, where a value already given is no
        // longer asked.
        EXPECT_TRUE(onScreen.centre);
        EXPECT_FALSE(onScreen.radius || onScreen.angle || onScreen.height);
        // Cancels the second run, so the count below still sees the first arc text alone.
        return false;
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(ArcTexts().size(), 1u);
}

} // namespace kx::test::arc_text_command_test
