/*
 * Tests a quadratic curve that is defined by two end points and their tangent angles, with
 * everything else derived from them. The vertex is the point where the tangents cross; side,
 * included angle, length and the drawn points follow from it, and a curve without a usable
 * crossing is straight. Most tests start from one symmetrical curve, (0, 0) to (10, 0) with
 * tangents at 45 and -45 degrees, whose vertex is (5, 5). They then change it through ends, grips,
 * transforms or properties and check that the vertex keeps up. Moving the vertex works the other
 * way round and turns the tangents.
 */
#include "entities/bezier.h"

#include "database/grip.h"
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/sel_set.h"
#include "database/snap_query.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_shape.h"
#include "display/display_list.h"
#include "entities/entity_creation.h"
#include "entities/entity_strings.h"
#include "entities/offset_worker.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_line.h"
#include "foundation/property_cells.h"

#include "entity_test_support.h"

#include <cmath>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace bezier_test {

namespace {

using kx::CGePoint;
using kx::KxDbBezier2;

using kx::kRadiansPerDegree;

// Adds a maker that takes its angles in degrees, while the curve itself keeps radians.
class BezierTest : public EntityTest {
protected:
    // Empties the event record after adding the curve, so the tests that expect no events see just
    // the calls they make themselves.
    KxDbBezier2* Curve(CGePoint start, double startDegrees, CGePoint end, double endDegrees)
    {
        KxDbBezier2* curve =
            kx::AddBezier(*block, start, end, startDegrees * kRadiansPerDegree, endDegrees * kRadiansPerDegree);
        FiredEvents().clear();
        return curve;
    }
};

// Both angles point along the direction of travel, so the end tangent is followed backwards to
// find the crossing. The included angle is what the turn leaves of 180 degrees: from 60 to -60 is
// a turn of 120, which leaves 60.
TEST_F(BezierTest, TheVertexIsWhereTheEndTangentsCross)
{
    struct Case {
        const char* what;
        CGePoint start;
        double startDegrees;
        CGePoint end;
        double endDegrees;
        CGePoint vertex;
        int side;
        double includedDegrees;
    };
    // Side is -1 for a vertex left of the chord, 1 for right and 0 for straight. A straight curve
    // gets the middle of its chord as vertex and 180 degrees. With tangents at 89.9 degrees over a
    // chord of 1 the crossing would lie about 286 chords away, far beyond the limit. At -135 and
    // 135 the lines do cross, but behind the start tangent.
    const Case cases[] = {
        {"left of the chord", {0, 0}, 45, {10, 0}, -45, {5, 5}, -1, 90},
        {"right of the chord", {0, 0}, -45, {10, 0}, 45, {5, -5}, 1, 90},
        {"sharp", {0, 0}, 60, {2, 0}, -60, {1, std::sqrt(3.0)}, -1, 60},
        {"parallel tangents are straight", {0, 0}, 90, {10, 0}, 90, {5, 0}, 0, 180},
        {"tangents pointing apart are straight", {0, 0}, -135, {10, 0}, 135, {5, 0}, 0, 180},
        {"a crossing beyond 50.1 chords is straight", {0, 0}, 89.9, {1, 0}, -89.9, {0.5, 0}, 0, 180},
        {"a crossing on the chord is straight", {0, 0}, 0, {10, 0}, 0, {5, 0}, 0, 180},
    };
    for (const Case& c : cases) {
        KxDbBezier2* curve = Curve(c.start, c.startDegrees, c.end, c.endDegrees);
        EXPECT_POINT_NEAR(curve->vertex, c.vertex.x, c.vertex.y, 1e-9);
        EXPECT_EQ(curve->side, c.side) << c.what;
        EXPECT_NEAR(curve->includedAngle, c.includedDegrees * kRadiansPerDegree, 1e-9) << c.what;
    }
    // A new curve has both ends at the origin, so there is no chord to measure. It has to count as
    // straight and not produce an undefined angle.
    KxDbBezier2* fresh = kx::NewBezier(*block);
    EXPECT_TRUE(fresh->IsStraight());
    EXPECT_POINT_NEAR(fresh->vertex, 0, 0, 0);
    EXPECT_NEAR(fresh->includedAngle, kx::kPi, 0);
}

// The number asked for is the number returned, but the end point comes twice: four points step
// through t = 0, 1/2 and 1 and then repeat the end.
TEST_F(BezierTest, PointsAndLength)
{
    KxDbBezier2* curve = Curve({0, 0}, 45, {10, 0}, -45);
    const std::vector<CGePoint> points = curve->GetPoints(4);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_POINT_NEAR(points[0], 0, 0, 1e-12);
    // The middle of a quadratic curve is (start + 2 * vertex + end) / 4, here (0 + 10 + 10) / 4 =
    // 5 and (0 + 10 + 0) / 4 = 2.5.
    EXPECT_POINT_NEAR(points[1], 5, 2.5, 1e-12); // t = 1/2
    EXPECT_POINT_NEAR(points[2], 10, 0, 1e-12);
    EXPECT_POINT_NEAR(points[3], 10, 0, 1e-12);
    EXPECT_EQ(curve->GetPoints(2).size(), 2u);
    // The parabola y = x(10 − x)/10 between 0 and 10.
    const double exact = 5 * std::sqrt(2.0) + 5 * std::asinh(1.0);
    EXPECT_NEAR(curve->length, exact, 1e-3);
    // Equal tangents make the curve straight, so its length is that of the chord, 5 for sides of 3
    // and 4, and exact.
    EXPECT_EQ(Curve({0, 0}, 0, {3, 4}, 0)->length, 5);
}

// Two zero angles mean that the present tangents are kept, so stretching the chord to 20 moves the
// vertex to (10, 10). As soon as one angle is not zero both are taken as given, which is why the
// end angle really becomes 0 in the second call.
TEST_F(BezierTest, EndsTakeTheCallersTangentsUnlessBothAreZero)
{
    KxDbBezier2* curve = Curve({0, 0}, 45, {10, 0}, -45);
    curve->SetEnds({0, 0}, {20, 0}, 0, 0);
    EXPECT_NEAR(curve->startAngle, 45 * kRadiansPerDegree, 1e-12);
    EXPECT_POINT_NEAR(curve->vertex, 10, 10, 1e-9);
    curve->SetEnds({0, 0}, {20, 0}, 90 * kRadiansPerDegree, 0);
    EXPECT_NEAR(curve->startAngle, 90 * kRadiansPerDegree, 1e-12);
    EXPECT_EQ(curve->endAngle, 0);
}

class BezierRecordTest : public BezierTest, public testing::WithParamInterface<StreamForm> {};

// The vertex is worked out again from the ends and angles that were read, so small errors in the
// angles grow with the curve's size. That is why its tolerance is wider than theirs. The tangents,
// 30 and -60 degrees, make the curve lopsided, so swapped ends or angles would show.
TEST_P(BezierRecordTest, RecordRoundTripRebuildsTheVertex)
{
    KxDbBezier2* curve = Curve({1, 2}, 30, {11, 2}, -60);
    curve->flags = 3;
    auto* copy = dynamic_cast<KxDbBezier2*>(RoundTrip(*curve, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->flags, 3);
    EXPECT_POINT_NEAR(copy->start, 1, 2, 0);
    EXPECT_POINT_NEAR(copy->end, 11, 2, 0);
    EXPECT_NEAR(copy->startAngle, curve->startAngle, 1e-8);
    EXPECT_NEAR(copy->endAngle, curve->endAngle, 1e-8);
    EXPECT_POINT_NEAR(copy->vertex, curve->vertex.x, curve->vertex.y, 1e-6);
    EXPECT_EQ(copy->side, curve->side);
}

INSTANTIATE_TEST_SUITE_P(Forms, BezierRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

// The curve's own part of the record is a flag byte and six reals, the same in versions 38 and 63:
// start point, start angle, end point, end angle. No vertex is written, so (5, 5) has to come from
// the reader.
TEST_F(BezierTest, AHandBuiltRecordOfAnOldVersionAndAShortOne)
{
    for (int version : {38, 63}) {
        // Declared outside the callbacks because the checks on the curve follow after the stream
        // is done.
        KxDbBezier2* read = nullptr;
        ThroughStream(
            StreamForm::binaryFile, version,
            [&](kx::CVyStream& s) {
                WriteCommonRecord(s, version);
                s.WriteInt1(1);
                for (double value : {0., 0., kx::kPi / 4, 10., 0., 7 * kx::kPi / 4})
                    s.WriteFloat8(value);
            },
            [&](kx::CVyStream& s) {
                read = dynamic_cast<KxDbBezier2*>(kx::CreateEntityForCode(*OtherBlock(), kx::kEntBezier));
                ASSERT_NE(read, nullptr);
                EXPECT_TRUE(read->ReadCommon(s));
            });
        // Needed again here: a failed assertion inside the callback leaves just the callback, and
        // the test would go on with a null pointer.
        ASSERT_NE(read, nullptr);
        EXPECT_POINT_NEAR(read->vertex, 5, 5, 1e-9);
        EXPECT_EQ(read->side, -1) << version;
    }
    // One real instead of six: the reader has to report failure when the stream runs out.
    ThroughStream(
        StreamForm::memory, kCurrentVersion,
        [&](kx::CVyStream& s) {
            WriteCommonRecord(s, kCurrentVersion);
            s.WriteInt1(0);
            s.WriteFloat8(1);
        },
        [&](kx::CVyStream& s) { EXPECT_FALSE(kx::CreateEntityForCode(*OtherBlock(), kx::kEntBezier)->ReadCommon(s)); });
}

// Grips 0 and 1 are the ends, 2 and 3 the tangents at those ends, and 4 is the vertex. The moves
// build on each other, so their order matters.
TEST_F(BezierTest, GripsAndTheirMoves)
{
    KxDbBezier2* curve = Curve({0, 0}, 45, {10, 0}, -45);
    kx::KxGrip grip;
    const std::pair<uint8_t, CGePoint> expected[] = {{kx::kGripPoint, {0, 0}},
                                                     {kx::kGripPoint, {10, 0}},
                                                     {kx::kGripVector, {0, 0}},
                                                     {kx::kGripVector, {10, 0}},
                                                     {kx::kGripPoint, {5, 5}}};
    for (int index = 0; index < 5; ++index) {
        ASSERT_TRUE(curve->GetGrip(index, grip));
        EXPECT_EQ(grip.gripKind, expected[index].first) << index;
        EXPECT_POINT_NEAR(grip.point, expected[index].second.x, expected[index].second.y, 1e-9);
    }
    ASSERT_TRUE(curve->GetGrip(3, grip));
    // Angles are kept between 0 and 360 degrees, so the -45 given at creation reads 315.
    EXPECT_NEAR(grip.angle, 315 * kRadiansPerDegree, 1e-12);
    EXPECT_FALSE(curve->GetGrip(5, grip));

    // Moving the vertex turns both tangents towards it: from (0, 0) to (5, -5) is 315 degrees, and
    // from there to (10, 0) is 45.
    EXPECT_TRUE(curve->MoveGrip(4, {5, -5}, 0, false));
    EXPECT_POINT_NEAR(curve->vertex, 5, -5, 1e-9);
    EXPECT_NEAR(curve->startAngle, 315 * kRadiansPerDegree, 1e-12);
    EXPECT_NEAR(curve->endAngle, 45 * kRadiansPerDegree, 1e-12);
    // A tangent grip follows the angle argument. The start tangent now runs along x = 0 and meets
    // the end tangent, y = x - 10, at (0, -10).
    EXPECT_TRUE(curve->MoveGrip(2, {}, -kx::kHalfPi, false));
    EXPECT_NEAR(curve->startAngle, 270 * kRadiansPerDegree, 1e-12);
    EXPECT_POINT_NEAR(curve->vertex, 0, -10, 1e-9);
    // Moving an end keeps both tangents, so the crossing slides to y = 0 - 20.
    EXPECT_TRUE(curve->MoveGrip(1, {20, 0}, 0, false));
    EXPECT_POINT_NEAR(curve->vertex, 0, -20, 1e-9);
    EXPECT_FALSE(curve->MoveGrip(5, {1, 1}, 0, false));
    // With false as the last argument, none of the moves may fire an event.
    EXPECT_TRUE(FiredEvents().empty());
}

TEST_F(BezierTest, TransformsStretchAndWhatTheCurveDoesNotDo)
{
    KxDbBezier2* curve = Curve({0, 0}, 45, {10, 0}, -45);
    // A null base point stands for the origin here: (10, 0) goes to (0, 10), and both tangents
    // turn by 90 degrees.
    curve->Rotate(nullptr, kx::kHalfPi);
    EXPECT_POINT_NEAR(curve->end, 0, 10, 1e-12);
    EXPECT_POINT_NEAR(curve->vertex, -5, 5, 1e-12);
    EXPECT_NEAR(curve->startAngle, 135 * kRadiansPerDegree, 1e-12);
    EXPECT_NEAR(curve->endAngle, 45 * kRadiansPerDegree, 1e-12);
    EXPECT_EQ(FiredEvents(), ModifiedOnly());
    FiredEvents().clear();
    curve->Move({1, 1});
    EXPECT_POINT_NEAR(curve->vertex, -4, 6, 1e-12);
    // Also about the origin: the end was moved to (1, 11) and doubles to (2, 22).
    curve->Scale(nullptr, 2, 2);
    EXPECT_POINT_NEAR(curve->end, 2, 22, 1e-12);
    FiredEvents().clear();
    // Mirroring leaves the curve as it is and fires nothing, unlike the transforms before it.
    curve->Mirror(kx::CGeLine(0, 0, 1, 0));
    EXPECT_POINT_NEAR(curve->end, 2, 22, 1e-12);
    EXPECT_TRUE(FiredEvents().empty());

    // The curve has no parts to explode into, no offset and no snap points, so all three calls
    // have to answer false.
    int count = -1;
    kx::KxDbEntity* made = nullptr;
    EXPECT_FALSE(curve->Explode(&count, &made));
    EXPECT_FALSE(kx::OffsetEntity(*curve, 1, &count, &made, *block));
    kx::KxSnapQuery query;
    // Sets all 16 low mode bits and puts the point exactly on the start, so neither the mode nor
    // the distance can be the reason for the refusal.
    query.modes = 0xFFFF;
    query.point = curve->start;
    EXPECT_FALSE(curve->HitTest(query));

    // Only the end inside the selection's stretch window moves, and the vertex follows at once.
    KxDbBezier2* stretched = Curve({0, 0}, 45, {10, 0}, -45);
    // The window covers (10, 0) but not (0, 0). The rectangle passed to Stretch is empty, so the
    // selection's window has to decide which end moves.
    block->Selection().AddStretchRect(9, -1, 11, 1);
    stretched->Stretch(kx::CGeRect(), {10, 0});
    EXPECT_POINT_NEAR(stretched->start, 0, 0, 0);
    EXPECT_POINT_NEAR(stretched->end, 20, 0, 0);
    EXPECT_POINT_NEAR(stretched->vertex, 10, 10, 1e-9);
    EXPECT_TRUE(FiredEvents().empty());
}

TEST_F(BezierTest, DisplayedPointCounts)
{
    kx::KxDbView* view = drawing->Views().FirstView();
    struct Case {
        int splineSegments;
        double halfOpeningDegrees;
        int points;
    };
    // The setting gives the number of points. The sharp curve at 75 degrees gets twice as many, 60
    // for 30, while the one at 40 does not. The results stay between 2 and 100, and a straight
    // curve needs just its two ends, whatever the setting.
    const Case cases[] = {
        {30, 40, 30}, {30, 75, 60}, {50, 75, 100}, {100000, 40, 100}, {1, 40, 2}, {30, 90, 2}, // straight
    };
    for (const Case& c : cases) {
        kx::CurrentOptions().splineSegments = c.splineSegments;
        KxDbBezier2* curve = Curve({0, 0}, c.halfOpeningDegrees, {10, 0}, -c.halfOpeningDegrees);
        view->Regen(nullptr);
        const kx::CDispList* list = kx::DisplayListOf(view->State());
        const kx::CDispGroup* group = list->FirstGroup();
        // Every case adds another curve to the same block, so the group has to be found by its
        // owner and not by position.
        while (group && group->owner != curve)
            group = group->NextGroup();
        ASSERT_NE(group, nullptr);
        const auto* shape = static_cast<const kx::CDispShape*>(group->FirstObject());
        ASSERT_EQ(shape->kind, kx::kDispShape);
        EXPECT_EQ(shape->VertexCount(), c.points) << c.splineSegments << " " << c.halfOpeningDegrees;
        EXPECT_FALSE(shape->filled);
        // The drawn line must finish on the end point itself, or joined entities would show a gap.
        EXPECT_POINT_NEAR(shape->Vertex(shape->VertexCount() - 1), 10, 0, 1e-12);
    }
}

TEST_F(BezierTest, PropertyRowsAndTexts)
{
    kx::RegisterEntityStrings();
    // Fixes the angle format, so that the texts below read as degrees with one decimal.
    drawing->units.aunits = 0;
    drawing->units.auprec = 1;
    KxDbBezier2* curve = Curve({0, 0}, 45, {10, 0}, -45);
    // Rows run from 0 to 10, so asking for row 11 has to fail.
    EXPECT_EQ(curve->GetSubCount(), 11);
    kx::KxPropDesc row;
    ASSERT_TRUE(curve->ListProps(10, row));
    EXPECT_EQ(row.id, kxPropBezierIncludedAngle);
    EXPECT_EQ(row.readOnly, 1);
    EXPECT_EQ(row.caption, u"Included angle");
    EXPECT_FALSE(curve->ListProps(11, row));

    std::u16string text;
    ASSERT_TRUE(curve->GetPropText(kxPropBezierEndAngle, text));
    EXPECT_EQ(text, u"315.0");
    ASSERT_TRUE(curve->GetPropText(kxPropBezierIncludedAngle, text));
    EXPECT_EQ(text, u"90.0");
    ASSERT_TRUE(curve->GetPropText(kxPropBezierVertexY, text));
    EXPECT_EQ(text, kx::FormatDistance(5, drawing.get()));

    // Moves the vertex from (5, 5) to (0, 5), which turns the start tangent upright and gives the
    // end tangent a slope of -1/2. The next step relies on that slope: from (20, 0) back to x = 0
    // it climbs to 10.
    EXPECT_TRUE(curve->SetPropText(kxPropBezierVertexX, u"0"));
    EXPECT_POINT_NEAR(curve->vertex, 0, 5, 1e-9);
    EXPECT_NEAR(curve->startAngle, 90 * kRadiansPerDegree, 1e-12);
    EXPECT_TRUE(curve->SetPropText(kxPropBezierEndX, u"20"));
    EXPECT_POINT_NEAR(curve->vertex, 0, 10, 1e-9); // the tangents stay: they cross higher up
    // The vertex is checked after the second angle, because with one changed the tangents cross
    // somewhere between.
    EXPECT_TRUE(curve->SetPropText(kxPropBezierStartAngle, u"45"));
    EXPECT_TRUE(curve->SetPropText(kxPropBezierEndAngle, u"-45"));
    EXPECT_POINT_NEAR(curve->vertex, 10, 10, 1e-9);
    // The length is derived and cannot be typed, and a text that is no number is refused as well.
    EXPECT_FALSE(curve->SetPropText(kxPropBezierLength, u"1"));
    EXPECT_FALSE(curve->SetPropText(kxPropBezierStartX, u"one"));
    EXPECT_TRUE(FiredEvents().empty());
}

TEST_F(BezierTest, PointsAnglesAndLengthAreValuesAndPutPointsMoveTheCurve)
{
    KxDbBezier2* curve = Curve({0, 0}, 45, {10, 0}, -45);
    // Clears the shared cells first, so that a property that writes nothing cannot pass with the
    // value of the one before.
    const auto read = [&](int id) {
        kx::ClearValueCells();
        EXPECT_TRUE(curve->GetProp(id)) << id;
        return kx::ValueCells().floatValue;
    };
    // Returns the curve's answer without checking it, so the same helper serves for values that
    // must be refused.
    const auto put = [&](int id, double value) {
        kx::ValueCells().floatValue = value;
        return curve->PutProp(id, kx::PropCellKind::Float);
    };
    EXPECT_DOUBLE_EQ(read(kxPropBezierEndX), 10);
    EXPECT_NEAR(read(kxPropBezierVertexX), 5, 1e-9);
    EXPECT_NEAR(read(kxPropBezierVertexY), 5, 1e-9);
    EXPECT_NEAR(read(kxPropBezierStartAngle), 45 * kRadiansPerDegree, 1e-12);
    EXPECT_NEAR(read(kxPropBezierIncludedAngle), 90 * kRadiansPerDegree, 1e-12);
    // A bent curve has to be longer than its chord of 10.
    EXPECT_GT(read(kxPropBezierLength), 10);

    ASSERT_TRUE(put(kxPropBezierEndX, 20));
    EXPECT_POINT_NEAR(curve->vertex, 10, 10, 1e-9); // the tangents stay and cross further up
    // Only the vertex's height changes, from (10, 10) to (10, 5), and the start tangent turns to
    // point at it.
    ASSERT_TRUE(put(kxPropBezierVertexY, 5));
    EXPECT_POINT_NEAR(curve->vertex, 10, 5, 1e-9);
    EXPECT_NEAR(read(kxPropBezierStartAngle), std::atan2(5, 10), 1e-12);
    EXPECT_FALSE(put(kxPropBezierLength, 1)) << "derived values are not written";
    EXPECT_FALSE(put(kxPropBezierIncludedAngle, 1));
}

} // namespace

} // namespace bezier_test
