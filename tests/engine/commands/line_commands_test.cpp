// LINE and BEZIER driven by clicks, typed points, menus and keys.
#include "builtin_command_fixture.h"
#include "commands/line_commands.h"
#include "entities/bezier.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"

#include <cmath>

namespace kx::test {
namespace {

class LineCommandTest : public BuiltInCommandTest {
protected:
    KxCmd_LINE* Line() { return static_cast<KxCmd_LINE*>(window->FindCommandById(KxCmd_LINE::kId)); }
    std::vector<std::pair<CGePoint, CGePoint>> Lines()
    {
        std::vector<std::pair<CGePoint, CGePoint>> lines;
        for (KxDbEntity* e : Live())
            if (e->GetType() == kEntLine)
                lines.emplace_back(static_cast<KxDbLine*>(e)->Start(), static_cast<KxDbLine*>(e)->End());
        return lines;
    }
    void ExpectLine(const std::pair<CGePoint, CGePoint>& line, CGePoint a, CGePoint b, double tolerance)
    {
        EXPECT_NEAR(line.first.x, a.x, tolerance);
        EXPECT_NEAR(line.first.y, a.y, tolerance);
        EXPECT_NEAR(line.second.x, b.x, tolerance);
        EXPECT_NEAR(line.second.y, b.y, tolerance);
    }
};

TEST_F(LineCommandTest, ThreeClicksMakeTwoChainedLinesEachAnnouncedAndOneUndoStep)
{
    Script({[&] { Click(10, 10); }, [&] { Click(40, 10); }, [&] { Click(40, 10); }, // the same place: nothing
            [&] {
                EXPECT_EQ(window->CursorPrompt(), u" LINE: Next point: ");
                Click(40, 40);
            },
            [&] { Escape(); }});
    window->ExecCommand(KxCmd_LINE::kId, 0);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    ExpectLine(lines[0], {10, 10}, {40, 10}, 0.5);
    ExpectLine(lines[1], {40, 10}, {40, 40}, 0.5);
    EXPECT_EQ(AddEntityEvents(), 2);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_NEAR(View()->State().lastSegmentDirection, M_PI / 2, 0.05);
    EXPECT_EQ(window->Running(), nullptr);
    // The step takes the run's lines back together.
    Model()->Undo();
    EXPECT_TRUE(Lines().empty());
}

TEST_F(LineCommandTest, TypedPointsAndTheCoordinateDialogGiveTheSamePointsAsClicks)
{
    CoordDialog().answers = {CGePoint(30, 40), std::nullopt};
    Script({[&] { window->ExecCommandText(u"10,20"); }, [&] { window->ExecCommandText(u"@5,5"); },
            [&] { window->ExecCommandText(u"1,2,"); }, // not a point
            [&] { window->ExecCommandText(u""); },     // nothing either
            [&] { Choose(3); }, [&] { Choose(3); }, [&] { Choose(1); }});
    window->ExecCommand(KxCmd_LINE::kId, 0);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    ExpectLine(lines[0], {10, 20}, {15, 25}, 1e-9);
    ExpectLine(lines[1], {15, 25}, {30, 40}, 1e-9);
    // The dialog starts from the rubber-band base with the cursor as its default.
    EXPECT_EQ(CoordDialog().opened, 2);
    EXPECT_EQ(CoordDialog().reference.x, 30);
    EXPECT_NEAR(CoordDialog().shown.x, 50, 1);
}

TEST_F(LineCommandTest, EachRunAndEachModeChoiceAsksFirstForTheFirstPointOrCircle)
{
    const struct {
        int param;
        const char16_t* prompt;
    } cases[] = {{1, u"First point:"}, {2, u"First point:"}, {3, u"Select first circle or arc:"}};
    for (const auto& c : cases) {
        // Each run is left after a click, so that a prompt taken from the last run's step would show.
        Script({[&] {
                    EXPECT_EQ(cmdWindow->Prompt(), c.prompt) << c.param;
                    Click(10, 10);
                },
                [&] { Escape(); }});
        window->ExecCommand(KxCmd_LINE::kId, c.param);
    }
    // A mode chosen from the menu after a first point starts over.
    Script({[&] { Click(10, 10); }, [&] { Choose(5); },
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"First point:");
                Escape();
            }});
    window->ExecCommand(KxCmd_LINE::kId, 1);
}

TEST_F(LineCommandTest, SeparateModeMakesUnconnectedLinesAndIsKeptForTheNextRun)
{
    Script({[&] { Choose(5); }, [&] { Click(10, 10); }, [&] { Click(20, 10); }, [&] { Click(30, 30); },
            [&] { Click(30, 50); }, [&] { Choose(1); }});
    window->ExecCommand(KxCmd_LINE::kId, 0);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    ExpectLine(lines[1], {30, 30}, {30, 50}, 0.5);
    EXPECT_EQ(Line()->mode, KxCmd_LINE::kSeparate);
    // Started by name the mode stays; a parameter chooses one.
    Script({[&] { Escape(); }});
    window->ExecCommandText(u"LINE");
    EXPECT_EQ(Line()->mode, KxCmd_LINE::kSeparate);
    Script({[&] { Escape(); }});
    window->ExecCommand(KxCmd_LINE::kId, 1);
    EXPECT_EQ(Line()->mode, KxCmd_LINE::kSerial);
}

TEST_F(LineCommandTest, DoubleTangentPicksTheTangentOnThePickedSides)
{
    struct Case {
        CGePoint centre2;
        double radius2;
        CGePoint pick2;
        size_t lines;
        CGePoint start, end; // of the outer tangent made
    };
    // Two circles of radius 10 at (20, 50) and (70, 50), picked at their tops: the outer tangent above.
    // The second picked at its bottom: the inner tangent through (45, 50). A circle inside the
    // first one: no tangent at all.
    const Case cases[] = {
        {{70, 50}, 10, {70, 60}, 1, {20, 60}, {70, 60}},
        {{70, 50}, 10, {70, 40}, 1, {}, {}},
        {{20, 50}, 3, {20, 53}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        for (KxDbEntity* e : Live())
            e->Erase(true);
        AddCircleAt(*Model(), {20, 50}, false, 10);
        AddCircleAt(*Model(), c.centre2, false, c.radius2);
        View()->Regen(nullptr);
        Script({[&] { Click(20, 60); }, [&] { Click(c.pick2.x, c.pick2.y); }, [&] { Choose(1); }});
        window->ExecCommand(KxCmd_LINE::kId, 3);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), c.lines) << c.pick2.y;
        if (c.lines == 0)
            continue;
        if (c.pick2.y > 50) {
            ExpectLine(lines[0], c.start, c.end, 1e-6);
        } else {
            // The inner tangent crosses the line of centres half-way and touches both circles.
            const auto& [a, b] = lines[0];
            EXPECT_NEAR(a.DistanceTo({20, 50}), 10, 1e-6);
            EXPECT_NEAR(b.DistanceTo({70, 50}), 10, 1e-6);
            EXPECT_GT(a.y, 50);
            EXPECT_LT(b.y, 50);
            EXPECT_NEAR(a.x + (b.x - a.x) * (50 - a.y) / (b.y - a.y), 45, 1e-6);
        }
    }
}

TEST_F(LineCommandTest, DoubleTangentTwiceThenSerialGivesBackTheUsersSnap)
{
    KxSnap& snap = View()->State().snap;
    snap.modes = 2;
    snap.SetOn(true);
    Script({[&] { Choose(6); },
            [&] {
                EXPECT_EQ(snap.modes, 16u);
                Choose(6);
            },
            [&] { Choose(4); },
            [&] {
                EXPECT_EQ(snap.modes, 2u);
                Choose(6);
            },
            [&] { Escape(); }});
    window->ExecCommand(KxCmd_LINE::kId, 0);
    // Escape in double tangent mode gives them back too.
    EXPECT_EQ(snap.modes, 2u);
    EXPECT_TRUE(snap.IsActive());
    EXPECT_EQ(Line()->mode, KxCmd_LINE::kDoubleTangent);
    Line()->mode = KxCmd_LINE::kSerial;
}

TEST_F(LineCommandTest, EscapeAfterTheFirstPointLeavesNothing)
{
    Script({[&] { Click(10, 10); }, [&] { Escape(); }});
    window->ExecCommand(KxCmd_LINE::kId, 0);
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(AddEntityEvents(), 0);
}

TEST_F(LineCommandTest, ABezierChainOfNClicksMakesNMinusOneCurves)
{
    Script({[&] { Click(10, 10); }, [&] { Click(30, 20); }, [&] { Click(50, 10); }, [&] { Click(70, 20); },
            [&] { Choose(1); }});
    window->ExecCommand(KxCmd_BEZIER::kId, 0);
    const auto live = Live();
    ASSERT_EQ(live.size(), 3u);
    EXPECT_EQ(AddEntityEvents(), 3);
    EXPECT_EQ(UndoSteps(), 1);
    const auto* last = static_cast<KxDbBezier2*>(live[2]);
    const std::vector<CGePoint> ends = last->GetPoints(2);
    EXPECT_NEAR(ends.front().x, 50, 0.5);
    EXPECT_NEAR(ends.back().x, 70, 0.5);
}

} // namespace
} // namespace kx::test
