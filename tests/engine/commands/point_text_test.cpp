// Points and numbers typed on the command line.
#include "commands/point_text.h"
#include "database/measure_text.h"
#include "foundation/engine_context.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"

#include <gtest/gtest.h>

#include <cmath>

#include <optional>
#include <string>

namespace {

using kx::CGePoint;

// One row of the table. `expected` carries two checks at once: whether it holds a value is the
// wanted return of the parse, and the value itself is the wanted point.
struct PointCase {
    std::u16string text;
    CGePoint base;
    CGePoint cursor;
    // Goes in as the last argument of the parse. With true, the bare "25" that otherwise gives
    // (35, 10) is refused.
    bool noDistanceForm;
    std::optional<CGePoint> expected; // none: refused
};

class PointTextTest : public ::testing::Test {
protected:
    // The polar test writes angle units into the shared options, so the context is reset on both
    // sides of a test and no unit reaches the next one.
    void SetUp() override { kx::ResetEngineContext(); }
    void TearDown() override { kx::ResetEngineContext(); }

    // An ASSERT here leaves only this helper, so the caller's loop still goes on to its next row.
    static void Check(const PointCase& c)
    {
        kx::KxPointTextContext context;
        context.base = c.base;
        context.cursor = c.cursor;
        CGePoint out;
        const bool parsed = kx::ParsePointText(context, c.text, out, c.noDistanceForm);
        const std::string text(c.text.begin(), c.text.end());
        ASSERT_EQ(parsed, c.expected.has_value()) << text;
        if (parsed) {
            // The tolerance takes up the rounding of sine and cosine: a quarter turn does not give
            // an x of exactly 0.
            EXPECT_NEAR(out.x, c.expected->x, 1e-9) << text;
            EXPECT_NEAR(out.y, c.expected->y, 1e-9) << text;
        }
    }
};

TEST_F(PointTextTest, CoordinateAndDistanceForms)
{
    const CGePoint origin(0, 0);
    // With "@" the base is added, so 10,5 on (100, 100) is (110, 105); without it the base plays
    // no part. For the bare 5, the cursor at (30, 40) is 50 away, the direction is (0.6, 0.8), and
    // the point is (3, 4).
    const PointCase cases[] = {
        {u"10,5", {100, 100}, origin, false, CGePoint(10, 5)},
        {u"@10,5", {100, 100}, origin, false, CGePoint(110, 105)},
        {u"10,5,0", origin, origin, false, CGePoint(10, 5)}, // a third coordinate is not used
        {u"-2.5,1e1", origin, origin, false, CGePoint(-2.5, 10)},
        {u"10,5,", origin, origin, false, std::nullopt}, // a trailing comma
        {u",5", origin, origin, false, std::nullopt},
        {u"@,5", origin, origin, false, std::nullopt},
        {u"10,", origin, origin, false, std::nullopt},
        {u"10,,3", origin, origin, false, std::nullopt},
        // A bare distance goes from the base toward the cursor.
        {u"25", {10, 10}, {100, 10}, false, CGePoint(35, 10)},
        {u"5", {0, 0}, {30, 40}, false, CGePoint(3, 4)},
        {u"25", {10, 10}, {13, 14}, false, std::nullopt}, // the cursor within five pixels of the base
        {u"25", {10, 10}, {100, 10}, true, std::nullopt},
        {u"0", {10, 10}, {100, 10}, false, std::nullopt},
        {u"@25", {10, 10}, {100, 10}, false, std::nullopt},
        {u"abc", {10, 10}, {100, 10}, false, std::nullopt},
        // Numbers that are no finite value never become a coordinate.
        {u"nan,5", origin, origin, false, std::nullopt},
        {u"@1e999,0", origin, origin, false, std::nullopt},
        {u"inf", {10, 10}, {100, 10}, false, std::nullopt},
        {u"@inf<90", origin, origin, false, std::nullopt},
        {u"@3<nan", origin, origin, false, std::nullopt},
        {u"@3<-inf", origin, origin, false, std::nullopt},
    };
    for (const PointCase& c : cases)
        Check(c);
}

TEST_F(PointTextTest, PolarFormsFollowTheAngleUnitsBaseAndDirection)
{
    struct Case {
        int unit;
        double baseDegrees;
        bool clockwise;
        std::u16string text;
        CGePoint base;
        CGePoint expected;
    };
    // The typed angle is counted from the base angle in the set direction. Base 90 clockwise turns
    // 90 into 90 - 90 = 0, along x; base 30 turns 60 into 90, along y. A quarter turn is 100
    // grads, and 45d30'36 is 45 + 30/60 + 36/3600 = 45.51 degrees.
    const Case cases[] = {
        {kx::kAngleDegrees, 0, false, u"@10<90", {0, 0}, {0, 10}},
        {kx::kAngleDegrees, 90, true, u"@10<90", {0, 0}, {10, 0}},
        {kx::kAngleDegrees, 0, false, u"@10<90", {5, 5}, {5, 15}},
        {kx::kAngleDegrees, 0, false, u"10<180", {5, 5}, {-10, 0}}, // absolute: from the origin
        {kx::kAngleDegrees, 30, false, u"2<60", {0, 0}, {0, 2}},
        {kx::kAngleSurveyor, 0, false, u"@1<90", {0, 0}, {0, 1}},
        {kx::kAngleGrads, 0, false, u"@4<100", {0, 0}, {0, 4}},
        {kx::kAngleRadians, 0, false, u"@2<3.141592653589793", {0, 0}, {-2, 0}},
        {kx::kAngleDms,
         0,
         false,
         u"@1<45d30'36",
         {0, 0},
         {std::cos(45.51 * kx::kPi / 180), std::sin(45.51 * kx::kPi / 180)}},
        {kx::kAngleDms,
         0,
         false,
         u"@1<45_30_36",
         {0, 0},
         {std::cos(45.51 * kx::kPi / 180), std::sin(45.51 * kx::kPi / 180)}},
        {kx::kAngleDms,
         0,
         false,
         u"@1<90d30",
         {0, 0}, // minutes without their sign
         {std::cos(90.5 * kx::kPi / 180), std::sin(90.5 * kx::kPi / 180)}},
        {kx::kAngleDms, 0, false, u"@1<90", {0, 0}, {0, 1}},
        {7, 0, false, u"@3<90", {0, 0}, {3, 0}}, // an unknown unit reads every angle as 0
    };
    for (const Case& c : cases) {
        // All three options are written for each row, so none is inherited from the row before.
        kx::UnitDefaults& units = kx::CurrentOptions().units;
        units.angularUnits = c.unit;
        // The option holds radians, the table degrees.
        units.angleBase = c.baseDegrees * kx::kPi / 180;
        units.angleClockwise = c.clockwise;
        Check({c.text, c.base, {}, false, c.expected});
    }
}

TEST(ParseNumber, ReadsTheLeadingNumberAndRefusesPoints)
{
    struct Case {
        std::u16string text;
        std::optional<double> expected;
    };
    // Unlike a point, text without a number is accepted and reads as 0, and what follows the
    // number is ignored: " -3e2x" is -300. A comma, "<" or "@" marks a point and is refused, as
    // are values that are not finite.
    const Case cases[] = {
        {u"2.5", 2.5},           {u" -3e2x", -300},        {u"abc", 0},           {u"", 0},
        {u"2,5", std::nullopt},  {u"10<90", std::nullopt}, {u"@3", std::nullopt}, {u"nan", std::nullopt},
        {u"-inf", std::nullopt}, {u"1e999", std::nullopt},
    };
    for (const Case& c : cases) {
        // No row expects -1, so a parse that returns true without writing a value fails even where
        // 0 is wanted.
        double value = -1;
        const bool parsed = kx::ParseNumber(c.text, value);
        ASSERT_EQ(parsed, c.expected.has_value()) << std::string(c.text.begin(), c.text.end());
        if (parsed) {
            EXPECT_DOUBLE_EQ(value, *c.expected);
        }
    }
}

} // namespace
