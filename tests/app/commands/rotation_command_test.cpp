// "Rotation" driven through the engine: the selection's copy turned once by the cursor's bearing
// about the clicked centre, whatever the moves before, and no preview left behind.
#include "app/commands/program_command_fixture.h"

#include "app/model/line_entities.h"
#include "app/commands/rotation_command.h"
#include "app/model/table_cursor.h"

#include <numbers>

namespace rotation_command_test {

using namespace program_command_fixture;

// Adds one selected-to-be line of length 10 that starts at the centre the tests click, so a turn
// about that centre moves only the far end.
class RotationCommandTest : public ProgramCommandTest {
protected:
    void SetUp() override
    {
        ProgramCommandTest::SetUp();
        original = EngineApi::kxBlockAddLine(modelSpace, 50, 50, 60, 50);
        // The line gets a layer of its own, so a copy that fell back to another layer would be
        // noticed.
        const KxHandle road = EngineApi::kxDrwAddLayer(drawing, u"ROUTE", u"2", nullptr, 0);
        PutHandle(original, kxPropEntLayer, road);
        EngineApi::kxDrwRegenViews(drawing, nullptr);
    }
    // The preview works through a block named TEMP; finding none in the drawing's block table
    // after a run shows that it was cleaned up.
    bool HasTempBlock()
    {
        cTable blocks;
        blocks.InitBlocks();
        return blocks.FindByName(drawing, u"TEMP") != nullptr;
    }

    KxHandle original = nullptr;
};

TEST_F(RotationCommandTest, TurnsACopyOnceByTheLastBearing)
{
    // The far end's offset on each axis after an eighth of a turn: 10 times the cosine of 45
    // degrees, about 7.07.
    const double s = std::numbers::sqrt2 * 5;
    // Bearings count from north and the copy turns counterclockwise by them: a cursor due east
    // gives 90 degrees and takes the end from 60,50 to 50,60. Were the moves east, south and east
    // added up, 90 + 180 + 90 would bring it back to 60,50.
    const struct {
        const char* what;
        std::vector<Step> steps;
        // The copy's far end, the near one staying at the centre.
        std::pair<double, double> end;
    } cases[] = {
        {"east is a quarter turn", {At(50, 50), MoveTo(70, 50)}, {50, 60}},
        {"moves do not add up", {At(50, 50), MoveTo(70, 50), MoveTo(50, 30), MoveTo(70, 50)}, {50, 60}},
        {"north-east is an eighth", {At(50, 50), MoveTo(70, 70)}, {50 + s, 50 + s}},
        {"a second click starts the preview afresh",
         {At(40, 40), MoveTo(50, 30), At(50, 50), MoveTo(70, 50)},
         {50, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies from earlier cases stay in the model space, so the count is taken anew for each
        // case.
        const size_t before = Entities(modelSpace).size();
        EngineApi::kxBlockSelectEnt(modelSpace, original, 1);
        // No case scripts a closing click: the Escape added by Run ends the command, and the copy
        // is expected after it.
        Run(program_command_id::Rotation, c.steps);
        const std::vector<KxHandle> after = Entities(modelSpace);
        ASSERT_EQ(after.size(), before + 1) << "one copy, and no reference left";
        const cLine copy(after.back());
        ASSERT_EQ(EntityTypeOf(copy.GetHandle()), kxEntLine);
        EXPECT_NEAR(copy.GetStartX(), 50, 1e-9);
        EXPECT_NEAR(copy.GetStartY(), 50, 1e-9);
        EXPECT_NEAR(copy.GetEndX(), c.end.first, 1e-9);
        EXPECT_NEAR(copy.GetEndY(), c.end.second, 1e-9);
        EXPECT_EQ(copy.GetLayer(), cEnt(original).GetLayer()) << "the copy keeps its layer";
        EXPECT_FALSE(HasTempBlock());
    }
    // Read after all four runs, so none of them may have turned the original.
    const cLine kept(original);
    EXPECT_EQ(kept.GetEndX(), 60) << "the selection stays where it was";
    EXPECT_EQ(kept.GetEndY(), 50);
}

TEST_F(RotationCommandTest, AnEndWithoutAClickChangesNothing)
{
    EngineApi::kxBlockSelectEnt(modelSpace, original, 1);
    // Without a click there is no centre to turn about, so the move alone must leave just the
    // original line.
    Run(program_command_id::Rotation, {MoveTo(70, 50)});
    EXPECT_EQ(Entities(modelSpace).size(), 1u);
    EXPECT_FALSE(HasTempBlock());
}

} // namespace rotation_command_test
