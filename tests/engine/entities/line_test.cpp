/*
 * Checks the line entity from creation to typed property input, often through tables of cases. A
 * test changes a line through one route, then compares its points, its heights and the log
 * returned by FiredEvents(). That log is shared between steps, so it has to be emptied before the
 * step under test. Three outcomes are told apart: setters and end grips announce a modification
 * plus a property, transforms and the middle grip announce a modification alone, and creation,
 * snapshots and typed lengths or angles announce nothing. Record tests send lines through streams,
 * and grip tests also hold Ctrl through the message queue.
 */
#include "entities/line.h"

#include "database/grip.h"
#include "database/prop_desc.h"
#include "database/snap_query.h"
#include "engine/api/kadrix_ids.h"
#include "entities/entity_creation.h"
#include "entities/entity_strings.h"
#include "foundation/ge_angle.h"
#include "foundation/lang_tables.h"
#include "foundation/property_cells.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/message_queue.h"

#include "entity_test_support.h"

#include <cmath>

namespace {

using kx::CGePoint;
using kx::KxDbLine;

class LineTest : public EntityTest {
protected:
    // Empties the event log after adding the line, so in a loop the events of the previous case
    // cannot leak into the next comparison.
    KxDbLine* MakeLine(double x1, double y1, double x2, double y2)
    {
        KxDbLine* line = kx::AddLinePts(*block, {x1, y1}, {x2, y2});
        FiredEvents().clear();
        return line;
    }
};

// Holds Ctrl down for the scope of a constrained grip drag: the press is handled before the drag,
// the release after it.
class CtrlHeld {
public:
    CtrlHeld() { Press(true); }
    ~CtrlHeld() { Press(false); }

private:
    static void Press(bool down)
    {
        // Injecting the key is not enough: the loop dispatches messages until none is left, so the
        // key change has been handled when the constructor or destructor returns.
        platform::InjectKey(platform::key::Control, down);
        platform::Message m;
        while (platform::PeekMessage(m))
            platform::DispatchMessage(m);
    }
};

TEST_F(LineTest, ALineRunsAlongXWithUnitLengthAndTheBlocksNewLineLiesOnTheOrigin)
{
    // Without a block the line has id 0 and runs from (0, 0) to (1, 0). The line NewLine puts in a
    // block below differs: it has an id, and both its points are on the origin.
    const KxDbLine free(nullptr);
    EXPECT_EQ(free.TypeCode(), kx::kEntLine);
    EXPECT_EQ(free.id, 0u);
    EXPECT_POINT_NEAR(free.Start(), 0, 0, 0);
    EXPECT_POINT_NEAR(free.End(), 1, 0, 0);
    EXPECT_EQ(free.Length(), 1);
    EXPECT_EQ(free.GetAngle(), 0);
    EXPECT_EQ(free.StartZ(), 0);
    EXPECT_EQ(free.EndZ(), 0);
    EXPECT_EQ(free.TypeName(), u"Line");

    KxDbLine* line = kx::NewLine(*block);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Block(), block);
    EXPECT_NE(line->id, 0u);
    EXPECT_POINT_NEAR(line->Start(), 0, 0, 0);
    EXPECT_POINT_NEAR(line->End(), 0, 0, 0);
    EXPECT_EQ(line->StartZ(), 0);
    EXPECT_EQ(line->EndZ(), 0);
}

TEST_F(LineTest, AddLinePtsStoresThePointsWithoutAnyEvent)
{
    FiredEvents().clear();
    KxDbLine* line = kx::AddLinePts(*block, {1, 2}, {3, 4});
    EXPECT_POINT_NEAR(line->Start(), 1, 2, 0);
    EXPECT_POINT_NEAR(line->End(), 3, 4, 0);
    EXPECT_TRUE(FiredEvents().empty());
}

TEST_F(LineTest, EverySetterMarksTheDrawingAndFiresModifiedThenItsProperty)
{
    // The lambdas capture nothing, so they convert to plain function pointers. Each getter reads
    // one number; for SetStart({11, 12}) it is y1, expected to be 12.
    struct Case {
        int propertyId;
        void (*set)(KxDbLine&);
        double (*get)(const KxDbLine&);
        double expected;
    };
    const Case cases[] = {
        {kxPropLineStartX, [](KxDbLine& l) { l.SetStartX(5); }, [](const KxDbLine& l) { return l.x1; }, 5},
        {kxPropLineStartY, [](KxDbLine& l) { l.SetStartY(6); }, [](const KxDbLine& l) { return l.y1; }, 6},
        {kxPropLineStartZ, [](KxDbLine& l) { l.SetStartZ(7); }, [](const KxDbLine& l) { return l.StartZ(); }, 7},
        {kxPropLineEndX, [](KxDbLine& l) { l.SetEndX(8); }, [](const KxDbLine& l) { return l.x2; }, 8},
        {kxPropLineEndY, [](KxDbLine& l) { l.SetEndY(9); }, [](const KxDbLine& l) { return l.y2; }, 9},
        {kxPropLineEndZ, [](KxDbLine& l) { l.SetEndZ(10); }, [](const KxDbLine& l) { return l.EndZ(); }, 10},
        {kx::kPropLineStart,
         [](KxDbLine& l) {
             l.SetStart({11, 12});
         },
         [](const KxDbLine& l) { return l.y1; }, 12},
        {kx::kPropLineEnd,
         [](KxDbLine& l) {
             l.SetEnd({13, 14});
         },
         [](const KxDbLine& l) { return l.x2; }, 13},
    };
    for (const Case& c : cases) {
        // Every case gets its own line from (0, 0) to (1, 0), and no expected value equals the one
        // the line starts with, so a setter that does nothing is noticed.
        KxDbLine* line = MakeLine(0, 0, 1, 0);
        drawing->ClearModified();
        c.set(*line);
        EXPECT_EQ(c.get(*line), c.expected) << c.propertyId;
        EXPECT_TRUE(drawing->IsModified()) << c.propertyId;
        EXPECT_EQ(FiredEvents(), SetterEvents(line, c.propertyId));

        // The second pass sets the value the line already has, with events off. The drawing must
        // be marked all the same: the mark depends neither on the events nor on the value being
        // different.
        FiredEvents().clear();
        drawing->ClearModified();
        kx::SetEventsEnabled(false);
        c.set(*line);
        // The switch is not tied to one line, so it goes back on before the next case expects its
        // events.
        kx::SetEventsEnabled(true);
        EXPECT_TRUE(drawing->IsModified()) << c.propertyId;
        EXPECT_TRUE(FiredEvents().empty()) << c.propertyId;
    }
}

TEST_F(LineTest, ALineOutsideAnyBlockChangesButAnnouncesNothing)
{
    KxDbLine free(nullptr);
    free.SetEndX(4);
    free.Move({1, 1});
    // Both changes took effect: the setter took x2 from 1 to 4, and the move by 1 made it 5.
    EXPECT_EQ(free.x2, 5);
    EXPECT_TRUE(FiredEvents().empty());
}

// Combines the line fixture with a stream form as parameter, so the same round trip runs once for
// each form.
class LineRecordTest : public LineTest, public testing::WithParamInterface<StreamForm> {};

TEST_P(LineRecordTest, RecordRoundTripKeepsPointsHeightsAndElevation)
{
    KxDbLine* line = MakeLine(1.5, -2.25, 300.125, 4);
    // The two heights differ from each other and from the elevation set next, so a mix-up of the
    // three fields shows.
    line->PutHeights(7.5, -3.25);
    line->SetZ(12.5);
    // The top bit is set, so the colour has to come back as a full unsigned 32-bit value.
    line->SetColor(0x80000005);

    // The cast gives null if the stream yields another kind of entity, and the assertion then
    // stops the test before the pointer is used.
    auto* copy = dynamic_cast<KxDbLine*>(RoundTrip(*line, GetParam()));
    ASSERT_NE(copy, nullptr);
    EXPECT_POINT_NEAR(copy->Start(), 1.5, -2.25, 1e-12);
    EXPECT_POINT_NEAR(copy->End(), 300.125, 4, 1e-12);
    EXPECT_EQ(copy->StartZ(), 7.5);
    EXPECT_EQ(copy->EndZ(), -3.25);
    // The elevation comes from the common record and must survive the line's own fields.
    EXPECT_EQ(copy->Z(), 12.5);
    EXPECT_EQ(copy->Color(), 0x80000005u);
    EXPECT_EQ(copy->id, line->id);
}

INSTANTIATE_TEST_SUITE_P(Forms, LineRecordTest,
                         testing::Values(StreamForm::binaryFile, StreamForm::textFile, StreamForm::memory),
                         StreamFormName);

TEST_F(LineTest, OlderRecordsReadTheirElevationAndHeightsByVersion)
{
    // The two flags say which optional numbers the writer below puts in the record, so they must
    // agree with the version in the same row.
    struct Case {
        int version;
        bool hasOldElevations;
        bool hasHeights;
        double expectedZ;
        double expectedStartZ;
    };
    const Case cases[] = {
        {53, true, false, 9, 0},  // the second old elevation wins
        {54, false, false, 4, 0}, // the elevation has moved into the common record
        {58, false, false, 4, 0}, // no heights yet: both 0; the common record's elevation stays
        {59, false, true, 4, 2},  {63, false, true, 4, 2},
    };
    for (const Case& c : cases) {
        KxDbLine* read = nullptr;
        // The first lambda writes the record and the second reads it back under the same version.
        // Both have run when the call returns, since the result is checked right after it.
        ThroughStream(
            StreamForm::binaryFile, c.version,
            [&](kx::CVyStream& s) {
                WriteCommonRecord(s, c.version);
                s.WriteFloat8(1);
                s.WriteFloat8(2);
                // In version 53 an elevation follows each point, so the numbers are 1, 2, 8, 3, 4,
                // 9. A reader that missed the 8 would take it for the end's x and shift all that
                // follows.
                if (c.hasOldElevations)
                    s.WriteFloat8(8);
                s.WriteFloat8(3);
                s.WriteFloat8(4);
                if (c.hasOldElevations)
                    s.WriteFloat8(9);
                // Heights come last, start before end: 2 is the expected StartZ from version 59
                // on, while older versions leave it at 0.
                if (c.hasHeights) {
                    s.WriteFloat8(2);
                    s.WriteFloat8(5);
                }
            },
            [&](kx::CVyStream& s) {
                // The static cast relies on the code passed here: kEntLine has to create a
                // KxDbLine.
                read = static_cast<KxDbLine*>(kx::CreateEntityForCode(*OtherBlock(), kx::kEntLine));
                EXPECT_TRUE(read->ReadCommon(s)) << c.version;
            });
        ASSERT_NE(read, nullptr);
        EXPECT_POINT_NEAR(read->Start(), 1, 2, 0);
        EXPECT_POINT_NEAR(read->End(), 3, 4, 0);
        EXPECT_EQ(read->Z(), c.expectedZ) << c.version;
        EXPECT_EQ(read->StartZ(), c.expectedStartZ) << c.version;
    }
}

TEST_F(LineTest, ATruncatedRecordFailsTheRead)
{
    // Starts as true so that only a read that reports failure can turn it to false.
    bool result = true;
    ThroughStream(
        StreamForm::binaryFile, kCurrentVersion,
        [&](kx::CVyStream& s) {
            // The record stops after the start point, so the common part is complete and the data
            // runs out at the line's own end point.
            WriteCommonRecord(s, kCurrentVersion);
            s.WriteFloat8(1);
            s.WriteFloat8(2);
        },
        [&](kx::CVyStream& s) { result = kx::CreateEntityForCode(*OtherBlock(), kx::kEntLine)->ReadCommon(s); });
    EXPECT_FALSE(result);
}

TEST_F(LineTest, GripsAreTheEndsAndTheMidpoint)
{
    KxDbLine* line = MakeLine(0, 0, 10, 4);
    // The position in this array is the grip index: 0 start, 1 end, 2 midpoint, here ((0 + 10) /
    // 2, (0 + 4) / 2) = (5, 2). The drag tests below use the same numbers.
    const CGePoint expected[] = {{0, 0}, {10, 4}, {5, 2}};
    for (int index = 0; index < 3; ++index) {
        kx::KxGrip grip;
        ASSERT_TRUE(line->GetGrip(index, grip));
        EXPECT_EQ(grip.gripKind, kx::kGripPoint);
        EXPECT_POINT_NEAR(grip.point, expected[index].x, expected[index].y, 0);
        EXPECT_POINT_NEAR(grip.basePoint, expected[index].x, expected[index].y, 0);
    }
    kx::KxGrip grip;
    // Index 3 is one past the last grip. Both reading and moving it must be refused.
    EXPECT_FALSE(line->GetGrip(3, grip));
    EXPECT_FALSE(line->MoveGrip(3, {1, 1}, 0, false));
}

// A grip drag given back by Ctrl+Z and again by Ctrl+Y: the keys held for them leave the line as it
// was and as the drag made it.
TEST_F(LineTest, GripDragsUndoAndRedoExactlyWithCtrlDown)
{
    struct Case {
        const char* what;
        int index;
        CGePoint to;
        CGePoint start, end; // after the drag
    };
    // The middle grip sits at (5, 0), so dragging it to (7, 3) shifts both ends by (2, 3), to (2,
    // 3) and (12, 3).
    const Case cases[] = {
        {"end", 1, {20, 10}, {0, 0}, {20, 10}},
        {"start", 0, {-4, 6}, {-4, 6}, {10, 0}},
        {"middle", 2, {7, 3}, {2, 3}, {12, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxDbLine* line = MakeLine(0, 0, 10, 0);
        // Lines from earlier cases stay in the block. Dropping the old selection first makes the
        // grip list below belong to the new line.
        block->Unselect();
        ASSERT_TRUE(block->SelectEnt(*line, true));
        // Grips are found by walking the list and comparing the index, so no order in the list is
        // assumed. If none matches, the pointer ends as null and the assertion stops the test.
        kx::KxGrip* grip = block->Selection().FirstGrip();
        while (grip && grip->index != c.index)
            grip = grip->NextGrip();
        ASSERT_NE(grip, nullptr);
        grip->selected = 1;
        // The drag goes through the block and its selected grip, and the block is also what Undo
        // and Redo are called on below.
        block->MoveGrips(c.to, 0);
        EXPECT_POINT_NEAR(line->Start(), c.start.x, c.start.y, 1e-12);
        EXPECT_POINT_NEAR(line->End(), c.end.x, c.end.y, 1e-12);
        {
            // The inner scope ends the key press right after Undo. Redo gets a press of its own,
            // and the next case's drag starts with Ctrl up, so it is not constrained.
            CtrlHeld held;
            ASSERT_TRUE(block->Undo());
        }
        EXPECT_POINT_NEAR(line->Start(), 0, 0, 1e-12);
        EXPECT_POINT_NEAR(line->End(), 10, 0, 1e-12);
        {
            CtrlHeld held;
            ASSERT_TRUE(block->Redo());
        }
        EXPECT_POINT_NEAR(line->Start(), c.start.x, c.start.y, 1e-12);
        EXPECT_POINT_NEAR(line->End(), c.end.x, c.end.y, 1e-12);
    }
}

TEST_F(LineTest, MovingGripsWithAndWithoutCtrl)
{
    struct Case {
        const char* what;
        bool ctrl;
        int index;
        CGePoint to;
        CGePoint start, end;
    };
    // With Ctrl an end grip keeps only the part of the target along the line: (3, 7) becomes (3,
    // 0). The middle grip keeps only the part across it: the shift (3, 3) from (5, 0) becomes (0,
    // 3). The target (0, 5) would put the end on the start, so the line stays as it was rather
    // than shrink to no length.
    const Case cases[] = {
        {"start free", false, 0, {-2, 3}, {-2, 3}, {10, 0}},
        {"end free", false, 1, {12, 5}, {0, 0}, {12, 5}},
        {"middle free moves the line", false, 2, {6, 1}, {1, 1}, {11, 1}},
        {"start slides along", true, 0, {3, 7}, {3, 0}, {10, 0}},
        {"end slides along", true, 1, {4, -2}, {0, 0}, {4, 0}},
        {"end beyond the start reverses", true, 1, {-6, 1}, {0, 0}, {-6, 0}},
        {"end on the start changes nothing", true, 1, {0, 5}, {0, 0}, {10, 0}},
        {"middle moves across only", true, 2, {8, 3}, {0, 3}, {10, 3}},
        {"middle along the line stays", true, 2, {9, 0}, {0, 0}, {10, 0}},
    };
    for (const Case& c : cases) {
        KxDbLine* line = MakeLine(0, 0, 10, 0);
        {
            // The pointer makes the key press optional, and the end of the block still releases
            // it, before the points are compared.
            std::unique_ptr<CtrlHeld> held = c.ctrl ? std::make_unique<CtrlHeld>() : nullptr;
            // The dragged point is worked out first and its result goes to MoveGrip, both while
            // the key is held. Moves that leave the line unchanged must return true as well.
            EXPECT_TRUE(line->MoveGrip(c.index, kx::DraggedGripPoint(*line, c.index, c.to), 0, false)) << c.what;
        }
        EXPECT_POINT_NEAR(line->Start(), c.start.x, c.start.y, 1e-12);
        EXPECT_POINT_NEAR(line->End(), c.end.x, c.end.y, 1e-12);
    }
}

TEST_F(LineTest, MovingTheMiddleGripFiresTheMoveEventOnly)
{
    KxDbLine* line = MakeLine(0, 0, 10, 0);
    line->MoveGrip(2, {5, 5}, 0, false);
    // Dragging the midpoint counts as moving the whole line, so no property is named.
    EXPECT_EQ(FiredEvents(), ModifiedOnly());
    FiredEvents().clear();
    line->MoveGrip(1, {5, 5}, 0, false);
    // Dragging an end gives the same events as calling SetEnd, including the property of the point
    // as a whole.
    EXPECT_EQ(FiredEvents(), SetterEvents(line, kx::kPropLineEnd));
}

TEST_F(LineTest, SnapPointsNearestTheCursorWinInTheirOrder)
{
    struct Case {
        const char* what;
        uint32_t modes;
        CGePoint cursor;
        bool hasLast;
        CGePoint last;
        bool found;
        uint32_t kind;
        CGePoint point;
    };
    using namespace kx;
    // Two rows are exact ties. From (5, 3) both ends are equally far and the end point wins over
    // the start; from (7.5, 0) the end and the midpoint are both 2.5 away and the end wins. In the
    // row without a perpendicular, a reference 0.00005 off the line already counts as lying on it.
    const Case cases[] = {
        {"nearer end", kSnapEndpoint, {8, 1}, false, {}, true, kSnapEndpoint, {10, 0}},
        {"equal distances give the end", kSnapEndpoint, {5, 3}, false, {}, true, kSnapEndpoint, {10, 0}},
        {"midpoint", kSnapMidpoint, {4, 1}, false, {}, true, kSnapMidpoint, {5, 0}},
        {"end wins the tie with the midpoint",
         kSnapEndpoint | kSnapMidpoint,
         {7.5, 0},
         false,
         {},
         true,
         kSnapEndpoint,
         {10, 0}},
        {"nearest on the segment", kSnapNearest, {3, 4}, false, {}, true, kSnapNearest, {3, 0}},
        {"nearest clamped to an end", kSnapNearest, {-5, 1}, false, {}, true, kSnapNearest, {0, 0}},
        {"perpendicular from the last point",
         kSnapPerpendicular,
         {0, 0},
         true,
         {7, 9},
         true,
         kSnapPerpendicular,
         {7, 0}},
        {"no perpendicular from a point on the line", kSnapPerpendicular, {0, 0}, true, {7, 0.00005}, false, 0, {}},
        {"other modes give nothing", kSnapCenter | kSnapQuadrant | kSnapNode, {5, 0}, false, {}, false, 0, {}},
    };
    // One line serves all rows, as hit testing is not expected to change it. The query is new for
    // each row, so no earlier result carries over.
    KxDbLine* line = MakeLine(0, 0, 10, 0);
    for (const Case& c : cases) {
        KxSnapQuery query;
        query.modes = c.modes;
        query.point = c.cursor;
        query.hasReference = c.hasLast;
        query.reference = c.last;
        EXPECT_EQ(line->HitTest(query), c.found) << c.what;
        // On a miss the kind and point columns are fillers and are not compared.
        if (!c.found)
            continue;
        EXPECT_EQ(query.kind, c.kind) << c.what;
        EXPECT_POINT_NEAR(query.result, c.point.x, c.point.y, 1e-12);
        // The distance is measured from the cursor even for the perpendicular: from (0, 0) to (7,
        // 0) it is 7, not the 9 between the last point and the line.
        EXPECT_NEAR(query.distance, c.cursor.DistanceTo(c.point), 1e-12) << c.what;
    }
}

TEST_F(LineTest, PerpendicularWithoutALastPointIsDeferred)
{
    KxDbLine* line = MakeLine(0, 0, 10, 0);
    kx::KxSnapQuery query;
    query.modes = kx::kSnapPerpendicular;
    query.point = {4, 4};
    // No reference is set, so there is no foot point to compute yet. The call returns false but
    // still fills the query: the kind, the line it waits on, and the cursor position as a
    // provisional result. A caller cannot take false to mean that the query is untouched.
    EXPECT_FALSE(line->HitTest(query));
    EXPECT_EQ(query.kind, kx::kSnapPerpendicular);
    EXPECT_EQ(query.pendingEntity, line);
    EXPECT_POINT_NEAR(query.result, 4, 4, 0);
}

TEST_F(LineTest, TransformsMoveBothPointsKeepHeightsAndFireModifiedOnly)
{
    struct Case {
        const char* what;
        void (*apply)(KxDbLine&);
        CGePoint start, end;
    };
    // A null base means the origin. About (1, 1), scaling by 2 takes the end (3, 2) to (1 + 2 * 2,
    // 1 + 1 * 2) = (5, 3), and the start, being the base, stays. The quarter turn maps (x, y) to
    // (-y, x), so (3, 2) becomes (-2, 3).
    const Case cases[] = {
        {"move",
         [](KxDbLine& l) {
             l.Move({2, -1});
         },
         {3, 0},
         {5, 1}},
        {"scale about the origin", [](KxDbLine& l) { l.Scale(nullptr, 2, 3); }, {2, 3}, {6, 6}},
        {"scale about a base",
         [](KxDbLine& l) {
             const CGePoint base(1, 1);
             l.Scale(&base, 2, 2);
         },
         {1, 1},
         {5, 3}},
        {"rotate about the origin", [](KxDbLine& l) { l.Rotate(nullptr, kx::kHalfPi); }, {-1, 1}, {-2, 3}},
        {"rotate about a base",
         [](KxDbLine& l) {
             const CGePoint base(1, 1);
             l.Rotate(&base, kx::kPi);
         },
         {1, 1},
         {-1, 0}},
        {"mirror keeps start as start", [](KxDbLine& l) { l.Mirror(kx::CGeLine(0, 0, 0, 1)); }, {-1, 1}, {-3, 2}},
    };
    for (const Case& c : cases) {
        KxDbLine* line = MakeLine(1, 1, 3, 2);
        // Runs after MakeLine has emptied the log, so the event check below also requires
        // PutHeights to fire nothing.
        line->PutHeights(5, 6);
        c.apply(*line);
        EXPECT_POINT_NEAR(line->Start(), c.start.x, c.start.y, 1e-12);
        EXPECT_POINT_NEAR(line->End(), c.end.x, c.end.y, 1e-12);
        EXPECT_EQ(line->StartZ(), 5) << c.what;
        EXPECT_EQ(line->EndZ(), 6) << c.what;
        EXPECT_EQ(FiredEvents(), ModifiedOnly()) << c.what;
    }
}

TEST_F(LineTest, ALineDoesNotExplode)
{
    KxDbLine* line = MakeLine(0, 0, 1, 1);
    int count = 7;
    kx::KxDbEntity* made = nullptr;
    EXPECT_FALSE(line->Explode(&count, &made));
    EXPECT_EQ(made, nullptr);
}

TEST_F(LineTest, OffsetMakesAParallelLineOnTheRightForPositiveDistances)
{
    struct Case {
        double distance;
        CGePoint start, end;
    };
    // The side follows the direction from start to end. This line runs along +X, so its right is
    // -Y: distance 2 gives y = -2, and -2 gives y = 2.
    const Case cases[] = {{2, {0, -2}, {10, -2}}, {-2, {0, 2}, {10, 2}}};
    for (const Case& c : cases) {
        KxDbLine* line = MakeLine(0, 0, 10, 0);
        int count = 0;
        kx::KxDbEntity* made = nullptr;
        ASSERT_TRUE(line->Offset(c.distance, &count, &made));
        EXPECT_EQ(count, 1);
        auto* parallel = dynamic_cast<KxDbLine*>(made);
        ASSERT_NE(parallel, nullptr);
        EXPECT_EQ(parallel->Block(), block);
        EXPECT_POINT_NEAR(parallel->Start(), c.start.x, c.start.y, 1e-12);
        EXPECT_POINT_NEAR(parallel->End(), c.end.x, c.end.y, 1e-12);
        // The source line must stay where it was; the offset is a second entity in the same block.
        EXPECT_POINT_NEAR(line->Start(), 0, 0, 0);
    }
    // A line of no length has no side: nothing is made, not even a line of no length.
    KxDbLine* point = MakeLine(3, 4, 3, 4);
    // The entity count shows a line that was added in spite of the false result. The result
    // pointer is passed as null here, which the call has to accept.
    const int before = block->CountEnts();
    int count = -1;
    EXPECT_FALSE(point->Offset(1, &count, nullptr));
    EXPECT_EQ(block->CountEnts(), before);
}

TEST_F(LineTest, OffsetCopyTakesTheSourcePropertiesButNotItsMarksOrExtraDataClaim)
{
    KxDbLine* line = MakeLine(0, 0, 10, 0);
    line->PutHeights(3, line->EndZ());
    line->SetZ(4);
    line->SetColor(0x123456);
    line->SetLineweight(35);
    line->SetAlpha(100);
    line->SetUserData(9);
    line->SetFilled(true);
    // Sets extra data on the source. The copy must have neither the data nor the flag that
    // announces it, as one without the other would be inconsistent.
    line->SetXDataText(u"note");
    line->SetFlagBits(kx::kEntFlagSelected | kx::kEntFlagPickMark, true);

    kx::KxDbEntity* made = nullptr;
    ASSERT_TRUE(line->Offset(1, nullptr, &made));
    auto* copy = static_cast<KxDbLine*>(made);
    EXPECT_EQ(copy->Z(), 4);
    // The source has start height 3, yet the parallel line starts at 0: Offset carries over the
    // elevation but not the heights of the ends.
    EXPECT_EQ(copy->StartZ(), 0);
    EXPECT_EQ(copy->Color(), 0x123456u);
    EXPECT_EQ(copy->Lineweight(), 35);
    EXPECT_EQ(copy->Alpha(), 100);
    EXPECT_EQ(copy->UserData(), 0);
    EXPECT_TRUE(copy->HasFlag(kx::kEntFlagFilled));
    EXPECT_FALSE(copy->HasFlag(kx::kEntFlagSelected | kx::kEntFlagPickMark | kx::kEntFlagHasXData));
    EXPECT_EQ(copy->XDataSize(), 0);
}

TEST_F(LineTest, CloneCopiesTheGeometryIntoTheTargetBlock)
{
    KxDbLine* line = MakeLine(1, 2, 3, 4);
    line->PutHeights(5, 6);
    auto* copy = dynamic_cast<KxDbLine*>(line->Clone(OtherBlock()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Block(), OtherBlock());
    EXPECT_POINT_NEAR(copy->Start(), 1, 2, 0);
    EXPECT_POINT_NEAR(copy->End(), 3, 4, 0);
    // Unlike an offset, a clone keeps the heights of both ends.
    EXPECT_EQ(copy->StartZ(), 5);
    EXPECT_EQ(copy->EndZ(), 6);
}

TEST_F(LineTest, GeometrySnapshotRestoresThePointsWithoutEvents)
{
    KxDbLine* line = MakeLine(1, 2, 3, 4);
    // The caller owns the buffer, and its size comes from the constant in the entity base class,
    // not from the line.
    unsigned char snapshot[kx::KxDbEntity::kGeomSnapshotBytes];
    line->GetGeomSnapshot(snapshot);
    line->Move({10, 10});
    // Move has fired its own event. Clearing it here leaves the final check to speak for the
    // restore alone.
    FiredEvents().clear();
    line->SetGeomSnapshot(snapshot);
    EXPECT_POINT_NEAR(line->Start(), 1, 2, 0);
    EXPECT_POINT_NEAR(line->End(), 3, 4, 0);
    EXPECT_TRUE(FiredEvents().empty());
}

TEST_F(LineTest, PropertyRowsListTwelveTextRowsUnderTheHeader)
{
    kx::RegisterEntityStrings();
    KxDbLine* line = MakeLine(0, 0, 1, 0);
    // The count includes the header: row 0 is the header and rows 1 to 11 are text, so row 12 is
    // the first to be refused.
    ASSERT_EQ(line->GetSubCount(), 12);
    kx::KxPropDesc row;
    ASSERT_TRUE(line->ListProps(0, row));
    EXPECT_EQ(row.kind, kx::kPropKindHeader);
    EXPECT_EQ(row.caption, u"Line");
    ASSERT_TRUE(line->ListProps(1, row));
    EXPECT_EQ(row.id, kxPropLineStartX);
    EXPECT_EQ(row.caption, u"Start X");
    EXPECT_EQ(row.help, u"Specify the X,Y,Z coordinate of the start point of the line");
    // The leading 0 stands in for the header, so that the row number can index the array directly.
    const int ids[] = {0,
                       kxPropLineStartX,
                       kxPropLineStartY,
                       kxPropLineStartZ,
                       kxPropLineEndX,
                       kxPropLineEndY,
                       kxPropLineEndZ,
                       kxPropLineDeltaX,
                       kxPropLineDeltaY,
                       kxPropLineDeltaZ,
                       kxPropLineLength,
                       kxPropLineAngle};
    for (int r = 1; r < 12; ++r) {
        ASSERT_TRUE(line->ListProps(r, row));
        EXPECT_EQ(row.id, ids[r]);
        EXPECT_EQ(row.kind, kx::kPropKindText);
        EXPECT_EQ(row.readOnly, 0);
    }
    EXPECT_FALSE(line->ListProps(12, row));
}

TEST_F(LineTest, PropertyTextsShowAndTakeValues)
{
    drawing->units.luprec = 2;
    // The differences are 3 and 4, which gives length 5; the heights 1 and 3 give a Z difference
    // of 2.
    KxDbLine* line = MakeLine(1, 1, 4, 5);
    line->PutHeights(1, 3);
    const std::pair<int, std::u16string> shown[] = {
        {kxPropLineStartX, u"1.0"}, {kxPropLineEndX, u"4.0"},   {kxPropLineDeltaX, u"3.0"},
        {kxPropLineDeltaY, u"4.0"}, {kxPropLineDeltaZ, u"2.0"}, {kxPropLineLength, u"5.0"},
    };
    for (const auto& [id, text] : shown) {
        std::u16string value;
        ASSERT_TRUE(line->GetPropText(id, value));
        EXPECT_EQ(value, text) << id;
    }
    std::u16string value;
    EXPECT_FALSE(line->GetPropText(kx::kPropLineStart, value)); // the start point as a whole has no text

    // A typed difference moves the end and leaves the start: x2 = 1 + 5 = 6. In the same way the
    // height below becomes 1 + 2.5 = 3.5, with the blanks around the number ignored.
    EXPECT_TRUE(line->SetPropText(kxPropLineDeltaX, u"5"));
    EXPECT_EQ(line->x2, 6);
    EXPECT_TRUE(line->SetPropText(kxPropLineDeltaZ, u"  2.5 "));
    EXPECT_EQ(line->EndZ(), 3.5);
    // A text that is no plain number changes nothing.
    for (std::u16string_view refused : {u"garbage", u"2.5xyz", u"nan", u"0x10"})
        EXPECT_FALSE(line->SetPropText(kxPropLineStartX, refused));
    // Shows that the refused texts left no trace: reading just the front of "2.5xyz" would have
    // made this 2.5.
    EXPECT_EQ(line->x1, 1);
    EXPECT_FALSE(line->SetPropText(3140, u"1")); // past the line's numbers
}

TEST_F(LineTest, TypedLengthAndAngleMoveTheEndWithoutAnnouncing)
{
    // Start and end coincide, so the line has no direction of its own when the first angle is
    // typed.
    KxDbLine* line = MakeLine(2, 2, 2, 2);
    EXPECT_TRUE(line->SetPropText(kxPropLineAngle, u"90"));
    EXPECT_POINT_NEAR(line->End(), 2, 2, 1e-12); // a zero segment keeps its end on the start
    EXPECT_TRUE(line->SetPropText(kxPropLineLength, u"5"));
    EXPECT_POINT_NEAR(line->End(), 7, 2, 1e-12); // the direction of a zero segment is +X
    // Typed angles are in degrees, and the length is kept: 5 units from (2, 2) straight up end at
    // (2, 7).
    EXPECT_TRUE(line->SetPropText(kxPropLineAngle, u"90"));
    EXPECT_POINT_NEAR(line->End(), 2, 7, 1e-12);
    // An angle that is no finite number never turns the line.
    for (std::u16string_view refused : {u"nan", u"-inf", u"1e999"})
        EXPECT_FALSE(line->SetPropText(kxPropLineAngle, refused));
    EXPECT_POINT_NEAR(line->End(), 2, 7, 1e-12);
    // Covers all the typed changes above: unlike the setters, typed lengths and angles move the
    // end without an event.
    EXPECT_TRUE(FiredEvents().empty());
}

TEST_F(LineTest, TypedValuesByPropertyId)
{
    KxDbLine* line = MakeLine(0, 0, 3, 4);
    line->PutHeights(line->StartZ(), 2);
    struct Case {
        int id;
        double value;
    };
    // Angles are in radians here, unlike the typed texts: atan2(4, 3) is the direction from (0, 0)
    // to (3, 4).
    const Case gets[] = {{kxPropLineStartX, 0},
                         {kxPropLineEndX, 3},
                         {kxPropLineDeltaX, 3},
                         {kxPropLineDeltaY, 4},
                         {kxPropLineDeltaZ, 2},
                         {kxPropLineLength, 5},
                         {kxPropLineAngle, std::atan2(4, 3)}};
    for (const Case& c : gets) {
        // GetPropValue leaves its result in cells shared by all calls. Clearing them first keeps a
        // value from the previous row from passing as this row's answer.
        kx::ClearValueCells();
        ASSERT_TRUE(line->GetPropValue(c.id)) << c.id;
        EXPECT_NEAR(kx::ValueCells().floatValue, c.value, 1e-12) << c.id;
    }
    EXPECT_FALSE(line->GetPropValue(kx::kPropLineStart)); // nor a typed value

    // PutProp takes its input from the same cells, so the value has to be stored before the call.
    // Length 10 along the direction (3, 4) / 5 puts the end at (6, 8).
    kx::ValueCells().floatValue = 10;
    EXPECT_TRUE(line->PutProp(kxPropLineLength, kx::PropCellKind::Float));
    EXPECT_POINT_NEAR(line->End(), 6, 8, 1e-12);
    // A quarter turn in radians. The length of 10 set before is kept, so the end lands on (0, 10).
    kx::ValueCells().floatValue = kx::kHalfPi;
    EXPECT_TRUE(line->PutProp(kxPropLineAngle, kx::PropCellKind::Float));
    EXPECT_POINT_NEAR(line->End(), 0, 10, 1e-12);
    // Differences can be read as typed values and set as text, but setting them as typed values is
    // refused.
    EXPECT_FALSE(line->PutProp(kxPropLineDeltaX, kx::PropCellKind::Float));
}

} // namespace
