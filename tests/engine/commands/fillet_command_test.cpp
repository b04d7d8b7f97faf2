// FILLET: two lines with radius 0 and above, a polyline vertex, a radius too large, refused kinds,
// the radius dialog, one undo step per fillet and Escape leaving the drawing alone.
#include "builtin_command_fixture.h"
#include "commands/fillet_command.h"
#include "database/vertex.h"
#include "entities/arc.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/polyline.h"
#include "entities/text.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"

namespace kx::test {
namespace fillet_command_test {

// Runs the fillet command on two crossing lines, a text and a polyline, and compares the geometry,
// undo steps and messages afterwards. Set-up draws the lines and regenerates the view, then each
// test scripts clicks and menu choices: 1 ends the run, 3 opens the radius dialog. The radius
// lives on the command object and outlasts a run, so tests may set it directly and tear-down puts
// it back to 0. Where a line is clicked matters, because the clicked side is the part that stays.
class FilletTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        // The lines cross at 50,50 and each runs 10 past it, so a fillet has an end to trim on
        // both.
        across = AddLinePts(*Model(), {10, 50}, {60, 50});
        down = AddLinePts(*Model(), {50, 90}, {50, 40});
        // The lines went straight into the model; the view has to take them in before a click can
        // find them.
        View()->Regen(nullptr);
    }
    void TearDown() override
    {
        // Reset before the base tear-down, because Command() still needs the window.
        Command()->radius = 0;
        BuiltInCommandTest::TearDown();
    }
    KxCmd_FILLET* Command() { return static_cast<KxCmd_FILLET*>(window->FindCommandById(KxCmd_FILLET::kId)); }
    // Both lines picked on the parts to keep, then the run ended.
    void FilletTheLines()
    {
        Script({[&] { Click(20, 50); }, [&] { Click(50, 80); }, [&] { Choose(1); }});
        window->ExecCommand(KxCmd_FILLET::kId, 0);
    }
    static void ExpectPoint(const CGePoint& actual, const CGePoint& expected, const char* what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
    }
    // Compares entity pointers, so undo must revive the very same two lines in their old order,
    // with no arc or trimmed line left beside them. It does not compare their end points.
    void ExpectUndoBringsTheLinesBack()
    {
        EXPECT_EQ(UndoSteps(), 1);
        Model()->Undo();
        EXPECT_EQ(Live(), (std::vector<KxDbEntity*>{across, down}));
    }

    KxDbLine* across = nullptr;
    KxDbLine* down = nullptr;
};

TEST_F(FilletTest, TwoLinesMeetAtTheirCrossingOrThroughAnArc)
{
    FilletTheLines();
    // The first line loses its stretch from x 50 to 60. The second is expected to start at the
    // crossing, although the line drawn in set-up ran downwards from 50,90.
    auto lines = LiveOfType<KxDbLine>(kEntLine);
    ASSERT_EQ(Live().size(), 2u);
    ASSERT_EQ(lines.size(), 2u);
    ExpectPoint(lines[0]->Start(), {10, 50}, "first line kept");
    ExpectPoint(lines[0]->End(), {50, 50}, "to the crossing");
    ExpectPoint(lines[1]->Start(), {50, 50}, "from the crossing");
    ExpectPoint(lines[1]->End(), {50, 90}, "second line kept");
    ExpectUndoBringsTheLinesBack();
    // Empties the stack so that the second fillet can again be checked as exactly one step.
    Model()->UndoStack().Clear();

    // Choice 3 opens the dialog, which first shows the current radius, 0.0, and then takes this 5.
    ValueDialog().answers = {u"5"};
    Script({[&] { Choose(3); }, [&] { Click(20, 50); }, [&] { Click(50, 80); }, [&] { Choose(1); }});
    window->ExecCommand(KxCmd_FILLET::kId, 0);
    EXPECT_EQ(ValueDialog().shown[0], u"0.0");
    EXPECT_EQ(Command()->radius, 5);
    const auto arcs = LiveOfType<KxDbArc>(kEntArc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0]->GetRadius(), 5, 1e-9);
    // The kept parts lie left of x = 50 and above y = 50. A circle of radius 5 touching both lines
    // there has its centre at 50 - 5, 50 + 5.
    ExpectPoint(arcs[0]->GetCenter(), {45, 55}, "tangent to both");
    EXPECT_EQ(LiveOfType<KxDbLine>(kEntLine).size(), 2u);
    ExpectUndoBringsTheLinesBack();
}

TEST_F(FilletTest, ARadiusTooLargeAndRefusedKindsChangeNothing)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    // Two answers for two boxes: the arc that does not fit and the refused negative radius. The
    // refused text raises no box, only a line in the history.
    boxes.Answer(platform::MessageAnswer::Ok);
    boxes.Answer(platform::MessageAnswer::Ok);
    KxDbText* text = NewText(*Model());
    text->SetPosition({70, 20});
    text->SetText(u"ABC");
    View()->Regen(nullptr);
    Command()->radius = 500;
    Script({[&] {
                EXPECT_NE(View()->commandHistory.find(u"Radius=500.0"), std::u16string::npos);
                Click(71, 21);
            },
            [&] {
                EXPECT_NE(View()->commandHistory.find(u"Can't fillet this object"), std::u16string::npos);
                // The refused text did not count as the first object, so the same step asks again
                // and the next click picks the line.
                EXPECT_EQ(cmdWindow->Prompt(), u"Select first object or polyline vertex");
                Click(20, 50);
            },
            [&] { Click(71, 21); }, // a text as the second object
            [&] { Click(50, 80); }, // the arc does not fit: nothing, the step stays
            [&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Select second object");
                // A negative radius from the dialog is refused, and the dialog asks again: cancelled.
                ValueDialog().answers = {u"-1"};
                // Only one answer is queued. The dialog refuses -1, opens a second time and finds
                // none left, which counts as cancelling; hence two entries in shown and a radius
                // still at 500.
                Choose(3);
                Escape();
            }});
    window->ExecCommand(KxCmd_FILLET::kId, 0);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].caption, u"Fillet");
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(boxes.Shown()[1].text, u"Invalid value.");
    EXPECT_EQ(ValueDialog().shown.size(), 2u);
    EXPECT_EQ(Command()->radius, 500);
    // The two lines and the text, with no arc added.
    EXPECT_EQ(Live().size(), 3u);
    ExpectPoint(across->End(), {60, 50}, "untouched");
    EXPECT_EQ(UndoSteps(), 0);
    // The first line had already been picked when Escape came, and it must not stay selected.
    EXPECT_EQ(Model()->Selection().Count(), 0);
}

TEST_F(FilletTest, APolylineVertexIsRoundedOnlyWithARadius)
{
    KxDbPolyline* polyline = NewPolyline(*Model());
    // The middle vertex, 40,10, is the corner to round. Its sides are 30 and 20 long, ample for a
    // radius of 4.
    for (const CGePoint& p : {CGePoint(10, 10), CGePoint(40, 10), CGePoint(40, 30)})
        polyline->AddVertex(p, 0, 0, 0);
    View()->Regen(nullptr);
    Script({[&] { Click(40, 10); },
            [&] {
                // With radius 0 the click on the corner changed nothing, and the command is back
                // at its first prompt.
                EXPECT_EQ(cmdWindow->Prompt(), u"Select first object or polyline vertex");
                EXPECT_EQ(polyline->VertexCount(), 3);
                ValueDialog().answers = {u"4"};
                Choose(3);
                // The same corner again, now with radius 4. It gives way to the two ends of the
                // arc, so three vertices become four.
                Click(40, 10);
            },
            [&] { Escape(); }});
    window->ExecCommand(KxCmd_FILLET::kId, 0);
    EXPECT_EQ(polyline->VertexCount(), 4);
    // The rounding was finished before Escape, so it stays, and the earlier click with radius 0
    // left no step.
    EXPECT_EQ(UndoSteps(), 1);
    Model()->Undo();
    ASSERT_EQ(polyline->VertexCount(), 3);
    // The second vertex must be the sharp corner again: its old point, and bulge 0 for a straight
    // segment.
    const KxVertex* corner = polyline->FirstVertex()->NextVertex();
    EXPECT_EQ(corner->point.x, 40);
    EXPECT_EQ(corner->point.y, 10);
    EXPECT_EQ(corner->bulge, 0);
}

} // namespace fillet_command_test
} // namespace kx::test
