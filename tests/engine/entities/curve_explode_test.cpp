// Circles and arcs exploded into polylines while the engine lets arcs explode.
#include "database/layer.h"
#include "database/layer_table.h"
#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"

#include "entity_test_support.h"

#include <algorithm>
#include <cmath>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace curve_explode_test {

namespace {

using kx::CGePoint;
using kx::KxDbPolyline;

using kx::kRadiansPerDegree;

// Runs with the option explodeArcs on, which circles and arcs need before they explode. The helper
// methods add sources to the fixture's block and check what is common to all the polylines made
// from them.
class CurveExplodeTest : public EntityTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the option holds whatever that set-up does to the
        // options.
        EntityTest::SetUp();
        kx::CurrentOptions().explodeArcs = true;
    }

    kx::KxDbCircle* MakeCircle(double x, double y, double radius)
    {
        return kx::AddCircleAt(*block, {x, y}, false, radius);
    }

    // Takes the start and the sweep in degrees, not a start and an end; a negative sweep runs
    // clockwise. The centre is always (1, 2), so radius 1 with 0 and 90 runs from (2, 2) to (1,
    // 3).
    kx::KxDbArc* MakeArc(double radius, double startDegrees, double sweepDegrees)
    {
        return kx::AddArcCenter(*block, {1, 2}, radius, startDegrees * kRadiansPerDegree,
                                sweepDegrees * kRadiansPerDegree);
    }

    // Explodes and checks the one polyline made: fit 0, straight, no widths, in the source's block.
    KxDbPolyline* Exploded(kx::KxDbEntity& source)
    {
        // Cleared here, so that after the call FiredEvents() holds what this explosion announced
        // and nothing of how the source was prepared.
        FiredEvents().clear();
        int count = 0;
        kx::KxDbEntity* made = nullptr;
        const int before = block->CountEnts();
        EXPECT_TRUE(source.Explode(&count, &made));
        EXPECT_EQ(count, 1);
        // Exactly one more entity: the polyline is added and the source is still in the block.
        EXPECT_EQ(block->CountEnts(), before + 1);
        auto* polyline = dynamic_cast<KxDbPolyline*>(made);
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // pointer. The null is passed on instead, and callers have to check it.
        if (!polyline)
            return nullptr;
        EXPECT_EQ(polyline->Block(), block);
        EXPECT_EQ(polyline->fitType, kx::kPlineFitBulge);
        for (const kx::KxVertex* v = polyline->FirstVertex(); v; v = v->NextVertex()) {
            EXPECT_EQ(v->bulge, 0);
            EXPECT_EQ(v->startWidth, 0);
            EXPECT_EQ(v->endWidth, 0);
        }
        return polyline;
    }
};

// A refusal leaves both outputs as they were, which is why the count starts at -1: a zero written
// on the way out would be noticed.
TEST_F(CurveExplodeTest, NothingExplodesWhileArcsDoNotExplode)
{
    kx::CurrentOptions().explodeArcs = false;
    kx::KxDbCircle* circle = MakeCircle(0, 0, 1);
    kx::KxDbArc* arc = MakeArc(1, 0, 90);
    const int before = block->CountEnts();
    int count = -1;
    kx::KxDbEntity* made = nullptr;
    EXPECT_FALSE(circle->Explode(&count, &made));
    EXPECT_FALSE(arc->Explode(&count, &made));
    EXPECT_EQ(count, -1);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(block->CountEnts(), before);
}

// A quarter turn gets as many steps as the setting splineSegments, so the 120 vertices correspond
// to a setting of 30. The polyline is closed by its flag and not by a repeated vertex. It starts
// at the rightmost point, (3 + 5, -2).
TEST_F(CurveExplodeTest, ACircleGivesAClosedPolylineOfFourStepsPerQuarterFromItsRightmostPoint)
{
    kx::KxDbCircle* circle = MakeCircle(3, -2, 5);
    KxDbPolyline* polyline = Exploded(*circle);
    ASSERT_NE(polyline, nullptr);
    EXPECT_TRUE(polyline->IsClosed());
    ASSERT_EQ(polyline->VertexCount(), 120);
    EXPECT_POINT_NEAR(polyline->FirstVertex()->point, 8, -2, 1e-12);
    for (const kx::KxVertex* v = polyline->FirstVertex(); v; v = v->NextVertex())
        EXPECT_NEAR(v->point.DistanceTo(circle->center), 5, 1e-9);
    // The circle stays: the caller erases it.
    EXPECT_FALSE(circle->IsErased());
}

// The count is 4 × segments × sweep / 360, rounded, with the setting first held between 2 and 50
// and the result raised to at least 3. A sweep of 90 at 30 gives 120 / 4 = 30; a sweep of 1 gives
// 0.33, rounds to 0 and becomes 3; 360 at 500 counts as 50 and gives 200.
TEST_F(CurveExplodeTest, ArcVertexCountsFollowTheSweep)
{
    struct Case {
        double sweepDegrees;
        int segments;
        int vertices;
    };
    const Case cases[] = {
        {90, 30, 30},    // a quarter turn
        {-90, 30, 30},   // clockwise alike
        {1, 30, 3},      // never fewer than 3
        {45, 2, 3},      // 8 per turn: 1.5 rounds to 1, raised to 3
        {180, 1, 4},     // the setting is taken as 2 at least
        {360, 500, 200}, // and as 50 at most
    };
    for (const Case& c : cases) {
        // Has to be set before the explosion, which reads the setting at that moment.
        kx::CurrentOptions().splineSegments = c.segments;
        kx::KxDbArc* arc = MakeArc(2, 30, c.sweepDegrees);
        KxDbPolyline* polyline = Exploded(*arc);
        ASSERT_NE(polyline, nullptr);
        EXPECT_FALSE(polyline->IsClosed());
        EXPECT_EQ(polyline->VertexCount(), c.vertices) << c.sweepDegrees << " " << c.segments;
        EXPECT_POINT_NEAR(polyline->FirstVertex()->point, arc->GetStartPoint().x, arc->GetStartPoint().y, 1e-12);
        // Both ends of the arc are vertices, so n vertices make n - 1 chords: a quarter turn with
        // 30 vertices has 29.
        EXPECT_POINT_NEAR(polyline->LastVertex()->point, arc->GetEndPoint().x, arc->GetEndPoint().y, 1e-9);
    }
}

// The centre takes one of the 30 places, and the vertex before it is the arc's end, (1, 2 + 2).
// That leaves 29 vertices for the arc itself.
TEST_F(CurveExplodeTest, ASectorEndsAtTheCentre)
{
    kx::KxDbArc* arc = MakeArc(2, 0, 90);
    arc->SetSector(true);
    KxDbPolyline* polyline = Exploded(*arc);
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->VertexCount(), 30);
    EXPECT_POINT_NEAR(polyline->LastVertex()->point, 1, 2, 0);
    EXPECT_POINT_NEAR(polyline->LastVertex()->PrevVertex()->point, 1, 4, 1e-12);
}

// Sets every attribute to a value unlike its default, so a forgotten copy shows. Layer, colours,
// linetype scale, lineweight, alpha and elevation pass to the polyline; user data, extra data,
// selection and pick mark do not.
TEST_F(CurveExplodeTest, ThePolylineTakesTheSourcesAttributesAndFlagsButNotItsMarksUserDataOrExtraData)
{
    kx::KxDbLayer* walls = drawing->Layers().Add(u"Walls", kx::kColorByLayer, nullptr, -1, false, true);
    ASSERT_NE(walls, nullptr);
    kx::KxDbCircle* circle = MakeCircle(0, 0, 1);
    kx::KxDbArc* arc = MakeArc(1, 0, 90);
    for (kx::KxDbEntity* source : {static_cast<kx::KxDbEntity*>(circle), static_cast<kx::KxDbEntity*>(arc)}) {
        ASSERT_TRUE(source->SetLayer(walls));
        source->SetColor(0x123456);
        source->SetBorderColor(0x654321);
        ASSERT_TRUE(source->SetLinetypeScale(2.5));
        source->SetLineweight(35);
        source->SetAlpha(128);
        source->SetZ(7.5);
        source->SetUserData(42);
        source->SetXDataText(u"note");
        source->SetFlagBits(kx::kEntFlagFilled | kx::kEntFlagBorder | kx::kEntFlagHidden | kx::kEntFlagSelected |
                                kx::kEntFlagPickMark,
                            true);
        // Makes sure the source does carry extra data; otherwise its absence from the polyline
        // would prove nothing.
        ASSERT_TRUE(source->HasFlag(kx::kEntFlagHasXData));

        KxDbPolyline* polyline = Exploded(*source);
        ASSERT_NE(polyline, nullptr);
        EXPECT_EQ(polyline->Layer(), walls);
        EXPECT_EQ(polyline->Color(), 0x123456u);
        EXPECT_EQ(polyline->BorderColor(), 0x654321u);
        EXPECT_EQ(polyline->LinetypeScale(), 2.5f);
        EXPECT_EQ(polyline->Lineweight(), 35);
        EXPECT_EQ(polyline->Alpha(), 128);
        EXPECT_EQ(polyline->Z(), 7.5);
        EXPECT_EQ(polyline->UserData(), 0);
        // Filled and bordered like the source; neither selected nor picked; no extra data claimed.
        const uint32_t expected = kx::kEntFlagFilled | kx::kEntFlagBorder | kx::kEntFlagHidden;
        // The refresh mark is masked out because it tells of pending work and not of a copied
        // attribute. The other bits must match exactly, so a flag copied by mistake fails too.
        EXPECT_EQ(polyline->Flags() & ~kx::kEntFlagRefresh, expected) << std::hex << polyline->Flags();
        EXPECT_EQ(polyline->XDataSize(), 0);

        // Its record reads back without extra data it never had.
        kx::KxDbEntity* copy = RoundTrip(*polyline, StreamForm::memory);
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->HasFlag(kx::kEntFlagHasXData));
        EXPECT_EQ(static_cast<KxDbPolyline*>(copy)->VertexCount(), polyline->VertexCount());
    }
}

// Fixes the order of announcements: first the change of the fill, then one change of the drawing
// for each vertex. A circle puts its closing in front of these.
TEST_F(CurveExplodeTest, EventsAnnounceTheClearedFillThenOnlyTheDrawingChanging)
{
    kx::KxDbArc* arc = MakeArc(1, 0, 90);
    KxDbPolyline* polyline = Exploded(*arc);
    ASSERT_NE(polyline, nullptr);
    std::vector<FiredEvent> expected = SetterEvents(polyline, kxPropEntFilled);
    for (int k = 0; k < polyline->VertexCount(); ++k)
        expected.push_back({FiredEvent::PropChanged, drawing.get(), kx::kEventDrawingModified});
    EXPECT_EQ(FiredEvents(), expected);

    // A circle is closed first, which announces itself before the fill.
    kx::KxDbCircle* circle = MakeCircle(0, 0, 1);
    polyline = Exploded(*circle);
    ASSERT_NE(polyline, nullptr);
    const std::vector<FiredEvent> closing = SetterEvents(polyline, kxPropPlineClosed);
    const std::vector<FiredEvent> filling = SetterEvents(polyline, kxPropEntFilled);
    // The three-iterator form of std::equal does not check where the second range ends, so the
    // list must be known to hold the two closing events and the two filling events before they are
    // compared.
    ASSERT_GE(FiredEvents().size(), 4u);
    EXPECT_TRUE(std::equal(closing.begin(), closing.end(), FiredEvents().begin()));
    EXPECT_TRUE(std::equal(filling.begin(), filling.end(), FiredEvents().begin() + 2));

    // The switch acts beyond this entity, so it is turned on again straight after the explosion.
    // Exploded() has emptied the list before, so an empty list means that this run announced
    // nothing.
    kx::SetEventsEnabled(false);
    ASSERT_NE(Exploded(*arc), nullptr);
    kx::SetEventsEnabled(true);
    EXPECT_TRUE(FiredEvents().empty());
}

} // namespace

} // namespace curve_explode_test
