/*
 * Exercises the face entity with three or four vertices through creation, records, edits, grips,
 * snaps, transforms, drawing and property rows. A triangle stores its third vertex again as its
 * fourth, and the record holds four vertices but no count, so reading tells a triangle from a
 * quadrilateral by whether the last two coincide. An edit of a triangle's third vertex therefore
 * has to carry the fourth along. Most tests start from Triangle() or Quadrilateral(), which empty
 * the event list, so that later checks see just the events of the edit under test.
 */
#include "entities/face.h"

#include "database/grip.h"
#include "database/measure_text.h"
#include "database/prop_desc.h"
#include "database/snap_query.h"
#include "database/view.h"
#include "database/view_table.h"
#include "display/disp_line.h"
#include "display/display_list.h"
#include "engine/api/kadrix_ids.h"
#include "entities/entity_creation.h"
#include "entities/entity_strings.h"
#include "entities/offset_worker.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_line.h"
#include "foundation/property_cells.h"

#include "entity_test_support.h"

#include <cmath>
#include <vector>

namespace {

using kx::CGePoint;
using kx::CGePoint3;
using kx::KxDbFace;

// Both shapes lie on a rectangle of 4 by 3, and each vertex has its own height, so a mixed-up
// vertex shows in Z even where X or Y agree.
class FaceTest : public EntityTest {
protected:
    KxDbFace* Triangle(uint8_t flags = 0)
    {
        KxDbFace* face = kx::AddFace(*block, {0, 0, 1}, {4, 0, 2}, {4, 3, 3}, flags);
        // Creating the face has already recorded a drawing-modified event, which would otherwise
        // stand ahead of those a test expects.
        FiredEvents().clear();
        return face;
    }
    KxDbFace* Quadrilateral(uint8_t flags = 0)
    {
        KxDbFace* face = kx::AddFace4(*block, {0, 0, 1}, {4, 0, 2}, {4, 3, 3}, {0, 3, 4}, flags);
        FiredEvents().clear();
        return face;
    }
    // Written and read back through a memory stream into a new face.
    KxDbFace* ReadBack(KxDbFace& face) { return dynamic_cast<KxDbFace*>(RoundTrip(face, StreamForm::memory)); }
};

TEST_F(FaceTest, CreatorsSetTheVerticesAndTheCount)
{
    KxDbFace* empty = kx::NewFace(*block);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->TypeCode(), kx::kEntFace);
    EXPECT_EQ(empty->vertexCount, 0);
    FiredEvents().clear();
    // The creator keeps all eight bits of the flags, whereas putting the flags property keeps the
    // low four, as the last test shows.
    KxDbFace* triangle = kx::AddFace(*block, {0, 0, 1}, {4, 0, 2}, {4, 3, 3}, 0xF3);
    EXPECT_EQ(FiredEvents(), ModifiedOnly());
    EXPECT_EQ(triangle->vertexCount, 3);
    // The fourth vertex of a triangle is a copy of the third, height included.
    EXPECT_EQ(triangle->vertices[3].z, 3);
    EXPECT_EQ(triangle->edgeFlags, 0xF3);
    EXPECT_EQ(Quadrilateral()->vertexCount, 4);
}

class FaceRecordTest : public FaceTest, public testing::WithParamInterface<StreamForm> {};

TEST_P(FaceRecordTest, RecordRoundTripKeepsVerticesFlagsAndTheKindOfFace)
{
    // The flags 5 and 10 are 0101 and 1010 in binary, so between the two faces each edge bit is
    // once set and once clear.
    for (KxDbFace* face : {Triangle(5), Quadrilateral(10)}) {
        auto* copy = dynamic_cast<KxDbFace*>(RoundTrip(*face, GetParam()));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->vertexCount, face->vertexCount);
        EXPECT_EQ(copy->edgeFlags, face->edgeFlags);
        // Runs over all four vertices for the triangle too, since the repeated fourth one is part
        // of its record.
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(copy->vertices[k].x, face->vertices[k].x);
            EXPECT_EQ(copy->vertices[k].y, face->vertices[k].y);
            EXPECT_EQ(copy->vertices[k].z, face->vertices[k].z);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, FaceRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

TEST_F(FaceTest, AHandBuiltRecordIsATriangleOnlyWhileItsFourthVertexIsOnItsThird)
{
    struct Case {
        int version;
        double fourthZ;
        int count;
    };
    // The fourth vertex shares X and Y with the third, so its height alone decides: 3 matches and
    // gives a triangle, 3.5 gives a quadrilateral. Version 38 has to follow the same rule as 63.
    const Case cases[] = {{38, 3, 3}, {63, 3, 3}, {63, 3.5, 4}};
    for (const Case& c : cases) {
        KxDbFace* read = nullptr;
        ThroughStream(
            StreamForm::binaryFile, c.version,
            [&](kx::CVyStream& s) {
                WriteCommonRecord(s, c.version);
                // After the common part come one byte of edge flags and then twelve coordinates,
                // X, Y and Z of each vertex in turn.
                s.WriteInt1(2);
                for (double value : {0., 0., 1., 4., 0., 2., 4., 3., 3., 4., 3., c.fourthZ})
                    s.WriteFloat8(value);
            },
            [&](kx::CVyStream& s) {
                read = dynamic_cast<KxDbFace*>(kx::CreateEntityForCode(*OtherBlock(), kx::kEntFace));
                ASSERT_NE(read, nullptr);
                EXPECT_TRUE(read->ReadCommon(s));
            });
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->vertexCount, c.count) << c.fourthZ;
        // Matches the rows that ListProps gives: 3 * 3 coordinates, 3 edges and one more row make
        // 13; 4 * 3, 4 and one make 17.
        EXPECT_EQ(read->GetSubCount(), c.count == 3 ? 13 : 17);
        EXPECT_EQ(read->edgeFlags, 2);
        EXPECT_EQ(read->vertices[1].x, 4);
    }
    // A record that stops after the first coordinate has to make ReadCommon answer false.
    ThroughStream(
        StreamForm::memory, kCurrentVersion,
        [&](kx::CVyStream& s) {
            WriteCommonRecord(s, kCurrentVersion);
            s.WriteInt1(0);
            s.WriteFloat8(1);
        },
        [&](kx::CVyStream& s) { EXPECT_FALSE(kx::CreateEntityForCode(*OtherBlock(), kx::kEntFace)->ReadCommon(s)); });
}

TEST_F(FaceTest, ATriangleStaysATriangleWhateverEditsItsThirdVertex)
{
    using Edit = void (*)(KxDbFace&);
    // One edit for each way to change vertex 3, which has index 2: typed text, a put value, a grip
    // and the setter itself. A path that left the fourth vertex behind would make the face come
    // back with four vertices.
    const Edit edits[] = {
        [](KxDbFace& f) { EXPECT_TRUE(f.SetPropText(kxPropFaceZ2, u"7")); }, // typed Z of vertex 3
        [](KxDbFace& f) { EXPECT_TRUE(f.SetPropText(kxPropFaceX2, u"5")); }, // typed X of vertex 3
        [](KxDbFace& f) {
            // PutProp takes its value from the shared cells, so the cell has to be filled before
            // the call.
            kx::ValueCells().floatValue = 6;
            EXPECT_TRUE(f.PutProp(kxPropFaceY2, kx::PropCellKind::Float));
        },
        [](KxDbFace& f) {
            EXPECT_TRUE(f.MoveGrip(2, {8, 8}, 0, false));
        },
        [](KxDbFace& f) { f.SetVertexZ(2, -1); },
    };
    for (Edit edit : edits) {
        // A new triangle for each edit, so that one path cannot hide the result of another.
        KxDbFace* triangle = Triangle();
        edit(*triangle);
        KxDbFace* back = ReadBack(*triangle);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->vertexCount, 3);
    }
    // A typed or put vertex 4 coordinate of a triangle is ignored, without events.
    KxDbFace* triangle = Triangle();
    // The text is accepted with true although nothing changes, so the answer alone does not tell
    // whether a vertex moved.
    EXPECT_TRUE(triangle->SetPropText(kxPropFaceX3, u"9"));
    triangle->SetVertexX(3, 9);
    EXPECT_EQ(triangle->vertices[3].x, 4);
    EXPECT_TRUE(FiredEvents().empty());
    // A quadrilateral's third vertex leaves its fourth where it is.
    KxDbFace* quadrilateral = Quadrilateral();
    quadrilateral->SetVertexX(2, 9);
    // Vertex edits are reported under one property for all vertices, after the event for the
    // drawing.
    EXPECT_EQ(FiredEvents(), SetterEvents(quadrilateral, kx::kPropFaceVertex));
    EXPECT_EQ(quadrilateral->vertices[3].x, 0);
    EXPECT_TRUE(quadrilateral->MoveGrip(2, {1, 1}, 0, false));
    EXPECT_EQ(quadrilateral->vertices[3].x, 0);
}

TEST_F(FaceTest, GripsSnapsAndTransforms)
{
    KxDbFace* triangle = Triangle();
    kx::KxGrip grip;
    ASSERT_TRUE(triangle->GetGrip(2, grip));
    EXPECT_EQ(grip.gripKind, kx::kGripPoint);
    EXPECT_POINT_NEAR(grip.point, 4, 3, 0);
    // A triangle has grips 0 to 2 only, though it stores a fourth vertex.
    EXPECT_FALSE(triangle->GetGrip(3, grip));
    KxDbFace* quadrilateral = Quadrilateral();
    ASSERT_TRUE(quadrilateral->GetGrip(3, grip));
    EXPECT_POINT_NEAR(grip.point, 0, 3, 0);
    EXPECT_FALSE(quadrilateral->MoveGrip(4, {1, 1}, 0, false));

    // Distances are taken in 3D from the cursor at height 0: the high vertex loses to a farther one.
    KxDbFace* tall = kx::AddFace(*block, {0, 0, 100}, {10, 0, 0}, {10, 10, 0}, 0);
    kx::KxSnapQuery query;
    query.modes = kx::kSnapEndpoint;
    query.point = {1, 1};
    ASSERT_TRUE(tall->HitTest(query));
    EXPECT_POINT_NEAR(query.result, 10, 0, 0);
    // From (1, 1, 0) the vertices are sqrt(10002), sqrt(82) and sqrt(162) away, so the second
    // wins, although the first is nearest when seen from above.
    EXPECT_NEAR(query.distance, std::sqrt(82.0), 1e-12);
    query.modes = kx::kSnapNearest | kx::kSnapMidpoint;
    // A face answers neither of these modes; the query has to fail and not fall back to a vertex.
    EXPECT_FALSE(tall->HitTest(query));

    struct Case {
        const char* what;
        void (*apply)(KxDbFace&);
        CGePoint second;
    };
    // The vertex followed starts at (4, 0). Scaling and turning with a null base work about the
    // origin, giving (4 * 2, 0 * 3) and (0, 4), and the mirror line is the Y axis.
    const Case cases[] = {
        {"move",
         [](KxDbFace& f) {
             f.Move({1, 2});
         },
         {5, 2}},
        {"stretch moves all",
         [](KxDbFace& f) {
             f.Stretch(kx::CGeRect(), {1, 2});
         },
         {5, 2}},
        {"scale", [](KxDbFace& f) { f.Scale(nullptr, 2, 3); }, {8, 0}},
        {"rotate", [](KxDbFace& f) { f.Rotate(nullptr, kx::kHalfPi); }, {0, 4}},
        {"mirror", [](KxDbFace& f) { f.Mirror(kx::CGeLine(0, 0, 0, 1)); }, {-4, 0}},
    };
    for (const Case& c : cases) {
        KxDbFace* face = Quadrilateral();
        c.apply(*face);
        EXPECT_POINT_NEAR(CGePoint(face->vertices[1].x, face->vertices[1].y), c.second.x, c.second.y, 1e-12);
        // The transforms work in the plane, so the height stays as it was even when scaling.
        EXPECT_EQ(face->vertices[1].z, 2) << c.what;
        EXPECT_EQ(FiredEvents(), ModifiedOnly()) << c.what;
    }

    unsigned char buffer[kx::KxDbEntity::kGeomSnapshotBytes];
    quadrilateral->GetGeomSnapshot(buffer);
    quadrilateral->Move({5, 5});
    quadrilateral->SetGeomSnapshot(buffer);
    // Without the restored snapshot this would read 4 + 5 = 9.
    EXPECT_EQ(quadrilateral->vertices[2].x, 4);
    int count = -1;
    kx::KxDbEntity* made = nullptr;
    EXPECT_FALSE(kx::OffsetEntity(*quadrilateral, 1, &count, &made, *block));
    EXPECT_FALSE(quadrilateral->Explode(&count, &made));
    auto* clone = dynamic_cast<KxDbFace*>(triangle->Clone(OtherBlock()));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->vertexCount, 3);
    EXPECT_EQ(clone->vertices[2].z, 3);
}

TEST_F(FaceTest, VisibleEdgesAreDrawn)
{
    kx::KxDbView* view = drawing->Views().FirstView();
    kx::CDispList* list = kx::DisplayListOf(view->State());
    ASSERT_NE(list, nullptr);
    struct Case {
        bool triangle;
        uint8_t flags;
        std::vector<std::pair<int, int>> edges;
    };
    // A set bit k hides the edge from vertex k to the next one, the last edge leading back to
    // vertex 0. Flags 5 hide edges 0 and 2 of a quadrilateral. Of 0xF2 only bit 1 counts for a
    // triangle, which leaves its first and third edges.
    const Case cases[] = {
        {false, 0, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}}, {false, 5, {{1, 2}, {3, 0}}},   {false, 15, {}},
        {true, 0, {{0, 1}, {1, 2}, {2, 0}}},          {true, 0xF2, {{0, 1}, {2, 0}}},
    };
    for (const Case& c : cases) {
        KxDbFace* face = c.triangle ? Triangle(c.flags) : Quadrilateral(c.flags);
        // The list is shared by all cases, so it is emptied first; the group added for the face is
        // then the first one, where the loop below looks for its lines.
        list->Clear();
        list->AddGroup(face);
        // Shifts by 10 in X, so the expected ends below show that the insert chain is applied
        // while drawing.
        const kx::CGeInsertXform chain = [] {
            kx::CGeInsertXform shift;
            shift.insertionPoint = {10, 0};
            return shift;
        }();
        face->BuildDisplay(view->State(), &chain, 0);
        std::vector<std::pair<CGePoint, CGePoint>> drawn;
        for (const kx::CDispObj* object = list->FirstGroup()->FirstObject(); object;
             object = kx::CDispGroup::NextObject(object)) {
            // The kind is checked before the cast below relies on it.
            ASSERT_EQ(object->kind, kx::kDispLine);
            const auto& line = *static_cast<const kx::CDispLine*>(object);
            drawn.emplace_back(line.Start(), line.End());
        }
        ASSERT_EQ(drawn.size(), c.edges.size()) << int(c.flags);
        for (size_t k = 0; k < drawn.size(); ++k) {
            const CGePoint3& from = face->vertices[size_t(c.edges[k].first)];
            const CGePoint3& to = face->vertices[size_t(c.edges[k].second)];
            EXPECT_POINT_NEAR(drawn[k].first, from.x + 10, from.y, 1e-12);
            EXPECT_POINT_NEAR(drawn[k].second, to.x + 10, to.y, 1e-12);
        }
    }
}

TEST_F(FaceTest, PropertyRowsTextsAndValues)
{
    // Registered before the rows are listed, because their captions are compared with the texts
    // below.
    kx::RegisterEntityStrings();
    KxDbFace* triangle = Triangle(0xF2);
    kx::KxPropDesc row;
    ASSERT_TRUE(triangle->ListProps(10, row));
    EXPECT_EQ(row.id, kxPropFaceEdge1);
    EXPECT_EQ(row.kind, kx::kPropKindSwitch);
    EXPECT_EQ(row.choiceCaptions[0], u"Visible");
    EXPECT_EQ(row.choiceCaptions[1], u"Hidden");
    ASSERT_TRUE(triangle->ListProps(12, row));
    EXPECT_EQ(row.id, kxPropFaceEdge3);
    EXPECT_FALSE(triangle->ListProps(13, row));
    KxDbFace* quadrilateral = Quadrilateral();
    ASSERT_TRUE(quadrilateral->ListProps(12, row));
    EXPECT_EQ(row.id, kxPropFaceZ3);
    EXPECT_EQ(row.caption, u"Vertex 4 Z");
    ASSERT_TRUE(quadrilateral->ListProps(16, row));
    EXPECT_EQ(row.id, kxPropFaceEdge4);

    std::u16string text;
    ASSERT_TRUE(triangle->GetPropText(kxPropFaceEdge2, text));
    // Flags 0xF2 have bit 1 set, so the second edge is hidden and shows "1", the index of the
    // caption "Hidden".
    EXPECT_EQ(text, u"1");
    ASSERT_TRUE(triangle->GetPropText(kxPropFaceEdge1, text));
    EXPECT_EQ(text, u"0");
    ASSERT_TRUE(triangle->GetPropText(kxPropFaceZ2, text));
    EXPECT_EQ(text, kx::FormatDistance(3, drawing.get()));
    EXPECT_FALSE(triangle->GetPropText(kxPropFaceEdgeFlags, text));
    EXPECT_FALSE(triangle->SetPropText(kxPropFaceX0, u"x"));

    FiredEvents().clear();
    EXPECT_TRUE(triangle->SetPropText(kxPropFaceEdge1, u"1"));
    // Typing "1" hides the edge by setting its bit alone: 0xF2 becomes 0xF3.
    EXPECT_EQ(triangle->edgeFlags, 0xF3);
    EXPECT_EQ(FiredEvents(), SetterEvents(triangle, kxPropFaceEdgeFlags));
    ASSERT_TRUE(triangle->GetPropValue(kxPropFaceEdge1));
    // The value has the opposite sense of the text: true means visible, while "1" means hidden.
    EXPECT_FALSE(kx::ValueCells().boolValue);
    ASSERT_TRUE(triangle->GetPropValue(kxPropFaceEdge4));
    EXPECT_TRUE(kx::ValueCells().boolValue);
    kx::ValueCells().boolValue = true;
    EXPECT_TRUE(triangle->PutProp(kxPropFaceEdge2, kx::PropCellKind::Bool));
    // Putting true clears bit 1, so 0xF3 becomes 0xF1. EdgeHidden counts edges from 0.
    EXPECT_FALSE(triangle->EdgeHidden(1));
    kx::ValueCells().intValue = 0xF3;
    EXPECT_TRUE(triangle->PutProp(kxPropFaceEdgeFlags, kx::PropCellKind::Int));
    // Only the four edge bits of a put value are kept: 0xF3 becomes 3.
    EXPECT_EQ(triangle->edgeFlags, 3);
    ASSERT_TRUE(triangle->GetPropValue(kxPropFaceZ3));
    EXPECT_EQ(kx::ValueCells().floatValue, 3); // vertex 4 of a triangle reads its third
}

} // namespace
