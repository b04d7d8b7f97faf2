// The construction line and ray entity: record, snaps, transforms, offset, properties and display.
#include "entity_test_support.h"

#include "database/prop_desc.h"
#include "database/snap_query.h"
#include "database/view_state.h"
#include "entities/entity_creation.h"
#include "entities/xline.h"
#include "foundation/property_cells.h"

#include <cmath>
#include <numbers>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace xline_test {

using namespace kx;

namespace {

constexpr double kPi = std::numbers::pi;

class XlineTest : public EntityTest {};

TEST_F(XlineTest, RecordRoundTripsAndOlderFilesReadTheirOwnForm)
{
    KxDbXline* ray = AddXline(*block, {3, -2}, 7, true);
    ray->SetZ(1.5);
    // Each form writes the ray and reads it into a new entity, with exact comparison of the point.
    // The angle of 7 is more than a full turn, so a reader or writer that reduced it would be
    // noticed.
    for (StreamForm form : {StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory}) {
        auto* copy = static_cast<KxDbXline*>(RoundTrip(*ray, form));
        ASSERT_NE(copy, nullptr);
        EXPECT_POINT_NEAR(copy->basePoint, 3, -2, 0);
        EXPECT_EQ(copy->angle, 7) << "stored as set, not normalised";
        EXPECT_TRUE(copy->ray);
        EXPECT_EQ(copy->Z(), 1.5);
    }
    // One case per record form: the version to write and read as, and the ray switch and angle
    // expected from it.
    struct Old {
        int version;
        bool ray;
        double angle;
    };
    // Before 54 an elevation and a direction vector; before 38 no ray byte.
    for (Old old : {Old{37, false, kPi / 2}, Old{53, true, kPi / 2}, Old{54, true, 0.25}}) {
        SCOPED_TRACE(old.version);
        KxDbXline* read = NewXline(*OtherBlock());
        ThroughStream(
            StreamForm::memory, old.version,
            [&](CVyStream& s) {
                s.WriteFloat8(1);
                s.WriteFloat8(2);
                if (old.version < 54) {
                    s.WriteFloat8(9); // elevation
                    // The direction (0, 1, 5) gives pi/2 from its x and y; the 5 in z must not
                    // affect the angle.
                    for (double v : {0.0, 1.0, 5.0})
                        s.WriteFloat8(v);
                } else {
                    s.WriteFloat8(0.25);
                }
                // A byte of 7 instead of 1 checks that a value other than 1 also counts as a ray.
                if (old.version >= 38)
                    s.WriteInt1(7);
            },
            [&](CVyStream& s) { EXPECT_TRUE(read->Read(s)); });
        EXPECT_EQ(read->ray, old.ray);
        EXPECT_NEAR(read->angle, old.angle, 1e-12);
        // The old elevation ends up as the Z of the entity. The newer form written here carries
        // none, so there is nothing to compare.
        if (old.version < 54) {
            EXPECT_EQ(read->Z(), 9);
        }
    }
}

TEST_F(XlineTest, SnapsToRayStartNearestPointAndPerpendicularFoot)
{
    // A ray from the origin straight up, so that x is the distance from its line and a negative y
    // lies behind its start.
    KxDbXline* ray = AddXline(*block, {0, 0}, kPi / 2, true);
    KxSnapQuery query;
    query.modes = kSnapEndpoint;
    query.point = {1, 5};
    ASSERT_TRUE(ray->HitTest(query));
    EXPECT_EQ(query.kind, uint32_t(kSnapEndpoint));
    ray->SetRay(false);
    // HitTest writes its result into the query, so the query is reset before the next case to keep
    // the earlier hit out of it.
    query = {};
    query.modes = kSnapEndpoint;
    EXPECT_FALSE(ray->HitTest(query)) << "an infinite line has no end point";

    ray->SetRay(true);
    query = {};
    query.modes = kSnapNearest;
    // On the infinite line the nearest point would be (0, -5), which the ray does not reach.
    query.point = {1, -5};
    ASSERT_TRUE(ray->HitTest(query));
    EXPECT_POINT_NEAR(query.result, 0, 0, 1e-12); // behind the start: the base point

    query = {};
    query.modes = kSnapPerpendicular;
    query.point = {0, 0};
    query.hasReference = true;
    // The foot is dropped from the reference, the last point entered, and not from the query
    // point: (3, 4) gives (0, 4) although the cursor is at the origin.
    query.reference = {3, 4};
    ASSERT_TRUE(ray->HitTest(query));
    EXPECT_POINT_NEAR(query.result, 0, 4, 1e-12);
    // At 0.00005 from the line the reference counts as lying on it. The kind left by the previous
    // hit is cleared first.
    query.reference = {0.00005, 4};
    query.kind = 0;
    EXPECT_FALSE(ray->HitTest(query)) << "a last point on the line has no foot";
}

TEST_F(XlineTest, TransformsOffsetAndCopyKeepItALine)
{
    KxDbXline* line = AddXline(*block, {0, 0}, 0, false);
    // A full turn must come back into the range from 0 up to but not including 2 pi. SetAngle does
    // no such reduction and keeps 7 as given.
    line->Rotate(nullptr, 2 * kPi);
    EXPECT_GE(line->angle, 0);
    EXPECT_LT(line->angle, 2 * kPi);
    line->SetAngle(7);
    EXPECT_EQ(line->angle, 7);
    line->SetAngle(0);

    int count = 0;
    KxDbEntity* made = nullptr;
    // A positive distance goes to the right of the direction: for a line along +x, 2 moves the
    // base to y = -2. The offset is a new entity and the source stays at the origin.
    ASSERT_TRUE(line->Offset(2, &count, &made));
    EXPECT_EQ(count, 1);
    const auto& offset = *static_cast<KxDbXline*>(made);
    EXPECT_POINT_NEAR(offset.basePoint, 0, -2, 1e-12);
    EXPECT_EQ(offset.angle, 0);

    // Mirroring in the diagonal y = x swaps the axes, so a direction along x becomes one along y.
    line->Mirror(CGeLine(0, 0, 1, 1));
    EXPECT_NEAR(line->angle, kPi / 2, 1e-12);
    line->Scale(nullptr, 3, 3);
    EXPECT_NEAR(line->angle, kPi / 2, 1e-12) << "scaling keeps the direction";
    line->SetRay(true);
    auto* copy = static_cast<KxDbXline*>(line->Clone(block));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ray);

    // The side an offset needs: positive to the right of the direction, as the offset itself.
    double distance = 0;
    // A point on the line itself gives no side and is refused. The next point, at y = -4, lies 2
    // to the right of the offset line at y = -2.
    EXPECT_FALSE(offset.GetOffsetDistance({7, -2}, distance));
    ASSERT_TRUE(offset.GetOffsetDistance({7, -4}, distance));
    EXPECT_NEAR(distance, 2, 1e-12);
}

TEST_F(XlineTest, PropertyRowsTextsAndValues)
{
    KxDbXline* line = AddXline(*block, {1.5, 2}, 0, false);
    EXPECT_EQ(line->GetSubCount(), 8);
    KxPropDesc row;
    // Rows count from 0, so 7 is the last and 8 is refused. The direction is listed for reading,
    // as it follows from the angle.
    ASSERT_TRUE(line->ListProps(5, row));
    EXPECT_EQ(row.id, kxPropXlineDirX);
    EXPECT_TRUE(row.readOnly);
    EXPECT_FALSE(line->ListProps(8, row));

    std::u16string text;
    ASSERT_TRUE(line->GetPropText(kxPropXlineBaseX, text));
    EXPECT_EQ(text, u"1.5");
    ASSERT_TRUE(line->SetPropText(kxPropXlineRay, u"1"));
    EXPECT_TRUE(line->ray);
    ASSERT_TRUE(line->SetPropText(kxPropXlineBaseY, u"-4"));
    EXPECT_EQ(line->basePoint.y, -4);
    EXPECT_FALSE(line->GetPropText(3143, text)); // a gap in the construction line's numbers

    // Clears what the text setters above fired, so that the comparison shows that writing through
    // the value cell fires the same events as the plain setter.
    FiredEvents().clear();
    ValueCells().floatValue = kPi;
    ASSERT_TRUE(line->PutPropValue(kxPropXlineAngle, PropCellKind::Float));
    EXPECT_EQ(FiredEvents(), SetterEvents(line, kxPropXlineAngle));
    // The x of the direction is the cosine of the angle just set, so pi gives -1.
    ASSERT_TRUE(line->GetPropValue(kxPropXlineDirX));
    EXPECT_NEAR(ValueCells().floatValue, -1, 1e-12);
    EXPECT_FALSE(line->PutPropValue(kxPropXlineDirX, PropCellKind::Float)) << "read only";
    EXPECT_FALSE(line->GetPropValue(3143)); // a gap in the construction line's numbers
}

TEST_F(XlineTest, GripsMoveTheBaseAndTurnTheDirection)
{
    KxDbXline* line = AddXline(*block, {1, 1}, 0, false);
    KxGrip grip;
    ASSERT_TRUE(line->GetGrip(1, grip));
    EXPECT_EQ(grip.gripKind, kGripRotation);
    EXPECT_FALSE(line->GetGrip(2, grip));
    // Each grip uses one of the two values: grip 1 takes the angle, grip 0 the point.
    ASSERT_TRUE(line->MoveGrip(1, {0, 0}, 1.25, true));
    EXPECT_EQ(line->angle, 1.25);
    ASSERT_TRUE(line->MoveGrip(0, {4, 5}, 0, true));
    EXPECT_POINT_NEAR(line->basePoint, 4, 5, 0);
}

} // namespace

} // namespace xline_test
