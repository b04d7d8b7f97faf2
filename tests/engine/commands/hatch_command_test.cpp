// HATCH on a selection made before the command or picked during it, with the dialog scripted.
#include "builtin_command_fixture.h"
#include "commands/displace_commands.h"
#include "commands/fixed_commands.h"
#include "commands/hatch_command.h"
#include "commands/hatch_dialog_hook.h"
#include "commands/shape_commands.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/hatch.h"
#include "entities/polyline.h"
#include "foundation/lang_tables.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/utf.h"

#include <fstream>

namespace kx::test {
namespace {

// What the scripted dialog was opened with and how it answers.
struct HatchDialogScript {
    // Returned by the dialog as its result; false stands for Cancel.
    bool confirm = true;
    // Counts openings over the whole test, not per run of the command.
    int opened = 0;
    // The boundary extents the command handed over, copied at each opening.
    CGeRect extents;
    std::u16string patternFile;
    std::u16string patternName = u"STRIPES";
};

// The dialog callback captures nothing and reaches its script through this function. The static
// outlives a single test, so SetUp has to reset it.
HatchDialogScript& HatchAnswers()
{
    static HatchDialogScript script;
    return script;
}

class HatchCommandTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        // The reset comes before the pattern file is set, as it would wipe the path again.
        HatchAnswers() = HatchDialogScript();
        const std::string path = ::testing::TempDir() + "hatch_command_test.pat";
        std::ofstream(path) << "*STRIPES,Stripes\n0, 0,0, 0,2\n\n*DENSE,Dashes far too fine\n0, 0,0, 0,1, 3e-5,-3e-5\n";
        HatchAnswers().patternFile = platform::Utf8ToUtf16(path);
        // Takes the place of the real dialog. It fills in the parameters even when it is going to
        // return false, so a cancelled run also shows that the command does not use them.
        KxDialogSlot<KxHatchDialog>::Register([](platform::Window*, KxHatchParams& params, KxDbDrawing*) {
            HatchDialogScript& recorded = HatchAnswers();
            ++recorded.opened;
            recorded.extents = params.boundaryExtents;
            params.patternFile = recorded.patternFile;
            params.patternName = recorded.patternName;
            params.scale = 2;
            params.angle = 0.5;
            return recorded.confirm;
        });
    }
    void TearDown() override
    {
        // Unregisters the callback so that it does not answer for tests outside this fixture.
        KxDialogSlot<KxHatchDialog>::Register(nullptr);
        BuiltInCommandTest::TearDown();
    }
    // Four corners, counter-clockwise from the lower left. The closing side comes from the closed
    // flag, not from a repeated first vertex.
    KxDbPolyline* Square(double x, double y, double side)
    {
        KxDbPolyline* polyline = NewPolyline(*Model());
        for (CGePoint p : {CGePoint(x, y), CGePoint(x + side, y), CGePoint(x + side, y + side), CGePoint(x, y + side)})
            polyline->AddVertex(p, 0, 0, 0);
        polyline->SetClosed(true);
        return polyline;
    }
    // Built on Live(), so a hatch that was undone is not listed.
    std::vector<KxDbHatch*> Hatches()
    {
        std::vector<KxDbHatch*> hatches;
        for (KxDbEntity* e : Live())
            if (e->TypeCode() == kEntHatch)
                hatches.push_back(static_cast<KxDbHatch*>(e));
        return hatches;
    }
};

TEST_F(HatchCommandTest, TwoSelectedPolylinesAreHatchedAtOnceAsOneHatch)
{
    KxDbPolyline* outer = Square(10, 10, 40);
    // Lies wholly inside the outer square, giving the hatch a second loop.
    KxDbPolyline* inner = Square(20, 20, 10);
    KxDbLine* line = AddLinePts(*Model(), {60, 10}, {90, 10});
    View()->Regen(nullptr);
    // The line cannot bound a hatch and stays out of it.
    for (KxDbEntity* e : std::initializer_list<KxDbEntity*>{outer, line, inner})
        Model()->SelectEnt(*e, true);
    // No script: a command loop would find no input and throw.
    EXPECT_TRUE(window->ExecCommand(KxCmd_HATCH::kId, 0));
    EXPECT_EQ(HatchAnswers().opened, 1);
    EXPECT_NEAR(HatchAnswers().extents.x1, 10, 0.5);
    // The outer square ends at x = 50. Had the line been counted in, this would be 90.
    EXPECT_NEAR(HatchAnswers().extents.x2, 50, 0.5);
    const auto hatches = Hatches();
    ASSERT_EQ(hatches.size(), 1u);
    KxDbHatch* hatch = hatches[0];
    ASSERT_EQ(hatch->BoundaryEntityCount(), 2);
    // The boundary keeps the order of selection, outer before inner, with the line between them
    // dropped.
    EXPECT_EQ(hatch->BoundaryEntity(0), outer);
    EXPECT_EQ(hatch->BoundaryEntity(1), inner);
    EXPECT_EQ(hatch->LoopCount(), 2);
    // The pattern comes from the chosen file, with the dialog's scale and angle.
    EXPECT_FALSE(hatch->IsSolid());
    EXPECT_EQ(hatch->GetPatternName(), u"STRIPES");
    EXPECT_DOUBLE_EQ(hatch->GetScale(), 2);
    EXPECT_DOUBLE_EQ(hatch->GetAngle(), 0.5);
    // Announced, on display and one undo step.
    EXPECT_EQ(AddEntityEvents(), 1);
    CGeRect shown;
    EXPECT_TRUE(View()->State().GetEntityExtents(*hatch, shown));
    EXPECT_EQ(UndoSteps(), 1);
    // The command consumes the selection it started from.
    EXPECT_EQ(Model()->Selection().Count(), 0);
    EXPECT_EQ(window->Running(), nullptr);
}

TEST_F(HatchCommandTest, UndoTakesTheHatchBackAndLeavesTheRectangleItFills)
{
    HatchAnswers().patternFile.clear();
    HatchAnswers().patternName = u"SOLID";
    // Two opposite corners, which make a rectangle from 0,0 to 20,10.
    Script({[&] { Type(u"0,0"); }, [&] { Type(u"20,10"); }});
    window->ExecCommand(KxCmd_RECT::kId, 1);
    ASSERT_EQ(Live().size(), 1u);
    KxDbEntity* rectangle = Live()[0];
    Model()->SelectEnt(*rectangle, true);
    EXPECT_TRUE(window->ExecCommand(KxCmd_HATCH::kId, 0));
    const auto hatches = Hatches();
    ASSERT_EQ(hatches.size(), 1u);
    ASSERT_TRUE(hatches[0]->IsSolid());
    // Each undo takes back the last command; redo gives it back.
    window->ExecCommand(kCmdUndo, 0);
    EXPECT_EQ(Live(), std::vector<KxDbEntity*>{rectangle});
    window->ExecCommand(kCmdRedo, 0);
    // Compared by pointer: redo has to bring back the same hatch object, not an equal new one.
    EXPECT_EQ(Live(), (std::vector<KxDbEntity*>{rectangle, hatches[0]}));
    // The first undo removes the hatch again, the second the rectangle, as each command was a step
    // of its own.
    window->ExecCommand(kCmdUndo, 0);
    window->ExecCommand(kCmdUndo, 0);
    EXPECT_TRUE(Live().empty());
}

TEST_F(HatchCommandTest, UndoToTheStartAndRedoGiveTheHatchBackTiedToItsRectangle)
{
    HatchAnswers().patternFile.clear();
    HatchAnswers().patternName = u"SOLID";
    // Declared outside the walk because the first step sets it and the later steps select through
    // it.
    KxDbEntity* rectangle = nullptr;
    ExpectUndoWalk({
        {"rectangle",
         [&] {
             Script({[&] { Type(u"0,0"); }, [&] { Type(u"20,10"); }});
             window->ExecCommand(KxCmd_RECT::kId, 1);
             // The rectangle was just added, so it is the last entity in the model.
             rectangle = Model()->LastEntity();
         }},
        {"hatch",
         [&] {
             Model()->SelectEnt(*rectangle, true);
             window->ExecCommand(KxCmd_HATCH::kId, 0);
         }},
        {"move the rectangle",
         [&] {
             Model()->SelectEnt(*rectangle, true);
             // The point 5,5 followed by an empty entry is taken as a displacement of 5 in x and
             // y.
             Script({[&] { window->ExecCommandText(u"5,5"); }, [&] { window->ExecCommandText(u""); }});
             window->ExecCommand(KxCmd_MOVE::kId, 0);
         }},
    });
    const auto hatches = Hatches();
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_TRUE(hatches[0]->IsAssociative());
    // Redo must restore the link to this very entity; a hatch tied to a copy would not follow
    // later moves.
    EXPECT_EQ(hatches[0]->BoundaryEntity(0), rectangle);
    // It follows the rectangle where the redone move left it.
    View()->Regen(nullptr);
    // The rectangle from 0,0 to 20,10 moved by 5,5 now spans 5,5 to 25,15, so the hatch must start
    // at x 5 and end at y 15.
    EXPECT_NEAR(hatches[0]->Extents().x1, 5, 1e-9);
    EXPECT_NEAR(hatches[0]->Extents().y2, 15, 1e-9);
}

TEST_F(HatchCommandTest, AHatchTooDenseToShowIsMadeAndTheUserIsTold)
{
    platform::ScriptedMessageBoxes boxes;
    platform::InstallService(&boxes);
    boxes.Answer(platform::MessageAnswer::Ok);
    // At the dialog's scale of 2 a dash and its gap take 1.2e-4 and the lines lie 2 apart, so the
    // 40 by 40 square would need over six million dashes.
    HatchAnswers().patternName = u"DENSE";
    KxDbPolyline* square = Square(10, 10, 40);
    View()->Regen(nullptr);
    Model()->SelectEnt(*square, true);
    EXPECT_TRUE(window->ExecCommand(KxCmd_HATCH::kId, 0));
    // Taken out of service before the assertions: a failing ASSERT returns at once, and the
    // service would then point to a destroyed local. The cast tells InstallService which service
    // the null pointer is for.
    platform::InstallService(static_cast<platform::MessageBoxes*>(nullptr));
    const auto hatches = Hatches();
    ASSERT_EQ(hatches.size(), 1u);
    // The hatch stays in the drawing with its boundary, but no dashes are generated for it.
    EXPECT_TRUE(hatches[0]->IsTooDense());
    EXPECT_EQ(hatches[0]->DashCount(), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(boxes.Shown()[0].text, std::u16string(GetLangText(u"HATCH_TOO_DENSE")));
    // The check above follows the language table; this one pins words of the message itself.
    EXPECT_NE(boxes.Shown()[0].text.find(u"too dense"), std::u16string::npos);
}

TEST_F(HatchCommandTest, AnOpenPolylineMakesNoHatchAndTheUserIsToldItIsNotClosed)
{
    platform::ScriptedMessageBoxes boxes;
    platform::InstallService(&boxes);
    // A parcel drawn line by line: its last point is its first, but the polyline is open.
    KxDbPolyline* parcel = NewPolyline(*Model());
    // The fourth point repeats the first, so the outline looks shut, but SetClosed is never
    // called. The command goes by the flag, not by the coordinates.
    for (CGePoint p : {CGePoint(10, 10), CGePoint(50, 10), CGePoint(50, 50), CGePoint(10, 10)})
        parcel->AddVertex(p, 0, 0, 0);
    View()->Regen(nullptr);

    // Selected before the command, then picked during it.
    boxes.Answer(platform::MessageAnswer::Ok);
    Model()->SelectEnt(*parcel, true);
    window->ExecCommand(KxCmd_HATCH::kId, 0); // no script: a command left waiting would throw
    boxes.Answer(platform::MessageAnswer::Ok);
    // 30,10 lies on the bottom side, which runs from 10,10 to 50,10. Enter then ends the picking.
    Script({[&] { Click(30, 10); }, [&] { PressKey(u'\r'); }});
    window->ExecCommand(KxCmd_HATCH::kId, 0);
    platform::InstallService(static_cast<platform::MessageBoxes*>(nullptr));

    // The boundary is judged before the dialog opens, so the user is not asked for a pattern in
    // vain.
    EXPECT_EQ(HatchAnswers().opened, 0);
    EXPECT_TRUE(Hatches().empty());
    EXPECT_EQ(AddEntityEvents(), 0);
    // One warning for each of the two runs.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    for (const auto& shown : boxes.Shown()) {
        EXPECT_EQ(shown.icon, platform::MessageIcon::Warning);
        EXPECT_EQ(shown.text, std::u16string(GetLangText(u"HATCH_NOT_CLOSED")));
    }
    EXPECT_EQ(Model()->Selection().Count(), 0);
    EXPECT_EQ(window->Running(), nullptr);
}

TEST_F(HatchCommandTest, WithoutASelectionAPickedCircleIsHatchedWhenEnterEndsThePicking)
{
    // With centre 50,50 and radius 10, the click at 60,50 falls on the rim and the extents start
    // at x = 40.
    KxDbCircle* circle = AddCircleAt(*Model(), {50, 50}, false, 10);
    View()->Regen(nullptr);
    Script({[&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Select objects:");
                EXPECT_EQ(HatchAnswers().opened, 0);
                Click(60, 50);
            },
            [&] {
                // The pick only selects the circle; the dialog waits until Enter ends the picking.
                EXPECT_TRUE(circle->IsSelected());
                PressKey(u'\r');
            }});
    window->ExecCommand(KxCmd_HATCH::kId, 0);
    EXPECT_EQ(HatchAnswers().opened, 1);
    EXPECT_NEAR(HatchAnswers().extents.x1, 40, 0.5);
    const auto hatches = Hatches();
    ASSERT_EQ(hatches.size(), 1u);
    ASSERT_EQ(hatches[0]->BoundaryEntityCount(), 1);
    EXPECT_EQ(hatches[0]->BoundaryEntity(0), circle);
    EXPECT_EQ(Model()->Selection().Count(), 0);
    EXPECT_EQ(window->Running(), nullptr);
}

TEST_F(HatchCommandTest, NothingIsMadeWithoutABoundaryOrWhenTheDialogIsCancelled)
{
    KxDbLine* line = AddLinePts(*Model(), {10, 10}, {40, 10});
    KxDbPolyline* square = Square(60, 60, 20);
    View()->Regen(nullptr);

    // Only lines: no dialog; the command waits and ends at the next right click.
    Model()->SelectEnt(*line, true);
    // The script is needed here, unlike with a usable selection: a line alone leaves the command
    // picking, and the right click then ends it with nothing to hatch.
    Script({[&] {
        EXPECT_NE(window->Running(), nullptr);
        EXPECT_EQ(HatchAnswers().opened, 0);
        RightClick();
    }});
    window->ExecCommand(KxCmd_HATCH::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
    EXPECT_EQ(Model()->Selection().Count(), 0);

    // Cancelled, with a selection at hand and after picking.
    HatchAnswers().confirm = false;
    Model()->SelectEnt(*square, true);
    // No script is set, so a cancelled dialog must end the command instead of returning it to
    // picking.
    window->ExecCommandText(u"HATCH"); // the typed name runs it too
    // Still the first opening, as the run with only the line never reached the dialog.
    EXPECT_EQ(HatchAnswers().opened, 1);
    EXPECT_EQ(Model()->Selection().Count(), 0);
    // 70,60 is on the square's lower side. Here a right click ends the picking, as Enter does in
    // the other tests.
    Script({[&] { Click(70, 60); }, [&] { RightClick(); }});
    window->ExecCommand(KxCmd_HATCH::kId, 0);
    EXPECT_EQ(HatchAnswers().opened, 2);
    EXPECT_EQ(Model()->Selection().Count(), 0);

    EXPECT_TRUE(Hatches().empty());
    EXPECT_EQ(AddEntityEvents(), 0);
}

} // namespace
} // namespace kx::test
