/*
 * Checks the text and arrowhead helpers of dimensions without a drawing: a KxDimStyleValues is
 * filled in and passed straight to the function under test. Lengths and angles are formatted from
 * tables of cases, and ComposeDimText joins a number with an override or with a prefix and suffix.
 * The arrowhead tests derive size, trim and outline from the arrow code in the style, and the last
 * test covers the reading direction of text.
 */
#include "database/dim_style.h"
#include "entities/dim_display.h"
#include "entities/dim_measure_text.h"
#include "foundation/ge_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace dim_text_test {

namespace {

using namespace kx;

// The fields after expected have defaults, so a row can stop there.
struct LengthCase {
    const char* name;
    int format;
    int precision;
    double value;
    bool keepPointZero;
    std::u16string expected;
    double roundingStep = 0;
    int zeroSuppression = 8;
    double scale = 1;
};

TEST(DimLengthText, FormatsLikeTheStyleSays)
{
    // With a rounding step of 0.5, 12.26 goes to the nearest multiple, 12.5. A scale of 2 turns 5
    // into 10. Engineering splits inches by 12, so 41 is 3 feet 5, and at precision 0 it cuts 11.9
    // to 11 where the decimal form rounds 12.5 to 13. Scientific writes two exponent digits when
    // positive and three when negative, and precision 0 drops the exponent.
    const LengthCase cases[] = {
        {"decimal", 2, 2, 12.5, true, u"12,5"},
        {"whole keeps .0 in the rotated form", 2, 2, 12, true, u"12,0"},
        {"whole shows bare in the aligned form", 2, 2, 12, false, u"12"},
        {"no zero suppression", 2, 2, 12, false, u"12,00", 0, 0},
        {"precision 0 rounds half away", 2, 0, 12.5, false, u"13"},
        {"negative", 2, 2, -4, false, u"-4"},
        {"round-off step", 2, 2, 12.26, true, u"12,5", 0.5},
        {"measurement scale", 2, 2, 5, true, u"10,0", 0, 8, 2},
        {"architectural takes the decimal form", 4, 2, 12.25, false, u"12,25"},
        {"engineering feet and inches", 3, 0, 41, false, u"3'-5\""},
        {"engineering inches only", 3, 0, 7, false, u"7\""},
        {"engineering cuts inches", 3, 0, 11.9, false, u"11\""},
        {"engineering with a fraction", 3, 2, 41.5, false, u"3'-5,5\""},
        {"engineering negative", 3, 0, -41, false, u"-3'-5\""},
        {"scientific", 1, 2, 12345, false, u"1,23E+04"},
        {"scientific negative exponent", 1, 2, 0.00123, false, u"1,23E-003"},
        {"scientific keeps zeros", 1, 2, 100, false, u"1,00E+02"},
        {"scientific precision 0", 1, 0, 12.6, false, u"13"},
    };
    for (const LengthCase& c : cases) {
        // A fresh style per row, so that no setting carries over from the row before.
        KxDimStyleValues style;
        style.linearUnitFormat = c.format;
        style.linearPrecision = c.precision;
        style.roundingStep = c.roundingStep;
        style.linearZeroSuppression = c.zeroSuppression;
        style.measurementScale = c.scale;
        EXPECT_EQ(DimLengthText(style, c.value, c.keepPointZero), c.expected) << c.name;
    }
}

struct AngleCase {
    const char* name;
    int format;
    int precision;
    double degrees;
    std::u16string expected;
    int zeroSuppression = 2;
};

TEST(DimAngleText, FormatsEveryAngularUnit)
{
    // In the degree-minute-second rows, 59.7 seconds rounds to 60 and carries through 59 minutes
    // into the next degree, giving 31; at precision 3, 59.97 rounds to 60.0 and carries into
    // minute 21. Whole degrees are cut, not rounded: 30.9 shows as 30.
    const AngleCase cases[] = {
        {"degrees", 0, 0, 90, u"90\u00B0"},
        {"degrees with a fraction", 0, 2, 30.5, u"30,5\u00B0"},
        {"degrees without zero suppression", 0, 2, 30.5, u"30,50\u00B0", 0},
        {"dms whole degrees are cut", 1, 0, 30.9, u"30\u00B0"},
        {"dms minutes", 1, 1, 30.5, u"30\u00B030'"},
        {"dms seconds", 1, 2, 30 + 15.0 / 60 + 30.0 / 3600, u"30\u00B015'30\""},
        {"dms seconds rounding to 60 carry", 1, 2, 30 + 59.0 / 60 + 59.7 / 3600, u"31\u00B000'00\""},
        {"dms seconds with a fraction", 1, 3, 10 + 20.0 / 60 + 12.5 / 3600, u"10\u00B020'12,5\""},
        {"dms fractional seconds carry", 1, 3, 10 + 20.0 / 60 + 59.97 / 3600, u"10\u00B021'0\""},
        {"grads", 2, 1, 90, u"100g"},
        {"radians", 3, 4, 90, u"1,5708r"},
        {"unknown unit shows the radians bare", 7, 2, 90, u"1,57"},
    };
    for (const AngleCase& c : cases) {
        KxDimStyleValues style;
        style.angularUnitFormat = c.format;
        style.angularPrecision = c.precision;
        style.angularZeroSuppression = c.zeroSuppression;
        EXPECT_EQ(DimAngleText(style, c.degrees * kRadiansPerDegree), c.expected) << c.name;
    }
}

TEST(ComposeDimText, PutsTheNumberInTheOverrideOrTheTemplate)
{
    EXPECT_EQ(ComposeDimText(u"", u"12,5", u"L=", u" mm"), u"L=12,5 mm");
    // The first <> takes the number and a second one stays as typed. A non-empty override also
    // displaces the prefix L=.
    EXPECT_EQ(ComposeDimText(u"about <> here <>", u"12", u"L=", u""), u"about 12 here <>");
    EXPECT_EQ(ComposeDimText(u"hidden", u"12", u"L=", u""), u"hidden");
    EXPECT_EQ(ComposeDimText(u"a < b", u"12", u"", u""), u"a < b");
}

TEST(DimArrowhead, ExtentsAndTrimsFollowTheKind)
{
    // With the default size of 2.5, code 3 reaches half of it, code 5 a third and code 13 a
    // quarter.
    struct Case {
        int64_t code;
        double extent, trim;
    } const cases[] = {{0, 2.5, 2.5},   {1, 2.5, 2.5},  {2, 2.5, 0}, {3, 1.25, 1.25},
                       {5, 2.5 / 3, 0}, {13, 0.625, 0}, {19, 0, 0},  {1000, 0, 0}};
    for (const Case& c : cases) {
        KxDimStyleValues style;
        style.arrow2 = c.code;
        const KxDimArrowExtent extent = DimArrowExtent(style, KxDimArrow::second);
        EXPECT_DOUBLE_EQ(extent.extent, c.extent) << c.code;
        EXPECT_DOUBLE_EQ(extent.trim, c.trim) << c.code;
    }
}

TEST(DimArrowhead, ShapesAreScaledAndTurnedAboutTheTip)
{
    KxDimStyleValues style;
    style.overallScale = 2;
    KxDimPath outline;
    bool filled = false;
    ASSERT_TRUE(BuildDimArrowhead(style, KxDimArrow::first, CGePoint(1, 1), std::numbers::pi / 2, outline, filled));
    EXPECT_TRUE(filled);
    ASSERT_EQ(outline.size(), 4u);
    // The body of the closed arrow lies along the direction, 5 units (2 x 2.5) from the tip.
    EXPECT_NEAR(outline[1].x, 1 - 0.1667 * 5, 1e-9);
    EXPECT_NEAR(outline[1].y, 6, 1e-9);
    EXPECT_NEAR(outline[3].x, 1, 1e-9);

    style.arrow1 = 8; // origin indicator 2: two circles in one path
    ASSERT_TRUE(BuildDimArrowhead(style, KxDimArrow::first, CGePoint(), 0, outline, filled));
    EXPECT_FALSE(filled);
    // Two circles of 17 points each, in steps of 22.5 degrees. Point 2 is thus 45 degrees round on
    // radius 0.5, scaled by 5, and point 17 opens the inner circle of radius 0.25.
    ASSERT_EQ(outline.size(), 34u);
    EXPECT_NEAR(outline[2].x, 0.35355 * 5, 1e-4);
    EXPECT_NEAR(outline[2].y, -0.35355 * 5, 1e-4);
    EXPECT_NEAR(outline[17].x, 0.25 * 5, 1e-9);

    style.leaderArrow = 19;
    // A refused arrow also empties the outline left by the call before.
    EXPECT_FALSE(BuildDimArrowhead(style, KxDimArrow::leader, CGePoint(), 0, outline, filled));
    EXPECT_TRUE(outline.empty());
    style.leaderArrow = 4711; // a block's identifier draws as the closed filled arrow
    ASSERT_TRUE(BuildDimArrowhead(style, KxDimArrow::leader, CGePoint(), 0, outline, filled));
    EXPECT_TRUE(filled);
    EXPECT_EQ(outline.size(), 4u);
}

TEST(DimTextAngle, NeverReadsUpsideDown)
{
    KxDimStyleValues style;
    EXPECT_DOUBLE_EQ(DimTextAngle(style, 1.0), 1.0);
    // 3.0 radians points left, so half a turn is added. 5.0 already points right, and exactly pi /
    // 2 is left as it is.
    EXPECT_DOUBLE_EQ(DimTextAngle(style, 3.0), 3.0 + std::numbers::pi);
    EXPECT_DOUBLE_EQ(DimTextAngle(style, 5.0), 5.0);
    EXPECT_DOUBLE_EQ(DimTextAngle(style, std::numbers::pi / 2), std::numbers::pi / 2);
    style.textHorizontal = 1;
    EXPECT_DOUBLE_EQ(DimTextAngle(style, 3.0), 0);
}

} // namespace

}  // namespace dim_text_test
