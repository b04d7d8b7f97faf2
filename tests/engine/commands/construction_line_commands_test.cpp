// XLINE and RAY driven by clicks, typed points, angles and positions, their menus, value dialogs and
// Escape.
#include "builtin_command_fixture.h"
#include "commands/ray_command.h"
#include "commands/xline_command.h"
#include "database/drawing.h"
#include "entities/xline.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"

#include <cmath>
#include <functional>

namespace kx::test::construction_line_commands_test {

// Runs XLINE and RAY from scripted input and compares the lines they add with a list of base
// points and angles in degrees. ExpectRunMakes() does most of the work: it notes the counts, plays
// the steps with an Escape after them, and checks only the lines added since, in order, along with
// the announcements and the single undo step. Both commands go on making lines until they are
// ended, so Escape is their normal finish and keeps what was made.
struct Made {
    CGePoint base;
    double degrees;
};

class ConstructionLineTest : public BuiltInCommandTest {
protected:
    std::vector<KxDbXline*> Xlines() { return LiveOfType<KxDbXline>(kEntXline); }
    bool HistoryHas(std::u16string_view line) { return View()->commandHistory.find(line) != std::u16string::npos; }
    // Runs the command with the steps and Escape after them; the run must have made exactly the
    // lines (or rays), each announced once and one undo step.
    void ExpectRunMakes(int id, int param, std::vector<std::function<void()>> steps, const std::vector<Made>& made)
    {
        AddEntityEvents() = 0;
        const int undoSteps = UndoSteps();
        // Lines of earlier runs stay in the drawing, so the new ones are found from this index on.
        const size_t before = Xlines().size();
        RunThrough(id, param, std::move(steps));
        EXPECT_EQ(window->Running(), nullptr);
        const auto lines = Xlines();
        // Must stop here on a mismatch, as the loop below indexes both lists by the same count.
        ASSERT_EQ(lines.size(), before + made.size());
        for (size_t k = 0; k < made.size(); ++k) {
            const KxDbXline& line = *lines[before + k];
            SCOPED_TRACE(k);
            EXPECT_NEAR(line.basePoint.x, made[k].base.x, 1e-9);
            EXPECT_NEAR(line.basePoint.y, made[k].base.y, 1e-9);
            // The angle is compared without folding off full turns, so the expected degrees must
            // be in the range the command stores.
            EXPECT_NEAR(line.angle, made[k].degrees * M_PI / 180, 1e-9);
            // Rays and construction lines are the same entity type and differ in this flag.
            EXPECT_EQ(line.ray, id == KxCmd_RAY::kId);
        }
        EXPECT_EQ(AddEntityEvents(), static_cast<int>(made.size()));
        // The run is one undo step, whatever it made.
        EXPECT_EQ(UndoSteps(), undoSteps + (made.empty() ? 0 : 1));
    }
    // A position typed in the horizontal or vertical mode gives one coordinate only; the other is
    // taken from the middle of the visible window.
    CGePoint Centre() { return View()->State().visibleWindow.GetCenter(); }
};

TEST_F(ConstructionLineTest, EveryXlineModeMakesItsLines)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    boxes.Answer(platform::MessageAnswer::Ok);
    const CGePoint centre = Centre();
    struct Case {
        const char* name;
        int param;
        std::vector<std::function<void()>> steps;
        std::vector<Made> made;
    };
    // The cases run in order on one command. The last one types no angle and expects the 60
    // degrees left by the dialog case before it, so these two must stay together. In the first
    // case, 20,20 seen from 10,10 gives 45 degrees and 10,20 gives 90.
    const Case cases[] = {
        // A through point on the base point makes nothing.
        {"base then through points",
         0,
         {[&] { Type(u"10,10"); }, [&] { Type(u"20,20"); }, [&] { Type(u"10,10"); }, [&] { Type(u"10,20"); }},
         {{{10, 10}, 45}, {{10, 10}, 90}}},
        // Enter alone is the base angle; out of range and not-a-number texts are refused.
        {"typed angles",
         0,
         {[&] { Type(u"10,10"); }, [&] { Type(u"30"); }, [&] { Type(u"400"); }, [&] { Type(u"XYZ"); },
          [&] { Type(u""); }},
         {{{10, 10}, 30}, {{10, 10}, 0}}},
        {"horizontal at a typed y and a clicked point",
         1,
         {[&] { Type(u"12"); }, [&] { Type(u"30,40"); }},
         {{{centre.x, 12}, 0}, {{30, 40}, 0}}},
        {"vertical chosen by its letter", 0, {[&] { Type(u"V"); }, [&] { Type(u"7"); }}, {{{7, centre.y}, 90}}},
        {"horizontal from the menu, its y from the position dialog",
         0,
         {[&] { Choose(4); },
          [&] {
              // The text is a y, so the line runs through x = centre.x and y = 25.
              ValueDialog().answers = {u"25"};
              Choose(9);
          }},
         {{{centre.x, 25}, 0}}},
        // Each pair of points is a line; after a typed angle the base point stays.
        {"separate",
         4,
         {[&] { Type(u"0,0"); }, [&] { Type(u"10,0"); },
          [&] {
              // The first pair, 0,0 and 10,0, is finished, so the command asks for a new base
              // point. The angles 90 and 45 that follow both use 5,5.
              EXPECT_EQ(View()->lastPrompt, u"Base point:");
              Type(u"5,5");
          },
          [&] { Type(u"90"); }, [&] { Type(u"45"); }},
         {{{0, 0}, 0}, {{5, 5}, 90}, {{5, 5}, 45}}},
        {"fixed angle from the menu's dialog",
         0,
         {[&] {
              ValueDialog().answers = {u"30"};
              Choose(6);
          },
          [&] { Type(u"1,2"); }},
         {{{1, 2}, 30}}},
        // The angle dialog refuses a full turn with the message and opens again.
        {"angle dialog at the through point",
         0,
         {[&] { Type(u"3,4"); },
          [&] {
              // The 400 is refused with a box and 60 is taken at the second opening, so one line
              // is made.
              ValueDialog().answers = {u"400", u"60"};
              Choose(10);
          }},
         {{{3, 4}, 60}}},
        {"the angle mode by its letter keeps the last direction",
         0,
         {[&] { Type(u"A"); }, [&] { Type(u"8,9"); }},
         {{{8, 9}, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRunMakes(KxCmd_XLINE::kId, c.param, c.steps, c.made);
    }
    EXPECT_TRUE(HistoryHas(u"Invalid value."));
    // Only the dialog's 400 opens a box; the 400 and XYZ typed at the prompt are refused in the
    // command history.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Invalid value.");
    // Index 0 is the position dialog of the horizontal case, so this is the prompt of the fixed
    // angle dialog.
    EXPECT_EQ(ValueDialog().prompts[1], u"Input angle (Decimal Degrees)");
}

TEST_F(ConstructionLineTest, EscapeAtTheBaseOrStartPointMakesNothing)
{
    // The single step gives the base or start point, and RunThrough() adds the Escape.
    for (int id : {KxCmd_XLINE::kId, KxCmd_RAY::kId})
        RunThrough(id, 0, {[&] { Type(u"10,10"); }});
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_TRUE(Xlines().empty());
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(AddEntityEvents(), 0);
}

TEST_F(ConstructionLineTest, XlineRefusesAnUnknownLetterAndAnAngleModeWithoutAngle)
{
    Script({[&] { Type(u"Q"); },
            [&] {
                // The letter is refused but the run goes on with its first question.
                EXPECT_EQ(View()->lastPrompt, u"Specify a point or [Hor/Ver/Ang]:");
                EXPECT_TRUE(HistoryHas(u"Invalid value."));
                Escape();
            }});
    window->ExecCommand(KxCmd_XLINE::kId, 0);
    // A cancelled angle dialog ends the run at once.
    ValueDialog().answers = {std::nullopt};
    // No steps are scripted for this run, because it must end before it asks for a point.
    window->ExecCommand(KxCmd_XLINE::kId, 3);
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_TRUE(Xlines().empty());
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(ConstructionLineTest, TheHorizontalModeHidesTheCrossHairForItsRunOnly)
{
    // Switched on first, as otherwise neither the hiding nor the return of the cross-hair could be
    // seen.
    CurrentOptions().cursorCross = true;
    Script({[&] {
        EXPECT_FALSE(CurrentOptions().cursorCross);
        // The dotted line through the cursor stands in for it.
        Send(platform::Message::MouseMove, PixelOf(30, 30));
        EXPECT_EQ(window->CursorPrompt(), u" XLINE: Through point ");
        Escape();
    }});
    window->ExecCommand(KxCmd_XLINE::kId, 1);
    EXPECT_TRUE(CurrentOptions().cursorCross);
}

TEST_F(ConstructionLineTest, RayTakesThroughPointsAndAbsoluteOrRelativeAngles)
{
    // No answers are queued, since RAY is expected to refuse a bad angle without opening a box.
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    ExpectRunMakes(KxCmd_RAY::kId, 0,
                   {[&] { Type(u"5,5"); },
                    [&] {
                        Send(platform::Message::MouseMove, PixelOf(30, 30));
                        EXPECT_EQ(window->CursorPrompt(), u" RAY: Through point or Angle: ");
                        Type(u"15,5");
                    },
                    [&] { Type(u"5,5"); },                       // on the start: nothing
                    [&] { Type(u"90"); }, [&] { Type(u"400"); }, // refused without a message
                    [&] {
                        // This dialog takes an absolute angle, so the ray lies at 30 degrees
                        // although the last one was at 90.
                        ValueDialog().answers = {u"30"};
                        Choose(4);
                    },
                    [&] {
                        // This one turns from the last ray: 30 + 15 gives 45 degrees.
                        ValueDialog().answers = {u"15"};
                        Choose(5);
                    }},
                   {{{5, 5}, 0}, {{5, 5}, 90}, {{5, 5}, 30}, {{5, 5}, 45}});
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(ValueDialog().titles, std::vector<std::u16string>(2, u"Ray"));
    EXPECT_EQ(ValueDialog().prompts[1], u"Input relative angle (Decimal Degrees)");
    // One text serves both dialogs.
    EXPECT_EQ(ValueDialog().shown[1], u"30");
}

TEST_F(ConstructionLineTest, ARelativeRayAngleTurnsFromTheLastRayWhateverTheBaseAngle)
{
    // With the base angle at 90 degrees, a typed 0 gives a ray at 90. The relative 15 is added to
    // that ray's own direction, which makes 105; adding the base angle once more would give 195.
    drawing.units.angbase = M_PI / 2;
    ExpectRunMakes(KxCmd_RAY::kId, 0,
                   {[&] { Type(u"0,0"); }, [&] { Type(u"0"); }, // along the base angle: straight up
                    [&] {
                        ValueDialog().answers = {u"15"};
                        Choose(5);
                    }},
                   {{{0, 0}, 90}, {{0, 0}, 105}});
}

} // namespace kx::test::construction_line_commands_test
