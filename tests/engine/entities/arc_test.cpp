/*
 * Checks the arc entity from creation and setters through file records, grips, snapping,
 * transforms and offset to its outline and property rows. An arc is held as centre, radius, start
 * angle and signed sweep in radians, where a negative sweep runs clockwise; end angle and end
 * points are derived from these. Most tests build an arc in degrees through the fixture, which
 * clears the events of creation, so that the events compared later come from the call under test.
 * The record tests write through a stream and check the entity read back.
 */
#include "entities/arc.h"

#include "database/grip.h"
#include "database/prop_desc.h"
#include "database/snap_query.h"
#include "entities/entity_creation.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/property_cells.h"

#include "entity_test_support.h"

#include <cmath>

namespace {

using kx::CGePoint;
using kx::KxDbArc;

using kx::kRadiansPerDegree;

// Adds arcs given in degrees to the block provided by EntityTest; the fields compared in the tests
// are in radians.
class ArcTest : public EntityTest {
protected:
    KxDbArc* MakeArc(double x, double y, double radius, double startDegrees, double sweepDegrees)
    {
        KxDbArc* arc = kx::AddArcCenter(*block, {x, y}, radius, startDegrees * kRadiansPerDegree,
                                        sweepDegrees * kRadiansPerDegree);
        FiredEvents().clear();
        return arc;
    }
};

TEST_F(ArcTest, NewArcHasTheClassDefaults)
{
    KxDbArc* arc = kx::NewArc(*block);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->TypeCode(), kx::kEntArc);
    EXPECT_POINT_NEAR(arc->center, 0, 0, 0);
    EXPECT_EQ(arc->radius, 1);
    EXPECT_EQ(arc->startAngle, 0);
    // One radian, about 57.3 degrees.
    EXPECT_EQ(arc->sweep, 1);
    EXPECT_FALSE(arc->sector);
}

TEST_F(ArcTest, AddArc3PBuildsTheArcThroughThreePointsOrNothing)
{
    KxDbArc* arc = kx::AddArc3P(*block, {1, 0}, {0, 1}, {-1, 0});
    ASSERT_NE(arc, nullptr);
    EXPECT_POINT_NEAR(arc->center, 0, 0, 1e-12);
    EXPECT_NEAR(arc->radius, 1, 1e-12);
    // The sweep is positive because the middle point (0, 1) is reached counterclockwise from (1,
    // 0).
    EXPECT_NEAR(arc->sweep, kx::kPi, 1e-12);
    const int before = block->CountEnts();
    // The three points lie on one line, so no circle passes through them. The count shows that no
    // half-made arc is left in the block.
    EXPECT_EQ(kx::AddArc3P(*block, {0, 0}, {1, 1}, {2, 2}), nullptr);
    EXPECT_EQ(block->CountEnts(), before);
}

TEST_F(ArcTest, AnglesAreNormalisedAndTinySweepsIgnored)
{
    // Starting at 350 with a sweep of 20 passes zero, so the end angle is 10 and not 370.
    KxDbArc* arc = MakeArc(0, 0, 1, 350, 20);
    EXPECT_NEAR(arc->GetEndAngle(), 10 * kRadiansPerDegree, 1e-12);
    arc->SetStartAngle(-10 * kRadiansPerDegree);
    EXPECT_NEAR(arc->startAngle, 350 * kRadiansPerDegree, 1e-12);
    arc->SetArcAngle(400 * kRadiansPerDegree);
    EXPECT_NEAR(arc->sweep, 40 * kRadiansPerDegree, 1e-12);
    // Only full turns are taken off a sweep: 400 becomes 40, but -30 keeps its sign and does not
    // become 330, because the sign carries the direction.
    arc->SetArcAngle(-30 * kRadiansPerDegree);
    EXPECT_NEAR(arc->sweep, -30 * kRadiansPerDegree, 1e-12);
    FiredEvents().clear();
    arc->SetArcAngle(0.00005);
    EXPECT_NEAR(arc->sweep, -30 * kRadiansPerDegree, 1e-12);
    EXPECT_EQ(FiredEvents(), SetterEvents(arc, kxPropArcArcAngle)); // ignored, yet announced
    FiredEvents().clear();
    // A radius this small is refused outright: unlike the tiny sweep above, the setter answers
    // false and fires nothing.
    EXPECT_FALSE(arc->SetRadius(1e-7));
    EXPECT_TRUE(FiredEvents().empty());
}

TEST_F(ArcTest, SettersAnnounceTheirProperties)
{
    struct Case {
        int id;
        void (*set)(KxDbArc&);
    };
    const Case cases[] = {
        {kx::kPropArcCenter,
         [](KxDbArc& a) {
             a.SetCenter({1, 1});
         }},
        {kxPropArcCenterX, [](KxDbArc& a) { a.SetCenterX(2); }},
        {kxPropArcCenterY, [](KxDbArc& a) { a.SetCenterY(2); }},
        {kxPropArcRadius, [](KxDbArc& a) { a.SetRadius(2); }},
        {kxPropArcStartAngle, [](KxDbArc& a) { a.SetStartAngle(2); }},
        {kxPropArcArcAngle, [](KxDbArc& a) { a.SetArcAngle(2); }},
        {kxPropArcSector, [](KxDbArc& a) { a.SetSector(true); }},
    };
    for (const Case& c : cases) {
        // A fresh arc for each case keeps one setter's value and events out of the next
        // comparison.
        KxDbArc* arc = MakeArc(0, 0, 1, 0, 90);
        c.set(*arc);
        EXPECT_EQ(FiredEvents(), SetterEvents(arc, c.id));
    }
}

// Runs the round trip once for each stream form listed in the instantiation below.
class ArcRecordTest : public ArcTest, public testing::WithParamInterface<StreamForm> {};

TEST_P(ArcRecordTest, RecordRoundTripKeepsGeometrySectorAndElevation)
{
    // The clockwise sweep and the negative elevation check that signs survive the record.
    KxDbArc* arc = MakeArc(3.5, -1.25, 2.5, 30, -45);
    arc->SetSector(true);
    arc->SetZ(-8.5);
    // The cast also checks that the record was read back as an arc. Radius and elevation are short
    // decimals and compare exactly; the angles do not, hence their small tolerance.
    auto* copy = dynamic_cast<KxDbArc*>(RoundTrip(*arc, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_POINT_NEAR(copy->center, 3.5, -1.25, 1e-12);
    EXPECT_EQ(copy->radius, 2.5);
    EXPECT_NEAR(copy->startAngle, arc->startAngle, 1e-8);
    EXPECT_NEAR(copy->sweep, arc->sweep, 1e-8);
    EXPECT_TRUE(copy->sector);
    EXPECT_EQ(copy->Z(), -8.5);
}

INSTANTIATE_TEST_SUITE_P(Forms, ArcRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

TEST_F(ArcTest, OldRecordsByVersion)
{
    struct Case {
        int version;
        bool sector;
        double expectedZ;
    };
    // The versions stand on both sides of each change in the layout: the sector byte is written
    // from 39 on, the three leading reals up to 40, and the arc's own elevation up to 53.
    const Case cases[] = {
        {38, false, 6},                               // leading reals, old elevation, no flag byte
        {39, true, 6},  {40, true, 6}, {41, true, 6}, // no leading reals any more
        {53, true, 6},  {54, true, 4},                // the common record's elevation stays
    };
    for (const Case& c : cases) {
        KxDbArc* read = nullptr;
        ThroughStream(
            StreamForm::binaryFile, c.version,
            [&](kx::CVyStream& s) {
                WriteCommonRecord(s, c.version);
                // The value 99 occurs nowhere else, so a reader that failed to skip these reals
                // would show it in the centre. A record of version 39 thus reads 99, 99, 99, 1, 2,
                // 6, 3, 0.5, 1.5, 7.
                if (c.version <= 40)
                    for (int i = 0; i < 3; ++i)
                        s.WriteFloat8(99);
                s.WriteFloat8(1);
                s.WriteFloat8(2);
                // The old elevation sits between centre and radius and replaces the one from the
                // common record. Without it, as in version 54, the common value 4 remains.
                if (c.version <= 53)
                    s.WriteFloat8(6);
                s.WriteFloat8(3);
                s.WriteFloat8(0.5);
                s.WriteFloat8(1.5);
                // A set flag is written as 7 to show that a byte other than 1 also reads as true.
                if (c.version > 38)
                    s.WriteInt1(c.sector ? 7 : 0);
            },
            [&](kx::CVyStream& s) {
                // The entity is created from its type code before reading, so the stream holds
                // just the common part and the arc's own fields.
                read = static_cast<KxDbArc*>(kx::CreateEntityForCode(*OtherBlock(), kx::kEntArc));
                EXPECT_TRUE(read->ReadCommon(s)) << c.version;
            });
        ASSERT_NE(read, nullptr);
        EXPECT_POINT_NEAR(read->center, 1, 2, 0);
        EXPECT_EQ(read->radius, 3);
        EXPECT_EQ(read->startAngle, 0.5);
        EXPECT_EQ(read->sweep, 1.5);
        EXPECT_EQ(read->sector, c.sector) << c.version;
        EXPECT_EQ(read->Z(), c.expectedZ) << c.version;
    }
}

TEST_F(ArcTest, GripsTheirKindsAndHandles)
{
    KxDbArc* arc = MakeArc(0, 0, 2, 0, 90);
    struct Case {
        uint8_t kind;
        CGePoint point;
        CGePoint base;
        double angle;
    };
    // The handle for the radius sits at 0.33 of the sweep, about 29.7 degrees here, which keeps it
    // clear of the middle grip at 45.
    const double handle = 0.33 * kx::kHalfPi;
    // In index order: start, middle, end, centre, rotation, start handle, end handle, radius
    // handle. The two angle handles share their position with the end points but have the centre
    // as base point.
    const Case expected[] = {
        {kx::kGripPoint, {2, 0}, {2, 0}, 0},
        {kx::kGripPoint, {std::sqrt(2.0), std::sqrt(2.0)}, {std::sqrt(2.0), std::sqrt(2.0)}, 0},
        {kx::kGripPoint, {0, 2}, {0, 2}, 0},
        {kx::kGripPoint, {0, 0}, {0, 0}, 0},
        {kx::kGripRotation, {0, 0}, {0, 0}, 0},
        {kx::kGripHandle, {2, 0}, {0, 0}, 0},
        {kx::kGripHandle, {0, 2}, {0, 0}, kx::kHalfPi},
        {kx::kGripOnCurve, {2 * std::cos(handle), 2 * std::sin(handle)}, {0, 0}, handle},
    };
    for (int index = 0; index < 8; ++index) {
        kx::KxGrip grip;
        ASSERT_TRUE(arc->GetGrip(index, grip));
        EXPECT_EQ(grip.gripKind, expected[index].kind) << index;
        EXPECT_POINT_NEAR(grip.point, expected[index].point.x, expected[index].point.y, 1e-12);
        EXPECT_POINT_NEAR(grip.basePoint, expected[index].base.x, expected[index].base.y, 1e-12);
        // The first four are plain points, for which the angle is not checked.
        if (index >= 4) {
            EXPECT_NEAR(grip.angle, expected[index].angle, 1e-12) << index;
        }
    }
    kx::KxGrip grip;
    EXPECT_FALSE(arc->GetGrip(8, grip));
}

TEST_F(ArcTest, MovingGrips)
{
    struct Case {
        const char* what;
        double sweepDegrees;
        int index;
        CGePoint to;
        double angle;
        bool answer;
        CGePoint start, end;
        double radius;
    };
    // Grip 0 refits the circle through the new start, the old middle and the end: (0, -2), (1.41,
    // 1.41) and (0, 2) again give radius 2 about (0, 0). Grip 1 at (1, 1) falls on the chord and
    // leaves the arc as it was. Grips 5 and 6 take just the direction from the centre, so (0, -5)
    // puts the start at (0, -2). Grip 7 takes the distance, 5 for (3, 4).
    const Case cases[] = {
        {"start through three points", 90, 0, {0, -2}, 0, true, {0, -2}, {0, 2}, 2},
        {"middle on the chord line fails", 90, 1, {1, 1}, 0, false, {2, 0}, {0, 2}, 2},
        {"centre", 90, 3, {1, 1}, 0, true, {3, 1}, {1, 3}, 2},
        {"rotation handle turns the arc", 90, 4, {0, 0}, kx::kHalfPi, true, {0, 2}, {-2, 0}, 2},
        {"start handle keeps the end", 90, 5, {0, -5}, 0, true, {0, -2}, {0, 2}, 2},
        {"end handle keeps the start", 90, 6, {-3, 0}, 0, true, {2, 0}, {-2, 0}, 2},
        {"clockwise end handle", -90, 6, {-3, 0}, 0, true, {2, 0}, {-2, 0}, 2},
        {"radius handle", 90, 7, {3, 4}, 0, true, {5, 0}, {0, 5}, 5},
        {"unknown grip", 90, 8, {3, 4}, 0, false, {2, 0}, {0, 2}, 2},
    };
    for (const Case& c : cases) {
        KxDbArc* arc = MakeArc(0, 0, 2, 0, c.sweepDegrees);
        EXPECT_EQ(arc->MoveGrip(c.index, c.to, c.angle, false), c.answer) << c.what;
        EXPECT_POINT_NEAR(arc->GetStartPoint(), c.start.x, c.start.y, 1e-9);
        EXPECT_POINT_NEAR(arc->GetEndPoint(), c.end.x, c.end.y, 1e-9);
        EXPECT_NEAR(arc->radius, c.radius, 1e-9) << c.what;
    }
}

TEST_F(ArcTest, ClockwiseEndHandleKeepsTheArcTurningClockwise)
{
    KxDbArc* arc = MakeArc(0, 0, 2, 0, -90);
    ASSERT_TRUE(arc->MoveGrip(6, {-3, 0}, 0, false));
    // Half a turn ends at (-2, 0) in either direction, so end points cannot tell the two apart;
    // the sign of the sweep has to be checked.
    EXPECT_NEAR(arc->sweep, -kx::kPi, 1e-12);
}

TEST_F(ArcTest, SnapPoints)
{
    using namespace kx;
    struct Case {
        const char* what;
        uint32_t modes;
        CGePoint cursor;
        bool hasLast;
        CGePoint last;
        bool found;
        uint32_t kind;
        CGePoint point;
    };
    // Half the radius times this is not needed: the middle of the arc at 45 degrees is 2 * cos 45
    // = 1.414 on both axes.
    const double r2 = std::sqrt(2.0);
    // An arc of radius 2 about (0, 0) from 0 to 90 degrees; the aperture is 0.5.
    const Case cases[] = {
        {"nearer end point", kSnapEndpoint, {0.5, 1.9}, false, {}, true, kSnapEndpoint, {0, 2}},
        {"midpoint", kSnapMidpoint, {1, 1}, false, {}, true, kSnapMidpoint, {r2, r2}},
        {"centre", kSnapCenter, {0.1, 0.1}, false, {}, true, kSnapCenter, {0, 0}},
        {"quadrant inside the sweep", kSnapQuadrant, {1.9, 0.3}, false, {}, true, kSnapQuadrant, {2, 0}},
        // The sweep holds its start direction but not its end: the quadrant at the end is not offered.
        {"quadrants outside the sweep are not offered",
         kSnapQuadrant,
         {0, 1.9},
         false,
         {},
         true,
         kSnapQuadrant,
         {2, 0}},
        {"nearest within the sweep", kSnapNearest, {3, 3}, false, {}, true, kSnapNearest, {r2, r2}},
        {"nearest outside the sweep: an end within the aperture",
         kSnapNearest,
         {2.2, -0.2},
         false,
         {},
         true,
         kSnapNearest,
         {2, 0}},
        {"nearest outside the sweep and the aperture", kSnapNearest, {-3, -3}, false, {}, false, 0, {}},
        {"perpendicular within the sweep",
         kSnapPerpendicular,
         {2, 2},
         true,
         {5, 5},
         true,
         kSnapPerpendicular,
         {r2, r2}},
        {"perpendicular outside the sweep", kSnapPerpendicular, {0, 0}, true, {-5, 1}, false, 0, {}},
        {"tangent on the arc", kSnapTangent, {2, 2}, true, {4, 0}, true, kSnapTangent, {1, std::sqrt(3.0)}},
    };
    // A midpoint is reported even from (1, 1), about 0.59 away and beyond the aperture, so a
    // caller has to judge that distance itself. The tangent from (4, 0) touches at 60 degrees, as
    // cos = 2 / 4, giving (1, 1.732); its mirror image at -60 is off the sweep.
    KxDbArc* arc = MakeArc(0, 0, 2, 0, 90);
    for (const Case& c : cases) {
        // A new query for each case, because HitTest writes its kind and result into it.
        KxSnapQuery query;
        query.modes = c.modes;
        query.point = c.cursor;
        query.hasReference = c.hasLast;
        query.reference = c.last;
        query.tolerance = 0.5;
        EXPECT_EQ(arc->HitTest(query), c.found) << c.what;
        // Without a hit there is no kind or point to compare.
        if (!c.found)
            continue;
        EXPECT_EQ(query.kind, c.kind) << c.what;
        // Tangent points are found on a circle a ten-thousandth smaller.
        EXPECT_POINT_NEAR(query.result, c.point.x, c.point.y, 1e-3);
    }
}

TEST_F(ArcTest, QuadrantsOfAnArcBetweenTheAxesAreNone)
{
    // The arc runs from 10 to 80 degrees, so the axis directions 0 and 90 both miss it.
    KxDbArc* arc = MakeArc(0, 0, 2, 10, 70);
    kx::KxSnapQuery query;
    query.modes = kx::kSnapQuadrant;
    EXPECT_FALSE(arc->HitTest(query));
}

TEST_F(ArcTest, TransformsAndTheirEvents)
{
    struct Case {
        const char* what;
        void (*apply)(KxDbArc&);
        CGePoint center;
        double radius, start, sweep;
    };
    // A null base point means the origin: a quarter turn takes the centre (1, 0) to (0, 1), and
    // scaling by 2 takes it to (2, 0). Mirroring on the x axis keeps the start at 0 and runs the
    // sweep the other way.
    const Case cases[] = {
        {"move",
         [](KxDbArc& a) {
             a.Move({1, 2});
         },
         {2, 2},
         2,
         0,
         90},
        {"rotate adds to the start", [](KxDbArc& a) { a.Rotate(nullptr, kx::kHalfPi); }, {0, 1}, 2, 90, 90},
        {"mirror negates the sweep", [](KxDbArc& a) { a.Mirror(kx::CGeLine(0, 0, 1, 0)); }, {1, 0}, 2, 0, -90},
        {"scale", [](KxDbArc& a) { a.Scale(nullptr, 2, 2); }, {2, 0}, 4, 0, 90},
    };
    for (const Case& c : cases) {
        KxDbArc* arc = MakeArc(1, 0, 2, 0, 90);
        c.apply(*arc);
        EXPECT_POINT_NEAR(arc->center, c.center.x, c.center.y, 1e-12);
        EXPECT_NEAR(arc->radius, c.radius, 1e-12) << c.what;
        EXPECT_NEAR(arc->startAngle, c.start * kRadiansPerDegree, 1e-12) << c.what;
        EXPECT_NEAR(arc->sweep, c.sweep * kRadiansPerDegree, 1e-12) << c.what;
        // Transforms report a plain modification and, unlike the setters, no single property.
        EXPECT_EQ(FiredEvents(), ModifiedOnly()) << c.what;
    }
}

TEST_F(ArcTest, OffsetKeepsTheAnglesAndGrowsTheRadius)
{
    KxDbArc* arc = MakeArc(1, 1, 2, 30, 60);
    arc->SetSector(true);
    kx::KxDbEntity* made = nullptr;
    ASSERT_TRUE(arc->Offset(1.5, nullptr, &made));
    auto* offset = static_cast<KxDbArc*>(made);
    EXPECT_POINT_NEAR(offset->center, 1, 1, 0);
    EXPECT_EQ(offset->radius, 3.5);
    EXPECT_NEAR(offset->startAngle, 30 * kRadiansPerDegree, 1e-12);
    EXPECT_NEAR(offset->sweep, 60 * kRadiansPerDegree, 1e-12);
    // The sector flag is not passed on to the offset arc, although the source has it set.
    EXPECT_FALSE(offset->sector);
    const int before = block->CountEnts();
    EXPECT_FALSE(arc->Offset(-2, nullptr, &made)); // inward past the centre: nothing
    EXPECT_EQ(block->CountEnts(), before);
}

TEST_F(ArcTest, GeometryFromPoints)
{
    KxDbArc* arc = MakeArc(0, 0, 1, 0, 90);
    // The points are taken as start, centre, end. The radius is the distance from (3, 0) to the
    // centre, 3; the end gives just its direction, straight down, so the counterclockwise sweep is
    // 270 degrees.
    EXPECT_TRUE(arc->SetFromCenterStartEnd({3, 0}, {0, 0}, {0, -5}));
    EXPECT_EQ(arc->radius, 3);
    EXPECT_NEAR(arc->sweep, 270 * kRadiansPerDegree, 1e-12);
    // Refused because the start lies on the centre and leaves no radius; the next call fails
    // because start and end share one direction and leave no sweep.
    EXPECT_FALSE(arc->SetFromCenterStartEnd({0, 0}, {0, 0}, {1, 1}));
    EXPECT_FALSE(arc->SetFromCenterStartEnd({3, 0}, {0, 0}, {5, 0}));
    EXPECT_TRUE(arc->SetFromEndsAndRadius({0, 0}, {4, 0}, 1)); // raised to half the chord
    EXPECT_NEAR(arc->radius, 2, 1e-12);
    // A tangent along the chord describes a straight line, not an arc. At a right angle to the
    // chord it gives a half circle.
    EXPECT_FALSE(arc->SetFromStartEndTangent({0, 0}, {4, 0}, 0));
    EXPECT_TRUE(arc->SetFromStartEndTangent({0, 0}, {4, 0}, kx::kHalfPi));
    EXPECT_POINT_NEAR(arc->GetEndPoint(), 4, 0, 1e-9);
    // These methods change the geometry without announcing it, so a caller that needs events has
    // to raise them.
    EXPECT_TRUE(FiredEvents().empty());
}

TEST_F(ArcTest, SegmentCountsOfTheDrawnPolygon)
{
    // The count does not simply grow with the sweep: 90 degrees give 90 segments, one per degree,
    // but 91 give 45, one per two degrees rounded down. Near a full turn it is one per three, 119
    // for 359.9.
    const std::pair<double, int> cases[] = {{40, 30}, {40.5, 40}, {90, 90}, {91, 45}, {180, 90}, {359.9, 119}};
    for (const auto& [degrees, count] : cases)
        EXPECT_EQ(KxDbArc::SegmentCount(degrees * kRadiansPerDegree), count) << degrees;
}

TEST_F(ArcTest, OutlineHasSeventyTwoPointsOrEndsAtTheCentreForASector)
{
    KxDbArc* arc = MakeArc(0, 0, 1, 0, 90);
    kx::CGeVertexList outline;
    arc->GetGeOutline(outline);
    ASSERT_EQ(outline.Count(), 72u);
    EXPECT_POINT_NEAR(outline.Last()->point, 0, 1, 1e-12);
    arc->sector = true;
    // The list is filled anew, not appended to, so the count stays 72. For a sector the centre
    // takes the place of the last point on the arc.
    arc->GetGeOutline(outline);
    ASSERT_EQ(outline.Count(), 72u);
    EXPECT_POINT_NEAR(outline.Last()->point, 0, 0, 1e-12);
}

TEST_F(ArcTest, PropertyTextsAndValues)
{
    // Decimal degrees with one digit, which the expected texts such as 10.0 depend on.
    drawing->units.aunits = 0;
    drawing->units.auprec = 1;
    KxDbArc* arc = MakeArc(0, 0, 2, 350, 20);
    std::u16string text;
    ASSERT_TRUE(arc->GetPropText(kxPropArcEndAngle, text));
    EXPECT_EQ(text, u"10.0");
    // Text is read in degrees and goes through the same normalising as the setters: -10 is stored
    // as 350, and 400 as 40.
    EXPECT_TRUE(arc->SetPropText(kxPropArcStartAngle, u"-10"));
    EXPECT_NEAR(arc->startAngle, 350 * kRadiansPerDegree, 1e-12);
    EXPECT_TRUE(arc->SetPropText(kxPropArcArcAngle, u"400"));
    EXPECT_NEAR(arc->sweep, 40 * kRadiansPerDegree, 1e-12);
    ASSERT_TRUE(arc->GetPropText(kxPropArcArcAngle, text));
    EXPECT_EQ(text, u"40.0");
    EXPECT_FALSE(arc->SetPropText(kxPropArcEndX, u"1")); // read-only row
    EXPECT_EQ(arc->GetSubCount(), 19);
    kx::KxPropDesc row;
    ASSERT_TRUE(arc->ListProps(4, row));
    EXPECT_EQ(row.id, kxPropArcStartX);
    EXPECT_EQ(row.readOnly, 1);

    // Values pass through shared cells: GetPropValue fills them and PutProp takes its input from
    // them. Each result must therefore be read before the next call.
    ASSERT_TRUE(arc->GetPropValue(kxPropArcCounterClockwise));
    EXPECT_TRUE(kx::ValueCells().boolValue);
    ASSERT_TRUE(arc->GetPropValue(kxPropArcLength));
    // The length is radius times sweep in radians, 2 * 0.698 for the 40 degrees set above.
    EXPECT_NEAR(kx::ValueCells().floatValue, 2 * 40 * kRadiansPerDegree, 1e-12);
    // One value serves both calls: the end angle refuses it, and the cell still holds 5 when the
    // centre takes it.
    kx::ValueCells().floatValue = 5;
    EXPECT_FALSE(arc->PutProp(kxPropArcEndAngle, kx::PropCellKind::Float));
    EXPECT_TRUE(arc->PutProp(kxPropArcCenterX, kx::PropCellKind::Float));
    EXPECT_EQ(arc->center.x, 5);
}

} // namespace
