// A host's edits of a block's selection through the loaded library: transforms in place and as
// copies, how the selection is left afterwards, erasing with the host's veto, exploding and joining.
#include "engine/api/host_drawing_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace host_drawing;

// Selects entities in a block, runs the library's selection edits and compares what is left: grip
// positions, the order of entities and the selection itself. Selected collects the selection with
// a first and next pair; the next call takes only the block, so the library keeps the place
// between calls. After an erase, explode or join the tests purge the block before they walk it, so
// that only the remaining entities are counted.
std::vector<KxHandle> Selected(KxHandle block)
{
    std::vector<KxHandle> entities;
    for (KxHandle e = kx.kxBlockGetFirstSel(block); e; e = kx.kxBlockGetNextSel(block))
        entities.push_back(e);
    return entities;
}

TEST_F(HostDrawingSuite, SelectionTransformsMoveTheSelectedOrTheirCopies)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing. Each fixes the transform's own
        // arguments and leaves the copy and reselect flags open, which lets one loop run all cases
        // both ways.
        int (*apply)(KxHandle block, int copy, int reselect);
        // The line's two ends and then its midpoint. Scaling by 2 about (1, 0) leaves the first
        // end alone, sends x 3 to 1 + 2 * 2 = 5 and the midpoint from 2 to 3.
        Points expected;
    };
    const Case cases[] = {
        {"move", [](KxHandle b, int c, int r) { return kx.kxBlockSelMove(b, 1, 2, c, r); }, {{2, 2}, {4, 2}, {3, 2}}},
        {"rotate",
         [](KxHandle b, int c, int r) { return kx.kxBlockSelRotate(b, 0, 0, kHalfPi, c, r); },
         {{0, 1}, {0, 3}, {0, 2}}},
        {"scale",
         [](KxHandle b, int c, int r) { return kx.kxBlockSelScale(b, 1, 0, 2, c, r); },
         {{1, 0}, {5, 0}, {3, 0}}},
        {"mirror",
         [](KxHandle b, int c, int r) { return kx.kxBlockSelMirror(b, 0, 0, 0, 1, c, r); },
         {{-1, 0}, {-3, 0}, {-2, 0}}},
    };
    const Points original{{1, 0}, {3, 0}, {2, 0}};
    // Switched off first, because with it on the selection is emptied after an edit and the checks
    // on what stays selected could not hold.
    ASSERT_EQ(kx.kxPropPutBool(nullptr, kxPropGlobalUnselectAfter, 0), 1);
    for (const Case& c : cases) {
        kx.kxBlockClear(model, nullptr);
        KxHandle source = kx.kxBlockAddLine(model, 1, 0, 3, 0);
        kx.kxBlockSelectEnt(model, source, 1);
        ASSERT_EQ(c.apply(model, 0, 0), 1) << c.name;
        ExpectGrips(source, c.expected, c.name);
        EXPECT_EQ(Selected(model), std::vector<KxHandle>{source}) << c.name << ": the selection stays";

        kx.kxBlockClear(model, nullptr);
        source = kx.kxBlockAddLine(model, 1, 0, 3, 0);
        kx.kxBlockSelectEnt(model, source, 1);
        ASSERT_EQ(c.apply(model, 1, 1), 1) << c.name;
        // A copy is added after its source, so entities[1] is the copy, and the source must still
        // have its original grips.
        const std::vector<KxHandle> entities = Walk(model);
        ASSERT_EQ(entities.size(), 2u) << c.name;
        ExpectGrips(source, original, c.name);
        ExpectGrips(entities[1], c.expected, c.name);
        EXPECT_EQ(Selected(model), std::vector<KxHandle>{entities[1]}) << c.name << ": the copy is selected";
        EXPECT_EQ(c.apply(drawing, 0, 0), 0) << c.name << ": a drawing is no block";
    }

    // Unselecting after a command (the default) leaves nothing selected whatever the host asks.
    ASSERT_EQ(kx.kxPropPutBool(nullptr, kxPropGlobalUnselectAfter, 1), 1);
    // A null entity selects the whole block. The mirror case left a line and its copy there, so
    // copying both brings the count to 4.
    kx.kxBlockSelectEnt(model, nullptr, 1);
    ASSERT_EQ(kx.kxBlockSelMove(model, 5, 0, 1, 1), 1);
    EXPECT_EQ(Walk(model).size(), 4u);
    EXPECT_TRUE(Selected(model).empty());
}

TEST_F(HostDrawingSuite, SelectionCopiesAreAnnouncedOnlyByTheMove)
{
    // Static because the handler may capture nothing, and set to zero by hand because a static
    // keeps its value if the test is run again in the same process.
    static int added;
    added = 0;
    kx.kxOnEventAddEntity([](KxHandle, KxHandle, KxHandle) { ++added; });
    KxHandle drawn = kx.kxBlockAddLine(model, 0, 0, 1, 0);
    kx.kxBlockSelectEnt(model, drawn, 1);
    kx.kxBlockSelRotate(model, 0, 0, 1, 1, 0);
    EXPECT_EQ(added, 0);
    // The rotation was told not to reselect, so the source is selected again before the move.
    kx.kxBlockSelectEnt(model, drawn, 1);
    kx.kxBlockSelMove(model, 0, 1, 1, 0);
    kx.kxOnEventAddEntity(nullptr);
    EXPECT_EQ(added, 1);
}

TEST_F(HostDrawingSuite, SelectionEraseAsksTheHostAndExplodeAndJoinReplaceTheSelected)
{
    Fill();
    kx.kxBlockSelectEnt(model, line, 1);
    kx.kxBlockSelectEnt(model, arc, 1);
    // The comparison gives 1 for the arc and 0 for the line, and a return code of 1 makes the
    // library keep the entity. The erase as a whole still answers 1 and leaves nothing selected,
    // the kept arc included.
    kx.kxOnEventEntErase([](KxHandle e) { Kadrix().kxEventReturnCode(TypeOf(e) == kxEntArc); });
    EXPECT_EQ(kx.kxBlockSelErase(model), 1);
    kx.kxOnEventEntErase(nullptr);
    EXPECT_TRUE(Selected(model).empty());
    kx.kxBlockPurge(model);
    EXPECT_EQ(Walk(model), (std::vector<KxHandle>{circle, arc, point, polyline})) << "the host kept the arc";

    // The polyline explodes into its two segments in its place.
    kx.kxBlockSelectEnt(model, polyline, 1);
    EXPECT_EQ(kx.kxBlockSelExplode(model), 1);
    kx.kxBlockPurge(model);
    std::vector<int> types;
    for (KxHandle e : Walk(model))
        types.push_back(TypeOf(e));
    EXPECT_EQ(types, (std::vector<int>{kxEntCircle, kxEntArc, kxEntPoint, kxEntLine, kxEntLine}));

    // Lines that meet within the tolerance join into one polyline; alone, a line joins nothing.
    struct JoinCase {
        double tolerance;
        int vertices;
        size_t left;
    };
    // The first line ends at (1, 0) and the second starts at (1.05, 0), a gap of 0.05. A tolerance
    // of 0.1 bridges it: 3 vertices and one entity left. At 0.01 the polyline has 2 vertices and
    // the other line stays.
    for (const JoinCase& c : {JoinCase{0.1, 3, 1}, JoinCase{0.01, 2, 2}}) {
        kx.kxBlockClear(model, nullptr);
        KxHandle a = kx.kxBlockAddLine(model, 0, 0, 1, 0);
        KxHandle b = kx.kxBlockAddLine(model, 1.05, 0, 1, 1);
        kx.kxBlockSelectEnt(model, a, 1);
        // The failed join must leave the first line selected, since only the second is added
        // before the next try.
        EXPECT_EQ(kx.kxBlockSelJoin(model, c.tolerance), nullptr);
        kx.kxBlockSelectEnt(model, b, 1);
        KxHandle joined = kx.kxBlockSelJoin(model, c.tolerance);
        ASSERT_TRUE(joined) << c.tolerance;
        EXPECT_EQ(TypeOf(joined), kxEntPolyline);
        EXPECT_EQ(kx.kxPropGetInt(joined, kxPropPlineVertexCount), c.vertices) << c.tolerance;
        EXPECT_TRUE(Selected(model).empty());
        kx.kxBlockPurge(model);
        EXPECT_EQ(Walk(model).size(), c.left) << c.tolerance << ": pieces that do not meet stay";
    }
    for (int (*edit)(KxHandle) : {kx.kxBlockSelErase, kx.kxBlockSelExplode})
        EXPECT_EQ(edit(drawing), 0);
}

} // namespace

namespace {

// A view regenerated for one entity recomputes its extents over every group it keeps: the groups of
// entities deleted since must have gone with them.
TEST_F(HostDrawingSuite, DeletedEntitiesLeaveTheViewsThatShowedThem)
{
    KxHandle view = kx.kxDrwGetFirstObject(drawing, kxRecordView);
    ASSERT_EQ(kx.kxViewSetRect2(view, 0, 0, 100, 100), 1);
    // The unary plus turns each lambda into a function pointer, giving both the same type as the
    // list requires.
    for (int (*remove)(KxHandle block) :
         {+[](KxHandle b) { return kx.kxBlockClear(b, nullptr); }, +[](KxHandle b) { return kx.kxBlockPurge(b); }}) {
        KxHandle gone = kx.kxBlockAddLine(model, 10, 10, 20, 20);
        kx.kxEntErase(gone, 1);
        // The entity is erased but still in the block at this point, so the view meets it before
        // it is removed for good.
        ASSERT_EQ(kx.kxViewRegen(view, gone), 1);
        ASSERT_EQ(remove(model), 1);
        KxHandle kept = kx.kxBlockAddLine(model, 30, 30, 40, 40);
        ASSERT_EQ(kx.kxViewRegen(view, kept), 1);
        // The rectangle covers the places of both lines, so anything left of the removed one would
        // be found along with the kept one.
        EXPECT_EQ(kx.kxViewGetEntsByRect(view, 0, 0, 100, 100, 0, -1), 1);
        EXPECT_EQ(kx.kxViewGetEntity(0), kept);
        kx.kxBlockClear(model, nullptr);
    }
}

} // namespace
