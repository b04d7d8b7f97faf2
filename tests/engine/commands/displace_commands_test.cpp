// MOVE, COPY and PASTE: base points, Enter, the displacement dialog, the toggles and the clipboard.
#include "builtin_command_fixture.h"
#include "commands/displace_commands.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"
#include "platform/ui/clipboard.h"

namespace kx::test {
namespace {

// Runs the move, copy and paste commands on one line that is already selected and compares the
// start points of all live entities afterwards. The expected points are listed in the order of the
// live entities, the source first and then the copies as they were made. The copy and multiple
// toggles stay on the command objects after a run, so a test that changes one puts it back. The
// clipboard is not part of the fixture's drawing, so it is emptied both before and after each
// test.
class DisplaceTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        platform::ResetClipboard();
        line = AddLinePts(*Model(), {20, 20}, {30, 20});
        View()->Regen(nullptr);
        // With the line selected beforehand, a command can go straight to its base point.
        Model()->SelectEnt(*line, true);
    }
    void TearDown() override
    {
        platform::ResetClipboard();
        BuiltInCommandTest::TearDown();
    }
    std::vector<CGePoint> Starts()
    {
        std::vector<CGePoint> starts;
        for (KxDbEntity* e : Live())
            starts.push_back(static_cast<KxDbLine*>(e)->Start());
        return starts;
    }
    void ExpectStarts(std::vector<CGePoint> expected)
    {
        const auto starts = Starts();
        // Unequal sizes end the helper before the loop could index past the shorter list. The
        // ASSERT returns from here only; the calling test goes on.
        ASSERT_EQ(starts.size(), expected.size());
        for (size_t i = 0; i < starts.size(); ++i) {
            EXPECT_NEAR(starts[i].x, expected[i].x, 0.5) << i;
            EXPECT_NEAR(starts[i].y, expected[i].y, 0.5) << i;
        }
    }

    KxDbLine* line = nullptr;
};

TEST_F(DisplaceTest, MoveWithEnterUsesTheBasePointAsTheVector)
{
    // The typed point doubles as the vector when Enter answers the second prompt: (20,20) + (10,5)
    // = (30,25), and the end goes from x 30 to 40.
    Script({[&] { window->ExecCommandText(u"10,5"); },
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(),
                          u"Specify second point of displacement or <use first point as displacement>:");
                window->ExecCommandText(u"");
            }});
    window->ExecCommand(KxCmd_MOVE::kId, 0);
    ExpectStarts({{30, 25}});
    EXPECT_EQ(line->End().x, 40);
    EXPECT_EQ(UndoSteps(), 1);
    Model()->Undo();
    ExpectStarts({{20, 20}});
}

TEST_F(DisplaceTest, MoveWithCopyLeavesTheSourceForAClickAndForTheDialog)
{
    auto* move = static_cast<KxCmd_MOVE*>(window->FindCommandById(KxCmd_MOVE::kId));
    // A click at the base point is ignored; the second click moves a copy.
    Script({[&] { Choose(3); }, [&] { Click(20, 20); }, [&] { Click(20, 20); }, [&] { Click(30, 40); }});
    window->ExecCommand(KxCmd_MOVE::kId, 0);
    EXPECT_TRUE(move->withCopy);
    ExpectStarts({{20, 20}, {30, 40}});
    EXPECT_EQ(AddEntityEvents(), 1);

    // The displacement dialog: a zero vector changes nothing and the command goes on.
    CoordDialog().answers = {CGePoint(0, 0), CGePoint(0, 50)};
    Model()->SelectEnt(*line, true);
    // Copying is not chosen again: the toggle is still on from the run before, so the source stays
    // at (20,20) here too.
    Script({[&] { Choose(2); },
            [&] {
                EXPECT_EQ(window->Running(), move);
                EXPECT_EQ(Live().size(), 2u);
                Choose(2);
            }});
    window->ExecCommand(KxCmd_MOVE::kId, 0);
    ExpectStarts({{20, 20}, {30, 40}, {20, 70}});
    EXPECT_EQ(CoordDialog().reference.x, 0);
    move->withCopy = false;
}

TEST_F(DisplaceTest, WithoutPickfirstTheSelectionIsDroppedAndPickedAnew)
{
    CurrentOptions().pickFirst = false;
    KxDbLine* other = AddLinePts(*Model(), {20, 60}, {30, 60});
    View()->Regen(nullptr);
    // With pickFirst off the line selected in SetUp must not move. The click picks the middle of
    // the other line, Enter ends the picking, and only then is the base point asked for.
    Script({[&] {
                EXPECT_EQ(Model()->Selection().Count(), 0);
                Click(25, 60);
            },
            [&] { PressKey(u'\r'); },
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify base point or displacement:");
                window->ExecCommandText(u"0,0");
            },
            [&] { window->ExecCommandText(u"@0,-10"); }});
    // The second point is relative to the base (0,0), so the picked line moves from y 60 to 50.
    window->ExecCommand(KxCmd_MOVE::kId, 0);
    EXPECT_EQ(other->Start().y, 50);
    EXPECT_EQ(line->Start().y, 20);
}

TEST_F(DisplaceTest, EscapeAtTheSecondPointMovesNothing)
{
    Script({[&] { Click(20, 20); }, [&] { Escape(); }});
    window->ExecCommand(KxCmd_MOVE::kId, 0);
    ExpectStarts({{20, 20}});
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(DisplaceTest, MultipleCopyPlacesASetPerClickFromTheSameSourceUntilFinish)
{
    CurrentOptions().unselectAfter = true;
    // Each click is measured from the base point and not from the previous copy: (20,40) gives the
    // vector (0,20), applied to the source.
    Script({[&] { Click(20, 20); }, [&] { Click(20, 30); }, [&] { Click(20, 40); },
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify second point of displacement:");
                // The set must stay selected between clicks even with unselectAfter on, or the
                // next click would have nothing to copy.
                EXPECT_EQ(Model()->Selection().Count(), 1);
                // Enter places nothing while several copies are being made, which is why this
                // prompt does not offer the first point as the displacement.
                window->ExecCommandText(u""); // nothing at step 3
                Click(20, 50);
            },
            [&] { Choose(5); }});
    window->ExecCommand(KxCmd_COPY::kId, 0);
    ExpectStarts({{20, 20}, {20, 30}, {20, 40}, {20, 50}});
    EXPECT_EQ(UndoSteps(), 1) << "the run's copies are one step";
    // The run must leave the option as it found it.
    EXPECT_TRUE(CurrentOptions().unselectAfter);

    // A single copy ends the run; a click on the base point places nothing first.
    auto* copy = static_cast<KxCmd_COPY*>(window->FindCommandById(KxCmd_COPY::kId));
    // Selecting the source alone keeps the earlier copies out of the next set, so exactly one line
    // is added to the four.
    Model()->Unselect();
    Model()->SelectEnt(*line, true);
    // Choose(2) switches multiple copying off. The second click falls on the base point and is
    // ignored, and the prompt now offers Enter.
    Script({[&] { Choose(2); }, [&] { Click(20, 20); }, [&] { Click(20, 20); },
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(),
                          u"Specify second point of displacement or <use first point as displacement>:");
                Click(60, 20);
            }});
    window->ExecCommand(KxCmd_COPY::kId, 0);
    EXPECT_FALSE(copy->multiple);
    EXPECT_EQ(Live().size(), 5u);
    copy->multiple = true;
}

TEST_F(DisplaceTest, CopyByEnterOrByTheDisplacementEntryPlacesOneSetAndEnds)
{
    struct Case {
        std::vector<std::function<void()>> steps;
        CGePoint start; // the copy's
    };
    const Case cases[] = {
        // Enter at the second point: the base point is the vector.
        {{[&] { window->ExecCommandText(u"10,5"); }, [&] { window->ExecCommandText(u""); }}, {30, 25}},
        // The displacement entry at the base point: a zero vector is not taken, the next one is.
        {{[&] { Choose(1); }, [&] { Choose(1); }}, {20, 60}},
    };
    // Only the second case opens the dialog. Its first entry gets the zero vector and the command
    // keeps waiting; the next gets (0,40) and places the copy at (20,60).
    CoordDialog().answers = {CGePoint(0, 0), CGePoint(0, 40)};
    std::vector<CGePoint> expected = {{20, 20}};
    // The expected list grows by one copy per case, since the model is not cleared. Selecting the
    // original line again makes each vector start from (20,20).
    for (const Case& c : cases) {
        Model()->Unselect();
        Model()->SelectEnt(*line, true);
        const int undoBefore = UndoSteps();
        Script(c.steps);
        window->ExecCommand(KxCmd_COPY::kId, 0);
        // Neither case uses the finishing entry: a copy placed by Enter or by the dialog ends the
        // run even with multiple copying on.
        EXPECT_EQ(window->Running(), nullptr);
        expected.push_back(c.start);
        ExpectStarts(expected);
        EXPECT_EQ(UndoSteps(), undoBefore + 1);
    }
}

TEST_F(DisplaceTest, PastePlacesTheClipboardUnderTheCursorAndExitTakesItBack)
{
    // With an empty clipboard the command does not run and GRIPS stays as it is.
    CurrentOptions().grips = true;
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    boxes.Answer(platform::MessageAnswer::Ok);
    // The call returns true although nothing is pasted, so the message box is what shows that the
    // clipboard was empty.
    EXPECT_TRUE(window->ExecCommand(KxCmd_PASTE::kId, 0));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Clipboard don't contain objects");
    EXPECT_TRUE(CurrentOptions().grips);
    EXPECT_EQ(Live().size(), 1u);

    Model()->SelectEnt(*line, true);
    ASSERT_TRUE(window->CopyToClipboard(false));
    // The cursor is placed before the command starts, because the pasted line appears under it at
    // once, ahead of any step.
    Send(platform::Message::MouseMove, PixelOf(60, 60));
    Script({[&] {
        // Already there before any click, grips hidden.
        ExpectStarts({{20, 20}, {60, 60}});
        EXPECT_FALSE(CurrentOptions().grips);
        Click(70, 80);
    }});
    window->ExecCommand(KxCmd_PASTE::kId, 0);
    ExpectStarts({{20, 20}, {70, 80}});
    EXPECT_TRUE(CurrentOptions().grips);
    EXPECT_EQ(Model()->Selection().Count(), 0);

    // Entry 3 leaves the command and removes the line already shown under the cursor, so the list
    // stays the same.
    Script({[&] { Choose(3); }});
    window->ExecCommand(KxCmd_PASTE::kId, 0);
    ExpectStarts({{20, 20}, {70, 80}});
    // Entry 4 puts the line down at its original coordinates, so a second line starts at (20,20).
    Script({[&] { Choose(4); }});
    window->ExecCommand(KxCmd_PASTE::kId, 0);
    ExpectStarts({{20, 20}, {70, 80}, {20, 20}});
}

} // namespace
} // namespace kx::test
