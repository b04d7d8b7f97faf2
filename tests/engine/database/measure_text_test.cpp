// Angles as the user reads and types them: units, precisions with their carries, the base angle and
// direction, and degrees-minutes-seconds typed with signs or underscores.
#include "database/measure_text.h"

#include "database/drawing.h"
#include "foundation/engine_context.h"
#include "foundation/ge_angle.h"

#include <gtest/gtest.h>

using namespace kx;

namespace {

// The engine context is reset before and after each test, so nothing a test changes there can
// reach the next one.
class AngleTextTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngineContext(); }
    void TearDown() override { ResetEngineContext(); }

    // Takes degrees but hands FormatAngle radians. The precision is written into the shared
    // drawing and stays there after the call, while the base angle and direction are whatever the
    // test has set on it.
    std::u16string Format(int unit, int precision, double degrees)
    {
        drawing.units.auprec = precision;
        return FormatAngle(unit, &drawing, true, degrees * kRadiansPerDegree);
    }

    KxDbDrawing drawing;
};

TEST_F(AngleTextTest, EachUnitWithItsPrecisionAndCarries)
{
    struct Case {
        int unit;
        int precision;
        double degrees;
        const char16_t* text;
    };
    // Rounding happens before the parts are split. 29.999 degrees is 29d59.94', whose minutes
    // round to 60 and carry to 30d00'. Precision 0 rounds 44.5 up to 45d. Seconds are padded to
    // two whole digits, so 5.25 is written 05.25.
    const Case cases[] = {
        {kAngleDegrees, 4, 53.130102354, u"53.1301"},
        {kAngleSurveyor, 4, 53.130102354, u"53.1301"}, // written as decimal degrees
        {kAngleGrads, 2, 90, u"100.0g"},
        {kAngleRadians, 3, 180, u"3.142r"},
        {7, 2, 45, u""}, // no such unit
        {kAngleDms, 0, 44.5, u"45d"},
        {kAngleDms, 2, 29.999, u"30d00'"},
        {kAngleDms, 2, 45.25, u"45d15'"},
        {kAngleDms, 4, 45.504166667, u"45d30'15\""},
        {kAngleDms, 4, 359.99999, u"0d00'00\""}, // the seconds' carry wraps a whole turn
        {kAngleDms, 6, 10 + 10.5 / 3600, u"10d00'10.5\""},
        {kAngleDms, 6, 10 + 5.25 / 3600, u"10d00'05.25\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.unit, c.precision, c.degrees), c.text) << c.unit << " " << c.precision << " " << c.degrees;
}

TEST_F(AngleTextTest, DegreesMinutesSecondsTypedWithSignsOrUnderscores)
{
    // ParseAngle is given kAngleUnitOfDrawing below, so the unit comes from this field.
    drawing.units.aunits = kAngleDms;
    struct Case {
        const char16_t* text;
        double degrees;
    };
    // Parts left out count as zero: 45d30 is 45 + 30/60 = 45.5.
    const Case cases[] = {
        {u"45d30'15", 45 + 30 / 60.0 + 15 / 3600.0},
        {u"45_30_15", 45 + 30 / 60.0 + 15 / 3600.0},
        {u"45", 45},
        {u"45d30", 45.5},
        {u"10d15'7.5\"", 10 + 15 / 60.0 + 7.5 / 3600.0},
    };
    for (const Case& c : cases) {
        const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, &drawing, c.text, false);
        ASSERT_TRUE(angle.has_value());
        EXPECT_NEAR(*angle / kRadiansPerDegree, c.degrees, 1e-9);
    }
}

TEST_F(AngleTextTest, BaseAngleAndClockwiseDirectionTurnBothWays)
{
    // With a base of 90 degrees and clockwise turning, the shown angle is 90 minus the stored one,
    // and typing undoes it: stored 0 shows as 90, and 90 typed gives 0. The last argument of
    // ParseAngle set to true drops the base but keeps the direction, so 30 becomes -30 degrees.
    // Unreadable text counts as 0 and lands on the base angle, whereas nan gives no value.
    drawing.units.aunits = kAngleDegrees;
    drawing.units.angdir = 1;
    drawing.units.angbase = kPi / 2;
    EXPECT_EQ(Format(kAngleUnitOfDrawing, 0, 0), u"90");
    EXPECT_EQ(Format(kAngleUnitOfDrawing, 0, 90), u"0");
    EXPECT_NEAR(*ParseAngle(kAngleUnitOfDrawing, &drawing, u"90", false), 0, 1e-12);
    EXPECT_NEAR(*ParseAngle(kAngleUnitOfDrawing, &drawing, u"0", false), kPi / 2, 1e-12);
    EXPECT_NEAR(*ParseAngle(kAngleUnitOfDrawing, &drawing, u"30", true), -kPi / 6, 1e-12) << "a turn only";
    EXPECT_NEAR(*ParseAngle(kAngleUnitOfDrawing, &drawing, u"abc", false), kPi / 2, 1e-12) << "no number: 0";
    EXPECT_FALSE(ParseAngle(kAngleUnitOfDrawing, &drawing, u"nan", false).has_value());
}

} // namespace
