// DIMANG in its centre and two-line forms, the form chosen in the menu, repeated points and Escape.
#include "builtin_command_fixture.h"
#include "commands/angular_dimension_command.h"
#include "entities/dim_angular.h"

#include <cmath>
#include <functional>

namespace kx::test::angular_dimension_command_test {

class AngularDimensionCommandTest : public BuiltInCommandTest {
protected:
    std::vector<KxDbDimAng*> Dims() { return LiveOfType<KxDbDimAng>(kEntDimAng); }
    std::vector<std::function<void()>> Clicks(std::vector<CGePoint> points)
    {
        std::vector<std::function<void()>> steps;
        for (const CGePoint& p : points)
            steps.push_back([this, p] { Click(p.x, p.y); });
        return steps;
    }
};

TEST_F(AngularDimensionCommandTest, PerpendicularDirectionsMeasureAQuarterTurnInEitherForm)
{
    struct Case {
        const char* name;
        std::vector<std::function<void()>> steps;
        bool fourPoint;
    };
    const Case cases[] = {
        // The second definition point on the first is ignored.
        {"centre", Clicks({{50, 50}, {80, 50}, {80.2, 50}, {50, 80}, {70, 70}}), false},
        // The form chosen in the menu, then line 1's second point on its first ignored.
        {"two lines",
         [&] {
             std::vector<std::function<void()>> steps{[this] { Choose(6); }};
             for (auto& step : Clicks({{10, 10}, {10.1, 10}, {40, 10}, {60, 20}, {60, 50}, {70, 70}}))
                 steps.push_back(step);
             return steps;
         }(),
         true},
        // The form stays for the next run.
        {"two lines again", Clicks({{10, 10}, {40, 10}, {60, 20}, {60, 50}, {70, 70}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model()->Clear(nullptr);
        AddEntityEvents() = 0;
        EXPECT_FALSE(RunThrough(KxCmd_DIMANG::kId, 0, c.steps));
        ASSERT_EQ(Dims().size(), 1u);
        EXPECT_EQ(Dims()[0]->IsFourPoint(), c.fourPoint);
        EXPECT_NEAR(Dims()[0]->Measured(), M_PI / 2, 1e-9);
        EXPECT_EQ(Dims()[0]->DimensionText().substr(0, 2), u"90");
        EXPECT_EQ(AddEntityEvents(), 1);
    }
}

TEST_F(AngularDimensionCommandTest, EscapeAndCancelLeaveNothing)
{
    const int undoBefore = UndoSteps();
    EXPECT_TRUE(RunThrough(KxCmd_DIMANG::kId, 0, Clicks({{50, 50}, {80, 50}, {50, 80}})));
    auto steps = Clicks({{50, 50}, {80, 50}});
    steps.push_back([this] { Choose(1); });
    EXPECT_FALSE(RunThrough(KxCmd_DIMANG::kId, 0, steps));
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(AddEntityEvents(), 0);
    EXPECT_EQ(UndoSteps(), undoBefore);
}

} // namespace kx::test::angular_dimension_command_test
