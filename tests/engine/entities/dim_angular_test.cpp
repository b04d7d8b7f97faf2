/*
 * Checks the angular dimension, which measures the angle between two legs in one of two forms: a
 * centre with two leg points, or two lines whose crossing is the centre. Definition points and the
 * text position are the input; the layout derives the measured angle, arc ends, extension targets,
 * text point and state flags from them. Setters, transforms and restored snapshots change the
 * input, so a test calls UpdateGeometry or RefreshGeometry before it reads derived values, while a
 * grip move lays out by itself. The drawing tests collect the drawn paths by part and check their
 * order and points.
 */
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/grip.h"
#include "database/prop_desc.h"
#include "database/sel_set.h"
#include "entities/dim_angular.h"
#include "entities/entity_creation.h"
#include "foundation/ge_line.h"
#include "foundation/ge_rect.h"
#include "foundation/property_cells.h"

#include "dim_test_support.h"
#include "entity_test_support.h"
#include "text_test_support.h"

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace dim_angular_test {

namespace {

using namespace kx;

// This nearer declaration hides a constant of the same name that the using-directive brings in
// from kx, so the name stays unambiguous here.
constexpr double kPi = std::numbers::pi;

class DimAngularTest : public EntityTest {
protected:
    // Gives a reference into the drawing's active style, so an assignment changes the style
    // itself. The tests set it before they add the dimension that depends on it.
    KxDimStyleValues& Style() { return static_cast<KxDbDimStyle*>(drawing->DimStyles().Active())->values; }

    // Builds the centre form with its vertex at the origin and lays it out at once, so that the
    // derived fields can be read straight away. The arc point gives both the radius and the side
    // of the legs that is measured.
    KxDbDimAng* Centred(CGePoint first, CGePoint second, CGePoint arc, double position = 0.5)
    {
        KxDbDimAng* dim = AddDimAng(*block, {0, 0}, first, second, arc, position);
        dim->UpdateGeometry();
        return dim;
    }
    // Builds the two-line form. The end of each given line becomes definition point 1 or 2 and its
    // start definition point 3 or 4, so the line from (1, 0) to (5, 0) has (5, 0) as point 1 and
    // (1, 0) as point 3.
    KxDbDimAng* Lines(CGeLine first, CGeLine second, CGePoint arc, double position = 0.5)
    {
        KxDbDimAng* dim = AddDimAng2(*block, first, second, arc, position);
        dim->UpdateGeometry();
        return dim;
    }
};

// Polar coordinates about the origin, counterclockwise from +x, so AtDegrees(90, 5) is (0, 5) up
// to rounding.
CGePoint AtDegrees(double degrees, double distance)
{
    const double a = degrees * kPi / 180;
    return {distance * std::cos(a), distance * std::sin(a)};
}

// Two legs from a centre leave two sectors, two crossing lines leave four, and the arc point picks
// one. The ends are numbered counterclockwise, whatever order the legs were given in: with the arc
// point at 225 degrees the sector is 270 degrees and runs from (0, 5) round to (5, 0). In these
// line cases the extension target is the given point lying farthest along the sector's side, (5,
// 0) towards +x but (1, 0) towards -x.
TEST_F(DimAngularTest, TheArcPointPicksTheSectorInBothForms)
{
    struct Case {
        const char* name;
        std::function<KxDbDimAng*()> make;
        double measured;
        CGePoint target1, target2, end1, end2;
    };
    // The arc points (±2, ±2) lie 2√2, about 2.83, from the origin, which is the radius of the
    // line cases that cross there. The last case crosses at (0, 4) instead: its arc point (0, 2)
    // gives radius 2, and two units along the 45 degree sides lead to (±√2, 4 - √2).
    const double r = std::hypot(2, 2);
    const Case cases[] = {
        {"centre form, between the legs",
         [&] {
             return Centred({10, 0}, {0, 10}, AtDegrees(45, 5));
         },
         kPi / 2,
         {10, 0},
         {0, 10},
         {5, 0},
         {0, 5}},
        {"centre form, the other side",
         [&] {
             return Centred({10, 0}, {0, 10}, AtDegrees(225, 5));
         },
         3 * kPi / 2,
         {0, 10},
         {10, 0},
         {0, 5},
         {5, 0}},
        {"lines meeting at the origin",
         [&] {
             return Lines({{1, 0}, {5, 0}}, {{0, 1}, {0, 5}}, {2, 2});
         },
         kPi / 2,
         {5, 0},
         {0, 5},
         {r, 0},
         {0, r}},
        {"lines, the opposite sector",
         [&] {
             return Lines({{1, 0}, {5, 0}}, {{0, 1}, {0, 5}}, {-2, -2});
         },
         kPi / 2,
         {1, 0},
         {0, 1},
         {-r, 0},
         {0, -r}},
        {"lines, a side sector",
         [&] {
             return Lines({{1, 0}, {5, 0}}, {{0, 1}, {0, 5}}, {-2, 2});
         },
         kPi / 2,
         {0, 5},
         {1, 0},
         {0, r},
         {-r, 0}},
        {"lines given the other way round",
         [&] {
             return Lines({{0, 1}, {0, 5}}, {{1, 0}, {5, 0}}, {2, 2});
         },
         kPi / 2,
         {5, 0},
         {0, 5},
         {r, 0},
         {0, r}},
        {"lines crossing beyond their ends",
         [&] {
             return Lines({{4, 0}, {2, 2}}, {{-4, 0}, {-2, 2}}, {0, 2});
         },
         kPi / 2,
         {-4, 0},
         {4, 0},
         {-std::sqrt(2.0), 4 - std::sqrt(2.0)},
         {std::sqrt(2.0), 4 - std::sqrt(2.0)}},
    };
    for (const Case& c : cases) {
        // The table holds functions and not dimensions, so each one is added to the block when its
        // turn comes.
        KxDbDimAng* dim = c.make();
        EXPECT_FALSE(dim->DimFlags() & kDimAngInvalid) << c.name;
        EXPECT_NEAR(dim->Measured(), c.measured, 1e-9) << c.name;
        EXPECT_POINT_NEAR(dim->extTarget1, c.target1.x, c.target1.y, 1e-9);
        EXPECT_POINT_NEAR(dim->extTarget2, c.target2.x, c.target2.y, 1e-9);
        EXPECT_POINT_NEAR(dim->arcEnd1, c.end1.x, c.end1.y, 1e-9);
        EXPECT_POINT_NEAR(dim->arcEnd2, c.end2.x, c.end2.y, 1e-9);
        // The length follows from the angle in radians: a quarter turn at radius 5 gives 5 × π/2,
        // about 7.85.
        EXPECT_NEAR(dim->arcLength, c.measured * dim->Radius(), 1e-9) << c.name;
    }
}

// The arc point does not stay where it was put. It is moved to a quarter of the sector, 90 / 4 =
// 22.5 degrees from the first side, on the same radius. Code that reads it back must take from it
// the radius and the sector and not the place that was given.
TEST_F(DimAngularTest, TheLayoutRewritesTheArcPointInsideItsSector)
{
    KxDbDimAng* dim = Centred({10, 0}, {0, 10}, AtDegrees(80, 5));
    const CGePoint expected = AtDegrees(22.5, 5);
    EXPECT_POINT_NEAR(dim->arcPoint, expected.x, expected.y, 1e-9);
    EXPECT_DOUBLE_EQ(dim->Radius(), 5);
}

// Geometry without an angle sets the invalid flag and leaves the last good layout in place, so
// Measured() must not be trusted without looking at the flag. Parallel lines have no crossing, and
// their centre stays at (0, 0).
TEST_F(DimAngularTest, InvalidGeometryFlagsTheDimensionAndKeepsTheOldLayout)
{
    KxDbDimAng* parallel = Lines({{0, 0}, {5, 0}}, {{0, 2}, {5, 2}}, {2, 1});
    EXPECT_TRUE(parallel->DimFlags() & kDimAngInvalid);
    EXPECT_POINT_NEAR(parallel->center, 0, 0, 0);

    KxDbDimAng* dim = Centred({10, 0}, {0, 10}, AtDegrees(45, 5));
    const double measured = dim->Measured();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both legs along +x, no radius, and points a damaged file may give.
    const std::function<void()> changes[] = {
        [&] {
            dim->SetDefPoint2({20, 0});
        },
        [&] {
            dim->SetArcPoint({0, 0});
        },
        [&] {
            dim->SetArcPoint({nan, 0});
        },
        [&] {
            dim->SetDefPoint1({0, nan});
        },
    };
    for (const auto& change : changes) {
        // All three points are restored first, so that a row fails by its own change and not by
        // what the row before left behind.
        dim->SetDefPoint1({10, 0});
        dim->SetDefPoint2({0, 10});
        dim->SetArcPoint(AtDegrees(45, 5));
        change();
        dim->UpdateGeometry();
        EXPECT_TRUE(dim->DimFlags() & kDimAngInvalid);
        EXPECT_DOUBLE_EQ(dim->Measured(), measured);
    }
    // The flag is not permanent: a layout from good points clears it again.
    dim->SetDefPoint1({10, 0});
    dim->SetArcPoint(AtDegrees(45, 5));
    dim->SetDefPoint2({0, 10});
    dim->UpdateGeometry();
    EXPECT_FALSE(dim->DimFlags() & kDimAngInvalid);

    // Only the segment between the extension targets is drawn.
    const auto drawn = DrawnDimParts(*drawing, parallel);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.begin()->first, 0u);
    EXPECT_EQ(drawn.begin()->second.paths.size(), 1u);
}

// The position is a fraction of the arc, 0 at the first end and 1 at the second. Outside that
// range the text leaves the arc along the tangent, by the excess times the arc length: at 1.5 it
// is half of 7.85, about 3.93, to the left of (0, 5). The text angle is the direction of travel,
// so at 45 degrees on the arc it is 135 degrees.
TEST_F(DimAngularTest, TextPositionsOnAndBeyondTheArc)
{
    struct Case {
        double position;
        bool onArc;
        CGePoint text;
        double textAngle;
    };
    const double arc = 5 * kPi / 2;
    const Case cases[] = {
        {0.5, true, AtDegrees(45, 5), 3 * kPi / 4},
        {0, true, {5, 0}, kPi / 2},
        {1.5, false, {-arc / 2, 5}, kPi},      // on along the tangent after the second end
        {-0.5, false, {5, -arc / 2}, kPi / 2}, // back along the tangent before the first end
    };
    for (const Case& c : cases) {
        KxDbDimAng* dim = Centred({10, 0}, {0, 10}, AtDegrees(45, 5), c.position);
        EXPECT_EQ((dim->DimFlags() & kDimAngTextOnArc) != 0, c.onArc) << c.position;
        EXPECT_POINT_NEAR(dim->textPoint, c.text.x, c.text.y, 1e-9);
        EXPECT_NEAR(dim->textAngle, c.textAngle, 1e-9) << c.position;
    }
}

// The side follows from the tangent, which is 90 degrees ahead of the place on the arc. At 45
// degrees it points to 135 and the text would stand on its head, so it is turned; at 315 it points
// to 45 and can stay.
TEST_F(DimAngularTest, TheTextsSideOfTheArcDecidesItsLift)
{
    // Upper right: the text is turned upright and its block stands outside the arc.
    EXPECT_FALSE(Centred({10, 0}, {0, 10}, AtDegrees(45, 5))->DimFlags() & kDimAngTextOutward);
    // Lower right: the text is not turned; its upright side faces the centre.
    EXPECT_TRUE(Centred({0, -10}, {10, 0}, AtDegrees(315, 5))->DimFlags() & kDimAngTextOutward);
    // At the bottom the text angle is 0, and the text is turned, standing outside.
    EXPECT_FALSE(Centred({-10, -10}, {10, -10}, AtDegrees(270, 5))->DimFlags() & kDimAngTextOutward);
}

// Builds on the font fixture because these tests look at the drawn glyphs and the space they take.
// The helpers of DimAngularTest are not available here, so the dimensions are added directly.
class DimAngularTextTest : public TextFontTest {};

// The text stands inside the curve, where the arc bends towards the ends of the text. Every glyph
// point has to stay nearer to the centre than the radius 20, which a lift reckoned for a straight
// line would not ensure.
TEST_F(DimAngularTextTest, TextAboveTheArcOnTheCentresSideClearsItsCurve)
{
    auto& values = static_cast<KxDbDimStyle*>(drawing->DimStyles().Active())->values;
    values.textGap = 0; // no gap: only the lift keeps the glyphs off the arc
    KxDbDimAng* dim = AddDimAng(*block, {0, 0}, {0, -10}, {10, 0}, AtDegrees(315, 20), 0.5);
    ASSERT_TRUE(dim->DimFlags() & kDimAngTextOutward);
    size_t points = 0;
    const auto drawn = DrawnDimParts(*drawing, dim);
    for (const auto& glyph : drawn.at(kDimPartText).paths) {
        for (const CGePoint& p : glyph)
            EXPECT_LT(std::hypot(p.x, p.y), 20);
        points += glyph.size();
    }
    // Without this count, a text drawn without outlines would pass, as the loop would have nothing
    // to compare.
    EXPECT_GT(points, 0u);
}

// The sector is symmetric about 45 degrees and the text sits in its middle, so the two pieces of
// the arc must end equally far from the text point. A cut at the nearest chord end instead of at
// the frame's edge could make the gaps unequal.
TEST_F(DimAngularTextTest, TheTextFrameBreaksTheArcSymmetrically)
{
    auto& values = static_cast<KxDbDimStyle*>(drawing->DimStyles().Active())->values;
    values.textVertical = 0; // centred on the arc
    values.textHeight = 5;   // wider than a chord of it
    values.arrow1 = values.arrow2 = 2;
    KxDbDimAng* dim = AddDimAng(*block, {0, 0}, {60, 0}, {0, 60}, AtDegrees(45, 50), 0.5);
    const auto lines = DrawnDimParts(*drawing, dim).at(kDimPartLine).paths;
    ASSERT_EQ(lines.size(), 2u);
    // The first piece ends where the gap begins and the second starts where it ends, so these two
    // points bound the gap.
    const double before = lines[0].back().DistanceTo(dim->textPoint);
    const double after = lines[1].front().DistanceTo(dim->textPoint);
    // The arc is drawn in chords of 3 degrees, and at radius 50 one is 2 × 50 × sin(1.5°), about
    // 2.62 long. A larger gap means that whole chords were dropped as well as one being cut.
    EXPECT_GT(before, 2 * 50 * std::sin(kPi / 120)); // farther than a chord's length
    EXPECT_NEAR(before, after, 1e-6);
}

// Both arrowheads are 2.5 long here. They go outside when two and a half times their joint length,
// 12.5, exceeds the arc length: at radius 3 the arc is about 4.7 long, at radius 20 about 31.4.
TEST_F(DimAngularTest, ArrowheadsGoOutsideWhenTheArcIsShort)
{
    Style().arrow1 = Style().arrow2 = 2; // drawn, no trim
    KxDbDimAng* wide = Centred({30, 0}, {0, 30}, AtDegrees(45, 20));
    wide->SetTextOverride(u" "); // no glyphs: nothing cuts the arc
    KxDbDimAng* small = Centred({30, 0}, {0, 30}, AtDegrees(45, 3));
    small->SetTextOverride(u" ");
    EXPECT_FALSE(wide->arrowsOutside);
    EXPECT_TRUE(small->arrowsOutside); // (2.5 + 2.5) × 2.5 > 3 × π/2

    auto lines = DrawnDimParts(*drawing, wide).at(kDimPartLine).paths;
    ASSERT_EQ(lines.size(), 1u);
    const CGePoint tail1 = wide->arrowTail1;
    EXPECT_NEAR(std::hypot(tail1.x, tail1.y), 20, 1e-9);
    // Inside, the tail lies on the arc itself, 2.5 along it from the first end, which at radius 20
    // is an angle of 2.5 / 20 = 0.125. The drawn arc then runs from tail to tail, so that no line
    // shows through the heads.
    EXPECT_NEAR(std::atan2(tail1.y, tail1.x), 2.5 / 20, 1e-9);
    EXPECT_POINT_NEAR(lines[0].front(), tail1.x, tail1.y, 1e-9);
    EXPECT_POINT_NEAR(lines[0].back(), wide->arrowTail2.x, wide->arrowTail2.y, 1e-9);
    EXPECT_EQ(lines[0].size(), 30u); // 90 degrees in chords of 3

    lines = DrawnDimParts(*drawing, small).at(kDimPartLine).paths;
    // Outside, each head lies on the tangent beyond its end, and a stub as long as the head
    // follows it: from (3, -2.5) to (3, -5) at the first end. The stubs come before the arc, which
    // is drawn from end to end because the heads no longer cover any of it.
    ASSERT_EQ(lines.size(), 3u); // two stubs and the whole arc
    EXPECT_POINT_NEAR(small->arrowTail1, 3, -2.5, 1e-9);
    EXPECT_POINT_NEAR(lines[0][0], 3, -2.5, 1e-9);
    EXPECT_POINT_NEAR(lines[0][1], 3, -5, 1e-9);
    EXPECT_POINT_NEAR(lines[1][1], -5, 3, 1e-9);
    EXPECT_POINT_NEAR(lines[2].front(), 3, 0, 1e-9);
    EXPECT_POINT_NEAR(lines[2].back(), 0, 3, 1e-9);
    EXPECT_EQ(lines[2].size(), 30u);
    const auto arrows = DrawnDimParts(*drawing, small).at(kDimPartArrow).paths;
    ASSERT_EQ(arrows.size(), 2u);
    // The average of the outline points tells on which side of the end (3, 0) the head lies,
    // without depending on the order of its points.
    double meanY = 0;
    for (const CGePoint& p : arrows[0])
        meanY += p.y / double(arrows[0].size());
    EXPECT_LT(meanY, -0.5); // the first arrowhead's body lies below the first end, towards its stub
}

// With radius 5, an offset of 1 and an extension of 2, the line from the leg point at 10 starts at
// 9 and ends at 5 - 2 = 3, inside the arc. The leg point at 3 lies inside the arc already, so its
// line runs outwards instead, from 3 + 1 = 4 to 5 + 2 = 7.
TEST_F(DimAngularTest, ExtensionLinesRunFromTheLegsBeyondTheArc)
{
    Style().extensionOffset = 1;
    Style().extensionBeyond = 2;
    KxDbDimAng* dim = Centred({10, 0}, {0, 3}, AtDegrees(45, 5));
    dim->SetTextOverride(u" ");
    auto extensions = DrawnDimParts(*drawing, dim).at(kDimPartExtension).paths;
    // The dots on the legs come first, then the lines.
    ASSERT_EQ(extensions.size(), 4u);
    ASSERT_EQ(extensions[0].size(), 1u);
    ASSERT_EQ(extensions[1].size(), 1u);
    ASSERT_EQ(extensions[2].size(), 2u);
    ASSERT_EQ(extensions[3].size(), 2u);
    EXPECT_POINT_NEAR(extensions[0][0], 10, 0, 1e-12);
    EXPECT_POINT_NEAR(extensions[1][0], 0, 3, 1e-12);
    EXPECT_POINT_NEAR(extensions[2][0], 9, 0, 1e-12);
    EXPECT_POINT_NEAR(extensions[2][1], 3, 0, 1e-12);
    EXPECT_POINT_NEAR(extensions[3][0], 0, 4, 1e-12); // the leg point inside the arc: outwards
    EXPECT_POINT_NEAR(extensions[3][1], 0, 7, 1e-12);

    // One line is hidden and the other has no length, and then the whole part is missing from the
    // drawn result, the dots included. That is why it is counted and not looked up with at().
    dim->SetExtLine1Visible(false);
    dim->SetDefPoint2({0, 5}); // on the arc: no extension line
    EXPECT_EQ(DrawnDimParts(*drawing, dim).count(kDimPartExtension), 0u);
}

// The dragged point is turned into a position: 20 of 90 degrees gives 2/9. One degree off the
// middle is an arc of only 0.09, near enough to snap to exactly 0.5. Outside the sector the
// distance along the tangent counts, so a quarter of the arc length below (5, 0) gives -0.25.
TEST_F(DimAngularTest, TheTextGripSnapsToTheMiddleAndReachesBeyondTheEnds)
{
    KxDbDimAng* dim = Centred({10, 0}, {0, 10}, AtDegrees(45, 5));
    struct Case {
        CGePoint point;
        double position;
    };
    const double arc = 5 * kPi / 2;
    const Case cases[] = {
        {AtDegrees(20, 5), 2.0 / 9},
        {AtDegrees(44, 5), 0.5}, // within half the text height of the middle
        {{5, -arc / 4}, -0.25},  // right of the middle ray, outside the sector
        {{-arc / 2, 5}, 1.5},
    };
    for (const Case& c : cases) {
        KxGrip grip;
        ASSERT_TRUE(dim->MoveGrip(4, c.point, 0, false));
        EXPECT_NEAR(dim->TextPosition(), c.position, 1e-9);
        ASSERT_TRUE(dim->GetGrip(4, grip));
        EXPECT_POINT_NEAR(grip.point, dim->textPoint.x, dim->textPoint.y, 1e-12); // laid out at once
    }
    FiredEvents().clear();
    // The range is limited on both sides: 10 is refused and changes and announces nothing, while
    // -9.5 is still taken.
    EXPECT_FALSE(dim->SetTextPosition(10));
    EXPECT_TRUE(FiredEvents().empty());
    EXPECT_TRUE(dim->SetTextPosition(-9.5));
    EXPECT_EQ(FiredEvents(), SetterEvents(dim, kxPropDimAngTextPosition));
}

// The centre form has five grips and the line form six, and grip 4 is the text in the former. The
// same index can mean different points: grip 2 of the centre form is its second leg point, while
// grip 1 of the line form is the start of the first line.
TEST_F(DimAngularTest, GripsFollowTheForm)
{
    KxDbDimAng* centred = Centred({10, 0}, {0, 10}, AtDegrees(45, 5));
    KxDbDimAng* lines = Lines({{1, 0}, {5, 0}}, {{0, 1}, {0, 5}}, {2, 2});
    KxGrip grip;
    ASSERT_TRUE(centred->GetGrip(2, grip));
    EXPECT_POINT_NEAR(grip.point, 0, 10, 0);
    EXPECT_FALSE(centred->GetGrip(5, grip));
    ASSERT_TRUE(lines->GetGrip(1, grip));
    EXPECT_POINT_NEAR(grip.point, 1, 0, 0);
    ASSERT_TRUE(lines->GetGrip(5, grip));
    EXPECT_FALSE(lines->GetGrip(6, grip));
    EXPECT_FALSE(lines->MoveGrip(6, {0, 0}, 0, false));

    ASSERT_TRUE(centred->MoveGrip(2, {-10, 0}, 0, false));
    EXPECT_NEAR(centred->Measured(), kPi, 1e-12);
    ASSERT_TRUE(centred->MoveGrip(0, {0, 1}, 0, false)); // the vertex moves; the layout follows at once
    // With the vertex raised to (0, 1), the legs to (10, 0) and (-10, 0) each drop by atan(1/10).
    // The sector above therefore grows from π by twice that angle.
    EXPECT_NEAR(centred->Measured(), kPi + 2 * std::atan2(1, 10), 1e-12);
    ASSERT_TRUE(lines->MoveGrip(3, {-5, 0}, 0, false)); // the second line now runs along y = x + 5
    // The moved line passes through (-5, 0) and (0, 5) and meets the x axis at its own start, so
    // the derived centre goes there and the angle becomes 45 degrees.
    EXPECT_POINT_NEAR(lines->center, -5, 0, 1e-12);
    EXPECT_NEAR(lines->Measured(), kPi / 4, 1e-12);

    FiredEvents().clear();
    // In the line form the centre is the crossing of the lines, so setting it directly is ignored
    // without an event.
    lines->SetCenter({3, 3});
    EXPECT_TRUE(FiredEvents().empty());
    EXPECT_POINT_NEAR(lines->center, -5, 0, 0);
}

// The centre goes from (0, 0) to (1, 2), by a quarter turn about the origin to (-2, 1), and by the
// scale of 2 to (-4, 2); the radius doubles from 5 to 10. The layout has to be refreshed before
// the angle is read.
TEST_F(DimAngularTest, TransformsKeepTheMeasuredAngle)
{
    KxDbDimAng* dim = Centred({10, 0}, {0, 10}, AtDegrees(45, 5));
    dim->SetExtLine1Visible(false);
    dim->Move({1, 2});
    dim->Rotate(nullptr, kPi / 2);
    dim->Scale(nullptr, 2, 2);
    dim->RefreshGeometry();
    EXPECT_NEAR(dim->Measured(), kPi / 2, 1e-12);
    EXPECT_POINT_NEAR(dim->center, -4, 2, 1e-12);
    EXPECT_NEAR(dim->Radius(), 10, 1e-12);

    FiredEvents().clear();
    dim->Mirror(CGeLine(CGePoint(0, 0), CGePoint(0, 1)));
    // A mirror reverses the counterclockwise order, so the first side becomes the second. The hide
    // flags have to swap with them, or the wrong extension line would vanish.
    EXPECT_FALSE(dim->DimFlags() & kDimAngHideExt1);
    EXPECT_TRUE(dim->DimFlags() & kDimAngHideExt2);
    EXPECT_EQ(FiredEvents().back(), ModifiedOnly().front());
    dim->RefreshGeometry();
    EXPECT_NEAR(dim->Measured(), kPi / 2, 1e-12); // the legs swapped sides, the angle stays
    EXPECT_POINT_NEAR(dim->center, 4, 2, 1e-12);
    EXPECT_FALSE(dim->Explode(nullptr, nullptr));
}

// The window comes from the block's selection and not from the rectangle that is passed, which is
// empty here. Just the second leg point (0, 10) lies inside it and moves to (-10, 0), which opens
// the angle to 180 degrees. No event is fired by the stretch itself.
TEST_F(DimAngularTest, StretchMovesOnlyThePointsInsideTheWindow)
{
    KxDbDimAng* dim = Centred({10, 0}, {0, 10}, AtDegrees(45, 5));
    block->Selection().AddStretchRect(-1, 9, 1, 11); // around the second leg point
    FiredEvents().clear();
    dim->Stretch(CGeRect(), {-10, -10});
    EXPECT_TRUE(FiredEvents().empty());
    EXPECT_POINT_NEAR(dim->defPoint2, -10, 0, 0);
    EXPECT_POINT_NEAR(dim->defPoint1, 10, 0, 0);
    dim->RefreshGeometry();
    EXPECT_NEAR(dim->Measured(), kPi, 1e-12);
}

// The buffer must have kGeomSnapshotBytes bytes. Restoring brings back the points and the text
// position 0.25 without any event, but the derived values follow only after the refresh.
TEST_F(DimAngularTest, AnUndoSnapshotBringsBackThePointsAndTheAngle)
{
    KxDbDimAng* dim = Centred({10, 0}, {0, 10}, AtDegrees(45, 5), 0.25);
    std::vector<unsigned char> snapshot(KxDbEntity::kGeomSnapshotBytes);
    dim->GetGeomSnapshot(snapshot.data());
    dim->MoveGrip(2, {-10, 0}, 0, false);
    dim->SetTextPosition(2);
    dim->Move({3, 3});
    FiredEvents().clear();
    dim->SetGeomSnapshot(snapshot.data());
    EXPECT_TRUE(FiredEvents().empty());
    dim->RefreshGeometry();
    EXPECT_NEAR(dim->Measured(), kPi / 2, 1e-12);
    EXPECT_POINT_NEAR(dim->center, 0, 0, 0);
    EXPECT_POINT_NEAR(dim->defPoint2, 0, 10, 0);
    EXPECT_DOUBLE_EQ(dim->TextPosition(), 0.25);
}

// The line form lacks the two centre coordinates and has the four of definition points 3 and 4
// instead, so it has 17 - 2 + 4 = 19 rows. Rows after the points shift by two between the forms;
// code must go by the identifier and not by the row number.
TEST_F(DimAngularTest, PropertyRowsFollowTheForm)
{
    KxDbDimAng* centred = Centred({10, 0}, {0, 10}, AtDegrees(45, 5));
    KxDbDimAng* lines = Lines({{1, 0}, {5, 0}}, {{0, 1}, {0, 5}}, {2, 2});
    EXPECT_EQ(centred->GetSubCount(), 17);
    EXPECT_EQ(lines->GetSubCount(), 19);
    struct Case {
        KxDbDimAng* dim;
        int row, id;
    };
    for (const Case& c : {Case{centred, 2, kxPropDimAngCenterX}, Case{centred, 10, kxPropDimAngExt1},
                          Case{centred, 16, kxPropDimOverride}, Case{lines, 4, kxPropDimAngDef3X},
                          Case{lines, 8, kxPropDimAngDef4X}, Case{lines, 14, kxPropDimAngRadius}}) {
        KxPropDesc row;
        ASSERT_TRUE(c.dim->ListProps(c.row, row)) << c.row;
        EXPECT_EQ(row.id, c.id) << c.row;
    }
    KxPropDesc row;
    EXPECT_FALSE(centred->ListProps(17, row));
    EXPECT_FALSE(lines->ListProps(19, row));

    std::u16string text;
    // An identifier of the other form is refused for reading and for writing alike, so a false
    // answer can mean the wrong form as well as an unknown number.
    EXPECT_FALSE(lines->GetPropText(kxPropDimAngCenterX, text));
    EXPECT_FALSE(centred->GetPropText(kxPropDimAngDef3X, text));
    EXPECT_FALSE(centred->SetPropText(kxPropDimAngDef3X, u"1"));
    EXPECT_FALSE(lines->SetPropText(kxPropDimAngCenterX, u"1"));
    ASSERT_TRUE(centred->GetPropText(kxPropDimAngRadius, text));
    EXPECT_EQ(text, u"5.0");
    // The radius can be read as text but not set; it follows from the arc point.
    EXPECT_FALSE(centred->SetPropText(kxPropDimAngRadius, u"7"));
    ASSERT_TRUE(centred->GetPropText(kxPropDimMeasured, text));
    EXPECT_EQ(text, u"90\u00b0");

    FiredEvents().clear();
    EXPECT_TRUE(centred->SetPropText(kxPropDimAngExt2, u"0"));
    EXPECT_EQ(FiredEvents(), SetterEvents(centred, kxPropDimAngExt2));
    ASSERT_TRUE(centred->GetPropText(kxPropDimAngExt2, text));
    EXPECT_EQ(text, u"0");
    // Any number other than 0 shows the line, even a negative one; the text 0 hid it just before.
    EXPECT_TRUE(centred->SetPropText(kxPropDimAngExt2, u"-3"));
    EXPECT_FALSE(centred->DimFlags() & kDimAngHideExt2);
    EXPECT_TRUE(centred->SetPropText(kxPropDimAngCenterY, u"-1"));
    EXPECT_POINT_NEAR(centred->center, 0, -1, 0);
    EXPECT_TRUE(lines->SetPropText(kxPropDimAngDef4Y, u"7"));
    EXPECT_POINT_NEAR(lines->defPoint4, 0, 7, 0);
    EXPECT_FALSE(centred->SetPropText(kxPropDimAngTextPosition, u"12"));
    EXPECT_TRUE(centred->SetPropText(kxPropDimAngTextPosition, u"0.25"));
    EXPECT_DOUBLE_EQ(centred->TextPosition(), 0.25);
}

// Form and points are read through ValueCells(). The form identifiers can be read but not written,
// since switching would leave points without a meaning.
TEST_F(DimAngularTest, ValuesTellTheFormAndNameTheLinesStartPoints)
{
    KxDbDimAng* centred = Centred({10, 0}, {0, 10}, AtDegrees(45, 5));
    KxDbDimAng* lines = Lines({{1, 0}, {5, 0}}, {{0, 1}, {0, 5}}, {2, 2});
    const auto flag = [](KxDbDimAng* dim, int id) {
        ValueCells().boolValue = false;
        EXPECT_TRUE(dim->GetProp(id)) << id;
        return ValueCells().boolValue;
    };
    const auto number = [](KxDbDimAng* dim, int id) {
        // Starts the cell with -99, which none of the points contains, so a read that answers true
        // without filling the cell is noticed.
        ValueCells().floatValue = -99;
        EXPECT_TRUE(dim->GetProp(id)) << id;
        return ValueCells().floatValue;
    };
    EXPECT_TRUE(flag(centred, kxPropDimAngThreePointForm));
    EXPECT_FALSE(flag(centred, kxPropDimAngTwoLineForm));
    EXPECT_FALSE(flag(lines, kxPropDimAngThreePointForm));
    EXPECT_TRUE(flag(lines, kxPropDimAngTwoLineForm));
    ValueCells().boolValue = true;
    EXPECT_FALSE(lines->PutProp(kxPropDimAngThreePointForm, PropCellKind::Bool)) << "the form is not switched";
    EXPECT_TRUE(lines->IsFourPoint());

    // Lines given from (1,0) to (5,0) and from (0,1) to (0,5): each line's given end is its
    // definition point 1 or 2, which the start identifiers name.
    EXPECT_DOUBLE_EQ(number(lines, kxPropDimAngLine1StartX), 5);
    EXPECT_DOUBLE_EQ(number(lines, kxPropDimAngDef3X), 1);
    EXPECT_DOUBLE_EQ(number(lines, kxPropDimAngLine2StartY), 5);
    EXPECT_DOUBLE_EQ(number(lines, kxPropDimAngDef4Y), 1);
    ValueCells().floatValue = 2;
    // The start identifier is a second name for definition point 2, so writing it moves that point
    // and not point 4.
    ASSERT_TRUE(lines->PutProp(kxPropDimAngLine2StartY, PropCellKind::Float));
    EXPECT_POINT_NEAR(lines->defPoint2, 0, 2, 0);
}

// The style here gives gradians, 400 to the full turn, so 90 degrees reads 100g. In an override
// the mark <> is replaced by the measured text, and the rest is kept as typed.
TEST_F(DimAngularTest, TheAngleTextFollowsTheStyleAndTheOverride)
{
    Style().angularUnitFormat = 2;
    Style().angularPrecision = 1;
    KxDbDimAng* dim = Centred({10, 0}, {0, 10}, AtDegrees(45, 5));
    EXPECT_EQ(dim->DimensionText(), u"100g");
    dim->SetTextOverride(u"a=<>");
    EXPECT_EQ(dim->DimensionText(), u"a=100g");
}

// The clone is marked for refresh and gets its derived values when RefreshGeometry runs. The
// target (1, 0) shows that it kept the sector opposite to the lines' ends, which a lost arc point
// would not give.
TEST_F(DimAngularTest, AClonePicksUpTheLayoutAtTheNextRegeneration)
{
    KxDbDimAng* dim = Lines({{1, 0}, {5, 0}}, {{0, 1}, {0, 5}}, {-2, -2}, 0.25);
    dim->SetTextOverride(u"<> here");
    auto* copy = dynamic_cast<KxDbDimAng*>(dim->Clone(block));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsFourPoint());
    EXPECT_TRUE(copy->HasFlag(kEntFlagRefresh));
    copy->RefreshGeometry();
    EXPECT_NEAR(copy->Measured(), kPi / 2, 1e-12);
    EXPECT_POINT_NEAR(copy->extTarget1, 1, 0, 1e-12);
    EXPECT_DOUBLE_EQ(copy->TextPosition(), 0.25);
    EXPECT_EQ(copy->DimensionText(), u"90\u00b0 here");
}

// Adds the stream form as a parameter while keeping the helpers of DimAngularTest.
class DimAngularRecordTest : public DimAngularTest, public testing::WithParamInterface<StreamForm> {};

// One dimension has its text beyond the second end and the other before the first, so both the
// form and positions outside 0 to 1 pass through the record. The copy comes back marked for
// refresh and is laid out before its derived values are compared with the source.
TEST_P(DimAngularRecordTest, BothFormsRoundTrip)
{
    for (KxDbDimAng* dim : {Centred({10, 0}, {0, 10}, AtDegrees(225, 5), 1.5),
                            Lines({{1, 0}, {5, 0}}, {{0, 1}, {0, 5}}, {-2, 2}, -0.5)}) {
        dim->SetExtLine2Visible(false);
        dim->SetTextOverride(u"<>!");
        auto* copy = dynamic_cast<KxDbDimAng*>(RoundTrip(*dim, GetParam()));
        ASSERT_NE(copy, nullptr);
        // Compares just the form and the hidden line; the bits worked out by the layout are not
        // part of this check.
        EXPECT_EQ(copy->DimFlags() & (kDimAngFourPoint | kDimAngHideExt2),
                  dim->DimFlags() & (kDimAngFourPoint | kDimAngHideExt2));
        EXPECT_DOUBLE_EQ(copy->TextPosition(), dim->TextPosition());
        EXPECT_EQ(copy->TextOverride(), u"<>!");
        EXPECT_TRUE(copy->HasFlag(kEntFlagRefresh));
        copy->RefreshGeometry();
        EXPECT_NEAR(copy->Measured(), dim->Measured(), 1e-12);
        EXPECT_POINT_NEAR(copy->center, dim->center.x, dim->center.y, 1e-12);
        EXPECT_POINT_NEAR(copy->extTarget1, dim->extTarget1.x, dim->extTarget1.y, 1e-12);
        // The text form keeps ten significant digits.
        EXPECT_POINT_NEAR(copy->textPoint, dim->textPoint.x, dim->textPoint.y, 1e-7);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, DimAngularRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

// Version 52 stored four points, a direction and a radius, with no arc point. In the centre form
// the centre is P1 and the legs are P2 and P4. The arc point is built on the radius at the middle
// of the legs, 45 degrees, or opposite at 225 when the direction is 1. In the line form P1 to P2
// and P3 to P4 are the lines, so P1 and P3 become definition points 3 and 4.
TEST_F(DimAngularTest, OldRecordsAreConvertedToTheCurrentPoints)
{
    // The id is taken from the drawing of the block the record is read into, so that the style it
    // names exists there.
    const uint64_t styleId = OtherBlock()->Drawing()->DimStyles().Active()->id;
    struct Case {
        const char* name;
        uint32_t flags;
        int8_t direction;
        CGePoint center, def1, def2, arc;
    };
    // P1 (0, 0), P2 (10, 0), P3 (0, 2), P4 (0, 10); radius 5.
    const Case cases[] = {
        {"centre form", 0, 0, {0, 0}, {10, 0}, {0, 10}, AtDegrees(45, 5)},
        {"centre form, reversed", 0, 1, {0, 0}, {10, 0}, {0, 10}, AtDegrees(225, 5)},
        {"four points", kDimAngFourPoint, 0, {0, 0}, {10, 0}, {0, 10}, {5, 0}},
    };
    for (const Case& c : cases) {
        bool answer = false;
        auto* dim = dynamic_cast<KxDbDimAng*>(ReadKindRecord(
            kEntDimAng, 52,
            [&](CVyStream& s) {
                // The order of the writes is the record's layout: style, flags, four points,
                // direction, five reals and the override text. Moving one would shift every field
                // after it.
                s.WriteInt8(int64_t(styleId));
                s.WriteInt4(int32_t(c.flags));
                for (double v : {0.0, 0.0, 10.0, 0.0, 0.0, 2.0, 0.0, 10.0})
                    s.WriteFloat8(v);
                s.WriteInt1(c.direction);
                for (double v : {5.0, 0.0, 0.0, 0.75, 3.5})
                    s.WriteFloat8(v); // radius, two dropped, text position, elevation
                s.WriteText(u"");
            },
            answer));
        ASSERT_NE(dim, nullptr) << c.name;
        EXPECT_TRUE(answer) << c.name;
        EXPECT_POINT_NEAR(dim->center, c.center.x, c.center.y, 1e-12);
        EXPECT_POINT_NEAR(dim->defPoint1, c.def1.x, c.def1.y, 1e-12);
        EXPECT_POINT_NEAR(dim->defPoint2, c.def2.x, c.def2.y, 1e-12);
        EXPECT_POINT_NEAR(dim->arcPoint, c.arc.x, c.arc.y, 1e-12);
        EXPECT_DOUBLE_EQ(dim->TextPosition(), 0.75) << c.name;
        EXPECT_DOUBLE_EQ(dim->Z(), 3.5) << c.name;
        if (c.flags & kDimAngFourPoint) {
            EXPECT_POINT_NEAR(dim->defPoint3, 0, 0, 0);
            EXPECT_POINT_NEAR(dim->defPoint4, 0, 2, 0);
        }
    }
}

// From version 53 the arc point is stored itself, in place of direction and radius, and the
// elevation still follows the text position. The stored (-3, -3) lies on the far side of the legs,
// so the angle after the refresh is 270 degrees and not 90.
TEST_F(DimAngularTest, AVersion53RecordHasTheArcPointAndTheElevation)
{
    const uint64_t styleId = OtherBlock()->Drawing()->DimStyles().Active()->id;
    bool answer = false;
    auto* dim = dynamic_cast<KxDbDimAng*>(ReadKindRecord(
        kEntDimAng, 53,
        [&](CVyStream& s) {
            s.WriteInt8(int64_t(styleId));
            s.WriteInt4(0);
            // In pairs these are the centre, the two leg points and the arc point, followed by
            // text position 0.5 and elevation 2.5.
            for (double v : {0.0, 0.0, 10.0, 0.0, 0.0, 10.0, -3.0, -3.0, 0.5, 2.5})
                s.WriteFloat8(v);
            s.WriteText(u"x");
        },
        answer));
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(answer);
    EXPECT_DOUBLE_EQ(dim->Z(), 2.5);
    dim->RefreshGeometry();
    EXPECT_NEAR(dim->Measured(), 3 * kPi / 2, 1e-12);
    EXPECT_EQ(dim->TextOverride(), u"x");
}

} // namespace

} // namespace dim_angular_test
