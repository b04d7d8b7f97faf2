// DIMRAD, DIMDIA and CENTER on picked circles and arcs, with misses, Escape and the centre mark's
// kinds.
#include "builtin_command_fixture.h"
#include "commands/radial_dimension_commands.h"
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "entities/dim_radial.h"
#include "entities/entity_creation.h"
#include "entities/line.h"

#include <cmath>
#include <functional>

namespace kx::test::radial_dimension_commands_test {

// Runs the radial dimension and centre mark commands with scripted clicks and checks the entities,
// add events and undo steps they leave. RunThrough takes one lambda per input step and returns
// whether the run was escaped, so a step can also inspect the dimension half way through. The
// looping tests reuse one model, so what an earlier case left is cleared or measured before the
// next run.
class RadialDimensionCommandTest : public BuiltInCommandTest {
protected:
    void MoveTo(double x, double y) { Send(platform::Message::MouseMove, PixelOf(x, y)); }
    std::vector<KxDbDimRad*> Dims(int type) { return LiveOfType<KxDbDimRad>(type); }
    KxDbDimStyle& Style() { return *static_cast<KxDbDimStyle*>(drawing.DimStyles().Active()); }
};

TEST_F(RadialDimensionCommandTest, TheRayStartsAtThePickAndTurnsThroughTheTextPoint)
{
    struct Case {
        const char* name;
        int id;
        int type;
        bool arc;
        double measured;
    };
    const Case cases[] = {
        {"radius of a circle", KxCmd_DIMRAD::kId, kEntDimRad, false, 20},
        {"diameter of an arc", KxCmd_DIMDIA::kId, kEntDimDia, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model()->Clear(nullptr);
        if (c.arc)
            AddArcCenter(*Model(), {50, 50}, 20, 0, M_PI);
        else
            AddCircleAt(*Model(), {50, 50}, false, 20);
        View()->Regen(nullptr);
        // Zeroed for each case; otherwise the diameter case would start with the event counted for
        // the radius case.
        AddEntityEvents() = 0;
        KxDbDimRad* dim = nullptr;
        const bool escaped = RunThrough(c.id, 0,
                                        {// A miss is ignored.
                                         [this] { Click(10, 90); },
                                         // On the circle, 3-4-5 from the centre.
                                         [this] { Click(62, 66); },
                                         [&] {
                                             // A failed ASSERT leaves the lambda but not the test,
                                             // so the count is checked again after the run before
                                             // dim is used.
                                             ASSERT_EQ(Dims(c.type).size(), 1u);
                                             dim = Dims(c.type)[0];
                                             EXPECT_TRUE(dim->center.EqualsTol({50, 50}, 1e-9));
                                             // (62, 66) is 12 right of and 16 above the centre, so
                                             // 20 away. The tolerance of 0.2 leaves room for the
                                             // click being rounded to a pixel.
                                             EXPECT_NEAR(dim->radialPoint.x, 62, 0.2);
                                             EXPECT_NEAR(dim->radialPoint.y, 66, 0.2);
                                             // A text point on the picked point is ignored.
                                             Click(62.2, 66.2);
                                         },
                                         [this] { Click(50, 90); }});
        EXPECT_FALSE(escaped);
        ASSERT_EQ(Dims(c.type).size(), 1u);
        dim = Dims(c.type)[0];
        // The text point (50, 90) is straight above the centre, so the ray now meets the circle at
        // (50, 50 + 20).
        EXPECT_NEAR(dim->radialPoint.x, 50, 1e-6);
        EXPECT_NEAR(dim->radialPoint.y, 70, 1e-6);
        EXPECT_NEAR(dim->Measured(), c.measured, 1e-9);
        // The dimension is already live after the first pick, yet the whole run raises one add
        // event.
        EXPECT_EQ(AddEntityEvents(), 1);
    }
}

TEST_F(RadialDimensionCommandTest, EscapeAndCancelRemoveTheDimension)
{
    AddCircleAt(*Model(), {50, 50}, false, 20);
    View()->Regen(nullptr);
    const int undoBefore = UndoSteps();
    for (int id : {KxCmd_DIMRAD::kId, KxCmd_DIMDIA::kId}) {
        // The mouse move drags the text point first, so Escape has to take back a dimension that
        // is already in the model.
        EXPECT_TRUE(RunThrough(id, 0, {[this] { Click(70, 50); }, [this] { MoveTo(80, 80); }}));
        EXPECT_FALSE(RunThrough(id, 0, {[this] { Click(70, 50); }, [this] { Choose(1); }}));
    }
    EXPECT_EQ(Live().size(), 1u) << "only the circle";
    EXPECT_EQ(AddEntityEvents(), 0);
    EXPECT_EQ(UndoSteps(), undoBefore);
}

TEST_F(RadialDimensionCommandTest, TheCentreMarkFollowsTheStyle)
{
    using Segment = std::pair<CGePoint, CGePoint>;
    struct Case {
        const char* name;
        double mark;
        double radius;
        std::vector<Segment> lines;
    };
    // A positive mark gives a cross reaching that far from the centre, 47.5 to 52.5. A negative
    // one adds centre lines from twice the size, 50 + 5, to one size beyond the circle, 50 + 10 +
    // 2.5 = 62.5. With radius 5 that start already lies on the circle, so they are left out.
    const Case cases[] = {
        {"a cross", 2.5, 10, {{{47.5, 50}, {52.5, 50}}, {{50, 47.5}, {50, 52.5}}}},
        {"with centre lines",
         -2.5,
         10,
         {{{47.5, 50}, {52.5, 50}},
          {{50, 47.5}, {50, 52.5}},
          {{45, 50}, {37.5, 50}},
          {{55, 50}, {62.5, 50}},
          {{50, 45}, {50, 37.5}},
          {{50, 55}, {50, 62.5}}}},
        {"a circle too small for centre lines", -2.5, 5, {{{47.5, 50}, {52.5, 50}}, {{50, 47.5}, {50, 52.5}}}},
        {"no mark", 0, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model()->Clear(nullptr);
        AddCircleAt(*Model(), {50, 50}, false, c.radius);
        View()->Regen(nullptr);
        Style().values.centerMark = c.mark;
        const int undoBefore = UndoSteps();
        EXPECT_FALSE(RunThrough(KxCmd_CENTER::kId, 0, {[this] { Click(20, 20); }, [&] { Click(50 + c.radius, 50); }}));
        const auto lines = LiveOfType<KxDbLine>(kEntLine);
        ASSERT_EQ(lines.size(), c.lines.size());
        // Compared by index and by end, so the expected lists fix the drawing order and the
        // direction of the lines too.
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i]->Start().EqualsTol(c.lines[i].first, 1e-9)) << i;
            EXPECT_TRUE(lines[i]->End().EqualsTol(c.lines[i].second, 1e-9)) << i;
        }
        EXPECT_EQ(UndoSteps(), undoBefore + (c.lines.empty() ? 0 : 1)) << "one undo step for the mark";
    }
    // A right click ends the command without a mark.
    Style().values.centerMark = 2.5;
    Model()->Clear(nullptr);
    // The mark size was put back to 2.5 because the last case left 0, with which no line would
    // appear whatever the click did.
    EXPECT_FALSE(RunThrough(KxCmd_CENTER::kId, 0, {[this] { RightClick(); }}));
    EXPECT_TRUE(Live().empty());
}

} // namespace kx::test::radial_dimension_commands_test
