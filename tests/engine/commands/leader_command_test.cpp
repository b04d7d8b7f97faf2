// LEADER in both orders with its text from a scripted multi-line dialog; a cancelled or empty text
// and Escape leave nothing.
#include "builtin_command_fixture.h"
#include "commands/leader_command.h"
#include "commands/text_dialog_hook.h"
#include "entities/leader.h"

#include <optional>

namespace kx::test::leader_command_test {

// The dialog's answer (none: cancelled) and what it was opened with.
struct LeaderTextScript {
    // No value means the dialog was cancelled, while an empty string means it was accepted with no
    // text; the command must make no leader in either case.
    std::optional<std::u16string> answer;
    std::u16string shown;
    bool wantsReturn = false;
};

LeaderTextScript& LeaderText()
{
    static LeaderTextScript script;
    return script;
}

class LeaderCommandTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        LeaderText() = LeaderTextScript();
        KxDialogSlot<KxMultiLineTextDialog>::Register(
            [](size_t, std::u16string_view, std::u16string& text, platform::Window*, bool wantsReturn) {
                // text carries the proposal in and the answer out, so it is copied here before the
                // assignment below overwrites it.
                LeaderText().shown = text;
                LeaderText().wantsReturn = wantsReturn;
                // A cancelled dialog returns false and leaves text as it was.
                if (!LeaderText().answer)
                    return false;
                text = *LeaderText().answer;
                return true;
            });
    }
    void TearDown() override
    {
        KxDialogSlot<KxMultiLineTextDialog>::Register(nullptr);
        BuiltInCommandTest::TearDown();
    }
    std::vector<KxDbLeader*> Leaders() { return LiveOfType<KxDbLeader>(kEntLeader); }
};

TEST_F(LeaderCommandTest, BothOrdersMakeTheLeaderWithItsText)
{
    struct Case {
        const char* name;
        std::vector<std::function<void()>> steps;
        CGePoint origin;
        CGePoint text;
    };
    // The order of the cases matters: the first needs the arrowhead-first order of a fresh
    // command, and the third makes no choice because it relies on the text-first order chosen with
    // 4 in the second being kept.
    const Case cases[] = {
        // A second point on the first is ignored.
        {"arrowhead first",
         {[this] { Click(20, 20); }, [this] { Click(20.1, 20); }, [this] { Click(40, 20); }},
         {20, 20},
         {40, 20}},
        {"text first",
         {[this] { Choose(4); }, [this] { Click(20, 20); }, [this] { Click(40, 20); }},
         {40, 20},
         {20, 20}},
        {"text first again", {[this] { Click(20, 20); }, [this] { Click(40, 20); }}, {40, 20}, {20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's leader, so that Leaders() holds one entry and index 0 is
        // this run's.
        Model()->Clear(nullptr);
        AddEntityEvents() = 0;
        LeaderText().answer = u"Borne\\PB12";
        // False is expected when the steps finish the leader; the run with a single click in the
        // next test gives true.
        EXPECT_FALSE(RunThrough(KxCmd_LEADER::kId, 0, c.steps));
        ASSERT_EQ(Leaders().size(), 1u);
        const KxDbLeader& leader = *Leaders()[0];
        EXPECT_NEAR(leader.origin.x, c.origin.x, 0.2);
        EXPECT_NEAR(leader.origin.y, c.origin.y, 0.2);
        EXPECT_NEAR(leader.textPoint.x, c.text.x, 0.2);
        EXPECT_EQ(leader.text.Text(), u"Borne\\PB12");
        EXPECT_EQ(leader.LandingDistance(), 2.5) << "the style's text height";
        EXPECT_TRUE(LeaderText().wantsReturn);
        EXPECT_EQ(AddEntityEvents(), 1);
    }
    // The hook overwrites shown at each opening, so this is what the third run proposed: the text
    // answered in the second.
    EXPECT_EQ(LeaderText().shown, u"Borne\\PB12") << "the last text is shown again";
}

TEST_F(LeaderCommandTest, ACancelledOrEmptyTextAndEscapeLeaveNothing)
{
    const int undoBefore = UndoSteps();
    for (std::optional<std::u16string> answer : {std::optional<std::u16string>(), std::optional<std::u16string>(u"")}) {
        LeaderText().answer = answer;
        EXPECT_FALSE(RunThrough(KxCmd_LEADER::kId, 0, {[this] { Click(20, 20); }, [this] { Click(40, 20); }}));
    }
    EXPECT_TRUE(RunThrough(KxCmd_LEADER::kId, 0, {[this] { Click(20, 20); }}));
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(AddEntityEvents(), 0);
    // Compared with the count at the start, so all three abandoned runs together must add no undo
    // step.
    EXPECT_EQ(UndoSteps(), undoBefore);
}

} // namespace kx::test::leader_command_test
