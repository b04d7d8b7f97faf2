/*
 * Checks how polyline vertices store bulge, radius, height and flags, and how the measures of a
 * segment are read and written through property identifiers. A vertex depends on its owning
 * polyline: whether that is open or closed decides what the end vertices accept, and changes are
 * announced in its name. Values pass through the shared property cells, filled before a put and
 * read after a get. The polylines are built before event recording starts, so the lists hold only
 * what a test itself causes.
 */
#include "database/vertex.h"

#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "foundation/ge_angle.h"
#include "foundation/property_cells.h"

#include "database_test_support.h"
#include "engine/api/kadrix_ids.h"

#include <cmath>

namespace db_test {
namespace {

class VertexTest : public DrawingTest {
protected:
    // An open polyline (0, 0), (1, 0), (2, 0) in model space; events recorded from here on.
    void SetUp() override
    {
        DrawingTest::SetUp();
        polyline = NewPolyline(*model);
        for (double x : {0.0, 1.0, 2.0})
            polyline->AddVertex({x, 0}, 0, 0, 0);
        first = polyline->FirstVertex();
        middle = first->NextVertex();
        last = polyline->LastVertex();
        RecordEvents();
    }

    // One announced change makes two events in this order: the drawing is modified, then the
    // property changes. The second names the polyline, not the vertex.
    std::vector<RecordedEvent> Announced(int propertyId)
    {
        return {{"PropChanged", &drawing, kx::kEventDrawingModified}, {"EntProp", polyline, propertyId}};
    }

    // The vertex pointers below lead into this polyline's own list; the fixture does not own them
    // separately.
    KxDbPolyline* polyline = nullptr;
    KxVertex* first = nullptr;
    KxVertex* middle = nullptr;
    KxVertex* last = nullptr;
};

TEST_F(VertexTest, TheEndsOfAnOpenPolylineKeepNoBulgeOrRadiusUnlessForced)
{
    struct Case {
        const char* what;
        bool closed;
        bool radius;
        bool force;
        int index; // 0 first, 1 middle, 2 last
        bool taken;
    };
    // On an open polyline the last vertex starts no segment, so it takes no bulge, and neither end
    // is a corner between two segments, so neither takes a radius. Closing the polyline or forcing
    // the call lifts both limits.
    const Case cases[] = {
        {"bulge on the last vertex, open", false, false, false, 2, false},
        {"bulge on the first vertex, open", false, false, false, 0, true},
        {"bulge on the last vertex, closed", true, false, false, 2, true},
        {"bulge on the last vertex, forced", false, false, true, 2, true},
        {"radius on the first vertex, open", false, true, false, 0, false},
        {"radius on the last vertex, open", false, true, false, 2, false},
        {"radius on a middle vertex", false, true, false, 1, true},
        {"radius on the first vertex, closed", true, true, false, 0, true},
        {"radius on the last vertex, forced", false, true, true, 2, true},
    };
    for (const Case& c : cases) {
        KxVertex* vertex = c.index == 0 ? first : c.index == 1 ? middle : last;
        // The preset 9 shows that a refused call resets the field to 0; it does not leave the old
        // value.
        vertex->bulge = 9;
        polyline->plineFlags = c.closed ? uint32_t(kPlineClosed) : 0u;
        RecordedEvents().clear();
        c.radius ? vertex->SetRadius(0.5, c.force) : vertex->SetBulge(0.5, c.force);
        // SetRadius and SetBulge write the same field, so one check serves both; only the
        // announced property differs.
        EXPECT_EQ(vertex->bulge, c.taken ? 0.5 : 0) << c.what;
        if (c.taken)
            EXPECT_EQ(RecordedEvents(), Announced(c.radius ? kxPropVertexRadius : kxPropVertexBulge)) << c.what;
        else
            EXPECT_TRUE(RecordedEvents().empty()) << c.what;
    }
}

TEST_F(VertexTest, SettersAnnounceThroughTheirPolylineOnlyWhenItIsInABlock)
{
    middle->SetZ(4);
    middle->SetPathEnd(true);
    EXPECT_EQ(middle->z, 4);
    EXPECT_TRUE(middle->IsPathEnd());
    // Two setter calls give two pairs of events, four in all, in the order of the calls.
    std::vector<RecordedEvent> expected = Announced(kxPropVertexZ);
    for (const RecordedEvent& e : Announced(kxPropVertexPathEnd))
        expected.push_back(e);
    EXPECT_EQ(RecordedEvents(), expected);
    middle->SetPathEnd(false);
    EXPECT_FALSE(middle->IsPathEnd());

    // This polyline is in no block, so its vertices keep their new values without announcing them.
    KxDbPolyline loose(nullptr);
    KxVertex* vertex = loose.AddVertex({0, 0}, 0, 0, 0);
    RecordedEvents().clear();
    vertex->SetZ(1);
    // Forced, because the only vertex of an open polyline is also its last and would otherwise
    // refuse the bulge.
    vertex->SetBulge(1, true);
    EXPECT_TRUE(RecordedEvents().empty());
}

TEST_F(VertexTest, ACopyTakesEverythingButTheOwner)
{
    // The source names the polyline as owner but is not added to its list. The numbers after the
    // point are bulge, start width and end width.
    KxVertex source(polyline, {1, 2}, 0.5, 1.5, 2.5);
    source.z = 3;
    source.flags = kVertexPathEnd | kVertexGenerated;
    KxDbPolyline other(nullptr);
    KxVertex copy(&other, source);
    EXPECT_EQ(copy.Owner(), &other);
    EXPECT_EQ(copy.marker, kVertexMarker);
    EXPECT_EQ(copy.point.x, 1);
    EXPECT_EQ(copy.point.y, 2);
    EXPECT_EQ(copy.z, 3);
    EXPECT_EQ(copy.bulge, 0.5);
    EXPECT_EQ(copy.startWidth, 1.5);
    EXPECT_EQ(copy.endWidth, 2.5);
    EXPECT_EQ(copy.flags, kVertexPathEnd | kVertexGenerated);
}

// Reads a property that is returned in the float cell. Clearing first keeps an older value from
// being taken for the answer.
double GetVertex(const KxVertex& vertex, int id)
{
    ClearValueCells();
    EXPECT_TRUE(vertex.GetProp(id)) << id;
    return ValueCells().floatValue;
}

// True means that the property takes puts here, not that the value was kept: a bulge on the last
// vertex of an open polyline returns true and stays 0.
bool PutVertex(KxVertex& vertex, int id, double value)
{
    ValueCells().floatValue = value;
    return vertex.PutProp(id, PropCellKind::Float);
}

TEST_F(VertexTest, BulgePutsKeepTheEndOfAnOpenPolylineStraight)
{
    EXPECT_TRUE(PutVertex(*last, kxPropVertexBulge, 0.5));
    EXPECT_EQ(last->bulge, 0);
    EXPECT_TRUE(RecordedEvents().empty());
    EXPECT_TRUE(PutVertex(*middle, kxPropVertexBulge, 0.5));
    EXPECT_EQ(middle->bulge, 0.5);
    EXPECT_EQ(RecordedEvents(), Announced(kxPropVertexBulge));

    // While the vertex is fixed its bulge reads 0. Releasing it gives 1.0 and does not bring back
    // the 0.5 set before.
    ValueCells().boolValue = true;
    EXPECT_TRUE(middle->PutProp(kxPropVertexFixed, PropCellKind::Bool));
    EXPECT_EQ(GetVertex(*middle, kxPropVertexBulge), 0);
    ValueCells().boolValue = false;
    EXPECT_TRUE(middle->PutProp(kxPropVertexFixed, PropCellKind::Bool));
    EXPECT_EQ(GetVertex(*middle, kxPropVertexBulge), 1.0);
}

TEST_F(VertexTest, PlacesInTheList)
{
    ClearValueCells();
    ASSERT_TRUE(last->GetProp(kxPropVertexIndex));
    // The index counts from 0, so the last of three vertices is 2.
    EXPECT_EQ(ValueCells().intValue, 2);
    struct Case {
        KxVertex* vertex;
        bool first, last;
    };
    for (const Case& c : {Case{first, true, false}, Case{middle, false, false}, Case{last, false, true}}) {
        ASSERT_TRUE(c.vertex->GetProp(kxPropVertexIsFirst));
        EXPECT_EQ(ValueCells().boolValue, c.first);
        ASSERT_TRUE(c.vertex->GetProp(kxPropVertexIsLast));
        EXPECT_EQ(ValueCells().boolValue, c.last);
    }
    for (int id : {5004, 5017, 5020, 5026})
        EXPECT_FALSE(middle->GetProp(id)) << id;
    for (int id : {5004, 5008, 5009, 5010, 5017, 5024, 5025, 5026})
        EXPECT_FALSE(PutVertex(*middle, id, 1)) << id;
    // The last vertex of an open polyline has no segment to measure or move.
    for (int id : {5013, 5014, 5015, 5016, 5022, 5023})
        EXPECT_FALSE(PutVertex(*last, id, 1)) << id;
    // Reading still works where writing is refused: a missing segment has length 0.
    EXPECT_EQ(GetVertex(*last, kxPropVertexSegLength), 0);
    EXPECT_TRUE(RecordedEvents().empty());
}

TEST_F(VertexTest, ArcOfTheSegmentByAngleAndHeight)
{
    // This makes the first segment a chord of length 10. With an angle of pi it is a half circle:
    // bulge tan(pi / 4) = 1, radius 5, arc length 5 pi and height 5.
    middle->point.Set(10, 0);
    EXPECT_TRUE(PutVertex(*first, kxPropVertexArcAngle, kPi));
    EXPECT_NEAR(std::fabs(first->bulge), 1, 1e-12);
    EXPECT_NEAR(GetVertex(*first, kxPropVertexArcRadius), 5, 1e-9);
    EXPECT_NEAR(GetVertex(*first, kxPropVertexArcLength), 5 * kPi, 1e-9);
    EXPECT_NEAR(std::fabs(GetVertex(*first, kxPropVertexArcAngle)), kPi, 1e-9);
    EXPECT_NEAR(std::fabs(GetVertex(*first, kxPropVertexArcHeight)), 5, 1e-9);

    RecordedEvents().clear();
    EXPECT_TRUE(PutVertex(*first, kxPropVertexArcHeight, 2));
    // Bulge is twice the height divided by the chord: 2 * 2 / 10 = 0.4. The change is announced as
    // a bulge, since that is the stored value.
    EXPECT_NEAR(first->bulge, 0.4, 1e-12);
    EXPECT_EQ(RecordedEvents(), Announced(kxPropVertexBulge));
    // No turn, a full turn and an angle within about 0.0007 of a full turn all make the segment
    // straight. The bulge starts at 0.3 each time so that the reset to 0 is visible.
    for (double straight : {0.0, 2 * kPi, -6.2825}) {
        first->bulge = 0.3;
        EXPECT_TRUE(PutVertex(*first, kxPropVertexArcAngle, straight)) << straight;
        EXPECT_EQ(first->bulge, 0) << straight;
    }
    // A straight segment has arc length 0, not the length of its chord.
    EXPECT_EQ(GetVertex(*first, kxPropVertexArcLength), 0);
}

// A closed square with side 10, running (0, 0), (10, 0), (10, 10), (0, 10). It is closed before
// recording starts, so closing leaves no event in the list.
class ClosedSquareVertexTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        polyline = NewPolyline(*model);
        for (const CGePoint& p : {CGePoint(0, 0), CGePoint(10, 0), CGePoint(10, 10), CGePoint(0, 10)})
            polyline->AddVertex(p, 0, 0, 0);
        polyline->SetClosed(true);
        RecordEvents();
    }
    KxDbPolyline* polyline = nullptr;
};

TEST_F(ClosedSquareVertexTest, TheLastSegmentRunsBackToTheFirstVertex)
{
    KxVertex* last = polyline->LastVertex();
    KxVertex* first = polyline->FirstVertex();
    EXPECT_EQ(GetVertex(*last, kxPropVertexSegLength), 10);
    // The segment runs straight down from (0, 10) to (0, 0). Its angle is given as 3 pi / 2, not
    // as -pi / 2.
    EXPECT_NEAR(GetVertex(*last, kxPropVertexSegAngle), 3 * kPi / 2, 1e-12);
    EXPECT_EQ(GetVertex(*last, kxPropVertexSegDY), -10);

    // A put on a segment measure moves the end of the segment and keeps its start: the first
    // vertex goes to x = 0 + 5.
    EXPECT_TRUE(PutVertex(*last, kxPropVertexSegDX, 5));
    EXPECT_TRUE(first->point.EqualsTol(CGePoint(5, 0), 0));
    EXPECT_TRUE(RecordedEvents().empty()); // the successor is moved directly

    last->bulge = 0.5; // the arc measures do not wrap
    EXPECT_EQ(GetVertex(*last, kxPropVertexArcLength), 0);
    EXPECT_FALSE(PutVertex(*last, kxPropVertexArcAngle, 1));

    // A length must be above zero; a refused one leaves the first vertex where it was.
    EXPECT_FALSE(PutVertex(*last, kxPropVertexSegLength, 0));
    EXPECT_FALSE(PutVertex(*last, kxPropVertexSegLength, -3));
    EXPECT_TRUE(first->point.EqualsTol(CGePoint(5, 0), 0));
    EXPECT_TRUE(PutVertex(*last, kxPropVertexSegLength, 20));
    // The direction (5, -10) is kept and scaled from about 11.18 to 20, which puts the first
    // vertex near (8.94, -7.89).
    EXPECT_NEAR(first->point.x, 0 + 5.0 * 20 / std::hypot(5.0, 10.0), 1e-9);
    EXPECT_NEAR(first->point.y, 10 - 10.0 * 20 / std::hypot(5.0, 10.0), 1e-9);

    // Setting the angle keeps the length: the next vertex, until now at (10, 0), swings around the
    // first one to a place straight above it.
    EXPECT_TRUE(PutVertex(*first, kxPropVertexSegAngle, kPi / 2));
    EXPECT_NEAR(first->NextVertex()->point.x, first->point.x, 1e-9);
    EXPECT_NEAR(first->NextVertex()->point.y, first->point.y + std::hypot(10 - first->point.x, first->point.y), 1e-9);
}

TEST_F(ClosedSquareVertexTest, AZeroLengthSegmentHasNoDirectionToKeep)
{
    KxVertex* first = polyline->FirstVertex();
    // Both ends now coincide, so there is no length to swing to a new angle; the put is refused
    // and nothing moves.
    first->NextVertex()->point = first->point;
    EXPECT_FALSE(PutVertex(*first, kxPropVertexSegAngle, 1));
    EXPECT_TRUE(first->NextVertex()->point.EqualsTol(first->point, 0));
}

} // namespace
} // namespace db_test
