// Object-snap switches and polar tracking: the tracking angle table, the additional angles, the track
// lines, and tracking a cursor point from the rubber band's base point.
#include "database/snap_query.h"
#include "database/view_state.h"
#include "foundation/ge_angle.h"

#include "database_test_support.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace snap_settings_test {

namespace {

using namespace kx;

class SnapSettingsTest : public db_test::DatabaseTest {};

TEST_F(SnapSettingsTest, InitClearsTheRecordAndACopiedViewSnapsWithoutTheOthersResult)
{
    KxViewState first(nullptr, nullptr);
    first.snap.SetOn(true);
    first.snap.modes = kSnapEndpoint | kSnapIntersection;
    first.snap.oneShot = kSnapMidpoint;
    first.snap.SetReference(true, CGePoint(3, 4));
    first.snap.resultEntity = reinterpret_cast<KxDbEntity*>(&first); // any non-null entity mark
    first.snap.resultKind = kSnapEndpoint;
    first.snap.resultPoint = CGePoint(1, 2);
    EXPECT_TRUE(first.snap.HasIntersecMode());

    const KxViewState copy(first);
    EXPECT_EQ(copy.snap.view, &copy);
    EXPECT_TRUE(copy.snap.IsOn());
    EXPECT_EQ(copy.snap.modes, kSnapEndpoint | kSnapIntersection);
    EXPECT_EQ(copy.snap.oneShot, kSnapMidpoint);
    EXPECT_EQ(copy.snap.resultEntity, nullptr) << "the other view's last result is not the copy's";
    EXPECT_EQ(copy.snap.resultKind, 0u);

    first.snap.Init();
    EXPECT_FALSE(first.snap.IsOn());
    EXPECT_EQ(first.snap.modes, 0u);
    EXPECT_EQ(first.snap.oneShot, 0u);
    EXPECT_FALSE(first.snap.hasReference);
    EXPECT_EQ(first.snap.reference.x, 0);
    EXPECT_EQ(first.snap.reference.y, 0);
    EXPECT_EQ(first.snap.view, nullptr);
    EXPECT_EQ(first.snap.resultEntity, nullptr);
    EXPECT_EQ(first.snap.resultPoint.x, 0);
    EXPECT_EQ(first.snap.resultPoint.y, 0);
    EXPECT_FALSE(first.snap.HasIntersecMode());
}

TEST_F(SnapSettingsTest, OneShotModeDecidesWhetherSnappingIsActive)
{
    struct Case {
        bool on;
        uint32_t modes, oneShot;
        bool active, intersection;
    };
    const Case cases[] = {
        {false, kSnapIntersection, 0, false, false},
        {true, kSnapEndpoint, 0, true, false},
        {true, kSnapEndpoint | kSnapIntersection, 0, true, true},
        {true, kSnapIntersection, kSnapNone, false, false}, // "none" for the next point, snap on or not
        {false, 0, kSnapMidpoint, true, false},             // a one-shot mode works with snap off
        {false, 0, kSnapIntersection, true, true},
        {true, kSnapIntersection, kSnapEndpoint, true, false},
    };
    for (const Case& c : cases) {
        KxSnap snap;
        snap.SetOn(c.on);
        snap.modes = c.modes;
        snap.oneShot = c.oneShot;
        EXPECT_EQ(snap.IsActive(), c.active) << c.modes << "/" << c.oneShot;
        EXPECT_EQ(snap.WantsIntersection(), c.intersection) << c.modes << "/" << c.oneShot;
    }
}

TEST_F(SnapSettingsTest, AngleTableHoldsTheMultiplesOfEachIncrement)
{
    const int counts[KxPolarSnap::kStepCount] = {4, 8, 12, 16, 20, 24, 36, 72};
    KxPolarSnap polar;
    EXPECT_EQ(polar.AngleTable().size(), 8u); // 45 degrees by default
    for (int index = 0; index < KxPolarSnap::kStepCount; ++index) {
        polar.SetAngleStep(index);
        const auto table = polar.AngleTable();
        ASSERT_EQ(int(table.size()), counts[index]) << index;
        EXPECT_EQ(table[0], 0);
        EXPECT_NEAR(table.back(), kTwoPi - polar.GetAngle(-1), 1e-12);
    }
    polar.SetAngleStep(8); // ignored
    EXPECT_EQ(polar.AngleStep(), 7);
}

TEST_F(SnapSettingsTest, AdditionalAnglesJoinTheTableUpToItsSize)
{
    KxPolarSnap polar;
    polar.SetAngleStep(7); // 5 degrees: 72 multiples
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(polar.AddAngle((2 + 10 * i) * kRadiansPerDegree + 0.01));
    EXPECT_EQ(polar.AngleTable().size(), 72u); // not tracked until switched on
    polar.EnableExtraAngles(true);
    const auto table = polar.AngleTable();
    ASSERT_EQ(table.size(), 100u);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
    // The first 28 additional angles are in, the last two are left out.
    EXPECT_NE(std::find(table.begin(), table.end(), polar.GetAngle(27)), table.end());
    EXPECT_EQ(std::find(table.begin(), table.end(), polar.GetAngle(28)), table.end());
}

TEST_F(SnapSettingsTest, AddAngleRefusesDuplicatesAndAFullList)
{
    KxPolarSnap polar;
    polar.EnableExtraAngles(true);
    int reason = 0;
    EXPECT_TRUE(polar.AddAngle(0.5, &reason));
    EXPECT_TRUE(polar.AddAngle(0.25, &reason));
    EXPECT_EQ(reason, 0);
    EXPECT_FALSE(polar.AddAngle(0.5, &reason));
    EXPECT_EQ(reason, KxPolarSnap::kAngleAlreadyThere);
    // Sorted among the additional angles and in the table.
    EXPECT_EQ(polar.GetAngle(0), 0.25);
    EXPECT_EQ(polar.GetAngle(1), 0.5);
    const std::vector<double> table(polar.AngleTable().begin(), polar.AngleTable().end());
    EXPECT_EQ(
        table,
        (std::vector<double>{0, 0.25, 0.5, kPi / 4, kPi / 2, 3 * kPi / 4, kPi, 5 * kPi / 4, 3 * kPi / 2, 7 * kPi / 4}));

    EXPECT_TRUE(polar.DeleteAngle(0));
    EXPECT_EQ(polar.GetAngle(0), 0.5);
    EXPECT_FALSE(polar.DeleteAngle(1));
    EXPECT_FALSE(polar.DeleteAngle(-1));
    EXPECT_EQ(polar.AngleTable().size(), 9u);

    for (int i = 1; i < KxPolarSnap::kMaxAngles; ++i)
        ASSERT_TRUE(polar.AddAngle(1 + i * 0.01));
    EXPECT_FALSE(polar.AddAngle(0.1, &reason));
    EXPECT_EQ(reason, KxPolarSnap::kAnglesFull);
    EXPECT_EQ(polar.GetAngle(KxPolarSnap::kMaxAngles), 0);
}

TEST_F(SnapSettingsTest, TrackLineIsKeptOnceDrawnAndForgottenWhenTrackingStops)
{
    KxPolarSnap polar;
    polar.SetOn(true);
    CGePoint base, point;
    EXPECT_FALSE(polar.GetTrackLine(base, point));
    const CGePoint from(1, 2), to(5, 2);
    polar.SetTrackLine(&from, &to);
    EXPECT_TRUE(polar.GetTrackLine(base, point));
    EXPECT_EQ(point.x, 5);
    polar.SetTrackLine(nullptr, nullptr); // drawn: kept
    EXPECT_FALSE(polar.GetTrackLine(base, point));
    ASSERT_TRUE(polar.GetKeptTrackLine(base, point));
    EXPECT_EQ(base.x, 1);
    EXPECT_EQ(point.x, 5);
    polar.SetOn(false);
    EXPECT_FALSE(polar.GetKeptTrackLine(base, point));
}

TEST_F(SnapSettingsTest, CopiesTellTheHostOnlyWhenTheSwitchChanges)
{
    db_test::RecordEvents();
    KxViewState view(nullptr, nullptr);
    KxPolarSnap other;
    other.SetAngleStep(0);
    other.SetOn(true);
    view.polar.CopyFrom(other);
    EXPECT_EQ(view.polar.AngleTable().size(), 4u);
    EXPECT_EQ(view.polar.view, &view);
    view.polar.CopyFrom(other); // on already
    view.polar.Reset();         // off again
    EXPECT_EQ(view.polar.view, &view);
    EXPECT_FALSE(view.polar.IsOn());

    KxSnap snap;
    snap.oneShot = kSnapEndpoint;
    view.snap.CopyFrom(snap); // now active
    snap.oneShot = 0;
    snap.modes = kSnapCenter;
    snap.SetOn(true);
    view.snap.CopyFrom(snap); // still active
    using E = db_test::RecordedEvent;
    const std::vector<E> expected = {{"PropChanged", nullptr, 1385}, {"PropChanged", nullptr, 1383}};
    EXPECT_EQ(db_test::RecordedEvents(), expected);
}

// Tracking from the base point (10, 10), 45-degree steps unless a case says otherwise.
class PolarTrackingTest : public db_test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        view.polar.SetOn(true);
        view.hasBasePoint = true;
        view.basePoint = {10, 10};
    }

    // The tracked point, or nothing.
    std::optional<CGePoint> Track(CGePoint point, double tolerance = 0.5)
    {
        bool intersect = false;
        if (!view.PolarSnap(point, tolerance, intersect))
            return std::nullopt;
        return point;
    }

    KxViewState view{nullptr, nullptr};
};

TEST_F(PolarTrackingTest, PointNearATrackingDirectionIsProjectedOntoIt)
{
    struct Case {
        CGePoint cursor;
        std::optional<CGePoint> tracked;
    };
    const Case cases[] = {
        {{15, 10.3}, CGePoint{15, 10}},   // near the x axis
        {{13.2, 12.8}, CGePoint{13, 13}}, // near 45 degrees
        {{10.2, 4}, CGePoint{10, 4}},     // near 270 degrees
        {{5, 10}, CGePoint{5, 10}},       // behind the base at 0 degrees, ahead of it at 180
        {{14, 11.5}, std::nullopt},       // between two directions
    };
    for (const Case& c : cases) {
        const auto tracked = Track(c.cursor);
        ASSERT_EQ(tracked.has_value(), c.tracked.has_value()) << c.cursor.x << "," << c.cursor.y;
        if (tracked) {
            EXPECT_NEAR(tracked->x, c.tracked->x, 1e-9);
            EXPECT_NEAR(tracked->y, c.tracked->y, 1e-9);
        }
    }
    CGePoint base, point;
    ASSERT_TRUE(view.polar.GetTrackLine(base, point));
    EXPECT_EQ(base.x, 10);
    EXPECT_NEAR(point.x, 5, 1e-9);
}

TEST_F(PolarTrackingTest, APointBehindTheBaseIsNotTrackedAtThatAngle)
{
    view.polar.SetAngleStep(0);
    view.polar.EnableExtraAngles(true);
    view.polar.AddAngle(30 * kRadiansPerDegree);
    // On the 30-degree line, behind the base: only the 210-degree direction could take it.
    const CGePoint behind(10 - 4 * std::cos(30 * kRadiansPerDegree), 10 - 4 * std::sin(30 * kRadiansPerDegree));
    EXPECT_FALSE(Track(behind));
    view.polar.SetOn(false);
    EXPECT_FALSE(Track({15, 10}));
}

TEST_F(PolarTrackingTest, RelativeAnglesTurnWithTheLastSegment)
{
    view.polar.SetAngleStep(0);
    view.polar.SetAbsolute(false);
    // No previous base: measured from the x axis.
    auto tracked = Track({15, 10.3});
    ASSERT_TRUE(tracked);
    EXPECT_NEAR(tracked->y, 10, 1e-9);

    view.hasPreviousBase = true;
    view.previousBasePoint = {7, 6}; // the last segment runs at atan(4/3)
    const double direction = std::atan2(4.0, 3.0);
    const CGePoint along(10 + 5 * std::cos(direction) + 0.2, 10 + 5 * std::sin(direction));
    tracked = Track(along);
    ASSERT_TRUE(tracked);
    EXPECT_NEAR(tracked->x, 10 + 5 * std::cos(direction) + 0.2 * std::cos(direction) * std::cos(direction), 1e-9);
    EXPECT_FALSE(Track({15, 10.3})); // the x axis is no tracking direction any more
}

TEST_F(PolarTrackingTest, DistanceStepRoundsTheTrackedDistance)
{
    view.polar.SetDistStep(5);
    view.polar.EnableDistStep(true);
    struct Case {
        double distance, rounded;
    };
    for (const Case& c : {Case{12.4, 10}, Case{12.5, 15}, Case{2.4, 0}}) {
        const auto tracked = Track({10 + c.distance, 10.1});
        ASSERT_TRUE(tracked);
        EXPECT_NEAR(tracked->x, 10 + c.rounded, 1e-9) << c.distance;
    }
    // A zero step switches the rounding off; switched on again it leaves the distance as it is.
    view.polar.SetDistStep(0);
    EXPECT_FALSE(view.polar.IsDistStepOn());
    view.polar.EnableDistStep(true);
    const auto tracked = Track({22.4, 10.1});
    ASSERT_TRUE(tracked);
    EXPECT_NEAR(tracked->x, 22.4, 1e-9);
    EXPECT_TRUE(std::isfinite(tracked->y));
}

} // namespace

} // namespace snap_settings_test
