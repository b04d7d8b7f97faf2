/*
 * Checks radius and diameter dimensions, in which centre, radial point and text lie on one ray.
 * The tests move one of the three through a setter, grip or transform and check how the others
 * follow: the angle turns with the ray, and the text keeps its distance from the circle. Drawing
 * checks regenerate the view through DrawnDimParts and read the lines and arrowheads by part.
 * Further tests cover property rows, a round trip in three stream forms and a hand-written version
 * 53 record.
 */
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/grip.h"
#include "database/prop_desc.h"
#include "entities/dim_radial.h"
#include "entities/entity_creation.h"
#include "foundation/ge_line.h"

#include "dim_test_support.h"
#include "entity_test_support.h"

#include <cmath>
#include <numbers>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace dim_radial_test {

namespace {

using namespace kx;

constexpr double kPi = std::numbers::pi;

class DimRadialTest : public EntityTest {};

TEST_F(DimRadialTest, TheTextFollowsItsRayAndKeepsItsOffsetFromTheCircle)
{
    KxDbDimRad* dim = AddDimRad(*block, {0, 0}, {5, 0}, {8, 0});
    EXPECT_DOUBLE_EQ(dim->Measured(), 5);
    EXPECT_FALSE(dim->DimFlags() & kDimTextInside);
    EXPECT_EQ(dim->DimensionText(), u"R5");

    // (9, 1) is 1 unit off the ray, so the direction stays and the text lands on the ray at its
    // own distance from the centre, sqrt(82) or about 9.06.
    dim->SetTextPoint({9, 1}, -1); // within half the text height of the ray
    EXPECT_POINT_NEAR(dim->textPoint, std::hypot(9, 1), 0, 1e-12);
    EXPECT_POINT_NEAR(dim->radialPoint, 5, 0, 1e-12);
    dim->SetTextPoint({0, 9}, -1); // off the ray: the ray turns, the radial point follows
    EXPECT_NEAR(dim->angle, kPi / 2, 1e-12);
    EXPECT_POINT_NEAR(dim->radialPoint, 0, 5, 1e-12);

    dim->SetTextPoint({0, 2}, -1);
    EXPECT_TRUE(dim->DimFlags() & kDimTextInside);
    // The text was 5 - 2 = 3 units inside the circle, so with the radius at 10 it goes to 10 - 3 =
    // 7.
    dim->SetRadialPoint({0, 10}); // 3 inside the circle, still
    EXPECT_POINT_NEAR(dim->textPoint, 0, 7, 1e-12);
    EXPECT_DOUBLE_EQ(dim->Measured(), 10);
    // The radial point stays at (0, 10), so the radius becomes 6 and the text, still 3 inside,
    // does not move.
    dim->SetCenter({0, 4});
    EXPECT_POINT_NEAR(dim->textPoint, 0, 7, 1e-12);
    EXPECT_DOUBLE_EQ(dim->Measured(), 6);
}

TEST_F(DimRadialTest, TheDiameterSpansTheCircleAndItsFarGripTurnsIt)
{
    KxDbDimDia* dim = AddDimDia(*block, {0, 0}, {5, 0}, {8, 0});
    EXPECT_DOUBLE_EQ(dim->Measured(), 10);
    EXPECT_EQ(dim->DimensionText(), u"\u220510");
    EXPECT_POINT_NEAR(dim->FarPoint(), -5, 0, 1e-12);
    KxGrip grip;
    ASSERT_TRUE(dim->GetGrip(2, grip));
    EXPECT_POINT_NEAR(grip.point, -5, 0, 1e-12);
    EXPECT_FALSE(dim->GetGrip(4, grip));

    // The centre stays put and the radial point goes to the opposite side, giving a radius of 6
    // and a diameter of 12.
    ASSERT_TRUE(dim->MoveGrip(2, {0, 6}, 0, false));
    EXPECT_POINT_NEAR(dim->radialPoint, 0, -6, 1e-12);
    EXPECT_DOUBLE_EQ(dim->Measured(), 12);
    EXPECT_NEAR(dim->angle, 3 * kPi / 2, 1e-12);
    EXPECT_POINT_NEAR(dim->textPoint, 0, -9, 1e-12); // 3 beyond the radial point, as before
}

TEST_F(DimRadialTest, TransformsKeepTheRayThroughTheText)
{
    KxDbDimRad* dim = AddDimRad(*block, {1, 1}, {6, 1}, {9, 1});
    // Scaling takes the centre to (2, 2) and the radial point to (12, 2); the quarter turn about
    // the origin then takes them to (-2, 2) and (-2, 12).
    dim->Scale(nullptr, 2, 2);
    EXPECT_DOUBLE_EQ(dim->Measured(), 10);
    dim->Rotate(nullptr, kPi / 2);
    EXPECT_NEAR(dim->angle, kPi / 2, 1e-12);
    EXPECT_POINT_NEAR(dim->radialPoint, -2, 12, 1e-12);
    // Mirroring in the x axis puts the centre at (-2, -2) and turns the ray downwards; the stretch
    // then adds (1, 1).
    dim->Mirror(CGeLine(CGePoint(0, 0), CGePoint(1, 0)));
    EXPECT_NEAR(dim->angle, 3 * kPi / 2, 1e-12);
    dim->Stretch(CGeRect(), {1, 1});
    EXPECT_POINT_NEAR(dim->center, -1, -1, 1e-12);
    EXPECT_FALSE(dim->Explode(nullptr, nullptr));
}

TEST_F(DimRadialTest, PropertyRowsUseEachKindsIdentifiers)
{
    KxDbDimRad* radial = AddDimRad(*block, {0, 0}, {5, 0}, {8, 0});
    KxDbDimDia* diametric = AddDimDia(*block, {0, 0}, {5, 0}, {8, 0});
    KxPropDesc row;
    ASSERT_TRUE(radial->ListProps(4, row));
    EXPECT_EQ(row.id, kxPropDimRadRadialX);
    ASSERT_TRUE(diametric->ListProps(6, row));
    EXPECT_EQ(row.id, kxPropDimDiaTextX);
    EXPECT_FALSE(diametric->ListProps(11, row));

    // Cleared first, so that the list compared below holds the events of this one setter call.
    FiredEvents().clear();
    EXPECT_TRUE(diametric->SetPropText(kxPropDimDiaRadialX, u"7"));
    EXPECT_EQ(FiredEvents(), SetterEvents(diametric, kPropDimDiaRadial));
    EXPECT_DOUBLE_EQ(diametric->Measured(), 14);
    std::u16string text;
    ASSERT_TRUE(diametric->GetPropText(kxPropDimMeasured, text));
    EXPECT_EQ(text, u"14.0");
    EXPECT_FALSE(radial->SetPropText(kxPropDimDiaRadialX, u"7"));
}

TEST_F(DimRadialTest, TextInsideTheCircleDrawsADotAndTheArrowheadInside)
{
    auto& values = static_cast<KxDbDimStyle*>(drawing->DimStyles().Active())->values;
    values.textHeight = 0.1;
    values.arrow2 = 2; // no trim: the leader starts at the radial point
    KxDbDimRad* outside = AddDimRad(*block, {0, 0}, {5, 0}, {8, 0});
    auto drawn = DrawnDimParts(*drawing, outside);
    auto lines = drawn.at(kDimPartLine).paths;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_POINT_NEAR(lines[0][1], 5, 0, 1e-12); // the radius line
    EXPECT_POINT_NEAR(lines[1][0], 5, 0, 1e-12); // the leader towards the text
    EXPECT_GT(lines[1][1].x, 5);
    ASSERT_EQ(drawn.at(kDimPartArrow).paths.size(), 1u);
    EXPECT_GT(drawn.at(kDimPartArrow).paths[0][1].x, 5); // body outside, tip on the circle

    // Text at x = 2 is inside the radius of 5, so the arrowhead's body turns towards the centre
    // and its x falls below 5.
    KxDbDimRad* inside = AddDimRad(*block, {0, 0}, {5, 0}, {2, 0});
    drawn = DrawnDimParts(*drawing, inside);
    lines = drawn.at(kDimPartLine).paths;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 1u); // a dot at the centre
    EXPECT_LT(drawn.at(kDimPartArrow).paths[0][1].x, 5);

    KxDbDimDia* diametric = AddDimDia(*block, {0, 0}, {5, 0}, {8, 0});
    drawn = DrawnDimParts(*drawing, diametric);
    lines = drawn.at(kDimPartLine).paths;
    ASSERT_EQ(lines.size(), 3u); // the stub beyond the far point, the diameter, the leader
    EXPECT_POINT_NEAR(lines[0][0], -10, 0, 1e-12);
    EXPECT_POINT_NEAR(lines[0][1], -5, 0, 1e-12);
    EXPECT_POINT_NEAR(lines[1][0], -5, 0, 1e-12);
    EXPECT_EQ(drawn.at(kDimPartArrow).paths.size(), 2u);
    // With the text inside, one line and one arrowhead fewer are drawn.
    diametric->SetTextPoint({1, 0}, -1);
    drawn = DrawnDimParts(*drawing, diametric);
    EXPECT_EQ(drawn.at(kDimPartLine).paths.size(), 2u);
    EXPECT_EQ(drawn.at(kDimPartArrow).paths.size(), 1u);
}

class DimRadialRecordTest : public DimRadialTest, public testing::WithParamInterface<StreamForm> {};

TEST_P(DimRadialRecordTest, BothKindsRoundTrip)
{
    // The text is straight above the centre, off the ray to (6, 1), so the copy is compared with
    // the original's own radial point.
    KxDbDimRad* radial = AddDimRad(*block, {1, 1}, {6, 1}, {1, 9});
    radial->SetTextOverride(u"r=<>");
    auto* copy = dynamic_cast<KxDbDimRad*>(RoundTrip(*radial, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_POINT_NEAR(copy->radialPoint, radial->radialPoint.x, radial->radialPoint.y, 1e-12);
    EXPECT_DOUBLE_EQ(copy->angle, radial->angle);
    EXPECT_DOUBLE_EQ(copy->Measured(), 5);
    EXPECT_EQ(copy->DimensionText(), u"r=5");

    KxDbDimDia* diametric = AddDimDia(*block, {0, 0}, {5, 0}, {2, 0});
    auto* diaCopy = dynamic_cast<KxDbDimDia*>(RoundTrip(*diametric, GetParam()));
    ASSERT_NE(diaCopy, nullptr);
    EXPECT_DOUBLE_EQ(diaCopy->Measured(), 10);
    EXPECT_EQ(diaCopy->DimFlags(), diametric->DimFlags());
}

INSTANTIATE_TEST_SUITE_P(Forms, DimRadialRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

TEST_F(DimRadialTest, AVersion53RecordReadsItsElevation)
{
    const uint64_t styleId = drawing->DimStyles().Active()->id;
    KxDbEntity* read = nullptr;
    ThroughStream(
        StreamForm::binaryFile, 53,
        [&](CVyStream& s) {
            WriteCommonRecord(s, 53);
            s.WriteInt8(int64_t(styleId));
            s.WriteInt4(0);
            // Values in reading order: centre (0, 0), radial point (0, 4), text point (0, 6) and
            // elevation 2.5. The radius of 4 gives the diameter 8, and the ray points straight up.
            for (double v : {0.0, 0.0, 0.0, 4.0, 0.0, 6.0, 2.5})
                s.WriteFloat8(v);
            s.WriteText(u"");
        },
        [&](CVyStream& s) {
            read = CreateEntityForCode(*block, kEntDimDia);
            EXPECT_TRUE(read->ReadCommon(s));
        });
    // A null pointer casts to null, so the assertion below also catches a reader that did not run.
    auto* dim = dynamic_cast<KxDbDimDia*>(read);
    ASSERT_NE(dim, nullptr);
    EXPECT_DOUBLE_EQ(dim->Z(), 2.5);
    EXPECT_DOUBLE_EQ(dim->Measured(), 8);
    EXPECT_NEAR(dim->angle, kPi / 2, 1e-12);
}

} // namespace

} // namespace dim_radial_test
