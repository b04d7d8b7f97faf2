// The hatch entity: pattern name, boundaries by points and by entities, associativity, record,
// copies, transforms, explode, display and properties.
#include "entities/hatch.h"

#include "database/grip.h"
#include "database/prop_desc.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_shape.h"
#include "display/display_list.h"
#include "entities/arc.h"
#include "entities/circle.h"
#include "entities/ellipse.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/polyline.h"
#include "entities/rectangle.h"
#include "foundation/engine_settings.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/property_cells.h"

#include "entity_test_support.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using kx::CGePoint;
using kx::KxDbHatch;

// Where the fill's first piece starts on the left.
double FirstPieceLeft(const KxDbHatch& hatch)
{
    // The list must not be empty, so callers need a hatch whose fill has been generated. Taking
    // the smaller x of the two ends makes the answer independent of the direction in which the
    // piece was drawn.
    const kx::KxHatchDash& piece = hatch.Dashes().front();
    return std::fmin(piece.start.x, piece.end.x);
}

// Fixture for the hatch tests. Its helpers create entities in the inherited block and hand back
// plain pointers. A helper hatch has either its own points or listed entities as boundary, and
// that choice decides whether it is associative.
class HatchTest : public EntityTest {
protected:
    // A closed square polyline.
    kx::KxDbPolyline* SquarePolyline(double x, double y, double side)
    {
        kx::KxDbPolyline* polyline = kx::NewPolyline(*block);
        // The corners run counter-clockwise from the lower left. Only four vertices are stored;
        // the closed flag supplies the fourth side, which is why loops built from this polyline
        // count 5 points and not 4.
        for (const CGePoint& p :
             {CGePoint(x, y), CGePoint(x + side, y), CGePoint(x + side, y + side), CGePoint(x, y + side)})
            polyline->AddVertex(p, 0, 0, 0);
        polyline->SetClosed(true);
        return polyline;
    }

    // A point-bounded hatch of one square loop with horizontal lines one unit apart.
    KxDbHatch* PointHatch(double side = 10)
    {
        KxDbHatch* hatch = kx::NewHatch(*block);
        // The calls depend on their order: start empties the old boundary, points go into the open
        // loop, ending the loop records its size, and ending the boundary finishes the input. The
        // pattern comes last, when there is an area to fill.
        hatch->BoundaryStart();
        for (const CGePoint& p : {CGePoint(0, 0), CGePoint(side, 0), CGePoint(side, side), CGePoint(0, side)})
            hatch->BoundaryPoint(p);
        hatch->BoundaryEndLoop();
        hatch->BoundaryEnd();
        // The numbers are angle 0, origin 0,0 and offset 0,1 to the next line. With no dash
        // lengths after them the lines are continuous.
        hatch->SetPattern(1, 0, u"", u"0, 0,0, 0,1");
        return hatch;
    }

    // An associative hatch of the entities with horizontal lines one unit apart.
    KxDbHatch* EntityHatch(std::initializer_list<kx::KxDbEntity*> boundary)
    {
        KxDbHatch* hatch = kx::NewHatch(*block);
        // EXPECT is used here because the ASSERT macros return without a value and cannot stand in
        // a function that returns a pointer. A refused entity is reported, and the hatch still
        // comes back.
        for (kx::KxDbEntity* entity : boundary)
            EXPECT_TRUE(hatch->AddBoundaryEntity(*entity));
        EXPECT_TRUE(hatch->SetPattern(1, 0, u"", u"0, 0,0, 0,1"));
        return hatch;
    }

    // Regenerates the model view, as the drawing window does after an edit.
    void Regen() { drawing->Views().FirstView()->Regen(nullptr); }
};

TEST_F(HatchTest, PatternNameRules)
{
    KxDbHatch* hatch = kx::NewHatch(*block);
    // A new hatch starts solid and associative although it has no boundary yet. Giving it points
    // of its own is what ends the association.
    EXPECT_TRUE(hatch->IsSolid());
    EXPECT_TRUE(hatch->IsAssociative());
    hatch->SetPatternName(u"BRICKS");
    EXPECT_TRUE(hatch->IsSolid()) << "only a pattern clears the solid flag";
    EXPECT_EQ(hatch->GetPatternName(), u"BRICKS");
    hatch->ParsePattern(u"0, 0,0, 0,1");
    EXPECT_FALSE(hatch->IsSolid());
    // The name SOLID is matched without regard to case. Unlike other names it changes the fill:
    // the solid flag comes back and the parsed pattern lines are dropped.
    hatch->SetPatternName(u"sOlId");
    EXPECT_TRUE(hatch->IsSolid());
    EXPECT_TRUE(hatch->PatternLines().empty());
    // An overlong name is cut to the limit instead of being refused.
    hatch->SetPatternName(std::u16string(100, u'N'));
    EXPECT_EQ(hatch->GetPatternName().size(), KxDbHatch::kMaxNameLength);
}

TEST_F(HatchTest, BoundaryByPointsRefusesRepeatsAndOverflow)
{
    KxDbHatch* hatch = kx::NewHatch(*block);
    hatch->BoundaryStart();
    EXPECT_TRUE(hatch->BoundaryPoint({0, 0}));
    EXPECT_FALSE(hatch->BoundaryPoint({0, 0})) << "a repeated point";
    EXPECT_TRUE(hatch->BoundaryPoint({4, 0}));
    EXPECT_TRUE(hatch->BoundaryPoint({4, 2}));
    EXPECT_TRUE(hatch->BoundaryEndLoop());
    EXPECT_TRUE(hatch->BoundaryPoint({9, 9})); // in a loop never ended
    hatch->BoundaryEnd();
    // The stray fourth point stays in the vertex list and widens the extents to x = 9, but no loop
    // counts it. The vertices can therefore outnumber the sum of the loop sizes.
    EXPECT_EQ(hatch->Vertices().size(), 4u);
    EXPECT_EQ(hatch->LoopSizes(), std::vector<int32_t>{3});
    EXPECT_EQ(hatch->Extents().x2, 9);

    // Starting again clears the earlier loop, otherwise the last of these calls would already be
    // over the limit. Ending a loop without points still uses up one loop.
    hatch->BoundaryStart();
    for (int k = 0; k < KxDbHatch::kMaxLoops; ++k)
        ASSERT_TRUE(hatch->BoundaryEndLoop());
    EXPECT_FALSE(hatch->BoundaryEndLoop());
    EXPECT_FALSE(hatch->BoundaryPoint({1, 1})) << "no loop is left to hold the point";

    hatch->BoundaryStart();
    for (int k = 0; k < KxDbHatch::kMaxBoundaryPoints; ++k)
        ASSERT_TRUE(hatch->BoundaryPoint({double(k), 0}));
    // The point differs from the last one accepted, so its refusal comes from the point limit and
    // not from the rule against repeats.
    EXPECT_FALSE(hatch->BoundaryPoint({-1, 0}));
}

TEST_F(HatchTest, GripPointIsThePerimeterWeightedCentre)
{
    KxDbHatch* hatch = kx::NewHatch(*block);
    kx::CGeVertexList polygon;
    // Weighting the middle of each side by its length gives x = (2*4 + 4*2 + 2*4 + 0*2) / 12 = 2
    // and y = (0*4 + 1*2 + 2*4 + 1*2) / 12 = 1. The closing side must count: without it x would be
    // 24 / 10 = 2.4.
    for (const CGePoint& p : {CGePoint(0, 0), CGePoint(4, 0), CGePoint(4, 2), CGePoint(0, 2)})
        polygon.AddPoint(p);
    ASSERT_TRUE(hatch->SetBoundaryFromPolygon(polygon));
    // Points taken from a polygon belong to the hatch itself, so the association a new hatch
    // starts with is switched off.
    EXPECT_FALSE(hatch->IsAssociative());
    EXPECT_POINT_NEAR(hatch->GripPoint(), 2, 1, 1e-12);
    kx::KxGrip grip;
    ASSERT_TRUE(hatch->GetGrip(0, grip));
    EXPECT_POINT_NEAR(grip.point, 2, 1, 1e-12);
    // A hatch has a single grip, at index 0, and any further index is answered with false.
    EXPECT_FALSE(hatch->GetGrip(1, grip));

    kx::CGeVertexList closedTriangle;
    for (const CGePoint& p : {CGePoint(0, 0), CGePoint(1, 0), CGePoint(0, 0)})
        closedTriangle.AddPoint(p);
    closedTriangle.SetClosed(true);
    EXPECT_FALSE(hatch->AppendLoop(closedTriangle)) << "a closed list of 3 points holds only 2";
}

TEST_F(HatchTest, BoundaryEntitiesOfClosedKindsOnly)
{
    kx::KxDbPolyline* open = SquarePolyline(0, 0, 1);
    open->SetClosed(false);
    kx::KxDbArc* arc = kx::AddArcCenter(*block, {0, 0}, 1, 0, 1);
    kx::KxDbLine* line = kx::AddLinePts(*block, {0, 0}, {1, 1});
    KxDbHatch* hatch = kx::NewHatch(*block);
    EXPECT_FALSE(hatch->AddBoundaryEntity(*open));
    EXPECT_FALSE(hatch->AddBoundaryEntity(*arc));
    EXPECT_FALSE(hatch->AddBoundaryEntity(*line));
    // The same arc that was refused above is accepted once it is a sector, because its outline is
    // then closed.
    arc->sector = 1;
    EXPECT_TRUE(hatch->AddBoundaryEntity(*arc));
    EXPECT_TRUE(hatch->AddBoundaryEntity(*kx::AddCircleAt(*block, {5, 5}, false, 2)));
    EXPECT_TRUE(hatch->AddBoundaryEntity(*kx::AddRect(*block, {9, 9}, 0, 2, 2, 0, 0)));
    EXPECT_TRUE(hatch->AddBoundaryEntity(*SquarePolyline(20, 20, 3)));
    // Accepting an entity marks it as a hatch boundary; a refused one stays unmarked.
    EXPECT_TRUE(arc->HasFlag(kx::kEntFlagHatchBoundary));
    EXPECT_FALSE(line->HasFlag(kx::kEntFlagHatchBoundary));
    hatch->BuildLoopsFromEntities();
    // Each accepted entity gives one loop, in the order they were added: arc, circle, rectangle,
    // polyline. The last size is therefore that of the square, 4 corners and the repeated first
    // one.
    EXPECT_EQ(hatch->LoopCount(), 4);
    EXPECT_EQ(hatch->LoopSizes().back(), 5) << "the drawn path repeats its first point";
    EXPECT_TRUE(block->IsHatchBoundary(*arc));
}

TEST_F(HatchTest, AnAssociativeHatchFollowsItsBoundary)
{
    kx::KxDbPolyline* square = SquarePolyline(0, 0, 10);
    KxDbHatch* hatch = EntityHatch({square});
    // Lines one unit apart could lie at y = 0 to 10, which is eleven places, yet ten pieces are
    // expected: the two edges of the square together account for one piece.
    ASSERT_EQ(hatch->DashCount(), 10);
    hatch->Move({100, 0});
    EXPECT_EQ(hatch->Extents().x1, 0) << "the hatch follows its boundary, not its own moves";

    square->Move({50, 0});
    // Moving the boundary marks the hatch and sets the block's pending flag. The regeneration then
    // rebuilds the marked hatch and clears the pending flag, so the new extents are read only
    // after it.
    EXPECT_TRUE(hatch->HasFlag(kx::kEntFlagRefresh));
    EXPECT_TRUE(block->hatchRefreshPending);
    Regen();
    EXPECT_EQ(hatch->Extents().x1, 50);
    EXPECT_NEAR(FirstPieceLeft(*hatch), 50, 1e-9);
    EXPECT_FALSE(block->hatchRefreshPending);
}

// Moving an associative hatch alone leaves it as it is: no undo step is recorded for Ctrl+Z to spend;
// moved with its boundary, the step is the boundary's.
TEST_F(HatchTest, MovingAnAssociativeHatchAloneRecordsNoStep)
{
    kx::KxDbPolyline* square = SquarePolyline(0, 0, 10);
    KxDbHatch* hatch = EntityHatch({square});
    ASSERT_TRUE(block->SelectEnt(*hatch, true));
    block->undoStepSwitch = 1;
    // Only the hatch is selected for this first move. It must neither shift the hatch nor break
    // its association, and the undo count at the end shows that it recorded nothing.
    block->SelMove({30, 0}, false, false);
    EXPECT_TRUE(hatch->IsAssociative());
    block->Unselect();
    ASSERT_TRUE(block->SelectEnt(*square, true));
    ASSERT_TRUE(block->SelectEnt(*hatch, true));
    block->undoStepSwitch = 1;
    block->SelMove({30, 0}, false, false);
    Regen();
    // The result is 30 and not 60: the hatch follows its boundary once, and being selected as well
    // adds no second shift.
    EXPECT_EQ(hatch->Extents().x1, 30);
    // The extents are read after this without a regeneration, so the undo itself has to bring the
    // hatch back along with the polyline.
    ASSERT_TRUE(block->Undo());
    EXPECT_EQ(hatch->Extents().x1, 0);
    EXPECT_FALSE(block->Undo()) << "the hatch's own move left nothing to undo";
}

TEST_F(HatchTest, DraggingABoundarysGripRefreshesItsHatch)
{
    // The ellipse's centre grip stores its point without the setters' ending.
    kx::KxDbEllipse* ellipse = kx::NewEllipse(*block);
    KxDbHatch* hatch = EntityHatch({ellipse});
    // Clears a refresh that may be left from building the hatch, so that the flag checked after
    // the drag speaks of the drag alone.
    Regen();
    ASSERT_FALSE(hatch->HasFlag(kx::kEntFlagRefresh));
    ASSERT_TRUE(block->SelectEnt(*ellipse, true));
    ASSERT_NE(block->Selection().FirstGrip(), nullptr);
    block->Selection().FirstGrip()->selected = 1;
    // The argument is the point the grip goes to, not an offset. With the centre at x = 20 and the
    // left edge expected at 19, the new ellipse has a half-width of 1.
    block->MoveGrips({20, 0}, 0);
    EXPECT_FALSE(hatch->HasFlag(kx::kEntFlagRefresh)) << "refreshed with the ellipse, no regeneration needed";
    EXPECT_NEAR(hatch->Extents().x1, 19, 1e-2) << "the outline is a polygon";
}

// Hatch and boundary selected, the boundary's grip dragged as the drawing window drops it: the hatch
// shows at the new place at once, without a regeneration, and goes back with the grip's undo.
TEST_F(HatchTest, AHatchFollowsItsBoundarysGripDragAndItsUndo)
{
    struct Case {
        const char* what;
        bool rectangle;
        CGePoint grip, to;
        double lowAfter; // the hatch's lowest y after the drag
    };
    // The rectangle is 20 high and centred at y = 10, so it spans 0 to 20; with its centre at y =
    // 40 it spans 30 to 50. For the polyline only the corner at (60, 0) goes down to -10. Both
    // cases start with a lowest y of 0, the value expected after the undo.
    const Case cases[] = {
        {"rectangle's centre", true, {75, 10}, {75, 40}, 30},
        {"polyline's vertex", false, {60, 0}, {60, -10}, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest has already called SetUp before the body, so the first case runs it twice. SetUp
        // must stand repeated calls on one fixture object with no TearDown between them.
        SetUp();
        kx::KxDbEntity* boundary = c.rectangle
            ? static_cast<kx::KxDbEntity*>(kx::AddRect(*block, {75, 10}, 0, 30, 20, 0, 0))
            : SquarePolyline(60, 0, 20);
        KxDbHatch* hatch = EntityHatch({boundary});
        Regen();
        ASSERT_TRUE(block->SelectEnt(*boundary, true));
        ASSERT_TRUE(block->SelectEnt(*hatch, true));
        kx::KxGrip* grip = block->Selection().FirstGrip();
        // The point alone would not identify the grip: the perimeter centre of the hatch in the
        // rectangle case is also (75, 10). The owner is compared too, so that the boundary is what
        // gets dragged.
        while (grip && !(grip->entity == boundary && grip->point.DistanceTo(c.grip) < 1e-9))
            grip = grip->NextGrip();
        ASSERT_NE(grip, nullptr);
        grip->selected = 1;
        block->MoveGrips(c.to, 0);
        EXPECT_FALSE(hatch->HasFlag(kx::kEntFlagRefresh));
        EXPECT_NEAR(hatch->Extents().y1, c.lowAfter, 1e-9);
        // Undo and redo are both checked without a regeneration, so each must refresh the hatch
        // together with the boundary it restores.
        ASSERT_TRUE(block->Undo());
        EXPECT_NEAR(hatch->Extents().y1, 0, 1e-9);
        ASSERT_TRUE(block->Redo());
        EXPECT_NEAR(hatch->Extents().y1, c.lowAfter, 1e-9);
    }
}

TEST_F(HatchTest, ErasingOrDeletingABoundaryEndsTheAssociationAndKeepsTheLoops)
{
    kx::KxDbPolyline* square = SquarePolyline(0, 0, 10);
    KxDbHatch* hatch = EntityHatch({square});
    // Through the typed property put, not only the selection's erase.
    kx::ValueCells().boolValue = true;
    // The put takes its value from the shared cells, so the cell of the matching kind has to be
    // filled just before the call.
    ASSERT_TRUE(square->PutProp(kxPropEntErased, kx::PropCellKind::Bool));
    EXPECT_FALSE(hatch->IsAssociative());
    EXPECT_EQ(hatch->BoundaryEntityCount(), 0);
    // The loop outlives the entity it came from: 4 corners and the repeated first point, now held
    // as the hatch's own boundary.
    EXPECT_EQ(hatch->Vertices().size(), 5u);

    kx::KxDbPolyline* another = SquarePolyline(0, 0, 5);
    KxDbHatch* second = EntityHatch({another});
    // The pick mark is how an entity is chosen for DeleteMarked. The hatch has to be detached on
    // this path as well, since it holds a pointer to the polyline.
    another->SetFlagBits(kx::kEntFlagPickMark, true);
    block->DeleteMarked(); // freed without an erase first
    EXPECT_FALSE(second->IsAssociative());
    second->UpdateGeometry(); // would reach the freed polyline if it were still listed
    EXPECT_EQ(second->DashCount(), 5);
}

TEST_F(HatchTest, RecordRoundTripInEveryForm)
{
    for (StreamForm form : {StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory}) {
        KxDbHatch* hatch = PointHatch();
        // Parsing replaces the helper's horizontal line, so one pattern line remains: angle 30,
        // origin 1,2, offset 0.5,1, and two dash values, a stroke of 2 and a gap of 1.
        hatch->ParsePattern(u"30, 1,2, 0.5,1, 2,-1");
        hatch->SetPatternName(u"MINE");
        hatch->SetAngle(0.25);
        // Brings the fill in line with the new pattern and angle before the record is written; the
        // piece count of the copy is compared with it below.
        hatch->UpdateFill();
        auto* copy = dynamic_cast<KxDbHatch*>(RoundTrip(*hatch, form));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetPatternName(), u"MINE");
        EXPECT_FALSE(copy->IsAssociative());
        // Exact equality is fair in the text form too: 0.25 and the whole-number corners have
        // short, exact decimal forms.
        EXPECT_EQ(copy->GetAngle(), 0.25);
        ASSERT_EQ(copy->PatternLines().size(), 1u);
        EXPECT_EQ(copy->PatternLines()[0].dashCount, 2);
        EXPECT_EQ(copy->PatternLines()[0].x0, 1);
        ASSERT_EQ(copy->Vertices().size(), hatch->Vertices().size());
        for (size_t k = 0; k < hatch->Vertices().size(); ++k)
            EXPECT_POINT_NEAR(copy->Vertices()[k], hatch->Vertices()[k].x, hatch->Vertices()[k].y, 0);
        EXPECT_EQ(copy->LoopSizes(), hatch->LoopSizes());
        EXPECT_POINT_NEAR(copy->GripPoint(), 5, 5, 1e-12);
        EXPECT_EQ(copy->DashCount(), hatch->DashCount()) << "the fill is generated again";
    }
}

TEST_F(HatchTest, AssociativeHatchesSaveIdentifiersAndALoadResolvesOrErasesThem)
{
    kx::KxDbPolyline* square = SquarePolyline(0, 0, 10);
    KxDbHatch* hatch = EntityHatch({square});
    // A copy keeps points, never the association.
    auto* copy = static_cast<KxDbHatch*>(hatch->Clone(block));
    EXPECT_FALSE(copy->IsAssociative());
    EXPECT_EQ(copy->Vertices().size(), 5u);

    auto* read = dynamic_cast<KxDbHatch*>(RoundTrip(*hatch, StreamForm::memory));
    ASSERT_NE(read, nullptr);
    // Reading one record by itself keeps the identifiers pending. They become entity pointers only
    // when a whole drawing is loaded, as the file part of this test shows.
    EXPECT_EQ(read->PendingIds(), std::vector<uint64_t>{square->id});
    EXPECT_TRUE(read->Vertices().empty()) << "no points are stored for an associative hatch";

    // A boundary that is not saved (erased behind the hatch's back) leaves its hatch unresolved.
    KxDbHatch* orphan = EntityHatch({SquarePolyline(20, 0, 4)});
    // Setting the flag directly skips the step that detaches the hatch, so the hatch is saved as
    // associative with the identifier of an entity that is not in the file.
    orphan->BoundaryEntity(0)->SetFlagBits(kx::kEntFlagErased, true);
    const std::u16string path = scratch.WidePath("hatches.kxd");
    ASSERT_TRUE(drawing->SaveFile(path, nullptr, 0, nullptr));

    kx::KxDbDrawing back;
    ASSERT_TRUE(back.LoadFile(path, nullptr));
    std::vector<KxDbHatch*> hatches;
    for (kx::KxDbEntity* entity = back.ModelSpace()->FirstEntity(); entity; entity = entity->NextEntity())
        if (entity->TypeCode() == kx::kEntHatch)
            hatches.push_back(static_cast<KxDbHatch*>(entity));
    // The three are the associative hatch, its copy and the orphan, in order of creation. The
    // hatch that came back from the memory stream is not among the block's saved entities.
    ASSERT_EQ(hatches.size(), 3u);
    EXPECT_TRUE(hatches[0]->IsAssociative());
    EXPECT_EQ(hatches[0]->BoundaryEntity(0)->id, square->id);
    EXPECT_EQ(hatches[0]->DashCount(), 10);
    EXPECT_FALSE(hatches[1]->IsErased()) << "the copy";
    EXPECT_TRUE(hatches[2]->IsErased()) << "the orphan";
    // Resolving identifiers and erasing the orphan are part of loading and must not make a freshly
    // opened drawing look edited.
    EXPECT_FALSE(back.IsModified());
}

TEST_F(HatchTest, RecordsWithMoreThanEightDashesKeepEightAndStayInStep)
{
    // The record is written field by field because it holds more dashes than a hatch keeps. The
    // order of the writes is the file layout: name, four bytes, three reals, pattern lines,
    // vertices, loop sizes.
    ThroughStream(
        StreamForm::binaryFile, kCurrentVersion,
        [&](kx::CVyStream& s) {
            s.WriteText(u"", nullptr);
            for (int k = 0; k < 4; ++k)
                s.WriteInt1(k == 1 ? 0 : (k == 0 ? 0 : 1));
            for (double v : {1.0, 0.0, 1.0})
                s.WriteFloat8(v);
            s.WriteInt1(1);
            for (double v : {0.0, 0.0, 0.0, 0.0, 1.0, 10.0})
                s.WriteFloat8(v);
            // Ten dashes are announced and ten follow, with the values 1 to 10. The reader keeps
            // the first eight but must still consume the other two, or the 9 would be taken for
            // the start of the vertex count.
            s.WriteInt2(10);
            for (int k = 0; k < 10; ++k)
                s.WriteFloat8(k + 1);
            s.WriteInt4(3);
            for (double v : {0.0, 0.0, 5.0, 0.0, 5.0, 5.0})
                s.WriteFloat8(v);
            s.WriteInt2(1);
            s.WriteInt4(3);
        },
        [&](kx::CVyStream& s) {
            KxDbHatch* hatch = kx::NewHatch(*block);
            ASSERT_TRUE(hatch->Read(s));
            ASSERT_EQ(hatch->PatternLines().size(), 1u);
            EXPECT_EQ(hatch->PatternLines()[0].dashCount, kx::kPatternDashes);
            // The last dash kept is at index 7, with the value 7 + 1 = 8.
            EXPECT_EQ(hatch->PatternLines()[0].dashes[7], 8);
            EXPECT_EQ(hatch->Vertices().size(), 3u);
            EXPECT_EQ(hatch->LoopSizes(), std::vector<int32_t>{3});
        });
}

TEST_F(HatchTest, RecordValuesThatWouldLeaveTheScaleUncheckedAreMended)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double patternSize, scale, angle, extraDy;
        double expectedScale, expectedAngle;
        int expectedPieces;
    };
    // A 10-unit square with continuous lines dy = 1 apart; a second family, when its dy is not
    // finite, must draw nothing and take no part in the size.
    const Case cases[] = {
        {0, 1e-300, 0, 1, 0.002, 0, 2 * 5000},   // the clamp measures by the families' size, not the stored 0
        {nan, 1e-300, 0, 1, 0.002, 0, 2 * 5000}, // nor an undefined one
        {-5, 1e-300, 0, 1, 0.002, 0, 2 * 5000},  // nor a negative one
        {1, nan, nan, 1, 1, 0, 2 * 10},          // an undefined scale and angle take the defaults
        {1, -3, inf, 1, 1, 0, 2 * 10},           {1, 1, 0, inf, 1, 0, 10}, {1, 1, 0, nan, 1, 0, 10},
    };
    for (const Case& c : cases) {
        // Declared outside the reader so that the checks can run after the stream is done; the
        // hatch belongs to the block and outlives the lambda.
        KxDbHatch* hatch = nullptr;
        ThroughStream(
            StreamForm::binaryFile, kCurrentVersion,
            [&](kx::CVyStream& s) {
                s.WriteText(u"", nullptr);
                for (int v : {0, 0, 0, 1})
                    s.WriteInt1(uint8_t(v));
                // The record stores size, angle, scale, while the case lists size, scale, angle.
                for (double v : {c.patternSize, c.angle, c.scale})
                    s.WriteFloat8(v);
                s.WriteInt1(2);
                // Each family starts at y = 0.5, so at scale 1 its lines lie at 0.5 to 9.5: ten of
                // them, none on an edge of the square, where rounding could decide whether a line
                // counts.
                for (double dy : {1.0, c.extraDy}) {
                    for (double v : {0.0, 0.0, 0.5, 0.0, dy, 0.0})
                        s.WriteFloat8(v);
                    s.WriteInt2(0);
                }
                s.WriteInt4(4);
                for (double v : {0.0, 0.0, 10.0, 0.0, 10.0, 10.0, 0.0, 10.0})
                    s.WriteFloat8(v);
                s.WriteInt2(1);
                s.WriteInt4(4);
            },
            [&](kx::CVyStream& s) {
                hatch = kx::NewHatch(*block);
                ASSERT_TRUE(hatch->Read(s));
            });
        // A failed ASSERT inside the lambda only leaves the lambda, so the pointer is checked
        // again before it is used.
        ASSERT_NE(hatch, nullptr);
        const std::string label = std::to_string(c.patternSize) + " " + std::to_string(c.scale) + " " +
            std::to_string(c.angle) + " " + std::to_string(c.extraDy);
        EXPECT_EQ(hatch->PatternSize(), 1) << label;
        EXPECT_NEAR(hatch->GetScale(), c.expectedScale, 1e-12) << label;
        EXPECT_EQ(hatch->GetAngle(), c.expectedAngle) << label;
        // The tolerance of 2 allows for one line more or less per family from rounding at the
        // small scale.
        EXPECT_NEAR(hatch->DashCount(), c.expectedPieces, 2) << label;
        EXPECT_FALSE(hatch->IsTooDense()) << label;
    }
}

TEST_F(HatchTest, OldRecordsHandTheirElevationToZ)
{
    KxDbHatch* source = PointHatch();
    ThroughStream(
        StreamForm::binaryFile, 53,
        [&](kx::CVyStream& s) {
            // The version-53 layout: the old elevation follows the scale.
            s.WriteText(u"", nullptr);
            for (int v : {0, 1, 0, 1})
                s.WriteInt1(uint8_t(v));
            // Size 0, angle 0, scale 1, and then the elevation 7.5, a fourth real that the current
            // layout does not have.
            for (double v : {0.0, 0.0, 1.0, 7.5})
                s.WriteFloat8(v);
            s.WriteInt1(0);
            s.WriteInt4(int32_t(source->Vertices().size()));
            for (const CGePoint& p : source->Vertices()) {
                s.WriteFloat8(p.x);
                s.WriteFloat8(p.y);
            }
            s.WriteInt2(1);
            s.WriteInt4(4);
        },
        [&](kx::CVyStream& s) {
            KxDbHatch* hatch = kx::NewHatch(*block);
            ASSERT_TRUE(hatch->Read(s));
            EXPECT_EQ(hatch->Z(), 7.5);
            EXPECT_TRUE(hatch->IsSolid());
            // Correct extents show that the elevation was consumed: had it been left in the
            // stream, the line count and the vertices after it would be read out of step.
            EXPECT_EQ(hatch->Extents().x2, 10);
        });
}

TEST_F(HatchTest, TransformsMoveThePointsAndRegenerateUnlessPreviewed)
{
    KxDbHatch* hatch = PointHatch();
    hatch->Move({5, 0});
    EXPECT_EQ(hatch->Extents().x1, 5);
    EXPECT_NEAR(FirstPieceLeft(*hatch), 5, 1e-9);
    // Scaling without a base point works about the origin: the square at x 5 to 15 becomes 10 to
    // 30. The half turn below, also about the origin, takes it to -30 to -10.
    hatch->Scale(nullptr, 2, 2);
    EXPECT_EQ(hatch->Extents().x2, 30);
    hatch->Rotate(nullptr, kx::kPi);
    EXPECT_NEAR(hatch->Extents().x2, -10, 1e-9);

    // While this switch is on, a transform moves the boundary points but does not regenerate the
    // fill.
    block->transformSwitch = 1;
    const double before = FirstPieceLeft(*hatch);
    hatch->Move({100, 0});
    EXPECT_EQ(FirstPieceLeft(*hatch), before) << "a preview leaves the fill alone";
    block->transformSwitch = 0;

    ASSERT_TRUE(hatch->MoveGrip(0, {hatch->GripPoint().x + 1, hatch->GripPoint().y}, 0, true));
    // The previewed move did shift the points: the left edge went from -30 to 70, and the grip,
    // given a target one unit to its right, takes it to 71.
    EXPECT_NEAR(hatch->Extents().x1, 100 - 30 + 1, 1e-9);
}

TEST_F(HatchTest, ExplodeGivesAFilledPolylineOrOneLinePerPiece)
{
    KxDbHatch* solid = kx::NewHatch(*block);
    solid->BoundaryStart();
    for (const CGePoint& p : {CGePoint(0, 0), CGePoint(10, 0), CGePoint(10, 10), CGePoint(0, 10)})
        solid->BoundaryPoint(p);
    solid->BoundaryEndLoop();
    for (const CGePoint& p : {CGePoint(3, 3), CGePoint(6, 3), CGePoint(6, 6)})
        solid->BoundaryPoint(p);
    solid->BoundaryEndLoop();
    solid->BoundaryEnd();
    int count = 0;
    kx::KxDbEntity* first = nullptr;
    ASSERT_TRUE(solid->Explode(&count, &first));
    ASSERT_EQ(count, 1);
    auto* polyline = dynamic_cast<kx::KxDbPolyline*>(first);
    ASSERT_NE(polyline, nullptr);
    EXPECT_TRUE(polyline->IsClosed());
    EXPECT_TRUE(polyline->HasFlag(kx::kEntFlagFilled));
    // Both loops go into one polyline as two paths, 4 + 3 = 7 vertices, so the triangle stays part
    // of the same filled shape.
    EXPECT_EQ(polyline->VertexCount(), 7);
    EXPECT_EQ(polyline->pathCount, 2);

    KxDbHatch* pattern = PointHatch();
    count = 0;
    ASSERT_TRUE(pattern->Explode(&count, &first));
    EXPECT_EQ(count, pattern->DashCount());
    EXPECT_EQ(first->TypeCode(), kx::kEntLine);
}

TEST_F(HatchTest, DisplayShowsPiecesSolidShapeOrPreviewOutline)
{
    kx::CDispList* list = kx::DisplayListOf(drawing->Views().FirstView()->State());
    ASSERT_NE(list, nullptr);
    // Collects the display objects of one entity by walking the groups it owns. The vector is a
    // snapshot, so it has to be fetched again after each regeneration.
    auto objectsOf = [&](const kx::KxDbEntity* entity) {
        std::vector<const kx::CDispObj*> objects;
        for (const kx::CDispGroup* group = list->FirstGroup(); group; group = group->NextGroup())
            if (group->owner == entity)
                for (const kx::CDispObj* object = group->FirstObject(); object;
                     object = kx::CDispGroup::NextObject(object))
                    objects.push_back(object);
        return objects;
    };
    KxDbHatch* hatch = PointHatch();
    Regen();
    auto objects = objectsOf(hatch);
    // A pattern fill shows one display object per piece, while a solid or outline-only hatch with
    // one loop shows a single shape.
    ASSERT_EQ(int(objects.size()), hatch->DashCount());
    EXPECT_EQ(objects[0]->hatch, 1);

    hatch->SetSolid();
    Regen();
    objects = objectsOf(hatch);
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_EQ(objects[0]->kind, kx::kDispShape);
    const auto* shape = static_cast<const kx::CDispShape*>(objects[0]);
    EXPECT_TRUE(shape->filled);
    EXPECT_EQ(shape->VertexCount(), 5) << "the loop closed by its first point";

    // During a preview even a solid hatch is drawn as an outline without filling.
    block->transformSwitch = 1;
    Regen();
    objects = objectsOf(hatch);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_FALSE(static_cast<const kx::CDispShape*>(objects[0])->filled);
    block->transformSwitch = 0;

    // Dashes far too small for the boundary: no fill, and the outline rather than a solid look.
    ASSERT_TRUE(hatch->SetPattern(1, 0, u"", u"0, 0,0, 0,1, 3e-5,-3e-5"));
    ASSERT_TRUE(hatch->IsTooDense());
    Regen();
    objects = objectsOf(hatch);
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_EQ(objects[0]->kind, kx::kDispShape);
    EXPECT_FALSE(static_cast<const kx::CDispShape*>(objects[0])->filled);
}

TEST_F(HatchTest, PropertyRowsTextsAndValues)
{
    KxDbHatch* hatch = PointHatch();
    EXPECT_EQ(hatch->GetSubCount(), 5);
    kx::KxPropDesc row;
    ASSERT_TRUE(hatch->ListProps(3, row));
    EXPECT_EQ(row.id, kxPropHatchScale);
    EXPECT_FALSE(row.locked);
    std::u16string text;
    ASSERT_TRUE(hatch->GetPropText(kxPropHatchScale, text));
    EXPECT_EQ(text, u"1.0");
    EXPECT_TRUE(hatch->SetPropText(kxPropHatchScale, u"2"));
    EXPECT_EQ(hatch->GetScale(), 2);
    EXPECT_EQ(hatch->DashCount(), 5) << "the fill follows the new scale";
    EXPECT_TRUE(hatch->SetPropText(kxPropHatchScale, u"-1")) << "answered although refused";
    EXPECT_EQ(hatch->GetScale(), 2);

    kx::ValueCells().intValue = 0;
    ASSERT_TRUE(hatch->PutProp(kxPropHatchSelectLine, kx::PropCellKind::Int));
    // The selected line index decides which pattern line the line properties describe. The scale
    // is 2 at this point, yet dy reads 1: the property gives the pattern's own spacing before
    // scaling.
    ASSERT_TRUE(hatch->GetProp(kxPropHatchLineDy));
    EXPECT_EQ(kx::ValueCells().floatValue, 1);
    kx::ValueCells().intValue = 1;
    // Line indices start at 0 and the pattern has one line, so index 1 is out of range.
    EXPECT_FALSE(hatch->PutProp(kxPropHatchSelectLine, kx::PropCellKind::Int));
    ASSERT_TRUE(hatch->GetProp(kxPropHatchLoopCount));
    EXPECT_EQ(kx::ValueCells().intValue, 1);
    ASSERT_TRUE(hatch->GetProp(kxPropHatchAssociative));
    EXPECT_FALSE(kx::ValueCells().boolValue) << "a boundary of points is the hatch's own";

    KxDbHatch* associative = EntityHatch({SquarePolyline(0, 0, 10)});
    kx::ValueCells().boolValue = true;
    // Association can be switched off through the property but not on; the put is refused even for
    // a hatch that is already associative.
    EXPECT_FALSE(associative->PutProp(kxPropHatchAssociative, kx::PropCellKind::Bool));
    kx::ValueCells().boolValue = false;
    EXPECT_TRUE(associative->PutProp(kxPropHatchAssociative, kx::PropCellKind::Bool));
    EXPECT_FALSE(associative->IsAssociative());
    EXPECT_EQ(associative->LoopCount(), 1) << "the loops stay";
    kx::ValueCells().boolValue = true;
    EXPECT_TRUE(hatch->PutProp(kxPropHatchSolid, kx::PropCellKind::Bool));
    EXPECT_TRUE(hatch->IsSolid());
    // The angle row is locked because a solid fill has no lines to turn. The rows depend on the
    // hatch's state and have to be listed again after a change.
    ASSERT_TRUE(hatch->ListProps(2, row));
    EXPECT_TRUE(row.locked) << "the angle of a solid hatch";
}

TEST_F(HatchTest, PatternNamePropertyTakesSolidWithoutAPatternOfThatName)
{
    KxDbHatch* hatch = PointHatch();
    ASSERT_FALSE(hatch->IsSolid());
    ASSERT_GT(hatch->DashCount(), 0);
    // With no pattern file set, a lookup by name finds nothing, so only the special handling of
    // the solid name can change the fill.
    kx::CurrentSettings().hatchPatternFile.clear();
    // True means that the property was handled, not that the pattern changed, just as with a
    // refused scale.
    EXPECT_TRUE(hatch->SetPropText(kxPropHatchName, u"NOWHERE"));
    EXPECT_FALSE(hatch->IsSolid()) << "a name no file holds keeps the pattern";
    EXPECT_TRUE(hatch->SetPropText(kxPropHatchName, u"Solid"));
    EXPECT_TRUE(hatch->IsSolid());
    EXPECT_EQ(hatch->DashCount(), 0) << "the fill follows";
}

} // namespace
