// ROTATE, SCALE and MIRROR: typed, clicked and dialog values, the reference forms, refused values,
// the copy toggle, the picking opening, one undo step each and Escape leaving the drawing alone.
#include "builtin_command_fixture.h"
#include "commands/transform_commands.h"
#include "database/drawing.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace kx::test {
namespace transform_commands_test {

constexpr double kPi = std::numbers::pi;

// The fixture draws one horizontal line of length 10 and selects it, so a command started with
// pickFirst on skips its own picking and goes straight to the base point. The tests give the
// line's start as that base. It therefore stays put, and the end alone shows the angle, factor or
// mirror axis that was applied.
class TransformTest : public BuiltInCommandTest {
protected:
    void SetUp() override
    {
        BuiltInCommandTest::SetUp();
        CurrentOptions().pickFirst = true;
        line = AddLinePts(*Model(), {20, 20}, {30, 20});
        View()->Regen(nullptr);
        Model()->SelectEnt(*line, true);
    }
    void TearDown() override
    {
        // The copy toggle lives on the command object and outlasts a run, so it is switched off
        // here even when a test stopped halfway. This comes before the base TearDown because the
        // commands are reached through window.
        for (int id : {KxCmd_ROTATE::kId, KxCmd_SCALE::kId, KxCmd_MIRROR::kId})
            static_cast<KxCmdSelectionTransform*>(window->FindCommandById(id))->withCopy = false;
        BuiltInCommandTest::TearDown();
    }
    KxCmd_ROTATE* Rotate() { return static_cast<KxCmd_ROTATE*>(window->FindCommandById(KxCmd_ROTATE::kId)); }
    KxCmd_SCALE* Scale() { return static_cast<KxCmd_SCALE*>(window->FindCommandById(KxCmd_SCALE::kId)); }
    // The live lines' ends, in drawing order.
    std::vector<std::pair<CGePoint, CGePoint>> Ends()
    {
        std::vector<std::pair<CGePoint, CGePoint>> ends;
        for (KxDbLine* l : LiveOfType<KxDbLine>(kEntLine))
            ends.emplace_back(l->Start(), l->End());
        return ends;
    }
    static void ExpectPoint(const CGePoint& actual, const CGePoint& expected, const std::string& what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
    }
    // One run: exactly one undo step that puts the line back where it was (the inverse transform,
    // so up to rounding).
    void ExpectOneUndoStepBack(const std::string& what)
    {
        // Live() must be back to one entity, which also proves that a copy made by the run is
        // gone. Clearing the stack and selecting the line again lets a loop call this after each
        // run: the next count starts from zero and the next command finds its selection. A failed
        // ASSERT leaves this helper but not the calling test.
        EXPECT_EQ(UndoSteps(), 1) << what;
        Model()->Undo();
        ASSERT_EQ(Live().size(), 1u) << what;
        ExpectPoint(line->Start(), {20, 20}, what);
        ExpectPoint(line->End(), {30, 20}, what);
        Model()->UndoStack().Clear();
        Model()->SelectEnt(*line, true);
    }

    KxDbLine* line = nullptr;
};

// One row of the table below: the command and its start argument, drawing settings to change
// first, and the inputs, handed over one per step.
struct Case {
    const char* what;
    int id;
    int param;
    std::function<void()> setUp;
    std::vector<std::function<void()>> input;
    CGePoint end; // where the line's end (30, 20) goes; the start is the base (20, 20)
};

TEST_F(TransformTest, EachFormTransformsTheSelectionInOneUndoStep)
{
    // These helpers return closures that run later, inside ExecCommand, so the text and
    // coordinates are captured by value; a reference to the helper's parameter would dangle by
    // then.
    auto type = [this](std::u16string text) { return [this, text] { Type(text); }; };
    auto click = [this](double x, double y) { return [this, x, y] { Click(x, y); }; };
    // The answer is queued before the menu choice, since the choice is what brings up the dialog
    // that consumes it.
    auto dialogSays = [this](std::u16string text) {
        return [this, text] {
            ValueDialog().answers = {text};
            Choose(5);
        };
    };
    auto none = [] {};
    // 45d30'36" is 45 + 30/60 + 36/3600 = 45.51 degrees. Times the line's length of 10, that puts
    // the end about 7.01 to the right of the base and 7.13 above it.
    const double c = std::cos(45.51 * kPi / 180) * 10;
    const double s = std::sin(45.51 * kPi / 180) * 10;
    // A click on the base point again gives no direction or length, so the rows that contain one
    // still end as if it had not been made. Reference length: 2 (20 to 22) becomes 5 (20 to 25), a
    // factor of 2.5, so the end goes to 20 + 25 = 45. The relative point @0,-5 lies straight below
    // the base and means 270 degrees. In a clockwise drawing a typed 90 turns downwards, while a
    // clicked point still turns the line towards the cursor.
    const Case cases[] = {
        {"typed angle", KxCmd_ROTATE::kId, 1, none, {type(u"20,20"), type(u"90")}, {20, 30}},
        {"clicked angle", KxCmd_ROTATE::kId, 1, none, {click(20, 20), click(20, 20), click(20, 45)}, {20, 30}},
        {"angle dialog", KxCmd_ROTATE::kId, 1, none, {type(u"20,20"), dialogSays(u"180")}, {10, 20}},
        {"reference, quarter turn",
         KxCmd_ROTATE::kId,
         2,
         none,
         {type(u"20,20"), click(20, 20), type(u"30,20"), type(u"20,30")},
         {20, 30}},
        {"reference, three quarters",
         KxCmd_ROTATE::kId,
         2,
         none,
         {type(u"20,20"), type(u"30,20"), type(u"20,10")},
         {20, 10}},
        {"typed point at the angle step", KxCmd_ROTATE::kId, 1, none, {type(u"20,20"), type(u"@0,-5")}, {20, 10}},
        {"degrees, minutes and seconds",
         KxCmd_ROTATE::kId,
         1,
         [this] { drawing.units.aunits = 1; },
         {type(u"20,20"), type(u"45d30'36")},
         {20 + c, 20 + s}},
        {"underscores for the signs",
         KxCmd_ROTATE::kId,
         1,
         [this] { drawing.units.aunits = 1; },
         {type(u"20,20"), type(u"45_30_36")},
         {20 + c, 20 + s}},
        {"clockwise drawing, typed",
         KxCmd_ROTATE::kId,
         1,
         [this] { drawing.units.angdir = 1; },
         {type(u"20,20"), type(u"90")},
         {20, 10}},
        {"clockwise drawing, clicked",
         KxCmd_ROTATE::kId,
         1,
         [this] { drawing.units.angdir = 1; },
         {type(u"20,20"), click(20, 40)},
         {20, 30}},
        {"typed factor", KxCmd_SCALE::kId, 0, none, {type(u"20,20"), type(u"3")}, {50, 20}},
        {"reference length",
         KxCmd_SCALE::kId,
         0,
         none,
         {type(u"20,20"), click(20, 20), type(u"22,20"), click(20, 20), type(u"25,20")},
         {45, 20}},
        {"factor dialog", KxCmd_SCALE::kId, 0, none, {type(u"20,20"), dialogSays(u"0.5")}, {25, 20}},
        {"mirror line", KxCmd_MIRROR::kId, 0, none, {type(u"20,0"), click(20, 0), type(u"20,50")}, {10, 20}},
    };
    for (const Case& one : cases) {
        // A row may change the angle units or direction, and the drawing is shared by the whole
        // loop, so both are reset before the row's own setUp.
        drawing.units.aunits = 0;
        drawing.units.angdir = 0;
        one.setUp();
        std::vector<std::function<void()>> steps;
        for (const auto& input : one.input)
            steps.push_back(input);
        Script(steps);
        window->ExecCommand(one.id, one.param);
        EXPECT_EQ(window->Running(), nullptr) << one.what;
        ASSERT_EQ(Ends().size(), 1u) << one.what;
        ExpectPoint(line->Start(), {20, 20}, one.what);
        ExpectPoint(line->End(), one.end, one.what);
        ExpectOneUndoStepBack(one.what);
    }
}

TEST_F(TransformTest, WithCopyTheSourceStaysAndTheCopyIsTransformed)
{
    // With this option on, the selection would be dropped after the run and the IsSelected check
    // below could not hold.
    CurrentOptions().unselectAfter = false;
    for (int id : {KxCmd_ROTATE::kId, KxCmd_SCALE::kId, KxCmd_MIRROR::kId}) {
        // The last input is an angle, a factor or the second point of the mirror line. From (30,
        // 20) about (20, 20), a half turn gives (10, 20), doubling gives (40, 20), and mirroring
        // across x = 20 gives (10, 20) again.
        const char16_t* last = id == KxCmd_ROTATE::kId ? u"180" : id == KxCmd_SCALE::kId ? u"2" : u"20,50";
        Script({[&] { Choose(4); }, [&] { Type(u"20,20"); }, [&] { Type(last); }});
        window->ExecCommand(id, 1);
        const auto ends = Ends();
        // Ends() follows drawing order, so the source comes first and the copy, added later,
        // second.
        ASSERT_EQ(ends.size(), 2u) << id;
        ExpectPoint(ends[0].second, {30, 20}, "source");
        ExpectPoint(ends[1].second, id == KxCmd_SCALE::kId ? CGePoint(40, 20) : CGePoint(10, 20), "copy");
        // These copies are not announced to the host one by one, unlike MOVE's.
        EXPECT_EQ(AddEntityEvents(), 0) << id;
        // The sources stay selected with UNSELAFTER off.
        EXPECT_TRUE(line->IsSelected()) << id;
        ExpectOneUndoStepBack(std::to_string(id));
        static_cast<KxCmdSelectionTransform*>(window->FindCommandById(id))->withCopy = false;
    }
}

TEST_F(TransformTest, RefusedValuesAreSaidTypedOnTheCommandLineAndInTheDialogByABox)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    // One answer for each refused dialog value: 400 for ROTATE, then -2 for SCALE.
    for (int i = 0; i < 2; ++i)
        boxes.Answer(platform::MessageAnswer::Ok);
    // The limits themselves are refused: 360 and -360 leave the command waiting at the same
    // prompt, while 359.9 is accepted at the end.
    Script({[&] { Type(u"20,20"); }, [&] { Type(u"360"); }, [&] { Type(u"-360"); },
            [&] {
                EXPECT_EQ(window->Running(), Rotate());
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify rotation angle:");
                // A single answer is queued, so when the dialog returns after the box it finds
                // none left and counts as cancelled. The command goes on at its angle step.
                ValueDialog().answers = {u"400"};
                Choose(5);
            },
            [&] {
                EXPECT_EQ(window->Running(), Rotate());
                EXPECT_EQ(ValueDialog().prompts.back(), u"Specify rotation angle (Decimal Degrees)");
                Type(u"359.9");
            }});
    window->ExecCommand(KxCmd_ROTATE::kId, 1);
    // Two, for the two typed values; the dialog's 400 was reported by the box and adds no line to
    // the history.
    EXPECT_EQ(HistoryCount(u"Invalid value. \r\nSpecify rotation angle:"), 2u);
    // The dialog's refused value: the box, then the dialog again, cancelled.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Invalid value.");
    // The refused text stays in angleText, even after 359.9 was typed on the command line.
    EXPECT_EQ(Rotate()->angleText, u"400");
    ExpectOneUndoStepBack("rotated by 359.9");

    Script({[&] { Type(u"20,20"); }, [&] { Type(u"0"); }, [&] { Type(u"1000000"); },
            [&] {
                // Here the cancel is explicit: -2 is refused by the box, and the empty optional
                // closes the dialog when it comes back.
                ValueDialog().answers = {u"-2", std::nullopt};
                Choose(5);
            },
            [&] { Choose(5); },
            [&] {
                EXPECT_EQ(window->Running(), Scale());
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify scale factor or reference point:");
                Escape();
            }});
    window->ExecCommand(KxCmd_SCALE::kId, 0);
    // History and boxes accumulate over both runs: two lines from ROTATE's typed values plus two
    // from 0 and 1000000 here. The shorter search text matches ROTATE's longer message as well.
    EXPECT_EQ(HistoryCount(u"Invalid value."), 4u);
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(ValueDialog().titles.back(), u"Scale objects");
    EXPECT_EQ(UndoSteps(), 0);
    ExpectPoint(line->End(), {30, 20}, "nothing scaled");
}

TEST_F(TransformTest, EscapeAtTheLastStepLeavesTheDrawingAsItWas)
{
    // Command, start argument, points given before the last one.
    const std::vector<std::tuple<int, int, int>> runs = {
        {KxCmd_ROTATE::kId, 1, 1}, {KxCmd_ROTATE::kId, 2, 2}, {KxCmd_SCALE::kId, 0, 2}, {KxCmd_MIRROR::kId, 0, 1}};
    for (const auto& [id, param, points] : runs) {
        std::vector<std::function<void()>> steps = {[&] { Type(u"20,20"); }};
        // With two points given, ROTATE already has its first reference point and SCALE has begun
        // a reference length, so Escape must also discard a half-entered reference.
        if (points == 2)
            steps.push_back([&] { Type(u"40,40"); });
        steps.push_back([&] {
            // The preview under the cursor changes nothing.
            Send(platform::Message::MouseMove, PixelOf(60, 70));
            // Redrawing after the move has the preview painted before Escape, so the checks below
            // cover a run that really showed one.
            window->Redraw();
            Escape();
        });
        Script(steps);
        window->ExecCommand(id, param);
        EXPECT_EQ(window->Running(), nullptr);
        ASSERT_EQ(Live().size(), 1u) << id;
        ExpectPoint(line->End(), {30, 20}, "escaped");
        EXPECT_EQ(UndoSteps(), 0) << id;
    }
}

TEST_F(TransformTest, PickingFirstThenTheModeLineAndTheModeSwitchesOfTheMenu)
{
    // With nothing selected, pickFirst has nothing to take and the command opens with its own
    // picking step.
    Model()->Unselect();
    Script({[&] {
                EXPECT_EQ(cmdWindow->Prompt(), u"Select objects:");
                Click(25, 20);
            },
            [&] { PressKey(u'\r'); },
            [&] {
                EXPECT_NE(View()->commandHistory.find(u"Current rotate mode: \"Center, Angle\""), std::u16string::npos);
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify base point:");
                Type(u"20,20");
            },
            [&] {
                // Switching modes keeps the base point: the prompt moves to the first point and
                // back to the angle without asking for the base again, and the 90 typed next turns
                // about (20, 20).
                Choose(7); // centre and two points: on to the first point
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify 1st point:");
            },
            [&] {
                Choose(6); // back to the angle
                EXPECT_EQ(cmdWindow->Prompt(), u"Specify rotation angle:");
                Type(u"90");
            }});
    window->ExecCommand(KxCmd_ROTATE::kId, 0);
    ExpectPoint(line->End(), {20, 30}, "rotated");
    EXPECT_EQ(Rotate()->mode, KxCmd_ROTATE::kCenterAngle);

    // Nothing picked ends the run without an edit.
    Model()->Unselect();
    // Enter at once, with no object picked.
    Script({[&] { PressKey(u'\r'); }});
    window->ExecCommand(KxCmd_SCALE::kId, 0);
    EXPECT_EQ(window->Running(), nullptr);
    // The one step is the rotation from above, which was not undone; the empty SCALE run added
    // none.
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(TransformTest, TheSelectionMenuStartsTheTransforms)
{
    const std::vector<int> ids = MenuIds();
    for (int id : {KxCmd_ROTATE::kId, KxCmd_SCALE::kId, KxCmd_MIRROR::kId}) {
        // An id in the menu is not enough: the window must also find a command for it, or the
        // entry would start nothing.
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
        EXPECT_NE(window->FindCommandById(id), nullptr) << id;
    }
}

} // namespace transform_commands_test
} // namespace kx::test
