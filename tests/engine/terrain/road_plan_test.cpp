/*
 * Builds small road plans and checks what comes back from them: records in streams and whole
 * drawings, vertex edits, undo, grips, snapshots, display objects and property rows. Positions,
 * radii and clothoid lengths are the stored inputs; lengths, chainages and curve values are
 * derived from them, so after a load or an edit the geometry is refreshed before a derived value
 * counts, unless the edit does that itself. Some calls pass data through shared state: a pending
 * insertion point is set ahead of an insertion, and the value cells carry typed property values in
 * both directions.
 */
#include "terrain/road_plan.h"

#include "database/grip.h"
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/snap_query.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_line.h"
#include "display/disp_shape.h"
#include "display/display_list.h"
#include "entities/entity_strings.h"
#include "entities/offset_worker.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_line.h"
#include "foundation/ge_rect.h"
#include "foundation/lang_tables.h"
#include "foundation/property_cells.h"
#include "terrain/road_plan_strings.h"
#include "terrain/road_plan_undo.h"

#include "engine/entities/entity_test_support.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using kx::CGePoint;
using kx::KxDbRPlan;
using kx::KxRPlanRec;

// EntityTest supplies the block, the drawing and the scratch files. The helpers here add one road
// with known numbers and two ways to look at a plan through its stored vertices rather than its
// computed lengths.
class RoadPlanTest : public EntityTest {
protected:
    // A road turning left by 90 degrees at (100, 0) with a curve, then right at (100, 100) without.
    KxDbRPlan* Road()
    {
        KxDbRPlan* plan = kx::NewRoadPlan(*block);
        for (const CGePoint& p : {CGePoint(0, 0), CGePoint(100, 0), CGePoint(100, 100), CGePoint(200, 100)})
            plan->AddVertex(0, 0, 0, p);
        plan->UpdateGeometry();
        // The turn of 90 degrees is 1.571 radians. The clothoids use 10 / 60 + 8 / 60 = 0.3 of it,
        // which leaves an arc of 30 × 1.271, about 38.1 units, so the curve fits.
        EXPECT_TRUE(plan->SetCurve(plan->GetVertex(1), 30, 10, 8));
        // Whatever building the road has fired is dropped, so a test that compares the whole event
        // list sees only what it caused itself.
        FiredEvents().clear();
        return plan;
    }
    // The positions are copied out, so the result stays a valid baseline after vertices have been
    // moved or deleted.
    static std::vector<CGePoint> Positions(const KxDbRPlan& plan)
    {
        std::vector<CGePoint> points;
        for (const KxRPlanRec* v = plan.FirstVertex(); v; v = v->NextVertex())
            points.push_back(v->values.position);
        return points;
    }
    // The comparison is exact, since saving and cloning must give back the same doubles. It covers
    // stored inputs only, because a plan just read may not have its derived values yet. A
    // differing count ends this helper but not the test that called it.
    static void ExpectSameVertices(const KxDbRPlan& a, const KxDbRPlan& b)
    {
        ASSERT_EQ(a.VertexCount(), b.VertexCount());
        // Both lists are walked in step, so a changed order of vertices fails as well as a changed
        // value.
        for (const KxRPlanRec *x = a.FirstVertex(), *y = b.FirstVertex(); x && y;
             x = x->NextVertex(), y = y->NextVertex()) {
            EXPECT_EQ(x->values.position.x, y->values.position.x);
            EXPECT_EQ(x->values.position.y, y->values.position.y);
            EXPECT_EQ(x->values.radius, y->values.radius);
            EXPECT_EQ(x->values.entryLength, y->values.entryLength);
            EXPECT_EQ(x->values.exitLength, y->values.exitLength);
        }
    }
};

// With no vertices there is no current one, hence index -1, and even chainage 0 has no point to
// give.
TEST_F(RoadPlanTest, ANewPlanIsEmptyWithMarkersOn)
{
    KxDbRPlan* plan = kx::NewRoadPlan(*block);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->TypeCode(), kx::kEntRPlan);
    EXPECT_TRUE(plan->markArcs);
    EXPECT_EQ(plan->markerSize, 15.0);
    EXPECT_EQ(plan->VertexCount(), 0);
    EXPECT_EQ(plan->CurrentIndex(), -1);
    EXPECT_EQ(plan->TotalLength(), 0);
    EXPECT_EQ(plan->TypeName(), u"Road Plan");
    EXPECT_FALSE(plan->GetPoint(0, nullptr, nullptr, nullptr));
}

class RoadPlanRecordTest : public RoadPlanTest, public ::testing::WithParamInterface<StreamForm> {};

TEST_P(RoadPlanRecordTest, RecordRoundTripKeepsVerticesCurvesAndSwitches)
{
    KxDbRPlan* plan = Road();
    // The switch and the marker size set below differ from those of a new plan, which are on and
    // 15, so a field lost in writing or reading would show up as its default.
    plan->planFlags = 0x55;
    plan->markArcs = false;
    plan->markerSize = 7.5;
    auto* copy = dynamic_cast<KxDbRPlan*>(RoundTrip(*plan, GetParam()));
    ASSERT_NE(copy, nullptr);
    ExpectSameVertices(*plan, *copy);
    EXPECT_EQ(copy->planFlags, 0x55u);
    EXPECT_FALSE(copy->markArcs);
    EXPECT_EQ(copy->markerSize, 7.5);
    // The derived values come back with the next refresh.
    EXPECT_TRUE(copy->HasFlag(kx::kEntFlagRefresh));
    copy->RefreshGeometry();
    EXPECT_NEAR(copy->TotalLength(), plan->TotalLength(), 1e-12);
    EXPECT_TRUE(copy->IsValid());
}

// The round trip runs once for each of the three stream forms, and StreamFormName gives each run
// its own test name.
INSTANTIATE_TEST_SUITE_P(Forms, RoadPlanRecordTest,
                         ::testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

TEST_F(RoadPlanTest, HandBuiltRecordsAndTheTextFormLabels)
{
    // Writes a record by hand and reads it into a new plan in the other block. The announced count
    // and the number of vertices written are separate, so a record can promise more than it holds.
    // The radius goes to vertex 1 alone, which lies at (10, 10) between (0, 0) and (20, 0) and so
    // turns by 90 degrees.
    auto record = [&](int announced, int present, double radius) {
        KxDbRPlan* read = nullptr;
        bool ok = false;
        ThroughStream(
            StreamForm::memory, kCurrentVersion,
            [&](kx::CVyStream& s) {
                // The order is that of the record: flags, marker switch, marker size and vertex
                // count, then x, y, radius and the two clothoid lengths for each vertex. Any other
                // order or width would be read as different values.
                s.WriteInt4(0);
                s.WriteInt1(1);
                s.WriteFloat8(15);
                s.WriteInt4(announced);
                for (int i = 0; i < present; ++i) {
                    s.WriteFloat8(i * 10);
                    s.WriteFloat8(i % 2 * 10);
                    s.WriteFloat8(i == 1 ? radius : 0);
                    s.WriteFloat8(i == 1 ? 20 : 0);
                    s.WriteFloat8(i == 1 ? 20 : 0);
                }
            },
            [&](kx::CVyStream& s) {
                read = kx::NewRoadPlan(*OtherBlock());
                ok = read->Read(s);
                // Read's answer and the state of the stream must agree: a refused record also
                // leaves the stream failed, so a caller may test either.
                EXPECT_EQ(ok, !s.Failed());
            });
        return std::make_pair(ok, read);
    };
    auto [emptyOk, empty] = record(0, 0, 0);
    EXPECT_TRUE(emptyOk);
    EXPECT_EQ(empty->VertexCount(), 0);
    EXPECT_FALSE(record(3, 2, 0).first) << "fewer vertices than announced";
    // A negative count is an error, not another way to write an empty plan as 0 is.
    EXPECT_FALSE(record(-1, 0, 0).first);
    // A curve the turn cannot hold is read as it is and leaves the plan not valid.
    auto [badOk, bad] = record(3, 3, 1);
    ASSERT_TRUE(badOk);
    // Clothoids of 20 at radius 1 need 20 / 2 + 20 / 2 = 20 radians of turning, while the vertex
    // offers 1.57. Read does not judge this; the refresh finds it and sets error 1 on the vertex.
    bad->RefreshGeometry();
    EXPECT_FALSE(bad->IsValid());
    EXPECT_EQ(bad->GetVertex(1)->values.error, 1);

    // The text form names the marker size in the singular.
    KxDbRPlan* plan = Road();
    kx::CVyStream out;
    out.Init();
    out.SetTextMode(true);
    ASSERT_TRUE(out.Open(scratch.WidePath("labels"), true));
    ASSERT_TRUE(plan->Write(out));
    // The stream is closed before the file is opened again below, so that all the text written can
    // be read back.
    out.Close();
    std::string text;
    {
        std::FILE* file = std::fopen(scratch.Path("labels").c_str(), "rb");
        ASSERT_NE(file, nullptr);
        // A single read takes at most 4096 bytes, so the labels looked for must lie within that
        // length.
        char buffer[4096];
        text.assign(buffer, std::fread(buffer, 1, sizeof buffer, file));
        std::fclose(file);
    }
    for (const char* label : {"Flags", "Display arc markers", "Size of arc marker", "Number of vertices", "Radius",
                              "Length clotoid 1", "Length clotoid 2"})
        EXPECT_NE(text.find(label), std::string::npos) << label;
    // The search for the singular would also succeed inside the plural, so the plural has to be
    // ruled out separately. The plural is the caption of the property row.
    EXPECT_EQ(text.find("Size of arc markers"), std::string::npos);
}

TEST_F(RoadPlanTest, PlansSaveAndLoadWithTheDrawing)
{
    KxDbRPlan* plan = Road();
    // The same drawing is saved under both extensions and each file is loaded into a fresh
    // drawing, where the road must be the first entity of the model space.
    for (const char* name : {"road.kxd", "road.kxt"}) {
        const std::u16string path = scratch.WidePath(name);
        ASSERT_TRUE(drawing->SaveFile(path, nullptr, 0, nullptr)) << name;
        kx::KxDbDrawing back;
        ASSERT_TRUE(back.LoadFile(path, nullptr)) << name;
        const auto* loaded = dynamic_cast<const KxDbRPlan*>(back.ModelSpace()->FirstEntity());
        ASSERT_NE(loaded, nullptr) << name;
        ExpectSameVertices(*plan, *loaded);
    }
    // Called without a buffer, SaveMem returns the size it needs. The second call must then report
    // exactly that many bytes, or the buffer would not match the data.
    std::vector<uint8_t> memory(drawing->SaveMem(nullptr, 0));
    ASSERT_EQ(drawing->SaveMem(memory.data(), uint32_t(memory.size())), memory.size());
    kx::KxDbDrawing back;
    ASSERT_TRUE(back.LoadMem(memory.data(), uint32_t(memory.size())));
    const auto* loaded = dynamic_cast<const KxDbRPlan*>(back.ModelSpace()->FirstEntity());
    ASSERT_NE(loaded, nullptr);
    ExpectSameVertices(*plan, *loaded);
}

TEST_F(RoadPlanTest, AddingInsertingAndDeletingVertices)
{
    KxDbRPlan* plan = Road();
    // Insertions take the pending insertion point and become current.
    kx::SetRoadPlanInsertPoint(plan->GetVertex(2), {100, 50});
    // The new vertex goes in front of the one given, so it becomes index 2 of five. The length
    // reads 0 and the refresh flag is set: an insertion leaves the derived values to the next
    // refresh, whereas a deletion computes them at once.
    KxRPlanRec* inserted = plan->InsertVertex(plan->GetVertex(2), 0, 0, 0);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(plan->CurrentIndex(), 2);
    EXPECT_EQ(plan->VertexCount(), 5);
    EXPECT_EQ(plan->TotalLength(), 0);
    EXPECT_TRUE(plan->HasFlag(kx::kEntFlagRefresh));
    EXPECT_EQ(FiredEvents(), ModifiedOnly());
    // With no vertex given, the insertion goes to the end of the list.
    const KxRPlanRec* appended = plan->InsertVertex(nullptr, 0, 0, 0);
    EXPECT_EQ(appended, plan->LastVertex());
    KxDbRPlan* second = kx::NewRoadPlan(*block);
    second->AddVertex(0, 0, 0, {0, 0});
    // A vertex of another plan is no valid place to insert, so nothing is created and null comes
    // back.
    EXPECT_EQ(plan->InsertVertex(second->FirstVertex(), 0, 0, 0), nullptr);
    const KxRPlanRec* atHead = plan->InsertVertexCopy(plan->FirstVertex(), *plan->GetVertex(1));
    EXPECT_EQ(atHead, plan->FirstVertex());
    EXPECT_EQ(plan->CurrentIndex(), 0);

    // Deleting the current vertex makes its predecessor current, its successor when it was first.
    EXPECT_TRUE(plan->DeleteVertex(plan->FirstVertex()));
    EXPECT_EQ(plan->CurrentIndex(), 0);
    ASSERT_TRUE(plan->SetCurrentByIndex(2));
    FiredEvents().clear();
    EXPECT_TRUE(plan->DeleteVertex(plan->GetVertex(2)));
    EXPECT_EQ(plan->CurrentIndex(), 1);
    EXPECT_EQ(FiredEvents(), ModifiedOnly());
    EXPECT_GT(plan->TotalLength(), 0) << "a deletion recomputes the alignment";
    EXPECT_FALSE(plan->DeleteVertex(second->FirstVertex()));
    EXPECT_FALSE(second->DeleteVertex(second->FirstVertex())) << "the only vertex stays";
    EXPECT_FALSE(plan->SetCurrentByIndex(plan->VertexCount()));

    // Deleting the last vertex makes its predecessor an end vertex: its curve goes.
    KxDbRPlan* road = Road();
    // The first deletion leaves (100, 100) at the end, the second (100, 0), the vertex with the
    // curve. Two points 100 units apart remain, and an end vertex has no turn to hold a curve.
    EXPECT_TRUE(road->DeleteVertex(road->LastVertex()));
    EXPECT_TRUE(road->DeleteVertex(road->LastVertex()));
    EXPECT_EQ(road->LastVertex()->values.curve.totalLength, 0);
    EXPECT_DOUBLE_EQ(road->TotalLength(), 100);

    // A deletion that leaves a curve its turn cannot hold takes that curve away.
    KxDbRPlan* tight = kx::NewRoadPlan(*block);
    for (const CGePoint& p : {CGePoint(0, 0), CGePoint(100, 0), CGePoint(100, 100), CGePoint(300, 5)})
        tight->AddVertex(0, 0, 0, p);
    tight->UpdateGeometry();
    // The clothoids need 15 / 40 + 15 / 40 = 0.75 radians, which the turn of 1.57 can hold. Once
    // (100, 100) is gone the turn is atan(5 / 200), about 0.025, and the curve no longer fits.
    ASSERT_TRUE(tight->SetCurve(tight->GetVertex(1), 20, 15, 15));
    ASSERT_TRUE(tight->DeleteVertex(tight->GetVertex(2))); // (100, 0) now turns by 1.4 degrees
    EXPECT_EQ(tight->GetVertex(1)->values.radius, 0);
    EXPECT_EQ(tight->GetVertex(1)->values.entryLength, 0);
    // The curve's inputs were cleared along with it, so the vertex is left as a plain corner with
    // no error.
    EXPECT_EQ(tight->GetVertex(1)->values.error, 0);

    FiredEvents().clear();
    // Unlike DeleteVertex, this may take the last vertex too, and it fires no event.
    road->DeleteAllVertices();
    EXPECT_EQ(road->VertexCount(), 0);
    EXPECT_EQ(road->CurrentIndex(), -1);
    EXPECT_TRUE(FiredEvents().empty());
}

TEST_F(RoadPlanTest, VertexInsertionsAndDeletionsUndoAndRedo)
{
    KxDbRPlan* plan = Road();
    const std::vector<CGePoint> start = Positions(*plan);
    // Recording starts only after the road is built, so the stack holds just the three steps below
    // and a fourth Undo has nothing to take back.
    block->undoStepSwitch = 1;
    // Two deletions of neighbours, undone in turn: each copy goes back to its own place.
    kx::UndoRecordRPVerDel(*plan, plan->GetVertex(1));
    // A deletion is recorded before it is done, while the vertex is still there to be copied; an
    // insertion is recorded afterwards, when the new vertex exists. The caller has to do this, as
    // the edits add no steps of their own.
    ASSERT_TRUE(plan->DeleteVertex(plan->GetVertex(1)));
    // The list has closed up, so index 1 is now (100, 100), the neighbour of the vertex just
    // deleted.
    kx::UndoRecordRPVerDel(*plan, plan->GetVertex(1));
    ASSERT_TRUE(plan->DeleteVertex(plan->GetVertex(1)));
    // The pending point is set without a vertex here, and the insertion ahead of index 1 still
    // takes it: after the redo, (50, 20) stands at index 1.
    kx::SetRoadPlanInsertPoint(nullptr, {50, 20});
    KxRPlanRec* inserted = plan->InsertVertex(plan->GetVertex(1), 0, 0, 0);
    kx::UndoRecordRPVerIns(*plan, inserted);
    EXPECT_EQ(Positions(*plan).size(), 3u);

    // Steps are undone newest first: (50, 20) goes, (100, 100) returns ahead of (200, 100), and
    // then (100, 0) returns ahead of (100, 100), which gives the starting order again.
    ASSERT_TRUE(block->Undo());
    ASSERT_TRUE(block->Undo());
    ASSERT_TRUE(block->Undo());
    const std::vector<CGePoint> undone = Positions(*plan);
    ASSERT_EQ(undone.size(), start.size());
    for (size_t i = 0; i < start.size(); ++i)
        EXPECT_POINT_NEAR(undone[i], start[i].x, start[i].y, 0);
    EXPECT_EQ(plan->GetVertex(1)->values.radius, 30) << "the copy keeps its curve";
    EXPECT_FALSE(block->Undo());

    // Redo runs oldest first: both deletions leave (0, 0) and (200, 100), then (50, 20) comes back
    // between them.
    ASSERT_TRUE(block->Redo());
    ASSERT_TRUE(block->Redo());
    ASSERT_TRUE(block->Redo());
    const std::vector<CGePoint> redone = Positions(*plan);
    ASSERT_EQ(redone.size(), 3u);
    EXPECT_POINT_NEAR(redone[1], 50, 20, 0);
    EXPECT_POINT_NEAR(redone[2], 200, 100, 0);

    // Nothing is recorded while the switch is off.
    block->undoStepSwitch = 0;
    const int steps = block->UndoStack().Count();
    kx::UndoRecordRPVerDel(*plan, plan->GetVertex(1));
    EXPECT_EQ(block->UndoStack().Count(), steps);
}

TEST_F(RoadPlanTest, GripsSnapsTransformsAndSnapshots)
{
    KxDbRPlan* plan = Road();
    kx::KxGrip grip;
    // Grips are numbered like the vertices, from 0, so four vertices have grips 0 to 3 and 4 is
    // refused.
    ASSERT_TRUE(plan->GetGrip(2, grip));
    EXPECT_EQ(grip.gripKind, kx::kGripPoint);
    EXPECT_POINT_NEAR(grip.point, 100, 100, 0);
    EXPECT_FALSE(plan->GetGrip(4, grip));
    kx::KxSnapQuery query;
    query.modes = kx::kSnapEndpoint | kx::kSnapNearest;
    // The query sits exactly on a vertex and asks for both modes, yet finds nothing: a plan offers
    // neither snap.
    query.point = {100, 0};
    EXPECT_FALSE(plan->HitTest(query));

    const std::vector<CGePoint> before = Positions(*plan);
    // None of these five transforms may change the plan; the positions are compared with zero
    // tolerance further down.
    plan->Move({5, 5});
    plan->Scale(nullptr, 2, 2);
    plan->Rotate(nullptr, 1);
    plan->Mirror(kx::CGeLine(0, 0, 0, 1));
    kx::CGeRect everything;
    // The rectangle holds all the vertices, so the stretch cannot leave them in place merely by
    // missing them.
    everything.Set(-1000, -1000, 1000, 1000);
    plan->Stretch(everything, {5, 5});
    int count = -1;
    kx::KxDbEntity* made = nullptr;
    EXPECT_FALSE(kx::OffsetEntity(*plan, 1, &count, &made, *block));
    EXPECT_FALSE(plan->Explode(&count, &made));
    const std::vector<CGePoint> after = Positions(*plan);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_POINT_NEAR(after[i], before[i].x, before[i].y, 0);

    // Snapshots: in the caller's buffer for a few vertices, in the plan's own for many.
    unsigned char buffer[kx::KxDbEntity::kGeomSnapshotBytes];
    // The road has 4 vertices in the first pass and 64 in the second, the added ones lying on y =
    // 100 from x = 210 to 800.
    for (int extra : {0, 60}) {
        KxDbRPlan* road = Road();
        for (int i = 0; i < extra; ++i)
            road->AddVertex(0, 0, 0, {200.0 + 10 * (i + 1), 100});
        road->UpdateGeometry();
        const double length = road->TotalLength();
        road->GetGeomSnapshot(buffer);
        road->SetVertexPos(road->LastVertex(), {0, 500});
        road->SetVertexPos(road->GetVertex(2), {120, 90});
        road->SetGeomSnapshot(buffer);
        EXPECT_POINT_NEAR(road->GetVertex(2)->values.position, 100, 100, 0);
        EXPECT_DOUBLE_EQ(road->LastVertex()->values.position.y, 100) << extra;
        // The snapshot is checked for positions first; the length is compared only after it has
        // been computed again from them.
        road->UpdateGeometry();
        EXPECT_DOUBLE_EQ(road->TotalLength(), length) << extra;
    }

    kx::KxDbBlock* target = OtherBlock();
    FiredEvents().clear();
    // The clone belongs to the block passed in, not to the plan's own, and making it fires no
    // event.
    auto* clone = dynamic_cast<KxDbRPlan*>(plan->Clone(target));
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(FiredEvents().empty());
    ExpectSameVertices(*plan, *clone);
    EXPECT_EQ(clone->Block(), OtherBlock());
}

TEST_F(RoadPlanTest, DisplayShowsTheAlignmentAndItsMarkers)
{
    kx::KxDbView* view = drawing->Views().FirstView();
    kx::CDispList* list = kx::DisplayListOf(view->State());
    ASSERT_NE(list, nullptr);
    KxDbRPlan* plan = Road();
    plan->markerSize = 10;
    kx::CGeInsertXform shift;
    // All display points are shifted up by 1000, so the road's first point (0, 0) must appear at
    // (0, 1000) and its last (200, 100) at (200, 1100).
    shift.insertionPoint = {0, 1000};
    for (bool markers : {false, true}) {
        plan->markArcs = markers;
        // Each pass starts from an empty list with a new group for the plan; otherwise the objects
        // of the first pass would be found again in the second.
        list->Clear();
        list->AddGroup(plan);
        plan->BuildDisplay(view->State(), &shift, 0);
        const kx::CDispObj* object = list->FirstGroup()->FirstObject();
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(object->kind, kx::kDispShape);
        const auto& shape = *static_cast<const kx::CDispShape*>(object);
        EXPECT_EQ(size_t(shape.VertexCount()), plan->SamplePath(1).size());
        EXPECT_POINT_NEAR(shape.Vertex(0), 0, 1000, 0);
        EXPECT_POINT_NEAR(shape.Vertex(shape.VertexCount() - 1), 200, 1100, 0);
        std::vector<std::pair<CGePoint, CGePoint>> lines;
        // The alignment comes first in the group as one shape, and whatever follows must be marker
        // lines.
        for (object = kx::CDispGroup::NextObject(object); object; object = kx::CDispGroup::NextObject(object)) {
            ASSERT_EQ(object->kind, kx::kDispLine);
            const auto& line = *static_cast<const kx::CDispLine*>(object);
            lines.emplace_back(line.Start(), line.End());
        }
        if (!markers) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // TS and ST: a stroke and its crossbar each; SC and CS: one stroke each.
        ASSERT_EQ(lines.size(), 6u);
        // The lines come in order of travel: 0 and 1 at TS, 2 at SC, 3 at CS, 4 and 5 at ST.
        const kx::KxRPlanCurve& e = plan->GetVertex(1)->values.curve;
        const double ts = 100 - e.entryTangent;
        // At TS, travelling along +x: from a fifth to the right (below) to the full size to the left.
        EXPECT_POINT_NEAR(lines[0].first, ts, 1000 - 2, 1e-9);
        EXPECT_POINT_NEAR(lines[0].second, ts, 1000 + 10, 1e-9);
        // The crossbar lies at the foot of the stroke and reaches a tenth of the marker size, here
        // 1, to each side of it.
        EXPECT_POINT_NEAR(lines[1].first, ts - 1, 1000 - 2, 1e-9);
        EXPECT_POINT_NEAR(lines[1].second, ts + 1, 1000 - 2, 1e-9);
        // The stroke at SC is half the marker size long, 5 for a size of 10.
        EXPECT_NEAR(lines[2].first.DistanceTo(lines[2].second), 5, 1e-9);
        // At ST, travelling along +y: the left is -x.
        const double st = e.exitTangent;
        EXPECT_POINT_NEAR(lines[4].first, 100 + 2, 1000 + st, 1e-9);
        EXPECT_POINT_NEAR(lines[4].second, 100 - 10, 1000 + st, 1e-9);
    }
}

TEST_F(RoadPlanTest, PropertyRowsTextsAndValues)
{
    kx::RegisterEntityStrings();
    kx::RegisterRoadPlanStrings();
    KxDbRPlan* plan = Road();
    ASSERT_EQ(plan->GetSubCount(), 26);
    kx::KxPropDesc row;
    ASSERT_TRUE(plan->ListProps(0, row));
    EXPECT_EQ(row.caption, u"Road Plan");
    ASSERT_TRUE(plan->ListProps(2, row));
    EXPECT_EQ(row.id, kxPropRPlanMarkArcs);
    EXPECT_EQ(row.kind, kx::kPropKindSwitch);
    EXPECT_EQ(row.choiceCaptions[0], u"No");
    EXPECT_EQ(row.readOnly, 0);
    ASSERT_TRUE(plan->ListProps(3, row));
    EXPECT_EQ(row.caption, u"Size of arc markers");
    EXPECT_EQ(row.readOnly, 0);
    ASSERT_TRUE(plan->ListProps(13, row));
    EXPECT_EQ(row.id, kxPropRPlanArcLength);
    EXPECT_EQ(row.readOnly, 1);
    ASSERT_TRUE(plan->ListProps(25, row));
    EXPECT_EQ(row.id, kxPropRPlanEndChainage);
    EXPECT_FALSE(plan->ListProps(26, row));

    // The vertex rows describe the current vertex, so the one with the curve is selected before
    // they are read.
    ASSERT_TRUE(plan->SetCurrentByIndex(1));
    const KxRPlanRec& v = *plan->GetVertex(1);
    const kx::KxRPlanCurve& e = v.values.curve;
    std::u16string text;
    struct Case {
        int id;
        double value;
    };
    // Each expected value comes from the vertices or the computed curve. The line after the curve
    // runs from its end to the start of the next one; vertex 2 has no curve, so that is the vertex
    // itself.
    const Case distances[] = {
        {kxPropRPlanLength, plan->TotalLength()},
        {kxPropRPlanVertexX, 100},
        {kxPropRPlanRadius, 30},
        {kxPropRPlanEntryLength, 10},
        {kxPropRPlanExitLength, 8},
        {kxPropRPlanBisector, e.external},
        {kxPropRPlanArcLength, e.circularLength},
        {kxPropRPlanCurveLength, e.totalLength},
        {kxPropRPlanLineBefore, v.values.startChainage},
        {kxPropRPlanTangentBefore, e.entryTangent},
        {kxPropRPlanLineAfter, plan->GetVertex(2)->values.startChainage - v.values.endChainage},
        {kxPropRPlanEndChainage, v.values.endChainage},
    };
    for (const Case& c : distances) {
        ASSERT_TRUE(plan->GetPropText(c.id, text)) << c.id;
        EXPECT_EQ(text, kx::FormatDistance(c.value, drawing.get())) << c.id;
        // The cells are shared by all calls, so they are cleared first; a value left from the
        // previous row could otherwise hide a missing one.
        kx::ClearValueCells();
        ASSERT_TRUE(plan->GetPropValue(c.id)) << c.id;
        EXPECT_DOUBLE_EQ(kx::ValueCells().floatValue, c.value) << c.id;
    }
    EXPECT_DOUBLE_EQ(v.values.startChainage, 100 - e.entryTangent);
    // Turn angles name their side; a vertex without curve shows 0 without one.
    ASSERT_TRUE(plan->GetPropText(kxPropRPlanTurnAngle, text));
    EXPECT_EQ(text, kx::FormatAngle(kx::kAngleUnitOfDrawing, drawing.get(), false, kx::kHalfPi) + u" Left");
    // The road does turn right by 90 degrees at vertex 2, but without a curve the row shows 0 and
    // names no side.
    plan->SetCurrentByIndex(2);
    ASSERT_TRUE(plan->GetPropText(kxPropRPlanTurnAngle, text));
    EXPECT_EQ(text, kx::FormatAngle(kx::kAngleUnitOfDrawing, drawing.get(), false, 0));
    KxDbRPlan* right = kx::NewRoadPlan(*block);
    for (const CGePoint& p : {CGePoint(0, 0), CGePoint(100, 0), CGePoint(200, -100)})
        right->AddVertex(0, 0, 0, p);
    right->UpdateGeometry();
    // The turn of 45 degrees needs tangents of 50 × tan(22.5°), about 20.7, and the straight
    // before it has 100, so the curve is accepted.
    ASSERT_TRUE(right->SetCurve(right->GetVertex(1), 50, 0, 0));
    right->SetCurrentByIndex(1);
    ASSERT_TRUE(right->GetPropText(kxPropRPlanTurnAngle, text));
    EXPECT_EQ(text.substr(text.size() - 6), u" Right");
    // The side is said in the user's language.
    kx::FindLangString(kx::CurrentLangTable(), u"PROP_RIGHT")->SetText(u"Droite");
    ASSERT_TRUE(right->GetPropText(kxPropRPlanTurnAngle, text));
    EXPECT_EQ(text.substr(text.size() - 7), u" Droite");

    // Integers and the switch.
    ASSERT_TRUE(plan->GetPropText(kxPropRPlanVertexIndex, text));
    // The index is shown as it is stored, counted from 0.
    EXPECT_EQ(text, u"2");
    ASSERT_TRUE(plan->GetPropValue(kxPropRPlanVertexCount));
    EXPECT_EQ(kx::ValueCells().intValue, 4);
    ASSERT_TRUE(plan->GetPropValue(kxPropRPlanMarkArcs));
    EXPECT_TRUE(kx::ValueCells().boolValue);

    // Text edits: the switch, the size, an index inside the list; others ignored or refused.
    EXPECT_TRUE(plan->SetPropText(kxPropRPlanMarkArcs, u"0"));
    EXPECT_FALSE(plan->markArcs);
    EXPECT_TRUE(plan->SetPropText(kxPropRPlanMarkSize, u"4.5"));
    EXPECT_EQ(plan->markerSize, 4.5);
    // A comma is taken as the decimal sign just like a point.
    EXPECT_TRUE(plan->SetPropText(kxPropRPlanMarkSize, u"2,5"));
    EXPECT_EQ(plan->markerSize, 2.5);
    // An index past the end is ignored rather than refused: the call answers true and the current
    // vertex stays at 2.
    EXPECT_TRUE(plan->SetPropText(kxPropRPlanVertexIndex, u"7"));
    EXPECT_EQ(plan->CurrentIndex(), 2);
    EXPECT_TRUE(plan->SetPropText(kxPropRPlanVertexIndex, u"0"));
    EXPECT_EQ(plan->CurrentIndex(), 0);
    EXPECT_FALSE(plan->SetPropText(kxPropRPlanRadius, u"5"));

    // Typed puts: the switch and the index; the size only through the text edit.
    kx::ValueCells().boolValue = true;
    EXPECT_TRUE(plan->PutPropValue(kxPropRPlanMarkArcs, kx::PropCellKind{}));
    EXPECT_TRUE(plan->markArcs);
    // Here an index outside the list is refused with false, unlike the text edit above.
    kx::ValueCells().intValue = 9;
    EXPECT_FALSE(plan->PutPropValue(kxPropRPlanVertexIndex, kx::PropCellKind{}));
    kx::ValueCells().floatValue = 3;
    EXPECT_FALSE(plan->PutPropValue(kxPropRPlanMarkSize, kx::PropCellKind{}));

    // Without a current vertex the vertex values answer nothing.
    KxDbRPlan* empty = kx::NewRoadPlan(*block);
    EXPECT_FALSE(empty->GetPropText(kxPropRPlanVertexX, text));
    EXPECT_FALSE(empty->GetPropValue(kxPropRPlanEndChainage));
    // The index row needs no current vertex and answers -1, so it can still be read on an empty
    // plan while the vertex rows fail.
    ASSERT_TRUE(empty->GetPropValue(kxPropRPlanVertexIndex));
    EXPECT_EQ(kx::ValueCells().intValue, -1);
    EXPECT_FALSE(empty->GetPropText(3802, text)); // past the road plan's numbers
}

} // namespace
