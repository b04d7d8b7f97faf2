// ARC driven by clicks, typed points and values, its menus, value dialogs and Escape.
#include "builtin_command_fixture.h"
#include "commands/arc_command.h"
#include "commands/command.h"
#include "entities/arc.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"

#include <cmath>
#include <functional>

namespace kx::test::arc_command_test {

class ArcCommandTest : public BuiltInCommandTest {
protected:
    // Types each text in turn, then Escape in case the arc was not made.
    void Run(int param, std::vector<std::u16string> texts)
    {
        std::vector<std::function<void()>> steps;
        for (const std::u16string& text : texts)
            steps.push_back([this, text] { Type(text); });
        steps.push_back([this] { Escape(); });
        Script(steps);
        window->ExecCommand(KxCmd_ARC::kId, param);
    }
    std::vector<KxDbArc*> Arcs() { return LiveOfType<KxDbArc>(kEntArc); }
};

TEST_F(ArcCommandTest, EveryModeMakesTheArcOfItsRule)
{
    struct Case {
        const char* name;
        int param;
        std::vector<std::u16string> texts;
        CGePoint centre;
        double radius, startAngle, sweep;
    };
    const double pi = M_PI;
    const Case cases[] = {
        // From the start through the middle point: clockwise over the top.
        {"three points", 1, {u"0,0", u"5,5", u"10,0"}, {5, 0}, 5, pi, -pi},
        {"start, centre, end: a quarter", 2, {u"10,0", u"0,0", u"0,10"}, {0, 0}, 10, 0, pi / 2},
        {"start, centre, end: always counter-clockwise", 2, {u"10,0", u"0,0", u"0,-10"}, {0, 0}, 10, 0, 3 * pi / 2},
        {"start, centre, angle", 3, {u"10,0", u"0,0", u"90"}, {0, 0}, 10, 0, pi / 2},
        {"start, centre, chord longer than the diameter", 4, {u"10,0", u"0,0", u"100"}, {0, 0}, 10, 0, pi},
        {"start, end, included angle", 5, {u"0,0", u"10,0", u"90"}, {5, 5}, std::sqrt(50.0), 5 * pi / 4, pi / 2},
        // A tangent along the chord is refused; straight up it gives a clockwise half circle.
        {"start, end, direction", 6, {u"0,0", u"10,0", u"0", u"90"}, {5, 0}, 5, pi, -pi},
        {"start, end, radius raised to half the chord", 7, {u"0,0", u"10,0", u"2"}, {5, 0}, 5, pi, -pi},
        {"centre, start, end", 8, {u"0,0", u"10,0", u"0,10"}, {0, 0}, 10, 0, pi / 2},
        {"centre, start, angle", 9, {u"0,0", u"10,0", u"@-20,10"}, {0, 0}, 10, 0, 3 * pi / 4},
        {"centre, start, chord", 10, {u"0,0", u"10,0", u"10"}, {0, 0}, 10, 0, pi / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddEntityEvents() = 0;
        const int undoSteps = UndoSteps();
        const size_t count = Arcs().size();
        Run(c.param, c.texts);
        const auto arcs = Arcs();
        ASSERT_EQ(arcs.size(), count + 1);
        const KxDbArc& arc = *arcs.back();
        EXPECT_NEAR(arc.center.x, c.centre.x, 1e-9);
        EXPECT_NEAR(arc.center.y, c.centre.y, 1e-9);
        EXPECT_NEAR(arc.radius, c.radius, 1e-9);
        EXPECT_NEAR(std::remainder(arc.startAngle - c.startAngle, 2 * pi), 0, 1e-9);
        EXPECT_NEAR(arc.sweep, c.sweep, 1e-9);
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(UndoSteps(), undoSteps + 1);
        // The arc's end is where the next one may continue.
        EXPECT_NEAR(View()->State().lastSegmentEnd.DistanceTo(arc.GetEndPoint()), 0, 1e-9);
        EXPECT_NEAR(View()->State().lastSegmentDirection, arc.GetEndDirection(), 1e-12);
    }
    // Only the tangent along the chord was a refused value.
    EXPECT_EQ(HistoryCount(u"Invalid value."), 1u);
}

TEST_F(ArcCommandTest, ContinueStartsTangentToTheLastSegment)
{
    View()->State().lastSegmentEnd = CGePoint(0, 0);
    View()->State().lastSegmentDirection = M_PI / 2;
    Run(11, {u"10,0"});
    ASSERT_EQ(Arcs().size(), 1u);
    const KxDbArc& arc = *Arcs()[0];
    EXPECT_NEAR(arc.center.x, 5, 1e-9);
    EXPECT_NEAR(arc.radius, 5, 1e-9);
    EXPECT_NEAR(arc.GetMidPoint().y, 5, 1e-9);
    // A second continuation goes on from that arc's end, heading down: its centre lies to the left.
    Run(11, {u"20,0"});
    ASSERT_EQ(Arcs().size(), 2u);
    EXPECT_NEAR(Arcs()[1]->GetStartPoint().DistanceTo({10, 0}), 0, 1e-9);
    EXPECT_NEAR(Arcs()[1]->center.x, 15, 1e-9);
    EXPECT_NEAR(Arcs()[1]->radius, 5, 1e-9);
}

TEST_F(ArcCommandTest, AnglesFollowTheDrawingsUnitsAndTheDialogsAskAgain)
{
    // Typed with the keys: the window upper-cases the degree sign.
    struct Case {
        int unit;
        int param;
        std::u16string angle;
        double sweepDegrees;
    };
    const Case cases[] = {
        {2, 3, u"100", 90}, // grads
        {1, 3, u"45d30'36", 45.51},
        {1, 3, u"45_30_36", 45.51},
        {1, 9, u"90d30", 90.5}, // minutes without their sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.angle));
        drawing.units.aunits = c.unit;
        Run(c.param,
            c.param == 3 ? std::vector<std::u16string>{u"10,0", u"0,0", c.angle}
                         : std::vector<std::u16string>{u"0,0", u"10,0", c.angle});
        ASSERT_FALSE(Arcs().empty());
        EXPECT_NEAR(Arcs().back()->sweep, c.sweepDegrees * M_PI / 180, 1e-9);
        EXPECT_NEAR(Arcs().back()->radius, 10, 1e-9);
    }
    EXPECT_EQ(HistoryCount(u"Invalid value."), 0u);
    drawing.units.aunits = 0;
    // The angle dialog refuses a text without a number; the length dialog one of 0.
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    boxes.Answer(platform::MessageAnswer::Ok);
    boxes.Answer(platform::MessageAnswer::Ok);
    Script({[&] { Type(u"0,0"); }, [&] { Type(u"10,0"); },
            [&] {
                ValueDialog().answers = {u"abc", u"45"};
                Choose(4);
            }});
    window->ExecCommand(KxCmd_ARC::kId, 5);
    ASSERT_EQ(Arcs().size(), 5u);
    EXPECT_NEAR(Arcs()[4]->sweep, M_PI / 4, 1e-9);
    EXPECT_EQ(ValueDialog().prompts[0], u"Input included angle");
    Script({[&] { Type(u"0,0"); }, [&] { Type(u"10,0"); },
            [&] {
                ValueDialog().answers = {u"0", u"5"};
                Choose(5);
            }});
    window->ExecCommand(KxCmd_ARC::kId, 7);
    ASSERT_EQ(Arcs().size(), 6u);
    EXPECT_NEAR(Arcs()[5]->radius, 5, 1e-9);
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(ValueDialog().titles.back(), u"Arc");
}

TEST_F(ArcCommandTest, RefusedTypedValuesAskAgainAndEscapeLeavesNothing)
{
    drawing.ClearModified();
    Script({[&] { Type(u"0,0"); }, [&] { Type(u"10,0"); }, [&] { Type(u"0"); }, // no angle
            [&] { Type(u"400"); },                                              // a full turn or more
            [&] { Type(u"-0"); }, [&] { Type(u"ABC"); },                        // no number at all
            [&] {
                EXPECT_EQ(View()->lastPrompt, u"Included angle:");
                EXPECT_EQ(window->Running()->step, 111);
                Send(platform::Message::MouseMove, PixelOf(20, 20));
                EXPECT_EQ(window->CursorPrompt(), u" ARC: Included angle: ");
                Escape();
            }});
    window->ExecCommand(KxCmd_ARC::kId, 5);
    // Each refusal is said on the command line, with the prompt again after it.
    EXPECT_EQ(HistoryCount(u"Invalid value. \r\nIncluded angle:"), 4u);
    EXPECT_EQ(Model()->FirstEntity(), nullptr);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(AddEntityEvents(), 0);
    EXPECT_FALSE(drawing.IsModified());
}

TEST_F(ArcCommandTest, AModeChosenInTheMenuStartsOverAndTheCurrentOneChangesNothing)
{
    auto* arc = static_cast<KxCmd_ARC*>(window->FindCommandById(KxCmd_ARC::kId));
    Script({[&] { Choose(108); },
            [&] {
                EXPECT_EQ(arc->step, 121);
                EXPECT_EQ(View()->lastPrompt, u"Center point:");
                Choose(108);
            },
            [&] {
                EXPECT_EQ(arc->step, 121);
                Type(u"0,0");
            },
            [&] { Type(u"0,10"); }, [&] { Type(u"-10,0"); }});
    window->ExecCommand(KxCmd_ARC::kId, 1);
    EXPECT_EQ(arc->mode, KxCmd_ARC::kCentreStartEnd);
    ASSERT_EQ(Arcs().size(), 1u);
    EXPECT_NEAR(Arcs()[0]->sweep, M_PI / 2, 1e-9);
}

} // namespace kx::test::arc_command_test
