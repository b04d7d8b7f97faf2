// The multiline entity: creation, vertex list, setters, transforms and its record.
#include "entities/mline.h"

#include "database/drawing.h"
#include "database/record_fields.h"
#include "entities/polyline.h"
#include "foundation/ge_line.h"

#include "mline_test_support.h"

#include <functional>
#include <vector>

namespace {

using kx::KxDbMline;
using kx::KxVertex;
using mline_test_support::MlinePoint;

// Adds nothing to MlineFixture but gives the record and read tests below a common base. The cases
// change a multiline through its own methods, then compare its points and the events recorded
// since MakeMline cleared them. Fields written directly fire no event, which lets a case prepare a
// state without disturbing that list.
class MlineTest : public mline_test_support::MlineFixture {};

TEST_F(MlineTest, NewMlineTakesTheDrawingsStyleScaleAndJustification)
{
    drawing->units.cmlscale = 2.5;
    drawing->units.cmljust = 2;
    // Made directly, not through MakeMline, so that nothing but the drawing's settings has shaped
    // the fields checked below.
    KxDbMline* mline = kx::NewMline(*block);
    ASSERT_NE(mline, nullptr);
    EXPECT_EQ(mline->TypeCode(), kx::kEntMline);
    EXPECT_EQ(mline->TypeName(), u"MLine");
    EXPECT_EQ(mline->Style(), drawing->MlineStyles().Active());
    ASSERT_NE(mline->Style(), nullptr);
    EXPECT_EQ(mline->scale, 2.5);
    EXPECT_EQ(mline->justification, 2);
    EXPECT_EQ(mline->fitType, 0);
    EXPECT_EQ(mline->VertexCount(), 0);
    // Creation by type code must lead to the same class as NewMline.
    EXPECT_NE(dynamic_cast<KxDbMline*>(kx::CreateEntityForCode(*block, kx::kEntMline)), nullptr);
}

TEST_F(MlineTest, VertexEditsKeepTheCountAndCurrentVertexAndResetTheMeasures)
{
    KxDbMline* mline = MakeMline({{0, 0}, {10, 0}});
    // No real measures: any values other than zero will do to show that the insertion resets them.
    mline->length = 10;
    mline->area = 1;
    KxVertex* first = mline->FirstVertex();
    // The last argument is the vertex to insert before. The second vertex puts the new one in the
    // middle, null appends at the end, and the first vertex makes a new head.
    KxVertex* inserted = mline->InsertVertex({5, 5}, 0.5, first->NextVertex());
    EXPECT_EQ(Points(*mline), (std::vector<MlinePoint>{{0, 0}, {5, 5, 0.5}, {10, 0}}));
    EXPECT_EQ(mline->VertexCount(), 3);
    EXPECT_EQ(mline->CurrentVertex(), inserted);
    EXPECT_EQ(mline->length, 0);
    EXPECT_EQ(mline->area, 0);
    EXPECT_TRUE(mline->HasFlag(kx::kEntFlagRefresh));
    // Insertion records the modified event and nothing more; the direct writes to length and area
    // left no trace.
    EXPECT_EQ(FiredEvents(), ModifiedOnly());
    KxVertex* appended = mline->InsertVertex({1, 1}, 0, nullptr);
    EXPECT_EQ(appended, mline->LastVertex());
    KxVertex* head = mline->InsertVertex({-1, 0}, 0, first);
    EXPECT_EQ(head, mline->FirstVertex());

    // Deleting the current vertex moves it to the predecessor, or the successor at the head.
    KxDbMline* second = MakeMline({{0, 0}});
    // A vertex that belongs to another multiline is refused.
    EXPECT_FALSE(mline->DeleteVertex(second->FirstVertex()));
    // The head is current after the last insertion: the current vertex moves on to its successor.
    EXPECT_TRUE(mline->DeleteVertex(head));
    EXPECT_EQ(mline->CurrentVertex(), first);
    // The list is now (0, 0), (5, 5), (10, 0), (1, 1) with its head current, so deleting the head
    // passes the current vertex on to (5, 5).
    EXPECT_TRUE(mline->DeleteVertex(first));
    EXPECT_EQ(mline->CurrentVertex(), inserted);
    // Two vertices at the start, three inserted and two deleted leave three.
    EXPECT_EQ(mline->VertexCount(), 3);
    // The only vertex, while current, stays.
    EXPECT_FALSE(second->DeleteVertex(second->FirstVertex()));
    EXPECT_EQ(second->VertexCount(), 1);
}

TEST_F(MlineTest, DeletingTheSecondToLastVertexOpensAClosedMultiline)
{
    KxDbMline* mline = MakeMline({{0, 0}, {10, 0}}, true);
    // MakeMline leaves the second vertex current, so the first can go. The single vertex left
    // cannot form a closed path, and the closed flag is cleared with the deletion.
    EXPECT_TRUE(mline->DeleteVertex(mline->FirstVertex()));
    EXPECT_FALSE(mline->IsClosed());
    EXPECT_EQ(mline->VertexCount(), 1);
}

TEST_F(MlineTest, FindVertexAtTakesOnlyPointsStrictlyInsideTheTolerance)
{
    KxDbMline* mline = MakeMline({{0, 0}, {10, 0}});
    // (11, 0) lies exactly 1 from the last vertex, so the limit itself does not count as a hit.
    // The next point is about 0.707 away and does.
    EXPECT_EQ(mline->FindVertexAt({11, 0}, 1), nullptr);
    EXPECT_EQ(mline->FindVertexAt({10.5, 0.5}, 1), mline->LastVertex());
}

// Storing the same justification twice announces it twice, whereas closing an already closed
// multiline is silent. Refused values announce nothing.
TEST_F(MlineTest, SettersRefuseOutOfRangeValuesAndAnnounceWhatTheyStore)
{
    KxDbMline* mline = MakeMline({{0, 0, 0.5}, {10, 0, -0.25}});
    EXPECT_TRUE(mline->SetJustification(2));
    EXPECT_TRUE(mline->SetJustification(2));
    EXPECT_FALSE(mline->SetJustification(3));
    mline->SetClosed(true);
    mline->SetClosed(true);
    EXPECT_FALSE(mline->SetScale(0));
    EXPECT_FALSE(mline->SetScale(-1));
    EXPECT_TRUE(mline->SetScale(3));
    std::vector<FiredEvent> expected;
    // One entry for each call that must announce, in call order: justification twice, closed once,
    // scale once.
    for (int id : {kxPropMlineJustification, kxPropMlineJustification, kxPropMlineClosed, kxPropMlineScale})
        for (const FiredEvent& e : SetterEvents(mline, id))
            expected.push_back(e);
    EXPECT_EQ(FiredEvents(), expected);
    EXPECT_EQ(mline->justification, 2);
    EXPECT_EQ(mline->scale, 3);

    // Fitted curves keep the values; lines and arcs start straight again.
    EXPECT_FALSE(mline->SetFitType(0));
    EXPECT_FALSE(mline->SetFitType(99));
    EXPECT_FALSE(mline->SetFitType(102));
    EXPECT_TRUE(mline->SetFitType(5));
    EXPECT_EQ(mline->FirstVertex()->bulge, 0.5);
    EXPECT_TRUE(mline->SetFitType(0));
    EXPECT_EQ(Points(*mline), (std::vector<MlinePoint>{{0, 0}, {10, 0}}));

    // Style names are compared without regard to case, so this finds "Standard".
    EXPECT_TRUE(mline->SetStyleByName(u"STANDARD"));
    EXPECT_FALSE(mline->SetStyleByName(u"none"));
    EXPECT_FALSE(mline->SetStyleBySerial(-5));
}

TEST_F(MlineTest, ReversingRunsEverySegmentBackwards)
{
    // A bulge belongs to the segment that starts at its vertex. Run backwards, the segment starts
    // at (10, 0) and bends to the other side as seen along the path, so 1 becomes -1 there, and
    // the new last vertex gets 0.
    KxDbMline* mline = MakeMline({{0, 0, 1}, {10, 0}});
    mline->Reverse();
    EXPECT_EQ(Points(*mline), (std::vector<MlinePoint>{{10, 0, -1}, {0, 0, 0}}));

    // The segment that closed the multiline becomes straight; round corners start afresh.
    KxDbMline* closed = MakeMline({{0, 0, 0.5}, {10, 0, 0.25}, {10, 10, 0.75}}, true);
    closed->Reverse();
    // The segments with 0.5 and 0.25 swap order and sign and move to their new start vertices. The
    // 0.75 of the closing segment is dropped, which leaves 0 at the new last vertex.
    EXPECT_EQ(Points(*closed), (std::vector<MlinePoint>{{10, 10, -0.25}, {10, 0, -0.5}, {0, 0, 0}}));
    // With the round fit the bulges 2 and 3 are not carried over or negated; both vertices end at
    // 0.
    KxDbMline* round = MakeMline({{0, 0, 2}, {10, 0, 3}}, false, kx::kPlineFitRound);
    round->Reverse();
    EXPECT_EQ(Points(*round), (std::vector<MlinePoint>{{10, 0}, {0, 0}}));
}

TEST_F(MlineTest, TransformsMoveTheVerticesAndMirroringTurnsTheArcs)
{
    KxDbMline* mline = MakeMline({{0, 0, 0.5}, {10, 0}});
    mline->Move({1, 2});
    // Without a base point the scaling is about the origin: (1, 2) and (11, 2) become (2, 4) and
    // (22, 4). The multiline's own scale factor stays 1.
    mline->Scale(nullptr, 2, 2);
    EXPECT_EQ(mline->scale, 1);
    mline->Rotate(nullptr, 0);
    // Mirroring in the x axis turns y from 4 to -4 and negates the bulge, since a mirrored arc
    // runs the other way round.
    mline->Mirror(kx::CGeLine({0, 0}, {1, 0}));
    EXPECT_EQ(Points(*mline), (std::vector<MlinePoint>{{2, -4, -0.5}, {22, -4, 0}}));
    // One modified event for each of the four transforms, even for the rotation by zero.
    EXPECT_EQ(FiredEvents(), std::vector<FiredEvent>(4, ModifiedOnly()[0]));
    // Both outputs start with values Offset must overwrite: it answers true but reports no new
    // entity.
    int count = 7;
    kx::KxDbEntity* made = mline;
    EXPECT_TRUE(mline->Offset(1, &count, &made));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(made, nullptr);
}

TEST_F(MlineTest, SnapshotsGiveTheVerticesBackEvenBeyondTheCallersBuffer)
{
    std::vector<MlinePoint> many;
    for (int i = 0; i < 300; ++i)
        many.push_back({double(i), 0, 0.1});
    KxDbMline* mline = MakeMline(many);
    // The buffer has one fixed size for every entity, however many vertices the multiline has.
    std::vector<uint8_t> buffer(kx::KxDbEntity::kGeomSnapshotBytes);
    mline->GetGeomSnapshot(buffer.data());
    mline->Move({5, 5});
    // Moving changes the points and mirroring also the sign of the bulges, so the snapshot has to
    // restore both. The comparison is exact, with no room for rounding.
    mline->Mirror(kx::CGeLine({0, 0}, {0, 1}));
    mline->SetGeomSnapshot(buffer.data());
    EXPECT_EQ(Points(*mline), many);
}

TEST_F(MlineTest, ACloneInAnotherDrawingTakesOrAddsTheStyleOfItsName)
{
    kx::KxDbMlineStyle* walls = drawing->MlineStyles().Add(u"Walls");
    // The style is cut down to one element, so the line count of the style found in the other
    // drawing can be checked.
    walls->ClearLines();
    walls->AddLine(0.2, nullptr, std::nullopt);
    walls->SortLines();
    KxDbMline* mline = MakeMline({{0, 0, 0.5}, {10, 0}}, true);
    mline->SetStyle(walls);
    mline->SetJustification(0);
    auto* copy = dynamic_cast<KxDbMline*>(mline->CloneToDrawing(OtherBlock()));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->Style(), nullptr);
    // The copy must refer to a record of its own drawing; keeping the source's pointer would tie
    // the two drawings together.
    EXPECT_EQ(copy->Style()->Drawing(), other.get());
    EXPECT_EQ(copy->Style()->Name(), u"Walls");
    EXPECT_EQ(copy->Style()->LineCount(), 1);
    EXPECT_EQ(copy->justification, 0);
    EXPECT_TRUE(copy->IsClosed());
    EXPECT_EQ(Points(*copy), Points(*mline));
}

TEST_F(MlineTest, ADrawingFileKeepsTheMultilineWithItsOwnStyle)
{
    kx::KxDbMlineStyle* walls = drawing->MlineStyles().Add(u"Walls");
    KxDbMline* mline = MakeMline({{0, 0, 0.5}, {10, 0}, {10, 10}});
    mline->SetStyle(walls);
    // The same drawing is saved and loaded under each file extension, each time into a fresh
    // drawing.
    for (const char* name : {"multiline.kxd", "multiline.kxt"}) {
        const std::u16string path = scratch.WidePath(name);
        ASSERT_TRUE(drawing->SaveFile(path, nullptr, 0, nullptr)) << name;
        kx::KxDbDrawing back;
        ASSERT_TRUE(back.LoadFile(path, nullptr)) << name;
        const auto* read = dynamic_cast<const KxDbMline*>(back.ModelSpace()->FirstEntity());
        ASSERT_NE(read, nullptr) << name;
        // The loaded multiline points to the style record of the drawing that was read, found
        // there by name.
        EXPECT_EQ(read->Style(), back.MlineStyles().FindByName(u"Walls")) << name;
        EXPECT_EQ(Points(*read), Points(*mline)) << name;
    }
}

// Runs the round trip once for each StreamForm, with the fixture of MlineTest.
class MlineRecordTest : public MlineTest, public testing::WithParamInterface<StreamForm> {};

TEST_P(MlineRecordTest, TheRecordRoundTripsInEveryForm)
{
    KxDbMline* mline = MakeMline({{0, 0, 0.5}, {10, 0, -2}, {10, 10}}, true, kx::kPlineFitBulge);
    // The fields are written directly with values other than the defaults, so one that is lost in
    // the record shows up as a difference in the copy.
    mline->FirstVertex()->z = 3;
    mline->justification = 2;
    mline->scale = 0.75;
    mline->constRadius = 1.5;
    auto* copy = dynamic_cast<KxDbMline*>(RoundTrip(*mline, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Points(*copy), Points(*mline));
    EXPECT_EQ(copy->FirstVertex()->z, 3);
    // The whole flag word is compared, so the record may neither lose the closed flag nor add
    // another.
    EXPECT_EQ(copy->mlineFlags, kx::kMlineClosed);
    EXPECT_EQ(copy->justification, 2);
    EXPECT_EQ(copy->scale, 0.75);
    EXPECT_EQ(copy->constRadius, 1.5);
    EXPECT_EQ(copy->Style(), other->MlineStyles().FindByName(u"Standard"));
    EXPECT_TRUE(copy->HasFlag(kx::kEntFlagRefresh));
}

INSTANTIATE_TEST_SUITE_P(Forms, MlineRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

// Writes records field by field in the layout of a chosen version and hands them to the reader.
// The entity is returned even when reading fails, so a case can look at how far it got, and the
// reader's verdict arrives in `answer`.
class MlineReadTest : public MlineTest {
protected:
    // Reads a multiline record written by `fields` after the common record of the version.
    KxDbMline* ReadRecord(int version, const std::function<void(kx::CVyStream&)>& fields, bool& answer)
    {
        return static_cast<KxDbMline*>(ReadKindRecord(kx::kEntMline, version, fields, answer));
    }

    // Record identifiers are resolved in the drawing that is read into, so the style must come
    // from the other drawing, not from the fixture's own.
    int64_t OtherStandardId() { return int64_t(OtherBlock()->Drawing()->MlineStyles().FindByName(u"Standard")->id); }
};

TEST_F(MlineReadTest, AnOldRecordHasAShortStyleIdentifierAndNoValues)
{
    const int64_t style = OtherStandardId();
    bool answer = false;
    KxDbMline* read = ReadRecord(
        45,
        [&](kx::CVyStream& s) {
            // Version 45 stores the style identifier in four bytes; the later layouts below use
            // eight.
            s.WriteInt4(int32_t(style));
            s.WriteInt4(0);
            s.WriteInt4(0);
            s.WriteInt1(6);
            s.WriteInt1(0);
            s.WriteFloat8(2);
            s.WriteInt4(2);
            // Each vertex is three numbers, x, y and z, with no bulge: (1, 2) at height 3 and (4,
            // 5) at height 6.
            for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0})
                s.WriteFloat8(v);
        },
        answer);
    EXPECT_TRUE(answer);
    EXPECT_EQ(read->Style()->id, uint64_t(style));
    EXPECT_EQ(read->fitType, 6);
    EXPECT_EQ(read->justification, 0);
    EXPECT_EQ(read->scale, 2);
    // The record has no constant radius, so the field reads as 0.
    EXPECT_EQ(read->constRadius, 0);
    EXPECT_EQ(Points(*read), (std::vector<MlinePoint>{{1, 2}, {4, 5}}));
    EXPECT_EQ(read->LastVertex()->z, 6);
}

TEST_F(MlineReadTest, Version57GivesEveryVertexBulgeZero)
{
    const int64_t style = OtherStandardId();
    bool answer = false;
    KxDbMline* read = ReadRecord(
        57,
        [&](kx::CVyStream& s) {
            s.WriteInt8(style);
            // These are the flags; the value 1 is what makes the multiline closed below.
            s.WriteInt4(1);
            s.WriteInt1(0);
            s.WriteInt1(1);
            s.WriteFloat8(1);
            s.WriteInt4(2);
            for (double v : {0.0, 0.0, 0.0, 10.0, 0.0, 0.0})
                s.WriteFloat8(v);
        },
        answer);
    EXPECT_TRUE(answer);
    EXPECT_TRUE(read->IsClosed());
    EXPECT_EQ(Points(*read), (std::vector<MlinePoint>{{0, 0}, {10, 0}}));
}

TEST_F(MlineReadTest, AnUnknownStyleOrAShortVertexListFailsTheRecord)
{
    const int64_t style = OtherStandardId();
    // Starts as true, so the false expected below has to come from the reader.
    bool answer = true;
    ReadRecord(
        63, [](kx::CVyStream& s) { s.WriteInt8(987654); }, answer);
    EXPECT_FALSE(answer);

    KxDbMline* read = ReadRecord(
        63,
        [&](kx::CVyStream& s) {
            s.WriteInt8(style);
            s.WriteInt4(0);
            s.WriteInt1(0);
            s.WriteInt1(1);
            s.WriteFloat8(1);
            s.WriteFloat8(0);
            // The count promises a million vertices, but the data ends after one of four numbers:
            // x, y, z and bulge. Reading must stop there and fail, and the vertex already read
            // stays in the list.
            s.WriteInt4(1000000);
            for (double v : {1.0, 2.0, 3.0, 0.5})
                s.WriteFloat8(v);
        },
        answer);
    EXPECT_FALSE(answer);
    EXPECT_EQ(read->VertexCount(), 1);
}

} // namespace
