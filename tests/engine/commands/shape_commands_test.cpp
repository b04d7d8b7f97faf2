// RECT driven by clicks, typed points and values, its menu, its value dialogs and Escape.
#include "builtin_command_fixture.h"
#include "commands/command_state.h"
#include "commands/input_size_dialog_hook.h"
#include "commands/shape_commands.h"
#include "entities/rectangle.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"

#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>

namespace kx::test::shape_commands_test {

// The size dialog's answers in order (none: cancelled); what each opening showed.
struct SizeDialogScript {
    std::deque<std::optional<std::pair<double, double>>> answers;
    std::vector<std::array<double, 4>> shown; // width, height, previous width, previous height
};

SizeDialogScript& SizeDialog()
{
    static SizeDialogScript script;
    return script;
}

class RectCommandTest : public BuiltInCommandTest {
protected:
    KxCmd_RECT* Command() { return static_cast<KxCmd_RECT*>(window->FindCommandById(KxCmd_RECT::kId)); }
    void MoveTo(double x, double y) { Send(platform::Message::MouseMove, PixelOf(x, y)); }
    std::vector<KxDbRect*> Rects() { return LiveOfType<KxDbRect>(kEntRect); }
    bool HistoryHas(std::u16string_view line) { return View()->commandHistory.find(line) != std::u16string::npos; }
    // With the buttons swapped the middle button opens the menu.
    void ChooseWithMiddleButton(int id)
    {
        platform::ScriptMenuChoice(id);
        Send(platform::Message::MouseMove, PixelOf(50, 50));
        Send(platform::Message::MButtonDown, PixelOf(50, 50));
        Send(platform::Message::MButtonUp, PixelOf(50, 50));
    }
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        SizeDialog() = SizeDialogScript();
        KxDialogSlot<KxInputSizeDialog>::Register(
            [](double& width, double& height, double previousWidth, double previousHeight, platform::Window*) {
                SizeDialogScript& recorded = SizeDialog();
                recorded.shown.push_back({width, height, previousWidth, previousHeight});
                if (recorded.answers.empty())
                    return false;
                const auto answer = recorded.answers.front();
                recorded.answers.pop_front();
                if (answer) {
                    width = answer->first;
                    height = answer->second;
                }
                return answer.has_value();
            });
    }
    void TearDown() override
    {
        KxDialogSlot<KxInputSizeDialog>::Register(nullptr);
        CommandState().swapMouseButtons = false;
        BuiltInCommandTest::TearDown();
    }
};

TEST_F(RectCommandTest, EveryModeMakesTheRectangleOfItsInput)
{
    struct Case {
        const char* name;
        int param;
        std::vector<std::function<void()>> steps;
        CGePoint centre;
        double width, height, rotationDegrees;
        double tolerance = 1e-9;
    };
    const Case cases[] = {
        // A second corner on the first one's level gives no area and is ignored.
        {"two corners", 1, {[&] { Type(u"0,0"); }, [&] { Type(u"10,0"); }, [&] { Type(u"-4,3"); }}, {-2, 1.5}, 4, 3, 0},
        // The side's third point is clicked: a typed one is not taken at that step.
        {"side then a point to its right",
         2,
         {[&] { Type(u"10,10"); }, [&] { Type(u"30,10"); }, [&] { Type(u"20,6"); }, [&] { Click(20, 6); }},
         {20, 8},
         20,
         4,
         0,
         0.5},
        {"side then a point to its left",
         2,
         {[&] { Type(u"10,10"); }, [&] { Type(u"30,10"); }, [&] { Click(20, 14); }},
         {20, 12},
         20,
         4,
         0,
         0.5},
        // A typed height goes to the side where the cursor was last seen; text that is not a
        // positive number is ignored.
        {"side then a typed height",
         2,
         {[&] { Type(u"10,10"); }, [&] { Type(u"10,30"); },
          [&] {
              MoveTo(5, 20);
              Type(u"0");
          },
          [&] { Type(u"ABC"); }, [&] { Type(u"4"); }},
         {8, 20},
         20,
         4,
         90},
        {"side then the height dialog",
         2,
         {[&] { Type(u"10,10"); }, [&] { Type(u"30,10"); },
          [&] {
              MoveTo(20, 15);
              ValueDialog().answers = {u"3"};
              Choose(10);
          }},
         {20, 11.5},
         20,
         3,
         0},
        {"centre, size and typed angle",
         3,
         {[&] { Type(u"50,50"); }, [&] { Type(u"@10,5"); }, [&] { Type(u"ABC"); }, [&] { Type(u"30"); }},
         {50, 50},
         20,
         10,
         30},
        {"centre, size and angle dialog",
         3,
         {[&] { Type(u"50,50"); }, [&] { Type(u"@10,5"); },
          [&] {
              ValueDialog().answers = {u"90"};
              Choose(11);
          }},
         {50, 50},
         20,
         10,
         90},
        // At the angle step a typed point is not an angle; a click gives the direction.
        {"centre, size and an angle point",
         3,
         {[&] { Type(u"50,50"); }, [&] { Type(u"@-3,4"); }, [&] { Type(u"50,60"); }, [&] { Click(50, 60); }},
         {50, 50},
         6,
         8,
         90,
         0.05},
        // "2 Points" chosen while the centre mode asks for its centre starts over in that mode.
        {"mode from the menu",
         3,
         {[&] { Choose(4); },
          [&] {
              EXPECT_EQ(View()->lastPrompt, u"Specify first corner point:");
              Type(u"0,0");
          },
          [&] { Type(u"2,2"); }},
         {1, 1},
         2,
         2,
         0},
        // "Dimensions..." from the first corner: that corner is the lower left. A size of 0 is not used.
        {"size dialog from the first corner",
         1,
         {[&] { Type(u"10,20"); },
          [&] {
              SizeDialog().answers = {std::pair{0.0, 3.0}, std::pair{4.0, 3.0}};
              Choose(9);
          },
          [&] { Choose(9); }},
         {12, 21.5},
         4,
         3,
         0},
        {"size dialog in the centre mode",
         3,
         {[&] { Type(u"50,50"); },
          [&] {
              SizeDialog().answers = {std::pair{8.0, 2.0}};
              Choose(9);
          },
          [&] {
              EXPECT_EQ(View()->lastPrompt, u"Specify rotation angle:");
              Type(u"45");
          }},
         {50, 50},
         8,
         2,
         45},
        // Chosen after the first corner, the side mode keeps it as the side's first point.
        {"mode changed after the first point",
         1,
         {[&] { Type(u"10,10"); }, [&] { Choose(5); }, [&] { Type(u"10,30"); }, [&] { Click(5, 20); }},
         {7.5, 20},
         20,
         5,
         90,
         0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddEntityEvents() = 0;
        const int undoSteps = UndoSteps();
        const size_t count = Rects().size();
        std::vector<std::function<void()>> steps = c.steps;
        steps.push_back([&] { Escape(); }); // reached only when no rectangle was made
        Script(steps);
        window->ExecCommand(KxCmd_RECT::kId, c.param);
        const auto made = Rects();
        ASSERT_EQ(made.size(), count + 1);
        const KxDbRect& rect = *made.back();
        EXPECT_NEAR(rect.centre.x, c.centre.x, c.tolerance);
        EXPECT_NEAR(rect.centre.y, c.centre.y, c.tolerance);
        EXPECT_NEAR(rect.width, c.width, c.tolerance);
        EXPECT_NEAR(rect.height, c.height, c.tolerance);
        EXPECT_NEAR(rect.rotation, c.rotationDegrees * M_PI / 180, c.tolerance);
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(UndoSteps(), undoSteps + 1);
        EXPECT_EQ(window->Running(), nullptr);
    }
}

TEST_F(RectCommandTest, TheSizeDialogShowsTheSizeAndTheLastConfirmedOne)
{
    // Before a first corner is given, the size goes from the last run's first corner.
    SizeDialog().answers = {std::pair{5.0, 6.0}, std::nullopt, std::pair{2.0, 1.0}};
    Script({[&] { Type(u"30,30"); }, [&] { Choose(9); }});
    window->ExecCommand(KxCmd_RECT::kId, 1);
    Script({[&] { Choose(9); }, [&] { Choose(9); }});
    window->ExecCommand(KxCmd_RECT::kId, 0);
    const auto rects = Rects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_NEAR(rects[1]->centre.x, 31, 1e-9);
    EXPECT_NEAR(rects[1]->centre.y, 30.5, 1e-9);
    ASSERT_EQ(SizeDialog().shown.size(), 3u);
    EXPECT_EQ(SizeDialog().shown[0], (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(SizeDialog().shown[1], (std::array<double, 4>{5, 6, 5, 6}));
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(RectCommandTest, EscapeLeavesNoRectangleAndNoUndoStep)
{
    drawing.ClearModified();
    Script({[&] { Type(u"10,10"); },
            [&] {
                MoveTo(40, 30);
                EXPECT_EQ(window->CursorPrompt(), u" RECT: Specify opposite corner point: ");
                Escape();
            }});
    window->ExecCommand(KxCmd_RECT::kId, 1);
    EXPECT_EQ(Model()->FirstEntity(), nullptr);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(AddEntityEvents(), 0);
    EXPECT_FALSE(drawing.IsModified());
}

TEST_F(RectCommandTest, CornerValuesAreCheckedCappedAndShownOnTheModeLine)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    boxes.Answer(platform::MessageAnswer::Ok);
    boxes.Answer(platform::MessageAnswer::Ok);
    // A refused fillet radius asks again; the radius is capped at half the shorter side.
    Script({[&] {
                ValueDialog().answers = {u"-1", u"abc", u"1"};
                Choose(7);
            },
            [&] { Type(u"0,0"); }, [&] { Type(u"10,1"); }});
    window->ExecCommand(KxCmd_RECT::kId, 1);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, u"Invalid value.");
    EXPECT_EQ(ValueDialog().shown, (std::vector<std::u16string>{u"0.0", u"-1", u"abc"}));
    ASSERT_EQ(Rects().size(), 1u);
    EXPECT_NEAR(Rects()[0]->cornerRadius, 0.5, 1e-12);
    EXPECT_EQ(Command()->cornerValue, 1);
    // The next run's mode line names the corners; the chamfer entry changes their kind.
    ValueDialog() = ValueDialogScript();
    Script({[&] {
                EXPECT_TRUE(HistoryHas(u"Current rectangle mode: \"2 Points\", Fillet=1.0"));
                ValueDialog().answers = {u"0.25"};
                Choose(8);
            },
            [&] { Escape(); }});
    window->ExecCommand(KxCmd_RECT::kId, 0);
    Script({[&] {
        EXPECT_TRUE(HistoryHas(u"Current rectangle mode: \"2 Points\", Chamfer=0.25"));
        Escape();
    }});
    window->ExecCommand(KxCmd_RECT::kId, 0);
    EXPECT_EQ(ValueDialog().prompts, std::vector<std::u16string>{u"Input Chamfer value"});
    EXPECT_EQ(Rects().size(), 1u);
}

TEST_F(RectCommandTest, SerialModeKeepsEachRectangleAndExitEndsTheRun)
{
    // The switch that swaps the mouse buttons also makes RECT serial.
    CommandState().swapMouseButtons = true;
    Script({[&] { Type(u"0,0"); }, [&] { Type(u"2,2"); }, [&] { Type(u"10,10"); }, [&] { Type(u"12,13"); },
            [&] { Type(u"20,20"); }, [&] { ChooseWithMiddleButton(1); }});
    window->ExecCommand(KxCmd_RECT::kId, 1);
    const auto rects = Rects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_NEAR(rects[1]->height, 3, 1e-9);
    EXPECT_EQ(AddEntityEvents(), 2);
    EXPECT_EQ(UndoSteps(), 1) << "the run is one step";
    EXPECT_EQ(window->Running(), nullptr);
}

} // namespace kx::test::shape_commands_test
