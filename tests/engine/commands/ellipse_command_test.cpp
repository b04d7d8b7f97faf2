// ELLIPSE driven by clicks, typed points and values, its menus, value dialogs and Escape.
#include "builtin_command_fixture.h"
#include "commands/ellipse_command.h"
#include "entities/ellipse.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"

#include <cmath>
#include <functional>

namespace kx::test::ellipse_command_test {

// Drives the ellipse command through whole runs and checks the entity, the events and the undo
// steps each run leaves behind. A run is given as a list of closures, each supplying one input: a
// typed line, a menu choice, a mouse move or Escape. Inputs act on the shared window, while
// results are read back from the model, the prompt, the command history and the scripted dialogs.
// Dialog answers have to be queued before the menu choice that opens the dialog.
class EllipseCommandTest : public BuiltInCommandTest {
protected:
    // The cast is unchecked: it relies on kId being the id under which a KxCmd_ELLIPSE is
    // registered in the window.
    KxCmd_ELLIPSE* Command() { return static_cast<KxCmd_ELLIPSE*>(window->FindCommandById(KxCmd_ELLIPSE::kId)); }
    std::vector<KxDbEllipse*> Ellipses() { return LiveOfType<KxDbEllipse>(kEntEllipse); }
};

TEST_F(EllipseCommandTest, EveryModeMakesTheEllipseOfItsInput)
{
    struct Case {
        const char* name;
        int param;
        // The steps run in order, one per request for input. They capture the fixture by
        // reference, so they are usable only within this test.
        std::vector<std::function<void()>> steps;
        CGePoint centre;
        double major, minor, rotationDegrees;
    };
    // Param 1 starts with the two ends of an axis, param 2 with the centre. In the first case the
    // ends 0,0 and 10,0 give centre 5,0 and major radius 5, and the point 5,3 lies 3 from that
    // centre, which is the minor radius.
    const Case cases[] = {
        {"axis ends then a minor radius point",
         1,
         {[&] { Type(u"0,0"); }, [&] { Type(u"10,0"); }, [&] { Type(u"5,3"); }},
         {5, 0},
         5,
         3,
         0},
        // Points on the axis ends are ignored.
        {"vertical axis",
         1,
         {[&] { Type(u"0,0"); }, [&] { Type(u"0,0"); }, [&] { Type(u"0,10"); }, [&] { Type(u"0,10"); },
          [&] { Type(u"3,5"); }},
         {0, 5},
         5,
         3,
         90},
        // Smaller than the unit ellipse the command starts from.
        {"small axis",
         1,
         {[&] { Type(u"0,0"); }, [&] { Type(u"1,0"); }, [&] { Type(u"0.5,0.25"); }},
         {0.5, 0},
         0.5,
         0.25,
         0},
        {"centre, typed radii and angle",
         2,
         {[&] { Type(u"50,50"); }, [&] { Type(u"4"); }, [&] { Type(u"2"); }, [&] { Type(u"30"); }},
         {50, 50},
         4,
         2,
         30},
        // A minor radius beyond the major one is cut to it.
        {"centre, radii and rotation by points",
         2,
         {[&] { Type(u"50,50"); }, [&] { Type(u"@2,0"); }, [&] { Type(u"@0,4"); }, [&] { Type(u"60,60"); }},
         {50, 50},
         2,
         2,
         45},
        {"centre, radii and angle from the dialogs",
         2,
         {[&] { Type(u"20,20"); },
          [&] {
              // The answer is queued first because the dialog opens inside Choose. Choice 5 asks
              // for a radius in both radius steps, choice 4 for the angle.
              ValueDialog().answers = {u"6"};
              Choose(5);
          },
          [&] {
              ValueDialog().answers = {u"3"};
              Choose(5);
          },
          [&] {
              ValueDialog().answers = {u"90"};
              Choose(4);
          }},
         {20, 20},
         6,
         3,
         90},
        {"centre mode chosen in the menu, centre from the coordinate dialog",
         1,
         {[&] { Choose(102); },
          [&] {
              // The run began with param 1, so this prompt shows that choice 102 switched to
              // centre mode before any point was given.
              EXPECT_EQ(View()->lastPrompt, u"Specify center:");
              CoordDialog().answers = {CGePoint(1, 2)};
              Choose(3);
          },
          [&] { Type(u"5"); }, [&] { Type(u"1"); }, [&] { Type(u"0"); }},
         {1, 2},
         5,
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is shared by the whole test, so it is zeroed for each case. Undo steps and
        // ellipses are left to pile up and are compared with the counts taken here.
        AddEntityEvents() = 0;
        const int undoSteps = UndoSteps();
        const size_t count = Ellipses().size();
        RunThrough(KxCmd_ELLIPSE::kId, c.param, c.steps);
        EXPECT_EQ(window->Running(), nullptr);
        const auto made = Ellipses();
        // This has to be an ASSERT, since made.back() below is undefined on an empty list.
        ASSERT_EQ(made.size(), count + 1);
        const KxDbEllipse& e = *made.back();
        EXPECT_NEAR(e.center.x, c.centre.x, 1e-9);
        EXPECT_NEAR(e.center.y, c.centre.y, 1e-9);
        EXPECT_NEAR(e.majorRadius, c.major, 1e-9);
        EXPECT_NEAR(e.minorRadius, c.minor, 1e-9);
        // The table holds degrees and the entity radians: 90 in the table is compared as pi/2.
        EXPECT_NEAR(e.rotation, c.rotationDegrees * M_PI / 180, 1e-9);
        EXPECT_TRUE(e.IsFull());
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(UndoSteps(), undoSteps + 1);
    }
    // The mode chosen in the menu is the next run's.
    EXPECT_EQ(Command()->mode, KxCmd_ELLIPSE::kCentre);
    // One undo takes back only the last case's ellipse, so of the seven made six remain.
    Model()->Undo();
    EXPECT_EQ(Ellipses().size(), std::size(cases) - 1);
}

TEST_F(EllipseCommandTest, RefusedValuesGetInvalidValueAndTheStepAsksAgain)
{
    // The boxes are declared before the object that puts them in service, so they are destroyed
    // after it.
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    // One answer is enough, because only the refusal in the value dialog raises a box; the typed
    // refusals do not.
    boxes.Answer(platform::MessageAnswer::Ok);
    // Five typed entries are refused: 0, -3 and ABC as major radius, then 400 and ABC as angle.
    // This gives the count of 5 expected in the history.
    Script({[&] { Type(u"50,50"); }, [&] { Type(u"0"); }, [&] { Type(u"-3"); }, [&] { Type(u"ABC"); },
            [&] {
                // Three refusals later the command is still at the major radius step, so a bad
                // value neither advances nor ends it.
                EXPECT_EQ(window->Running()->step, 12);
                EXPECT_EQ(View()->lastPrompt, u"Specify major radius:");
                Type(u"4");
            },
            [&] {
                // A single menu choice uses both answers: 0 is refused, the dialog asks again and
                // 2 is taken as the minor radius.
                ValueDialog().answers = {u"0", u"2"};
                Choose(5);
            },
            [&] { Type(u"400"); }, [&] { Type(u"ABC"); },
            [&] {
                EXPECT_EQ(window->Running()->step, 14);
                EXPECT_EQ(View()->lastPrompt, u"Specify rotation angle:");
                Type(u"45");
            }});
    window->ExecCommand(KxCmd_ELLIPSE::kId, 2);
    // Typed, the refusals are said on the command line; the dialog's in a box before it asks again.
    EXPECT_EQ(HistoryCount(u"Invalid value."), 5u);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Invalid value.");
    // Two titles mean the dialog was shown twice, once per queued answer.
    EXPECT_EQ(ValueDialog().titles, std::vector<std::u16string>(2, u"Ellipse"));
    EXPECT_EQ(ValueDialog().prompts[0], u"Input Minor Radius");
    const auto made = Ellipses();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->majorRadius, 4);
    EXPECT_EQ(made[0]->minorRadius, 2);
    EXPECT_NEAR(made[0]->rotation, M_PI / 4, 1e-9);
    EXPECT_EQ(AddEntityEvents(), 1);
    // Refused entries leave no undo steps of their own; the whole run counts as one.
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(EllipseCommandTest, EscapeLeavesNoEllipseNoUndoStepAndTheDrawingUnmodified)
{
    // Clears whatever the set-up marked, so the check at the end speaks for this run alone.
    drawing.ClearModified();
    Script({[&] { Type(u"0,0"); }, [&] { Type(u"10,0"); },
            [&] {
                // The preview reshapes the ellipse without the host hearing of it.
                Send(platform::Message::MouseMove, PixelOf(5, 3));
                // Both axis ends are in by now, so Escape arrives at the last step, when the
                // command has an ellipse to preview.
                EXPECT_EQ(window->CursorPrompt(), u" ELLIPSE: Specify minor radius: ");
                Escape();
            }});
    window->ExecCommand(KxCmd_ELLIPSE::kId, 1);
    EXPECT_EQ(window->Running(), nullptr);
    // Looks at the model's own entity list instead of the live ones, so an ellipse left behind as
    // erased would fail here too.
    EXPECT_EQ(Model()->FirstEntity(), nullptr);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(AddEntityEvents(), 0);
    EXPECT_FALSE(drawing.IsModified());
}

} // namespace kx::test::ellipse_command_test
