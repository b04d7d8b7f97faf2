// CIRCLE driven by clicks, typed points and values, its menus, value dialog and Escape.
#include "builtin_command_fixture.h"
#include "commands/circle_command.h"
#include "commands/command.h"
#include "entities/circle.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"

#include <cmath>
#include <functional>

namespace kx::test::circle_command_test {

class CircleCommandTest : public BuiltInCommandTest {
protected:
    KxCmd_CIRCLE* Command() { return static_cast<KxCmd_CIRCLE*>(window->FindCommandById(KxCmd_CIRCLE::kId)); }
    std::vector<KxDbCircle*> Circles() { return LiveOfType<KxDbCircle>(kEntCircle); }
    // The run made exactly one circle, announced once and undone in one step.
    void ExpectOneCircle(CGePoint centre, double radius, double tolerance)
    {
        const auto circles = Circles();
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_NEAR(circles[0]->GetCenter().x, centre.x, tolerance);
        EXPECT_NEAR(circles[0]->GetCenter().y, centre.y, tolerance);
        EXPECT_NEAR(circles[0]->GetRadius(), radius, tolerance);
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_EQ(window->Running(), nullptr);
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
              EXPECT_EQ(window->Running()->step, 5);
              Type(u"10,10");
          }},
         {5, 5},
         std::sqrt(50.0),
         1e-9},
        {"centre from the coordinate dialog",
         1,
         {[&] {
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
        AddEntityEvents() = 0;
        const int undoSteps = UndoSteps();
        const size_t circles = Circles().size();
        std::vector<std::function<void()>> steps = c.steps;
        steps.push_back([&] { Escape(); }); // reached only when no circle was made
        Script(steps);
        window->ExecCommand(KxCmd_CIRCLE::kId, c.param);
        const auto made = Circles();
        ASSERT_EQ(made.size(), circles + 1);
        EXPECT_NEAR(made.back()->GetCenter().x, c.centre.x, c.tolerance);
        EXPECT_NEAR(made.back()->GetCenter().y, c.centre.y, c.tolerance);
        EXPECT_NEAR(made.back()->GetRadius(), c.radius, c.tolerance);
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(UndoSteps(), undoSteps + 1);
        EXPECT_EQ(window->Running(), nullptr);
        Command()->radius = 0;
    }
    // Each circle is one undo step.
    Model()->Undo();
    EXPECT_EQ(Circles().size(), std::size(cases) - 1);
}

TEST_F(CircleCommandTest, EscapeAfterTheCentreLeavesNoCircleNoUndoStepAndTheDrawingUnmodified)
{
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
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(AddEntityEvents(), 0);
    EXPECT_FALSE(drawing.IsModified());
}

TEST_F(CircleCommandTest, RefusedSizesGetInvalidValueAndTheQuestionAgain)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    for (int i = 0; i < 2; ++i)
        boxes.Answer(platform::MessageAnswer::Ok);
    Script({[&] { Type(u"50,50"); }, [&] { Type(u""); }, // no remembered radius yet
            [&] { Type(u"0"); },                         // not above 0
            [&] { Type(u"-5"); },                        // refused, and not taken as a distance along the rubber line
            [&] { Type(u"ABC"); },                       // neither a number nor a point
            [&] {
                EXPECT_EQ(window->Running(), Command());
                EXPECT_EQ(View()->lastPrompt, u"Specify radius of circle:");
                // The dialog asks again after each refused text and keeps the last one typed.
                ValueDialog().answers = {u"0", u"abc", u"4"};
                Choose(8);
            }});
    window->ExecCommand(KxCmd_CIRCLE::kId, 1);
    // Typed, each refusal is said on the command line with the question again; the dialog's in a box.
    EXPECT_EQ(HistoryCount(u"Invalid value. \r\nSpecify radius of circle:"), 4u);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    for (const auto& box : boxes.Shown())
        EXPECT_EQ(box.text, u"Invalid value.");
    EXPECT_EQ(ValueDialog().titles, std::vector<std::u16string>(3, u"Circle"));
    EXPECT_EQ(ValueDialog().prompts[0], u"Input Radius");
    EXPECT_EQ(ValueDialog().shown, (std::vector<std::u16string>{u"", u"0", u"abc"}));
    ExpectOneCircle({50, 50}, 4, 1e-9);
}

TEST_F(CircleCommandTest, TheTypedRadiusAndTheCentreAreTheNextRunsDefaults)
{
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
    EXPECT_EQ(circles[1]->GetRadius(), 5);
    // A radius given by a click is not remembered.
    Script({[&] { Type(u"0,0"); }, [&] { Type(u"@0,8"); }, [&] { Escape(); }});
    window->ExecCommand(KxCmd_CIRCLE::kId, 1);
    EXPECT_EQ(Command()->radius, 5);
    EXPECT_EQ(UndoSteps(), 3);
}

} // namespace kx::test::circle_command_test
