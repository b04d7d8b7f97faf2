// DIMROT, DIMALI and DIMORD driven by clicks, typed points, the cursor, their menu and Escape.
#include "builtin_command_fixture.h"
#include "commands/dimension_commands.h"
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "entities/dim_linear.h"
#include "entities/dim_ordinate.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/service_slot.h"

#include <cmath>
#include <functional>

namespace kx::test::dimension_commands_test {

// Plays clicks, typed points and menu entries into the three dimension commands and checks the one
// dimension that results, or that none does. Each test hands its steps to Run and then reads the
// entity back from the live ones. The command objects outlive a run, so the last horizontal or
// vertical choice and a typed rotation carry over into the next one, and the order of runs within
// a test matters. Tests with several runs clear the model in between where a dimension was made,
// because the lookup accepts only a single live entity.
class DimensionCommandTest : public BuiltInCommandTest {
protected:
    void MoveTo(double x, double y) { Send(platform::Message::MouseMove, PixelOf(x, y)); }
    void Run(int id, std::vector<std::function<void()>> steps) { escaped = RunThrough(id, 0, std::move(steps)); }
    KxDbDim* Made()
    {
        // The type is not checked before the cast, so a test must draw nothing but dimensions.
        // None or several give null.
        const auto live = Live();
        return live.size() == 1 ? static_cast<KxDbDim*>(live[0]) : nullptr;
    }
    // Gives the window's own command object, whose rotation can still be read after a run.
    KxCmd_DIMROT* DimRot() { return static_cast<KxCmd_DIMROT*>(window->FindCommandById(KxCmd_DIMROT::kId)); }

    // True when the steps ran out while the command was still waiting and it had to be escaped;
    // false when the run ended by itself or through its menu.
    bool escaped = false;
};

TEST_F(DimensionCommandTest, EachKindMeasuresWhatItsPointsAndTheCursorSay)
{
    // The rotated kind measures 40 - 10 = 30 across or 50 - 10 = 40 upwards, depending on the
    // cursor, and the aligned kind the distance sqrt(30*30 + 40*40) = 50. The ordinate kind gives
    // a coordinate of its first point: x if the second lies straight above or below, y if it lies
    // beside.
    struct Case {
        const char* name;
        int id;
        std::vector<CGePoint> clicks;
        int type;
        double measured;
    };
    // The two points lie 30 apart in x and 40 in y.
    const Case cases[] = {
        {"rotated, cursor above: horizontal", KxCmd_DIMROT::kId, {{10, 10}, {40, 50}, {25, 80}}, kEntDimRot, 30},
        {"rotated, cursor beside: vertical", KxCmd_DIMROT::kId, {{10, 10}, {40, 50}, {80, 30}}, kEntDimRot, 40},
        {"aligned", KxCmd_DIMALI::kId, {{10, 10}, {40, 50}, {5, 40}}, kEntDimAli, 50},
        {"ordinate straight above: X", KxCmd_DIMORD::kId, {{30, 20}, {30, 60}}, kEntDimOrd, 30},
        {"ordinate beside: Y", KxCmd_DIMORD::kId, {{30, 20}, {70, 20}}, kEntDimOrd, 20},
        // The Y choice was kept from the last run; straight below turns it back.
        {"ordinate straight below: X again", KxCmd_DIMORD::kId, {{30, 60}, {30, 20}}, kEntDimOrd, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model()->Clear(nullptr);
        AddEntityEvents() = 0;
        // Clearing the model is not relied on to reset the undo count, so each case compares with
        // the count before its run.
        const int undoBefore = UndoSteps();
        std::vector<std::function<void()>> steps;
        // The point is captured by value, so each step holds its own copy when it is played later.
        for (const CGePoint& p : c.clicks)
            steps.push_back([this, p] { Click(p.x, p.y); });
        Run(c.id, steps);
        EXPECT_FALSE(escaped);
        KxDbDim* dim = Made();
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->GetType(), c.type);
        EXPECT_NEAR(dim->Measured(), c.measured, 0.3) << "clicks land on whole pixels";
        EXPECT_EQ(static_cast<KxDbTableRecord*>(dim->DimStyle()), drawing.DimStyles().Active());
        EXPECT_EQ(AddEntityEvents(), 1);
        EXPECT_EQ(UndoSteps(), undoBefore + 1);
    }
}

TEST_F(DimensionCommandTest, TypedPointsGiveExactValues)
{
    Run(KxCmd_DIMROT::kId,
        {[this] { Type(u"0,0"); }, [this] { Type(u"3,4"); },
         [this] {
             // The cursor goes there first because the rotated kind takes its direction from it.
             // At x 1.5, between 0 and 3, and above both points it measures across: 3 - 0 = 3.
             MoveTo(1.5, 20);
             Type(u"1.5,20");
         }});
    ASSERT_NE(Made(), nullptr);
    EXPECT_DOUBLE_EQ(Made()->Measured(), 3);

    Model()->Clear(nullptr);
    Run(KxCmd_DIMALI::kId, {[this] { Type(u"0,0"); }, [this] { Type(u"3,4"); }, [this] { Type(u"-20,20"); }});
    ASSERT_NE(Made(), nullptr);
    EXPECT_DOUBLE_EQ(Made()->Measured(), 5);
}

TEST_F(DimensionCommandTest, PointsOnEarlierOnesAreIgnored)
{
    // The second point on the first, the third on the first and on the second: all ignored.
    Run(KxCmd_DIMALI::kId,
        {[this] { Click(10, 10); }, [this] { Click(10.2, 10); }, [this] { Click(40, 10); }, [this] { Click(10, 10.1); },
         [this] { Click(40.2, 10); }, [this] { EXPECT_EQ(AddEntityEvents(), 0); }, [this] { Click(25, 30); }});
    EXPECT_FALSE(escaped);
    ASSERT_NE(Made(), nullptr);
    // 40 - 10 = 30 shows that none of the ignored clicks replaced a point.
    EXPECT_NEAR(Made()->Measured(), 30, 0.3);

    Model()->Clear(nullptr);
    // The second click is too close to the first to count, so the command still waits when the
    // steps run out.
    Run(KxCmd_DIMORD::kId, {[this] { Click(50, 50); }, [this] { Click(50.3, 50.3); }});
    EXPECT_TRUE(escaped);
    EXPECT_TRUE(Live().empty());
}

TEST_F(DimensionCommandTest, EscapeAndCancelLeaveNothing)
{
    const int undoBefore = UndoSteps();
    const bool wasModified = drawing.IsModified();
    for (int id : {KxCmd_DIMROT::kId, KxCmd_DIMALI::kId, KxCmd_DIMORD::kId}) {
        // The first run stops with a preview on screen and is escaped; the second ends through its
        // own Cancel entry. Both must remove the unfinished dimension.
        Run(id, {[this] { Click(10, 10); }, [this] { MoveTo(40, 40); }});
        EXPECT_TRUE(Live().empty()) << id;
        Run(id, {[this] { Click(10, 10); }, [this] { Choose(1); }});
        EXPECT_FALSE(escaped) << "Cancel ends the run";
        EXPECT_TRUE(Live().empty()) << id;
    }
    EXPECT_EQ(AddEntityEvents(), 0);
    EXPECT_EQ(UndoSteps(), undoBefore);
    EXPECT_EQ(drawing.IsModified(), wasModified);
}

TEST_F(DimensionCommandTest, ATypedRotationStaysWhereverTheCursorGoesAndForTheNextRun)
{
    // 400 degrees is refused and asked again; 30 is taken.
    ValueDialog().answers = {u"400", u"30"};
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedService<platform::MessageBoxes> useBoxes(boxes);
    boxes.Answer(platform::MessageAnswer::Ok);
    // Moving to (25,80) would choose horizontal and clicking at (80,30) vertical, but the typed 30
    // degrees, pi/6, overrides both.
    Run(KxCmd_DIMROT::kId,
        {[this] { Choose(4); }, [this] { Click(10, 10); }, [this] { Click(40, 50); }, [this] { MoveTo(25, 80); },
         [this] { Click(80, 30); }});
    EXPECT_EQ(boxes.Shown().size(), 1u) << "Invalid value.";
    ASSERT_EQ(ValueDialog().titles.size(), 2u);
    EXPECT_EQ(ValueDialog().shown[1], u"400") << "the refused text is shown again";
    auto* dim = static_cast<KxDbDimRot*>(Made());
    ASSERT_NE(dim, nullptr);
    EXPECT_NEAR(dim->angle, M_PI / 6, 1e-12);

    Model()->Clear(nullptr);
    // No rotation is typed here, and a click above the points would normally give a horizontal
    // dimension.
    Run(KxCmd_DIMROT::kId, {[this] { Click(10, 10); }, [this] { Click(40, 50); }, [this] { Click(25, 80); }});
    dim = static_cast<KxDbDimRot*>(Made());
    ASSERT_NE(dim, nullptr);
    EXPECT_NEAR(dim->angle, M_PI / 6, 1e-12) << "the next run keeps the typed angle";
    EXPECT_NEAR(DimRot()->rotation, M_PI / 6, 1e-12);
}

TEST_F(DimensionCommandTest, TheRotatedDimensionKeepsItsLastChoiceBetweenTheBands)
{
    // At (80,30) the cursor lies within the points' y range 10 to 50 but outside their x range 10
    // to 40, which chooses vertical. (80,80) is outside both ranges, so the choice stays and 50 -
    // 10 = 40 is measured.
    Run(KxCmd_DIMROT::kId,
        {[this] { Click(10, 10); }, [this] { Click(40, 50); }, [this] { MoveTo(80, 30); },
         // Beyond both points: neither band, the vertical choice stays.
         [this] { Click(80, 80); }});
    auto* dim = static_cast<KxDbDimRot*>(Made());
    ASSERT_NE(dim, nullptr);
    EXPECT_NEAR(dim->angle, M_PI / 2, 1e-12);
    EXPECT_NEAR(dim->Measured(), 40, 0.3);
}

} // namespace kx::test::dimension_commands_test
