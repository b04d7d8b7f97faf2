// OFFSET: copies through a point or a distance out on a side, for each kind, with undo, Escape,
// the "Multiple" mode and the distance dialog.
#include "builtin_command_fixture.h"
#include "commands/offset_command.h"
#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/offset_worker.h"
#include "entities/polyline.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace kx::test {
namespace offset_command_test {

class OffsetTest : public BuiltInCommandTest {
protected:
    // The window hands out the same command object before and after a run. Tests rely on this to
    // set the distance or the "Multiple" mode beforehand and to read what a run left behind.
    KxCmd_OFFSET& Command() { return *static_cast<KxCmd_OFFSET*>(window->FindCommandById(KxCmd_OFFSET::kId)); }
    bool HistoryHas(std::u16string_view line) { return View()->commandHistory.find(line) != std::u16string::npos; }
    // True when the entity passes through the point, within a pixel of the clicks.
    static bool PassesThrough(const KxDbEntity& entity, const CGePoint& point)
    {
        double distance = 1;
        // A false return from GetOffsetDistance counts as lying on the entity, just like a
        // distance under 0.1. The test of each kind therefore also checks that the copy does not
        // pass through the pick point, where a false return would make it fail.
        return !GetOffsetDistance(point, entity, distance) || std::abs(distance) < 0.1;
    }
    // The live entities added after the first count ones.
    std::vector<KxDbEntity*> MadeAfter(size_t count)
    {
        std::vector<KxDbEntity*> live = Live();
        // Relies on Live() listing new entities after the old ones. The count is capped at the
        // size, so the start never runs past the end when fewer entities are left than before.
        return std::vector<KxDbEntity*>(live.begin() + std::min(count, live.size()), live.end());
    }
};

KxDbEntity* AddTestLine(KxDbBlock& block)
{
    return AddLinePts(block, {20, 50}, {80, 50});
}
KxDbEntity* AddTestCircle(KxDbBlock& block)
{
    return AddCircleAt(block, {50, 50}, false, 10);
}
KxDbEntity* AddTestArc(KxDbBlock& block)
{
    // The upper half circle from (60, 50) over (50, 60) to (40, 50), so picks at (60, 50) hit its
    // start.
    return AddArcCenter(block, {50, 50}, 10, 0, std::numbers::pi);
}
KxDbEntity* AddTestPolyline(KxDbBlock& block)
{
    KxDbPolyline* polyline = NewPolyline(block);
    // The middle vertex lies on the straight run between the ends. The cases pick the first
    // segment at x = 35 and check the copy at x = 65, on the second one, so the offset has to
    // reach both.
    for (CGePoint p : {CGePoint(20, 50), CGePoint(50, 50), CGePoint(80, 50)})
        polyline->AddVertex(p, 0, 0, 0);
    return polyline;
}

TEST_F(OffsetTest, EachKindIsCopiedThroughAPointOrADistanceOutOnEitherSide)
{
    struct Case {
        const char* name;
        KxDbEntity* (*add)(KxDbBlock&);
        int param;      // 1 through point, 2 distance
        CGePoint click; // the object's pick point is the first, the side or through point the second
        CGePoint side;
        CGePoint copyPoint; // a point the copy must pass through
    };
    // Through (50, 64) the circle of radius 10 becomes one of radius 14, which meets x = 50 - 14 =
    // 36. In distance mode the click gives just the side, however far away it is: with 1.5 inwards
    // the radius is 8.5 and the copy meets x = 41.5.
    const Case cases[] = {
        {"line through a point above", AddTestLine, 1, {50, 50}, {40, 57}, {10, 57}},
        {"line by the distance below", AddTestLine, 2, {50, 50}, {40, 30}, {10, 48.5}},
        {"line by the distance above", AddTestLine, 2, {50, 50}, {40, 70}, {10, 51.5}},
        {"circle through an outside point", AddTestCircle, 1, {60, 50}, {50, 64}, {36, 50}},
        {"circle by the distance inside", AddTestCircle, 2, {60, 50}, {50, 52}, {41.5, 50}},
        {"arc through an outside point", AddTestArc, 1, {60, 50}, {50, 64}, {36, 50}},
        {"arc by the distance outside", AddTestArc, 2, {60, 50}, {50, 70}, {38.5, 50}},
        {"polyline through a point below", AddTestPolyline, 1, {35, 50}, {40, 44}, {65, 44}},
        {"polyline by the distance above", AddTestPolyline, 2, {35, 50}, {40, 70}, {65, 51.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the drawing, so that the pick finds just this case's source. The undo history is
        // not emptied, which is why the steps are compared with a count taken before the run.
        Model()->SelectAll();
        Model()->SelErase();
        Model()->Unselect();
        KxDbEntity* source = c.add(*Model());
        View()->Regen(nullptr);
        // Set for each case because a through point overwrites the command's distance: the first
        // case would leave 7 for the second.
        Command().distance = 1.5;
        const size_t before = Live().size();
        const int undoSteps = UndoSteps();
        // True, since the command asks for the next object after a copy and does not end by
        // itself.
        EXPECT_TRUE(RunThrough(KxCmd_OFFSET::kId, c.param,
                               {[&] {
                                    EXPECT_EQ(cmdWindow->Prompt(), u"Select object to offset");
                                    Click(c.click.x, c.click.y);
                                },
                                [&] {
                                    EXPECT_EQ(cmdWindow->Prompt(),
                                              c.param == 1 ? u"Specify through point:"
                                                           : u"Specify point on side to offset:");
                                    Click(c.side.x, c.side.y);
                                },
                                [&] { EXPECT_EQ(cmdWindow->Prompt(), u"Select object to offset"); }}));
        const std::vector<KxDbEntity*> made = MadeAfter(before);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->GetType(), source->GetType());
        EXPECT_TRUE(PassesThrough(*made[0], c.copyPoint));
        // Rules out a copy lying on top of the source.
        EXPECT_FALSE(PassesThrough(*made[0], c.click));
        EXPECT_FALSE(source->IsSelected());
        EXPECT_EQ(UndoSteps(), undoSteps + 1);
    }
}

TEST_F(OffsetTest, UndoTakesTheCopyAwayAndEscapeLeavesTheDrawingAsItWas)
{
    KxDbEntity* circle = AddTestCircle(*Model());
    View()->Regen(nullptr);
    CurrentOptions().grips = true;
    // Escape once the object is held: nothing made, no step, grips and snap back.
    View()->State().snap.SetOn(true);
    // The single click picks the circle, and the run ends while the command waits for the through
    // point. Grips and snapping are switched off while it runs, so both must be restored on this
    // way out as well.
    EXPECT_TRUE(RunThrough(KxCmd_OFFSET::kId, 1, {[&] {
                               EXPECT_FALSE(View()->State().snap.IsActive());
                               EXPECT_FALSE(CurrentOptions().grips);
                               Click(60, 50);
                           }}));
    EXPECT_EQ(Live().size(), 1u);
    // Adding the circle directly to the block has not recorded a step either, so the count starts
    // from 0.
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_TRUE(CurrentOptions().grips);
    EXPECT_TRUE(View()->State().snap.IsActive());
    // Escape while asking for an object also gives snapping back.
    EXPECT_TRUE(RunThrough(KxCmd_OFFSET::kId, 1, {}));
    EXPECT_TRUE(View()->State().snap.IsActive());
    View()->State().snap.SetOn(false);

    // A circle left selected would be taken as the object to offset, and the first click would
    // then count as the through point.
    Model()->Unselect();
    RunThrough(KxCmd_OFFSET::kId, 1, {[&] { Click(60, 50); }, [&] { Click(50, 70); }});
    ASSERT_EQ(Live().size(), 2u);
    auto* copy = static_cast<KxDbCircle*>(Live()[1]);
    // The click at (50, 70) is 20 from the centre, which becomes the new radius.
    EXPECT_NEAR(copy->radius, 20, 1e-9);
    EXPECT_EQ(UndoSteps(), 1);
    ASSERT_TRUE(Model()->Undo());
    ASSERT_EQ(Live().size(), 1u);
    // Undo must leave the very same entity in place, not an equal replacement.
    EXPECT_EQ(Live()[0], circle);
    EXPECT_NEAR(static_cast<KxDbCircle*>(circle)->radius, 10, 1e-9);
    EXPECT_EQ(static_cast<KxDbCircle*>(circle)->center.x, 50);
}

TEST_F(OffsetTest, MultipleDistanceCopiesStepOutwardPerSide)
{
    AddTestLine(*Model());
    View()->Regen(nullptr);
    // With this mode on, the command keeps its object after a copy, so the following clicks all
    // give sides of the same line.
    Command().multiple = true;
    Command().distance = 2.5;
    RunThrough(KxCmd_OFFSET::kId, 2,
               {[&] { Click(50, 50); }, [&] { Click(40, 60); }, [&] { Click(40, 60); }, [&] { Click(40, 60); },
                [&] { Click(40, 40); },
                [&] {
                    EXPECT_EQ(cmdWindow->Prompt(), u"Specify point on side to offset:");
                    Choose(5); // "Multiple" off drops the object
                },
                [&] {
                    EXPECT_EQ(cmdWindow->Prompt(), u"Select object to offset");
                    EXPECT_EQ(Model()->Selection().Count(), 0);
                }});
    const std::vector<KxDbEntity*> made = MadeAfter(1);
    ASSERT_EQ(made.size(), 4u);
    // The copies are counted separately per side. Three clicks above give 50 + 2.5, 50 + 5 and 50
    // + 7.5, though the click point stays the same; the first click below starts again from the
    // source at 50 - 2.5.
    const double heights[] = {52.5, 55, 57.5, 47.5};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(static_cast<KxDbLine*>(made[k])->Start().y, heights[k], 1e-9) << k;
    // The menu changes the setting on the command object, so it holds after the run too.
    EXPECT_FALSE(Command().multiple);
    Command().multiple = false;
}

TEST_F(OffsetTest, ThroughPointSetsTheDistanceAndTheModeFollowsTheStartArgument)
{
    AddTestCircle(*Model());
    View()->Regen(nullptr);
    RunThrough(KxCmd_OFFSET::kId, 1,
               {[&] { Click(60, 50); },
                [&] {
                    // The answer has to be in place before the menu entry opens the coordinate
                    // dialog. It bypasses the pixels of a click, so the results can be compared
                    // exactly: (50, 64) is 14 from the centre, and 14 - 10 gives a distance of 4.
                    CoordDialog().answers = {CGePoint(50, 64)};
                    Choose(3);
                }});
    EXPECT_EQ(Command().distance, 4);
    ASSERT_EQ(Live().size(), 2u);
    EXPECT_EQ(static_cast<KxDbCircle*>(Live()[1])->radius, 14);
    // A start argument of 0 keeps the mode of the run before, while 1 and 2 set it.
    RunThrough(KxCmd_OFFSET::kId, 0, {[&] {
                   EXPECT_TRUE(HistoryHas(u"Current offset mode:  Through point"));
                   Choose(0);
               }});
    EXPECT_EQ(Command().mode, KxCmd_OFFSET::kThroughPoint);
    RunThrough(KxCmd_OFFSET::kId, 2, {});
    EXPECT_EQ(Command().mode, KxCmd_OFFSET::kDistance);
    // The distance found by the through point carries over as the one offered in distance mode.
    EXPECT_TRUE(HistoryHas(u"Current offset mode:  Distance<4.0>"));
}

TEST_F(OffsetTest, PreselectionDecidesTheFirstPrompt)
{
    KxDbEntity* line = AddTestLine(*Model());
    KxDbEntity* circle = AddTestCircle(*Model());
    View()->Regen(nullptr);
    ASSERT_TRUE(Model()->SelectEnt(*line, true));
    ASSERT_TRUE(line->IsSelected());
    // Exactly one selected object is taken as the source, so the command skips the object prompt
    // and stays on the side.
    RunThrough(KxCmd_OFFSET::kId, 2, {[&] {
                   EXPECT_EQ(cmdWindow->Prompt(), u"Specify point on side to offset:");
                   EXPECT_TRUE(line->IsSelected());
               }});
    // With two objects selected there is no single source: the selection is dropped and the
    // command asks for an object.
    Model()->SelectEnt(*line, true);
    Model()->SelectEnt(*circle, true);
    RunThrough(KxCmd_OFFSET::kId, 2, {[&] { EXPECT_EQ(cmdWindow->Prompt(), u"Select object to offset"); }});
    EXPECT_EQ(Model()->Selection().Count(), 0);
}

TEST_F(OffsetTest, TheDistanceDialogAsksAgainAfterARefusedText)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::ScriptedMessageBoxes> useBoxes{boxes};
    boxes.Answer(platform::MessageAnswer::Ok);
    AddTestLine(*Model());
    View()->Regen(nullptr);
    Command().distance = 1;
    RunThrough(KxCmd_OFFSET::kId, 1,
               {[&] {
                    // The first answer is refused with a message box and the dialog opens again
                    // for the second, so two openings and one box are expected.
                    ValueDialog().answers = {u"abc", u"-2"};
                    // Entering a distance also leaves the through-point mode the run was started
                    // in: the click at y = 60 below gives a side, not a point for the copy to pass
                    // through.
                    Choose(2);
                },
                [&] { Click(50, 50); }, [&] { Click(40, 60); }});
    ASSERT_EQ(ValueDialog().titles.size(), 2u);
    EXPECT_EQ(ValueDialog().titles[0], u"OFFSET");
    EXPECT_EQ(ValueDialog().prompts[0], u"Specify offset distance");
    EXPECT_EQ(ValueDialog().shown[0], u"1.0");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, u"Invalid value.");
    EXPECT_EQ(Command().distance, -2);
    // A negative distance puts the copy on the other side of the click.
    const std::vector<KxDbEntity*> made = MadeAfter(1);
    ASSERT_EQ(made.size(), 1u);
    // The click above the line asks for the upper side, and 50 + (-2) puts the copy at 48.
    EXPECT_NEAR(static_cast<KxDbLine*>(made[0])->Start().y, 48, 1e-9);
}

// A French user types the distance with the decimal comma.
TEST_F(OffsetTest, TheDistanceDialogTakesTheDecimalComma)
{
    AddTestLine(*Model());
    View()->Regen(nullptr);
    RunThrough(KxCmd_OFFSET::kId, 1, {[&] {
                   ValueDialog().answers = {u"1,5"};
                   Choose(2);
               }});
    // One opening means that the text was accepted at once and not refused and asked for again.
    EXPECT_EQ(ValueDialog().titles.size(), 1u);
    EXPECT_EQ(Command().distance, 1.5);
}

TEST_F(OffsetTest, AnObjectThatCannotBeOffsetOrAPointOnTheObjectIsIgnored)
{
    AddPoint(*Model(), {30, 30});
    AddTestLine(*Model());
    View()->Regen(nullptr);
    RunThrough(KxCmd_OFFSET::kId, 1,
               {[&] { Click(30, 30); },
                [&] {
                    EXPECT_EQ(cmdWindow->Prompt(), u"Select object to offset");
                    EXPECT_EQ(Model()->Selection().Count(), 0);
                    Click(50, 50);
                },
                [&] {
                    // The point lies on the line at y = 50, which leaves no distance to offset by.
                    // The dialog gives it exactly, without the rounding of a click.
                    CoordDialog().answers = {CGePoint(35, 50)};
                    Choose(3);
                },
                [&] { EXPECT_EQ(cmdWindow->Prompt(), u"Specify through point:"); }});
    // The useless point is dropped without the dialog opening again; the command just goes on
    // waiting for a through point.
    EXPECT_EQ(CoordDialog().opened, 1);
    EXPECT_EQ(Live().size(), 2u);
    EXPECT_EQ(UndoSteps(), 0);
}

// A distance that reaches past the middle of a closed object makes nothing, a strip turned inside out
// as a circle or a stadium shrunk away: the command line says so, asks for the side again and no step is kept.
TEST_F(OffsetTest, AnOffsetPastTheMiddleSaysSoAndAsksAgain)
{
    KxDbPolyline* strip = NewPolyline(*Model());
    for (CGePoint p : {CGePoint(20, 49), CGePoint(80, 49), CGePoint(80, 51), CGePoint(20, 51)})
        strip->AddVertex(p, 0, 0, 0);
    strip->SetClosed(true);
    AddCircleAt(*Model(), {50, 20}, false, 10);
    // A stadium 10 wide: its half circles shrink away, its sides cross.
    KxDbPolyline* stadium = NewPolyline(*Model());
    stadium->AddVertex({20, 70}, 0, 0, 0);
    // The second argument of 1 bends the segment from this vertex to the next into a half circle,
    // with a radius of 5 between y = 70 and y = 80.
    stadium->AddVertex({40, 70}, 1, 0, 0);
    stadium->AddVertex({40, 80}, 0, 0, 0);
    stadium->AddVertex({20, 80}, 1, 0, 0);
    stadium->SetClosed(true);
    View()->Regen(nullptr);
    // The strip's sides would move from 49 to 50.5 and from 51 to 49.5, past each other. The
    // circle's radius would be 10 - 12 = -2. The stadium's half circles would get 5 - 5.5 = -0.5
    // and its sides would cross at 75.5 and 74.5.
    struct Case {
        const char* name;
        double distance;
        CGePoint object, side;
    } cases[] = {{"strip 2 wide, 1.5 in", 1.5, {30, 49}, {30, 50}},
                 {"circle of radius 10, 12 in", 12, {60, 20}, {52, 20}},
                 {"stadium 10 wide, 5.5 in", 5.5, {30, 70}, {30, 72}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The run before ended while still holding its object. Left selected, it would be taken as
        // the source of this case.
        Model()->Unselect();
        // The message is the same for each case, so an old one must not satisfy the check.
        View()->commandHistory.clear();
        Command().distance = c.distance;
        RunThrough(KxCmd_OFFSET::kId, 2,
                   {[&] { Click(c.object.x, c.object.y); }, [&] { Click(c.side.x, c.side.y); },
                    [&] {
                        EXPECT_TRUE(HistoryHas(u"Nothing lies that far from the object on that side"));
                        EXPECT_EQ(cmdWindow->Prompt(), u"Specify point on side to offset:");
                    }});
        // Just the three sources: nothing is added by any of the cases.
        EXPECT_EQ(Live().size(), 3u);
        EXPECT_EQ(UndoSteps(), 0);
    }
}

} // namespace offset_command_test
} // namespace kx::test
