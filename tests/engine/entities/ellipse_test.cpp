/*
 * Exercises the ellipse entity: setters and events, records of several versions, grips, snaps,
 * transforms, offsets, outlines, exploding and property rows. Many tests walk a table, making a
 * fresh ellipse for each case, applying one call and comparing the fields. Tables give angles in
 * degrees while the entity holds radians, and a sweep of 0 means the full ellipse. Making an
 * ellipse through the fixture also clears the fired events, so it has to come before the call
 * whose events are checked. Some tests change the current engine options, which later calls in the
 * same test then see.
 */
#include "entities/ellipse.h"

#include "database/exploded_copy.h"
#include "database/grip.h"
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/snap_query.h"
#include "entities/entity_creation.h"
#include "entities/entity_strings.h"
#include "entities/line.h"
#include "entities/offset_worker.h"
#include "entities/polyline.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/property_cells.h"

#include "entity_test_support.h"

#include <cmath>
#include <optional>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace ellipse_test {

namespace {

using kx::CGePoint;
using kx::KxDbEllipse;

using kx::kRadiansPerDegree;

class EllipseTest : public EntityTest {
protected:
    // Takes degrees and converts them. With the default sweep of 0 the result is a full ellipse,
    // not an empty arc.
    KxDbEllipse* MakeEllipse(CGePoint centre, double r1, double r2, double rotationDegrees = 0, double startDegrees = 0,
                             double sweepDegrees = 0)
    {
        KxDbEllipse* ellipse = kx::NewEllipse(*block);
        // An ASSERT cannot be used here because it returns without a value, and this function has
        // to return a pointer.
        EXPECT_NE(ellipse, nullptr);
        // Set takes the angles before the radii, unlike this helper, so the order of these
        // arguments matters.
        ellipse->Set(centre, rotationDegrees * kRadiansPerDegree, startDegrees * kRadiansPerDegree,
                     sweepDegrees * kRadiansPerDegree, r1, r2);
        FiredEvents().clear();
        return ellipse;
    }
};

TEST_F(EllipseTest, NewEllipseIsAUnitCircleKeepingItsMajorRadius)
{
    KxDbEllipse* ellipse = kx::NewEllipse(*block);
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->TypeCode(), kx::kEntEllipse);
    EXPECT_EQ(ellipse->majorRadius, 1);
    EXPECT_EQ(ellipse->minorRadius, 1);
    EXPECT_TRUE(ellipse->IsFull());
    // While this flag is set the second radius cannot exceed the first, a rule that the ratio,
    // record and grip tests also run into.
    EXPECT_TRUE(ellipse->keepMajor);
    FiredEvents().clear();
    // The call answers true although the value is limited: 3 becomes 1. Only radii of zero or
    // below are refused, as the next test shows.
    EXPECT_TRUE(ellipse->SetRadius2(3)); // kept at the major radius
    EXPECT_EQ(ellipse->minorRadius, 1);
}

TEST_F(EllipseTest, SettersAnnounceTheirPropertiesAndRefusedRadiiNothing)
{
    struct Case {
        int id;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*set)(KxDbEllipse&);
    };
    const Case cases[] = {
        {kx::kPropEllCenter,
         [](KxDbEllipse& e) {
             e.SetCenter({1, 1});
         }},
        {kxPropEllipseCenterX, [](KxDbEllipse& e) { e.SetCenterX(2); }},
        {kxPropEllipseCenterY, [](KxDbEllipse& e) { e.SetCenterY(2); }},
        {kxPropEllipseRadius1, [](KxDbEllipse& e) { e.SetRadius1(5); }},
        {kxPropEllipseRadius2, [](KxDbEllipse& e) { e.SetRadius2(1); }},
        {kxPropEllipseRatio, [](KxDbEllipse& e) { e.SetRatio(2); }}, // not stored, still announced
        {kxPropEllipseRotation, [](KxDbEllipse& e) { e.SetRotation(1); }},
        {kxPropEllipseStartAngle, [](KxDbEllipse& e) { e.SetStartAngle(1); }},
        {kxPropEllipseArcAngle, [](KxDbEllipse& e) { e.SetArcAngle(1); }},
        {kxPropEllipseSector, [](KxDbEllipse& e) { e.SetSector(true); }},
    };
    for (const Case& c : cases) {
        // A fresh ellipse for each setter keeps one case's change and events out of the next.
        KxDbEllipse* ellipse = MakeEllipse({0, 0}, 4, 2);
        c.set(*ellipse);
        EXPECT_EQ(FiredEvents(), SetterEvents(ellipse, c.id)) << c.id;
    }
    KxDbEllipse* ellipse = MakeEllipse({0, 0}, 4, 2);
    // Zero and negative radii are refused outright, with no event and no change, whereas a second
    // radius that is too large is limited and accepted.
    EXPECT_FALSE(ellipse->SetRadius1(0));
    EXPECT_FALSE(ellipse->SetRadius2(-1));
    EXPECT_TRUE(FiredEvents().empty());
    EXPECT_EQ(ellipse->majorRadius, 4);
    EXPECT_EQ(ellipse->minorRadius, 2);
}

TEST_F(EllipseTest, SweepsRatiosAndMeasures)
{
    KxDbEllipse* ellipse = MakeEllipse({0, 0}, 4, 4, 0, 30, 90);
    // A sweep within 0.0005 radians of nothing or of a whole turn counts as full, on either side
    // of zero; 0.002 is already an arc. The limit lies between those values.
    const std::pair<double, bool> sweeps[] = {
        {0.0005, true}, {-0.0005, true}, {kx::kTwoPi - 0.0005, true}, {0.002, false}, {-kx::kPi, false}};
    for (const auto& [sweep, full] : sweeps) {
        // Going back to a quarter arc first means that a full answer comes from the sweep under
        // test and not from the case before.
        ellipse->SetArcAngle(kx::kHalfPi);
        ellipse->SetArcAngle(sweep);
        EXPECT_EQ(ellipse->IsFull(), full) << sweep;
    }
    ellipse->SetArcAngle(0);
    // The ratio acts on the first radius: 0.5 * 4 gives a second radius of 2.
    ellipse->SetRatio(0.5);
    EXPECT_EQ(ellipse->minorRadius, 2);
    ellipse->SetRatio(2); // would make the second radius the major one
    EXPECT_EQ(ellipse->minorRadius, 2);

    // Length and area: a full ellipse by Ramanujan's perimeter and πab, an arc by its chords and 0.
    struct Case {
        double r1, r2, sweepDegrees, length, area;
    };
    // For radii 2 and 1 the perimeter formula gives pi * (3 * 3 - sqrt(7 * 5)). A quarter of a
    // circle of radius 2 is pi long and half of one of radius 3 is 3 pi; the clockwise sweep still
    // gives a positive length.
    const Case cases[] = {
        {2, 1, 0, kx::kPi * (9 - std::sqrt(35.0)), 2 * kx::kPi},
        {2, 2, 90, kx::kPi, 0},
        {3, 3, -180, 3 * kx::kPi, 0},
    };
    for (const Case& c : cases) {
        KxDbEllipse* e = MakeEllipse({1, 1}, c.r1, c.r2, 0, 0, c.sweepDegrees);
        // The wide tolerance allows for arcs summed from chords, which come out slightly shorter
        // than the curve. The area has no such error and is held to 1e-12.
        EXPECT_NEAR(e->GetLength(), c.length, 1e-4) << c.sweepDegrees;
        EXPECT_NEAR(e->GetArea(), c.area, 1e-12) << c.sweepDegrees;
    }
}

class EllipseRecordTest : public EllipseTest, public testing::WithParamInterface<StreamForm> {};

TEST_P(EllipseRecordTest, RecordRoundTripKeepsGeometrySectorAndElevation)
{
    // No two values are alike and the sweep is negative, so swapped fields or a lost sign would
    // show in the copy.
    KxDbEllipse* ellipse = MakeEllipse({3.5, -1.25}, 5, 2.5, 30, 45, -120);
    ellipse->SetSector(true);
    ellipse->SetZ(-8.5);
    auto* copy = dynamic_cast<KxDbEllipse*>(RoundTrip(*ellipse, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_POINT_NEAR(copy->center, 3.5, -1.25, 1e-12);
    EXPECT_EQ(copy->majorRadius, 5);
    EXPECT_EQ(copy->minorRadius, 2.5);
    // The angles are allowed a small rounding difference, while the radii have to come back
    // exactly.
    EXPECT_NEAR(copy->rotation, ellipse->rotation, 1e-8);
    EXPECT_NEAR(copy->startAngle, ellipse->startAngle, 1e-8);
    EXPECT_NEAR(copy->sweep, ellipse->sweep, 1e-8);
    EXPECT_TRUE(copy->sector);
    EXPECT_EQ(copy->Z(), -8.5);
}

INSTANTIATE_TEST_SUITE_P(Forms, EllipseRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

TEST_F(EllipseTest, OldRecordsByVersionAndRadiiThatAreRefused)
{
    // The radii r1 and r2 go into the record; the expected values differ from them where the
    // reader reorders or refuses radii, or takes the elevation from another place.
    struct Case {
        int version;
        double r1, r2;
        double expectedR1, expectedR2, expectedZ;
    };
    const Case cases[] = {
        {40, 3, 2, 3, 2, 6},                      // leading reals and the old elevation
        {41, 2, 3, 3, 2, 6},                      // radii put in order while the first is kept the major one
        {53, 3, 2, 3, 2, 6}, {54, 3, 2, 3, 2, 4}, // the common record's elevation stays
        {63, 0, 2, 1, 1, 4},                      // a radius of 0 keeps the new ellipse's radii
    };
    for (const Case& c : cases) {
        KxDbEllipse* read = nullptr;
        ThroughStream(
            StreamForm::binaryFile, c.version,
            [&](kx::CVyStream& s) {
                WriteCommonRecord(s, c.version);
                // Records up to version 40 begin with three reals that the reader has to pass
                // over. Were they taken for geometry, the centre would come out as 99 instead of
                // (1, 2).
                if (c.version <= 40)
                    for (int i = 0; i < 3; ++i)
                        s.WriteFloat8(99);
                s.WriteFloat8(1);
                s.WriteFloat8(2);
                // Up to version 53 the ellipse has an elevation of its own, 6 here, which replaces
                // the one from the common record. Version 54 writes none, and the common record's
                // 4 stays.
                if (c.version <= 53)
                    s.WriteFloat8(6);
                // The radii are followed by rotation, start angle and sweep, already in radians.
                for (double value : {c.r1, c.r2, 0.25, 0.5, 1.5})
                    s.WriteFloat8(value);
                // Any non-zero byte means a sector, hence 7 and not 1.
                s.WriteInt1(7);
            },
            [&](kx::CVyStream& s) {
                read = dynamic_cast<KxDbEllipse*>(kx::CreateEntityForCode(*OtherBlock(), kx::kEntEllipse));
                // A failed ASSERT leaves only this lambda, not the test, so the pointer is checked
                // again after the stream call before it is used.
                ASSERT_NE(read, nullptr);
                EXPECT_TRUE(read->ReadCommon(s)) << c.version;
            });
        ASSERT_NE(read, nullptr);
        EXPECT_POINT_NEAR(read->center, 1, 2, 0);
        EXPECT_EQ(read->majorRadius, c.expectedR1) << c.version;
        EXPECT_EQ(read->minorRadius, c.expectedR2) << c.version;
        EXPECT_EQ(read->rotation, 0.25);
        EXPECT_EQ(read->startAngle, 0.5);
        EXPECT_EQ(read->sweep, 1.5);
        EXPECT_TRUE(read->sector);
        EXPECT_EQ(read->Z(), c.expectedZ) << c.version;
    }
}

TEST_F(EllipseTest, AShortRecordFails)
{
    ThroughStream(
        StreamForm::memory, kCurrentVersion,
        [&](kx::CVyStream& s) {
            // The record breaks off after the centre. The missing radii and angles must make the
            // read fail, not leave a half-read ellipse reported as good.
            WriteCommonRecord(s, kCurrentVersion);
            s.WriteFloat8(1);
            s.WriteFloat8(2);
        },
        [&](kx::CVyStream& s) {
            EXPECT_FALSE(kx::CreateEntityForCode(*OtherBlock(), kx::kEntEllipse)->ReadCommon(s));
        });
}

TEST_F(EllipseTest, CloneAndSnapshotCopyTheWholeGeometry)
{
    KxDbEllipse* ellipse = MakeEllipse({1, 2}, 3, 1, 45, 10, 200);
    ellipse->sector = true;
    auto* copy = dynamic_cast<KxDbEllipse*>(ellipse->Clone(OtherBlock()));
    ASSERT_NE(copy, nullptr);
    EXPECT_POINT_NEAR(copy->center, 1, 2, 0);
    EXPECT_EQ(copy->majorRadius, 3);
    EXPECT_EQ(copy->minorRadius, 1);
    EXPECT_EQ(copy->rotation, ellipse->rotation);
    EXPECT_EQ(copy->sweep, ellipse->sweep);
    EXPECT_TRUE(copy->sector);

    // The caller provides the buffer, and its size has to come from the entity's constant.
    unsigned char buffer[kx::KxDbEntity::kGeomSnapshotBytes];
    ellipse->GetGeomSnapshot(buffer);
    // Centre, radius and sector are all changed after the snapshot, so the restore has to bring
    // back each of them.
    ellipse->Move({5, 5});
    ellipse->SetRadius1(7);
    ellipse->sector = false;
    // The move and the radius setter have fired events; without this the check for a silent
    // restore would fail.
    FiredEvents().clear();
    ellipse->SetGeomSnapshot(buffer);
    EXPECT_POINT_NEAR(ellipse->center, 1, 2, 0);
    EXPECT_EQ(ellipse->majorRadius, 3);
    EXPECT_TRUE(ellipse->sector);
    // Restoring a snapshot announces nothing, so a caller that needs listeners told has to do it
    // itself.
    EXPECT_TRUE(FiredEvents().empty());
}

TEST_F(EllipseTest, Grips)
{
    // Radii 2 and 1 about (1, 1), the first axis turned to 90 degrees, an arc from 0 to 90 degrees.
    KxDbEllipse* ellipse = MakeEllipse({1, 1}, 2, 1, 90, 0, 90);
    struct Case {
        uint8_t kind;
        CGePoint point, base;
        double angleDegrees;
    };
    // Order: centre, rotation, two ends of the first axis, two ends of the second, then the arc's
    // start and end handles, which are based at the centre. With the rotation of 90 degrees the
    // start at 0 points to 90, at (1, 3), and the end at 90 points to 180, at (0, 1).
    const Case expected[] = {
        {kx::kGripPoint, {1, 1}, {1, 1}, 0},   {kx::kGripRotation, {1, 1}, {1, 1}, 90},
        {kx::kGripPoint, {1, 3}, {1, 3}, 0},   {kx::kGripPoint, {1, -1}, {1, -1}, 0},
        {kx::kGripPoint, {0, 1}, {0, 1}, 0},   {kx::kGripPoint, {2, 1}, {2, 1}, 0},
        {kx::kGripHandle, {1, 3}, {1, 1}, 90}, {kx::kGripVector, {0, 1}, {1, 1}, 180},
    };
    for (int index = 0; index < 8; ++index) {
        kx::KxGrip grip;
        ASSERT_TRUE(ellipse->GetGrip(index, grip));
        EXPECT_EQ(grip.gripKind, expected[index].kind) << index;
        EXPECT_POINT_NEAR(grip.point, expected[index].point.x, expected[index].point.y, 1e-12);
        EXPECT_POINT_NEAR(grip.basePoint, expected[index].base.x, expected[index].base.y, 1e-12);
        // Only the rotation grip and the two arc handles have their angle compared; the zeros in
        // the other rows are fillers.
        if (index == 1 || index >= 6) {
            EXPECT_NEAR(grip.angle, expected[index].angleDegrees * kRadiansPerDegree, 1e-12) << index;
        }
    }
    kx::KxGrip grip;
    EXPECT_FALSE(ellipse->GetGrip(8, grip));
}

TEST_F(EllipseTest, MovingGrips)
{
    struct Case {
        const char* what;
        double sweepDegrees;
        int index;
        CGePoint to;
        double angle;
        bool answer;
        CGePoint centre;
        double r1, r2, rotation, start, sweep; // angles in degrees
    };
    // Dragging the start handle to (0, -5) sets the start to 270 degrees; the end stays at 90, so
    // the sweep becomes 90 - 270 + 360 = 180. The end handle changes the sweep alone and keeps its
    // direction: a clockwise arc dragged to 180 degrees gets -180. Axis grips take their distance
    // from the centre as the radius, and the rotation grip uses the angle and ignores the point
    // (9, 9).
    const Case cases[] = {
        {"centre", 90, 0, {3, 4}, 0, true, {3, 4}, 2, 1, 0, 0, 90},
        {"rotation handle", 90, 1, {9, 9}, 30, true, {0, 0}, 2, 1, 30, 0, 90},
        {"first axis end", 90, 3, {-3, 0}, 0, true, {0, 0}, 3, 1, 0, 0, 90},
        {"second axis end", 90, 4, {0, 0.5}, 0, true, {0, 0}, 2, 0.5, 0, 0, 90},
        {"start handle keeps the end", 90, 6, {0, -5}, 0, true, {0, 0}, 2, 1, 0, 270, 180},
        {"end handle keeps the start", 90, 7, {-5, 0}, 0, true, {0, 0}, 2, 1, 0, 0, 180},
        {"clockwise end handle", -90, 7, {-5, 0}, 0, true, {0, 0}, 2, 1, 0, 0, -180},
        {"end handle of a full ellipse", 0, 7, {0, 5}, 0, true, {0, 0}, 2, 1, 0, 0, 90},
        {"unknown grip", 90, 8, {3, 4}, 0, false, {0, 0}, 2, 1, 0, 0, 90},
    };
    for (const Case& c : cases) {
        KxDbEllipse* ellipse = MakeEllipse({0, 0}, 2, 1, 0, 0, c.sweepDegrees);
        EXPECT_EQ(ellipse->MoveGrip(c.index, c.to, c.angle * kRadiansPerDegree, false), c.answer) << c.what;
        EXPECT_POINT_NEAR(ellipse->center, c.centre.x, c.centre.y, 1e-12);
        EXPECT_NEAR(ellipse->majorRadius, c.r1, 1e-12) << c.what;
        EXPECT_NEAR(ellipse->minorRadius, c.r2, 1e-12) << c.what;
        EXPECT_NEAR(ellipse->rotation, c.rotation * kRadiansPerDegree, 1e-12) << c.what;
        EXPECT_NEAR(ellipse->startAngle, c.start * kRadiansPerDegree, 1e-12) << c.what;
        EXPECT_NEAR(ellipse->sweep, c.sweep * kRadiansPerDegree, 1e-12) << c.what;
    }
    // The centre grip places the centre without a word; the radius grips announce their setter.
    KxDbEllipse* ellipse = MakeEllipse({0, 0}, 2, 1);
    ellipse->MoveGrip(0, {1, 1}, 0, false);
    EXPECT_TRUE(FiredEvents().empty());
    // The centre is now (1, 1) from the move before, so the grip is 2 away. The second radius
    // becomes 2, just within the first.
    ellipse->MoveGrip(5, {1, 3}, 0, false);
    EXPECT_EQ(FiredEvents(), SetterEvents(ellipse, kxPropEllipseRadius2));
}

TEST_F(EllipseTest, SnapPoints)
{
    using namespace kx;
    // The reference point is used only by cases with hasLast set. Endpoint (0, 1) is about 0.36
    // from the cursor (0.3, 0.8), within the aperture of 0.5. Quadrants are not held to the
    // aperture: with the cursor at (0.2, 1.2) the answer is (2, 0), more than 2 units away.
    struct Case {
        const char* what;
        double sweepDegrees;
        uint32_t modes;
        CGePoint cursor;
        bool hasLast;
        CGePoint last;
        bool found;
        uint32_t kind;
        CGePoint point;
    };
    // Radii 2 and 1 about (0, 0); the arcs run from 0 degrees; the aperture is 0.5.
    const Case cases[] = {
        {"end points of an arc", 90, kSnapEndpoint, {0.3, 0.8}, false, {}, true, kSnapEndpoint, {0, 1}},
        {"no end points on a full ellipse", 0, kSnapEndpoint, {2, 0}, false, {}, false, 0, {}},
        {"centre", 0, kSnapCenter, {0.1, 0.1}, false, {}, true, kSnapCenter, {0, 0}},
        {"nearest quadrant", 0, kSnapQuadrant, {-1.8, 0.2}, false, {}, true, kSnapQuadrant, {-2, 0}},
        // The arc holds its start direction but not its end: (0, 1) is not offered.
        {"quadrants outside the arc are not offered",
         90,
         kSnapQuadrant,
         {0.2, 1.2},
         false,
         {},
         true,
         kSnapQuadrant,
         {2, 0}},
        {"nearest in the cursor's direction", 0, kSnapNearest, {0, 3}, false, {}, true, kSnapNearest, {0, 1}},
        {"nearest outside the arc: an end within the aperture",
         90,
         kSnapNearest,
         {2.2, -0.2},
         false,
         {},
         true,
         kSnapNearest,
         {2, 0}},
        {"nearest outside the arc and the aperture", 90, kSnapNearest, {-3, -3}, false, {}, false, 0, {}},
        {"perpendicular from the last point",
         0,
         kSnapPerpendicular,
         {0, 0},
         true,
         {0, 5},
         true,
         kSnapPerpendicular,
         {0, 1}},
        {"no perpendicular without a last point", 0, kSnapPerpendicular, {0, 1}, false, {}, false, 0, {}},
        {"no midpoint or tangent", 90, kSnapMidpoint | kSnapTangent, {1, 1}, true, {5, 5}, false, 0, {}},
    };
    for (const Case& c : cases) {
        KxDbEllipse* ellipse = MakeEllipse({0, 0}, 2, 1, 0, 0, c.sweepDegrees);
        KxSnapQuery query;
        query.modes = c.modes;
        query.point = c.cursor;
        query.hasReference = c.hasLast;
        query.reference = c.last;
        // The perpendicular foot may lie up to half the aperture beyond a chord of the 500-point chain, so
        // its case takes an aperture near the chord length.
        query.tolerance = c.modes == kSnapPerpendicular ? 0.05 : 0.5;
        EXPECT_EQ(ellipse->HitTest(query), c.found) << c.what;
        // The ellipse answers the query by itself and leaves no entity waiting for a second one,
        // whether or not it finds a point.
        EXPECT_EQ(query.pendingEntity, nullptr) << c.what;
        // Kind and result mean something only after a hit, so cases without one stop here.
        if (!c.found)
            continue;
        EXPECT_EQ(query.kind, c.kind) << c.what;
        // The perpendicular foot lies on a chord of 500 points, off the curve by a little.
        EXPECT_POINT_NEAR(query.result, c.point.x, c.point.y, 0.02);
    }
    // Equal distances: the quadrant along the turned first axis comes first.
    KxDbEllipse* circle = MakeEllipse({1, 1}, 2, 2, 90);
    KxSnapQuery query;
    query.modes = kSnapQuadrant;
    // From the centre the four quadrants are equally far, 2 units, so only the order of trying
    // decides. The first axis points to 90 degrees, giving (1, 1 + 2).
    query.point = {1, 1};
    ASSERT_TRUE(circle->HitTest(query));
    EXPECT_POINT_NEAR(query.result, 1, 3, 1e-12);
}

TEST_F(EllipseTest, TransformsAndTheirEvents)
{
    // The expected values start from an ellipse at (1, 0) with radii 2 and 1 and an arc from 0 to
    // 90 degrees.
    struct Case {
        const char* what;
        void (*apply)(KxDbEllipse&);
        CGePoint centre;
        double r1, r2, rotation, start, sweep; // angles in degrees
    };
    const Case cases[] = {
        {"move",
         [](KxDbEllipse& e) {
             e.Move({1, 2});
         },
         {2, 2},
         2,
         1,
         0,
         0,
         90},
        {"stretch moves the whole ellipse",
         [](KxDbEllipse& e) {
             // The window is left unset and the ellipse still moves by the full offset: it is
             // never stretched in part.
             e.Stretch(kx::CGeRect(), {1, 2});
         },
         {2, 2},
         2,
         1,
         0,
         0,
         90},
        {"rotate turns the centre and adds to the rotation",
         [](KxDbEllipse& e) { e.Rotate(nullptr, kx::kHalfPi); },
         {0, 1},
         2,
         1,
         90,
         0,
         90},
        {"mirror negates the sweep",
         [](KxDbEllipse& e) { e.Mirror(kx::CGeLine(0, 0, 1, 0)); },
         {1, 0},
         2,
         1,
         0,
         0,
         -90},
        {"scale takes the smaller factor for the radii",
         [](KxDbEllipse& e) { e.Scale(nullptr, 2, 3); },
         {2, 0},
         4,
         2,
         0,
         0,
         90},
    };
    for (const Case& c : cases) {
        // The centre lies off the origin so that the transforms given a null base point show that
        // they work about the origin: a quarter turn takes (1, 0) to (0, 1), and scaling by 2
        // takes it to (2, 0) with radii 4 and 2.
        KxDbEllipse* ellipse = MakeEllipse({1, 0}, 2, 1, 0, 0, 90);
        c.apply(*ellipse);
        EXPECT_POINT_NEAR(ellipse->center, c.centre.x, c.centre.y, 1e-12);
        EXPECT_NEAR(ellipse->majorRadius, c.r1, 1e-12) << c.what;
        EXPECT_NEAR(ellipse->minorRadius, c.r2, 1e-12) << c.what;
        EXPECT_NEAR(ellipse->rotation, c.rotation * kRadiansPerDegree, 1e-12) << c.what;
        EXPECT_NEAR(ellipse->startAngle, c.start * kRadiansPerDegree, 1e-12) << c.what;
        EXPECT_NEAR(ellipse->sweep, c.sweep * kRadiansPerDegree, 1e-12) << c.what;
        // A transform fires the modified event alone, where the setters name the property they
        // changed.
        EXPECT_EQ(FiredEvents(), ModifiedOnly()) << c.what;
    }
}

TEST_F(EllipseTest, OffsetScalesEvenlyAndTheOffsetPickMeasuresAlongTheFirstRadius)
{
    KxDbEllipse* ellipse = MakeEllipse({1, 1}, 4, 2, 30, 10, 100);
    ellipse->SetSector(true);
    ellipse->SetColor(3);
    kx::KxDbEntity* made = nullptr;
    int count = 0;
    // The distance is added to the first radius and the second follows in proportion: 4 + 2 = 6 is
    // a factor of 1.5, so 2 becomes 3. The result is a scaled ellipse, not a curve at a constant
    // distance.
    ASSERT_TRUE(kx::OffsetEntity(*ellipse, 2, &count, &made, *block));
    EXPECT_EQ(count, 1);
    auto* offset = dynamic_cast<KxDbEllipse*>(made);
    ASSERT_NE(offset, nullptr);
    EXPECT_POINT_NEAR(offset->center, 1, 1, 0);
    EXPECT_EQ(offset->majorRadius, 6);
    EXPECT_EQ(offset->minorRadius, 3);
    EXPECT_EQ(offset->rotation, ellipse->rotation);
    EXPECT_EQ(offset->startAngle, ellipse->startAngle);
    EXPECT_EQ(offset->sweep, ellipse->sweep);
    EXPECT_TRUE(offset->sector);
    EXPECT_EQ(offset->Color(), ellipse->Color());
    const int before = block->CountEnts();
    // The first radius would shrink to 4 - 4 = 0, so the offset is refused and the block keeps its
    // count.
    EXPECT_FALSE(ellipse->Offset(-4, nullptr, &made)); // inward to the centre: nothing
    EXPECT_EQ(block->CountEnts(), before);

    EXPECT_TRUE(kx::CanOffsetKind(kx::kEntEllipse));
    KxDbEllipse* plain = MakeEllipse({0, 0}, 4, 2);
    // The scaled ellipse through the picked point sets the distance. Point (0, 3) is 1.5 times the
    // second radius, so the first would be 6, which is 2 more; (0, 1) is half of it, giving 2 - 4
    // = -2, negative for inside.
    const std::pair<CGePoint, double> picks[] = {{{6, 0}, 2}, {{0, 3}, 2}, {{0, 1}, -2}};
    for (const auto& [point, expected] : picks) {
        double distance = 0;
        EXPECT_TRUE(kx::GetOffsetDistance(point, *plain, distance));
        EXPECT_NEAR(distance, expected, 1e-12);
    }
    double distance = 1;
    EXPECT_FALSE(plain->OffsetDistanceTo({4, 0}, distance)); // on the curve
}

TEST_F(EllipseTest, PointCountsFollowTheSweepAndAClampedSetting)
{
    struct Case {
        double sweepDegrees;
        int perQuarter, count;
    };
    // The count is the number of quarters begun times the points per quarter, plus one. So 100
    // degrees takes two quarters, 2 * 30 + 1 = 61, and -200 takes three, 91. A setting of 0 or
    // below falls back on the current option, which yields 30 here.
    const Case cases[] = {{0, 30, 121},   {100, 30, 61}, {80, 30, 31}, {-200, 30, 91},
                          {300, 30, 121}, {0, 0, 121},   {0, -1, 121}, {90, 72, 73}};
    for (const Case& c : cases)
        EXPECT_EQ(MakeEllipse({0, 0}, 2, 1, 0, 0, c.sweepDegrees)->PointCount(c.perQuarter), c.count) << c.sweepDegrees;
    // A setting beyond what its put accepts is kept to 50 points a quarter.
    kx::CurrentOptions().splineSegments = 100000;
    // Limited to 50 a quarter, the full ellipse has 4 * 50 + 1 = 201 points.
    EXPECT_EQ(MakeEllipse({0, 0}, 2, 1)->PointCount(0), 201);

    kx::CGeVertexList outline;
    MakeEllipse({0, 0}, 2, 1, 0, 0, 90)->GetGeOutline(outline, 72);
    // The quarter arc's 72 + 1 points are followed by its start point once more, which makes 74.
    // The outline is closed by that repeated point and not by its flag.
    ASSERT_EQ(outline.Count(), 74u);
    EXPECT_POINT_NEAR(outline.First()->point, 2, 0, 1e-12);
    EXPECT_POINT_NEAR(outline.Last()->point, 2, 0, 1e-12);
    EXPECT_FALSE(outline.IsClosed());
}

TEST_F(EllipseTest, ExplodeMakesAPolylineWhileArcsExplode)
{
    KxDbEllipse* full = MakeEllipse({0, 0}, 2, 1);
    kx::KxDbEntity* made = nullptr;
    int count = 0;
    // With the option still off the ellipse refuses to explode; it has to be set before the cases
    // below.
    EXPECT_FALSE(full->Explode(&count, &made));
    kx::CurrentOptions().explodeArcs = true;
    struct Case {
        double sweepDegrees;
        bool sector;
        uint32_t vertices;
        bool closed;
        std::optional<CGePoint> last; // an arc's end point when not given
    };
    // The full ellipse gets 4 * 30 vertices and is closed by its flag, so the last one stops a
    // step short, at 119/120 of the turn. A quarter gets 120 / 4 = 30 and still reaches its end
    // point. The sector has two more and finishes at the centre. An arc of 1 degree gets 3.
    const Case cases[] = {
        {0, false, 120, true, CGePoint(2 * std::cos(kx::kTwoPi * 119 / 120), std::sin(kx::kTwoPi * 119 / 120))},
        {90, false, 30, false, std::nullopt},
        {90, true, 32, true, CGePoint(0, 0)},
        {1, false, 3, false, std::nullopt},
    };
    for (const Case& c : cases) {
        KxDbEllipse* ellipse = MakeEllipse({0, 0}, 2, 1, 0, 0, c.sweepDegrees);
        ellipse->sector = c.sector;
        ellipse->SetFilled(true);
        ASSERT_TRUE(ellipse->Explode(&count, &made));
        EXPECT_EQ(count, 1);
        auto* polyline = dynamic_cast<kx::KxDbPolyline*>(made);
        ASSERT_NE(polyline, nullptr);
        EXPECT_EQ(uint32_t(polyline->VertexCount()), c.vertices) << c.sweepDegrees;
        EXPECT_EQ(polyline->IsClosed(), c.closed) << c.sweepDegrees;
        EXPECT_POINT_NEAR(polyline->FirstVertex()->point, 2, 0, 1e-12);
        // An open arc has no point in the table and is compared with the ellipse's own end point.
        const CGePoint last = c.last.value_or(ellipse->GetEndPoint());
        EXPECT_POINT_NEAR(polyline->LastVertex()->point, last.x, last.y, 1e-12);
        EXPECT_TRUE(polyline->HasFlag(kx::kEntFlagFilled)); // the flags word is the source's
    }
    kx::CurrentOptions().splineSegments = 100000; // kept to 50 a quarter
    ASSERT_TRUE(full->Explode(&count, &made));
    // The cast is unchecked because the loop above has already shown that exploding gives a
    // polyline.
    EXPECT_EQ(static_cast<kx::KxDbPolyline*>(made)->VertexCount(), 200);
}

TEST_F(EllipseTest, TheExplodedCopyIsLinesAlongTheDrawnChain)
{
    struct Case {
        double sweepDegrees;
        bool sector;
        size_t lines;
        CGePoint lastEnd;
    };
    // Radii 2 and 1 about (0, 0) from 0 degrees, with SPLINESEGS 30.
    const Case cases[] = {{0, false, 121, {2, 0}}, {90, false, 30, {0, 1}}, {90, true, 31, {2, 0}}};
    // The quarter arc makes 30 chords. The sector adds one line that runs back to the start (2,
    // 0), and the full ellipse has 4 * 30 chords and one more.
    for (const Case& c : cases) {
        KxDbEllipse* ellipse = MakeEllipse({0, 0}, 2, 1, 0, 0, c.sweepDegrees);
        ellipse->sector = c.sector;
        kx::KxDbBlock* target = OtherBlock();
        // The target may already hold entities, such as the pieces of the case before, so its last
        // one is remembered and only what comes after it is collected.
        kx::KxDbEntity* before = target->LastEntity();
        kx::KxExplodedCopy(*target).ExplodeEntity(*ellipse);
        std::vector<kx::KxDbEntity*> pieces;
        // With nothing remembered the block was empty, and the walk starts at its first entity.
        for (kx::KxDbEntity* piece = before ? before->NextEntity() : target->FirstEntity(); piece;
             piece = piece->NextEntity())
            pieces.push_back(piece);
        ASSERT_EQ(pieces.size(), c.lines) << c.sweepDegrees;
        auto* first = dynamic_cast<kx::KxDbLine*>(pieces.front());
        auto* last = dynamic_cast<kx::KxDbLine*>(pieces.back());
        ASSERT_TRUE(first && last);
        EXPECT_POINT_NEAR(first->Start(), 2, 0, 1e-12);
        EXPECT_POINT_NEAR(last->End(), c.lastEnd.x, c.lastEnd.y, 1e-12);
    }
}

TEST_F(EllipseTest, PropertyRowsTextsAndValues)
{
    kx::RegisterEntityStrings();
    // Angles are written in degrees with one decimal under these settings, which the texts below
    // rely on.
    drawing->units.aunits = 0;
    drawing->units.auprec = 1;
    // The arc passes through 0 so that the end angle has to wrap: 350 + 20 = 370 is shown as 10.0.
    KxDbEllipse* ellipse = MakeEllipse({0, 0}, 4, 2, 0, 350, 20);
    // The count is 23 but the last row listed is 21; row 22 is refused. A loop over the rows has
    // to heed the answer of ListProps.
    EXPECT_EQ(ellipse->GetSubCount(), 23);
    kx::KxPropDesc row;
    EXPECT_FALSE(ellipse->ListProps(22, row));
    ASSERT_TRUE(ellipse->ListProps(21, row));
    EXPECT_EQ(row.id, kxPropEntFillAlpha);
    ASSERT_TRUE(ellipse->ListProps(14, row));
    EXPECT_EQ(row.id, kxPropEllipseEndAngle);
    // The end angle follows from start and sweep, so its row cannot be edited; changing the sweep
    // is the way to move the end.
    EXPECT_EQ(row.readOnly, 1);

    struct TextCase {
        int id;
        std::u16string text;
    };
    const TextCase texts[] = {
        {kxPropEllipseEndAngle, u"10.0"},
        {kxPropEllipseArcAngle, u"20.0"},
        {kxPropEllipseRatio, kx::FormatDistance(0.5, drawing.get())},
        {kxPropEllipseArea, u"0.0"},
        {kxPropEllipseSector, u"0"},
        {kxPropEntFillAlpha, u"255"},
    };
    for (const TextCase& c : texts) {
        std::u16string text;
        ASSERT_TRUE(ellipse->GetPropText(c.id, text)) << c.id;
        EXPECT_EQ(text, c.text) << c.id;
    }
    std::u16string text;
    EXPECT_FALSE(ellipse->GetPropText(3263, text)); // a gap in the ellipse's numbers

    // A sweep of 0 turns the arc into a full ellipse, so its area goes from 0 to a real value.
    EXPECT_TRUE(ellipse->SetPropText(kxPropEllipseArcAngle, u"0"));
    ASSERT_TRUE(ellipse->GetPropText(kxPropEllipseArea, text));
    EXPECT_EQ(text, u"25.13274"); // π·4·2 for the full ellipse
    EXPECT_TRUE(ellipse->SetPropText(kxPropEllipseRatio, u"0.25"));
    // Still on a first radius of 4: 0.25 * 4 = 1.
    EXPECT_EQ(ellipse->minorRadius, 1);
    EXPECT_TRUE(ellipse->SetPropText(kxPropEllipseRotation, u"-90"));
    // A negative angle typed in is brought into the range of one turn: -90 becomes 270.
    EXPECT_NEAR(ellipse->rotation, 270 * kRadiansPerDegree, 1e-12);
    // As in the record, a number other than 0 switches the sector on.
    EXPECT_TRUE(ellipse->SetPropText(kxPropEllipseSector, u"3"));
    EXPECT_TRUE(ellipse->sector);
    EXPECT_TRUE(ellipse->SetPropText(kxPropEntFillAlpha, u"0"));
    // The text 0 was accepted, yet the alpha reads 255 afterwards; a true answer does not mean
    // that the typed value was stored.
    EXPECT_EQ(ellipse->Alpha(), 255);
    EXPECT_FALSE(ellipse->SetPropText(kxPropEllipseRadius1, u"nan"));
    EXPECT_FALSE(ellipse->SetPropText(kxPropEllipseStartX, u"1")); // read-only row

    // This holds because the sweep was set to 0 above; GetPropValue leaves its answer in the
    // shared cells.
    ASSERT_TRUE(ellipse->GetPropValue(kxPropEllipseFull));
    EXPECT_TRUE(kx::ValueCells().boolValue);
    ASSERT_TRUE(ellipse->GetPropValue(kxPropEllipseCounterClockwise));
    EXPECT_TRUE(kx::ValueCells().boolValue);
    // PutProp reads its input from the shared cell, so the value has to be placed there before the
    // call.
    kx::ValueCells().floatValue = 5;
    EXPECT_TRUE(ellipse->PutProp(kxPropEllipseCenterX, kx::PropCellKind::Float));
    EXPECT_EQ(ellipse->center.x, 5);
    // The float cell still holds a valid 5, so the refusals come from the property numbers: a gap
    // and three values that are derived. The casts give the list a single type.
    for (int refused : {3263 /* a gap */, int(kxPropEllipseEndAngle), int(kxPropEllipseLength), int(kxPropEllipseFull)})
        EXPECT_FALSE(ellipse->PutProp(refused, kx::PropCellKind::Float)) << refused;
}

} // namespace

} // namespace ellipse_test
