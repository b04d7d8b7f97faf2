// CIRCLE and ARC driven by clicks, typed points and values, their menus, value dialogs and Escape.
#include "builtin_command_fixture.h"
#include "commands/circle_arc_commands.h"
#include "commands/command.h"
#include "entities/arc.h"
#include "entities/circle.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"

#include <cmath>
#include <functional>

namespace kx::test::circle_arc_commands_test {

// Runs CIRCLE and ARC from scripted input and checks the entities, announcements, undo steps and
// prompts that result. A test queues its steps with Script() and then calls ExecCommand(), which
// plays them, so results are read once it returns. Message boxes come from a scripted set while
// its ScopedService lives, and dialogs take answers from lists filled just before they open. The
// two table tests run all their cases in one drawing and compare with counts taken before each
// run, while ExpectOneCircle() counts from an empty drawing.
class CircleCommandTest : public BuiltInCommandTest {
protected:
    // The same command object serves run after run, so its remembered radius can be read or reset
    // through this pointer. The cast is unchecked and relies on kId belonging to KxCmd_CIRCLE.
    KxCmd_CIRCLE* Command() { return static_cast<KxCmd_CIRCLE*>(window->FindCommandById(KxCmd_CIRCLE::kId)); }
    std::vector<KxDbCircle*> Circles() { return LiveOfType<KxDbCircle>(kEntCircle); }
    // The run made exactly one circle, announced once and undone in one step.
    void ExpectOneCircle(CGePoint centre, double radius, double tolerance)
    {
        const auto circles = Circles();
        // A failed ASSERT leaves only this helper, not the test that called it, so the call
        // belongs at the end of a test.
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_NEAR(circles[0]->GetCenter().x, centre.x, tolerance);
        EXPECT_NEAR(circles[0]->GetCenter().y, centre.y, tolerance);
        EXPECT_NEAR(circles[0]->GetRadius(), radius, tolerance);
        // Both counts are absolute: the test must not have made or announced anything before the
        // run it checks.
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_EQ(window->Running(), nullptr);
        // Undo comes last because it takes away the circle that the checks above read.
        Model()->Undo();
        EXPECT_TRUE(Live().empty());
    }
};

TEST_F(CircleCommandTest, EveryModeMakesTheCircleOfItsInput)
{
    struct Case {
        const char* name;
        int param;
        std::vector<std::function<void()>> steps;
        CGePoint centre;
        double radius;
        double tolerance;
    };
    // All cases share one drawing and one command object. A size given as a point is measured from
    // the centre: @0,-20 is a radius of 20, while @10,0 in the diameter mode is a diameter of 10
    // and so a radius of 5. Clicks go through pixels, hence the tolerance of 0.5 instead of 1e-9.
    const Case cases[] = {
        {"centre then typed radius", 1, {[&] { Type(u"50,50"); }, [&] { Type(u"10"); }}, {50, 50}, 10, 1e-9},
        {"centre then a radius point", 1, {[&] { Type(u"50,50"); }, [&] { Type(u"@0,-20"); }}, {50, 50}, 20, 1e-9},
        {"clicked centre and radius", 1, {[&] { Click(40, 40); }, [&] { Click(60, 40); }}, {40, 40}, 20, 0.5},
        {"centre then a diameter point", 2, {[&] { Type(u"50,50"); }, [&] { Type(u"@10,0"); }}, {50, 50}, 5, 1e-9},
        {"centre then typed diameter", 2, {[&] { Type(u"50,50"); }, [&] { Type(u"10"); }}, {50, 50}, 5, 1e-9},
        {"two points", 3, {[&] { Type(u"0,0"); }, [&] { Type(u"10,0"); }}, {5, 0}, 5, 1e-9},
        // A repeated point and collinear points are ignored; the fourth point completes the circle.
        {"three points",
         4,
         {[&] { Type(u"0,0"); }, [&] { Type(u"0,0"); }, [&] { Type(u"10,0"); }, [&] { Type(u"20,0"); },
          [&] { Type(u"10,0"); },
          [&] {
              // Only 0,0 and 10,0 have counted so far, so the run must still be waiting for its
              // last point. With 10,10 the three make a right angle at 10,0; the centre is the
              // middle of the long side, 5,5, and the radius is the square root of 50.
              EXPECT_EQ(window->Running()->step, 5);
              Type(u"10,10");
          }},
         {5, 5},
         std::sqrt(50.0),
         1e-9},
        {"centre from the coordinate dialog",
         1,
         {[&] {
              // The answer must be in place before Choose(), which opens the dialog that takes it.
              CoordDialog().answers = {CGePoint(30, 40)};
              Choose(3);
          },
          [&] { Type(u"3"); }},
         {30, 40},
         3,
         1e-9},
        {"radius from the value dialog",
         1,
         {[&] { Type(u"50,50"); },
          [&] {
              ValueDialog().answers = {u"7"};
              Choose(8);
          }},
         {50, 50},
         7,
         1e-9},
        {"diameter from the value dialog",
         2,
         {[&] { Type(u"50,50"); },
          [&] {
              // The 7 is a diameter here, so the expected radius is 3.5; the same text in the
              // radius case above gives 7.
              ValueDialog().answers = {u"7"};
              Choose(9);
          }},
         {50, 50},
         3.5,
         1e-9},
        // "2 Points" chosen in the menu of the centre mode starts over in that mode.
        {"mode from the menu",
         1,
         {[&] { Choose(6); },
          [&] {
              // The prompt shows that the menu choice dropped the centre question. The points
              // 20,20 and 20,30 then span a diameter of 10 around 20,25.
              EXPECT_EQ(View()->lastPrompt, u"Specify first point on circle:");
              Type(u"20,20");
          },
          [&] { Type(u"20,30"); }},
         {20, 25},
         5,
         1e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The event counter runs on from case to case, so it is set back here; undo steps and
        // circles are compared with the counts taken next.
        AddEntityEvents() = 0;
        const int undoSteps = UndoSteps();
        const size_t circles = Circles().size();
        // The case is const, so the closing Escape is added to a copy of its steps.
        std::vector<std::function<void()>> steps = c.steps;
        steps.push_back([&] { Escape(); }); // reached only when no circle was made
        Script(steps);
        window->ExecCommand(KxCmd_CIRCLE::kId, c.param);
        const auto made = Circles();
        // This has to be an ASSERT: with no new circle, back() would read the previous case's
        // circle or an empty list.
        ASSERT_EQ(made.size(), circles + 1);
        EXPECT_NEAR(made.back()->GetCenter().x, c.centre.x, c.tolerance);
        EXPECT_NEAR(made.back()->GetCenter().y, c.centre.y, c.tolerance);
        EXPECT_NEAR(made.back()->GetRadius(), c.radius, c.tolerance);
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(UndoSteps(), undoSteps + 1);
        EXPECT_EQ(window->Running(), nullptr);
        // Forgets a typed radius, so that the next case starts without a default left by this one.
        Command()->radius = 0;
    }
    // Each circle is one undo step.
    Model()->Undo();
    // One Undo() must take back just the last of the 11 circles and leave 10.
    EXPECT_EQ(Circles().size(), std::size(cases) - 1);
}

TEST_F(CircleCommandTest, EscapeAfterTheCentreLeavesNoCircleNoUndoStepAndTheDrawingUnmodified)
{
    // Cleared first, so that the flag checked at the end can only have been set by this run.
    drawing.ClearModified();
    Script({[&] { Click(50, 50); },
            [&] {
                // The preview reshapes the circle without the host hearing of it.
                Send(platform::Message::MouseMove, PixelOf(70, 50));
                EXPECT_EQ(window->CursorPrompt(), u" CIRCLE: Radius ");
                Escape();
            }});
    window->ExecCommand(KxCmd_CIRCLE::kId, 1);
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(Model()->FirstEntity(), nullptr);
    // The preview circle of the cancelled run must not leave an undo step behind, or the user's
    // next undo would appear to do nothing.
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(AddEntityEvents(), 0);
    EXPECT_FALSE(drawing.IsModified());
}

TEST_F(CircleCommandTest, RefusedSizesGetInvalidValueAndTheQuestionAgain)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    // Six answers are queued but five are used; the exact number of boxes is checked after the
    // run.
    for (int i = 0; i < 6; ++i)
        boxes.Answer(platform::MessageAnswer::Ok);
    Script({[&] { Type(u"50,50"); }, [&] { Type(u""); }, // no remembered radius yet
            [&] { Type(u"0"); },                         // not above 0
            [&] { Type(u"-5"); },                        // refused, and not taken as a distance along the rubber line
            [&] { Type(u"ABC"); },                       // neither a number nor a point: ignored
            [&] {
                // After four unusable texts the command must still be running and still asking for
                // the radius, without a default in the prompt.
                EXPECT_EQ(window->Running(), Command());
                EXPECT_EQ(View()->lastPrompt, u"Specify radius of circle:");
                // The dialog asks again after each refused text and keeps the last one typed.
                ValueDialog().answers = {u"0", u"abc", u"4"};
                Choose(8);
            }});
    window->ExecCommand(KxCmd_CIRCLE::kId, 1);
    // Three boxes come from the typed texts (empty, 0 and -5) and two from the dialog (0 and abc).
    // ABC typed at the prompt adds none.
    ASSERT_EQ(boxes.Shown().size(), 5u);
    for (const auto& box : boxes.Shown())
        EXPECT_EQ(box.text, u"Invalid value.");
    // The dialog opened three times, once for each answer, so there are three titles.
    EXPECT_EQ(ValueDialog().titles, std::vector<std::u16string>(3, u"Circle"));
    EXPECT_EQ(ValueDialog().prompts[0], u"Input Radius");
    // What the field held at each opening: empty at first as no radius is remembered, then the
    // text just refused.
    EXPECT_EQ(ValueDialog().shown, (std::vector<std::u16string>{u"", u"0", u"abc"}));
    ExpectOneCircle({50, 50}, 4, 1e-9);
}

TEST_F(CircleCommandTest, TheTypedRadiusAndTheCentreAreTheNextRunsDefaults)
{
    // The first run leaves the centre 10,20 and the radius 5 as defaults for the second.
    Script({[&] { Type(u"10,20"); }, [&] { Type(u"5"); }});
    window->ExecCommand(KxCmd_CIRCLE::kId, 1);
    ASSERT_EQ(Circles().size(), 1u);
    // Enter takes the remembered radius; the diameter mode offers twice it.
    Script({[&] {
                EXPECT_EQ(View()->lastPrompt, u"Specify center point for circle <10.0,20.0>:");
                Type(u"60,60");
            },
            [&] {
                EXPECT_EQ(View()->lastPrompt, u"Specify diameter of circle <10.0>:");
                Type(u"");
            }});
    window->ExecCommand(KxCmd_CIRCLE::kId, 2);
    const auto circles = Circles();
    ASSERT_EQ(circles.size(), 2u);
    // Enter at <10.0> accepts a diameter of 10, so the radius is 5 again; taking the offered
    // number as a radius would give 10.
    EXPECT_EQ(circles[1]->GetRadius(), 5);
    // A radius given by a click is not remembered.
    Script({[&] { Type(u"0,0"); }, [&] { Type(u"@0,8"); }, [&] { Escape(); }});
    window->ExecCommand(KxCmd_CIRCLE::kId, 1);
    // The relative point @0,8 gave a circle of radius 8, yet the remembered value is still the
    // typed 5.
    EXPECT_EQ(Command()->radius, 5);
    EXPECT_EQ(UndoSteps(), 3);
}

// ARC is driven by texts alone in most tests. Run() plays one whole run and returns when the
// command has ended, and Arcs() then lists what the drawing holds, including arcs of earlier runs
// in the same test.
class ArcCommandTest : public BuiltInCommandTest {
protected:
    // Types each text in turn, then Escape in case the arc was not made.
    void Run(int param, std::vector<std::u16string> texts)
    {
        std::vector<std::function<void()>> steps;
        // Each step keeps its own copy of the text, because it is played later, inside
        // ExecCommand(), when the loop is over.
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
    // Angles are in radians and a negative sweep is clockwise. An included angle of 90 degrees
    // over a chord of 10 needs a radius of 5 / sin 45, the square root of 50, with the centre at
    // 5,5 and the start at 225 degrees. A chord of 10 on a radius of 10 spans 2 * asin(10 / 20),
    // 60 degrees. The point @-20,10 counts from 10,0, so it is -10,10 and lies at 135 degrees from
    // the centre.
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
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    // One answer is enough, for the tangent of 0 in the direction case. The chord of 100 and the
    // radius of 2 are adjusted instead of refused, so they open no box.
    boxes.Answer(platform::MessageAnswer::Ok);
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
        // The remainder folds the difference into half a turn either way, so 5 pi / 4 and -3 pi /
        // 4 count as the same start. The sweep below is compared directly, because there the sign
        // tells the direction.
        EXPECT_NEAR(std::remainder(arc.startAngle - c.startAngle, 2 * pi), 0, 1e-9);
        EXPECT_NEAR(arc.sweep, c.sweep, 1e-9);
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(UndoSteps(), undoSteps + 1);
        // The arc's end is where the next one may continue.
        EXPECT_NEAR(View()->State().lastSegmentEnd.DistanceTo(arc.GetEndPoint()), 0, 1e-9);
        // The continue mode reads this pair, so every mode has to store the direction as well as
        // the end point.
        EXPECT_NEAR(View()->State().lastSegmentDirection, arc.GetEndDirection(), 1e-12);
    }
    // Only the tangent along the chord was a refused value.
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(ArcCommandTest, ContinueStartsTangentToTheLastSegment)
{
    // Set by hand to stand for a segment that ended at the origin heading straight up. The centre
    // must then lie level with the start and equally far from 0,0 and 10,0, which gives 5,0 and a
    // radius of 5.
    View()->State().lastSegmentEnd = CGePoint(0, 0);
    View()->State().lastSegmentDirection = M_PI / 2;
    Run(11, {u"10,0"});
    ASSERT_EQ(Arcs().size(), 1u);
    const KxDbArc& arc = *Arcs()[0];
    EXPECT_NEAR(arc.center.x, 5, 1e-9);
    EXPECT_NEAR(arc.radius, 5, 1e-9);
    // The centre and radius alone would also fit the lower half circle; a middle point at y = 5
    // shows the arc goes over the top.
    EXPECT_NEAR(arc.GetMidPoint().y, 5, 1e-9);
    // A second continuation goes on from that arc's end, heading down: its centre lies to the left.
    Run(11, {u"20,0"});
    ASSERT_EQ(Arcs().size(), 2u);
    // Only the end 20,0 was typed, so the start at 10,0 can only come from what the first arc
    // stored.
    EXPECT_NEAR(Arcs()[1]->GetStartPoint().DistanceTo({10, 0}), 0, 1e-9);
    EXPECT_NEAR(Arcs()[1]->center.x, 15, 1e-9);
    EXPECT_NEAR(Arcs()[1]->radius, 5, 1e-9);
}

TEST_F(ArcCommandTest, AnglesFollowTheDrawingsUnitsAndTheDialogsAskAgain)
{
    // 100 grads are a quarter turn, so the sweep must be pi / 2; read as degrees, the same text
    // would give about 1.75 radians.
    drawing.units.aunits = 2; // grads
    Run(3, {u"10,0", u"0,0", u"100"});
    ASSERT_EQ(Arcs().size(), 1u);
    EXPECT_NEAR(Arcs()[0]->sweep, M_PI / 2, 1e-9);
    // Back to degrees, so that the 45 given to the dialog below means pi / 4.
    drawing.units.aunits = 0;
    // The angle dialog refuses a text without a number; the length dialog one of 0.
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    boxes.Answer(platform::MessageAnswer::Ok);
    boxes.Answer(platform::MessageAnswer::Ok);
    Script({[&] { Type(u"0,0"); }, [&] { Type(u"10,0"); },
            [&] {
                // The first text is refused with a box and the dialog opens again for the second.
                ValueDialog().answers = {u"abc", u"45"};
                Choose(4);
            }});
    window->ExecCommand(KxCmd_ARC::kId, 5);
    ASSERT_EQ(Arcs().size(), 2u);
    EXPECT_NEAR(Arcs()[1]->sweep, M_PI / 4, 1e-9);
    EXPECT_EQ(ValueDialog().prompts[0], u"Input included angle");
    Script({[&] { Type(u"0,0"); }, [&] { Type(u"10,0"); },
            [&] {
                // The 5 is exactly half the chord of 10, the smallest radius that reaches both
                // ends.
                ValueDialog().answers = {u"0", u"5"};
                Choose(5);
            }});
    window->ExecCommand(KxCmd_ARC::kId, 7);
    ASSERT_EQ(Arcs().size(), 3u);
    EXPECT_NEAR(Arcs()[2]->radius, 5, 1e-9);
    // One box for abc and one for 0; the accepted texts add none.
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(ValueDialog().titles.back(), u"Arc");
}

TEST_F(ArcCommandTest, RefusedTypedValuesAskAgainAndEscapeLeavesNothing)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    for (int i = 0; i < 3; ++i)
        boxes.Answer(platform::MessageAnswer::Ok);
    drawing.ClearModified();
    Script({[&] { Type(u"0,0"); }, [&] { Type(u"10,0"); }, [&] { Type(u"0"); }, // no angle
            [&] { Type(u"400"); },                                              // a full turn or more
            [&] { Type(u"-0"); },
            [&] {
                EXPECT_EQ(View()->lastPrompt, u"Included angle:");
                // The step is the one that asks for the angle, so the refusals did not move the
                // run on or back to the points.
                EXPECT_EQ(window->Running()->step, 111);
                // Moves the cursor while the angle is open, so that Escape is tested with a
                // preview under way.
                Send(platform::Message::MouseMove, PixelOf(20, 20));
                EXPECT_EQ(window->CursorPrompt(), u" ARC: Included angle: ");
                Escape();
            }});
    window->ExecCommand(KxCmd_ARC::kId, 5);
    // One box for each of 0, 400 and -0; the sign does not make the last one an angle.
    EXPECT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(Model()->FirstEntity(), nullptr);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(AddEntityEvents(), 0);
    EXPECT_FALSE(drawing.IsModified());
}

TEST_F(ArcCommandTest, AModeChosenInTheMenuStartsOverAndTheCurrentOneChangesNothing)
{
    // Kept outside the script, since the mode is read again after the run has ended.
    auto* arc = static_cast<KxCmd_ARC*>(window->FindCommandById(KxCmd_ARC::kId));
    Script({[&] { Choose(108); },
            [&] {
                EXPECT_EQ(arc->step, 121);
                EXPECT_EQ(View()->lastPrompt, u"Center point:");
                // Chooses the mode already in force; the next step checks that neither the step
                // nor the run changed.
                Choose(108);
            },
            [&] {
                EXPECT_EQ(arc->step, 121);
                Type(u"0,0");
            },
            [&] { Type(u"0,10"); }, [&] { Type(u"-10,0"); }});
    window->ExecCommand(KxCmd_ARC::kId, 1);
    // The run was started with 1, so this mode can only come from the menu.
    EXPECT_EQ(arc->mode, KxCmd_ARC::kCentreStartEnd);
    ASSERT_EQ(Arcs().size(), 1u);
    // From 0,10 at 90 degrees to -10,0 at 180 degrees, counter-clockwise around the origin, is a
    // quarter turn.
    EXPECT_NEAR(Arcs()[0]->sweep, M_PI / 2, 1e-9);
}

} // namespace kx::test::circle_arc_commands_test
