// A host's use of drawings, blocks, entities and vertices through the loaded library only: building
// a drawing, walking and finding what it holds, editing it, and writing and reading it back.
#include "engine/api/host_drawing_fixture.h"
#include "platform/core/scripted_message_boxes.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// Named after the file, so that its helpers stay its own when test files are compiled together.
namespace host_drawing_test {

namespace {

using namespace host_drawing;

// Fill leaves five entities in the model block and their handles in the members used below. The
// forward walk fixes the order of adding, and the backward walk must be its exact mirror, so links
// in both directions are checked.
TEST_F(HostDrawingSuite, AddedEntitiesAreWalkedInOrderAndFoundByIdentifier)
{
    Fill();
    EXPECT_EQ(Walk(model), (std::vector<KxHandle>{line, circle, arc, point, polyline}));
    std::vector<KxHandle> backwards;
    for (KxHandle e = kx.kxBlockGetLastEnt(model); e; e = kx.kxBlockGetPrevEnt(model, e))
        backwards.push_back(e);
    EXPECT_EQ(backwards, (std::vector<KxHandle>{polyline, point, arc, circle, line}));

    // A line answers its grips as start, end, midpoint: (1,0), (3,0) and their mean (2,0). Later
    // tests index grips by this order.
    EXPECT_EQ(Grips(line), (Points{{1, 0}, {3, 0}, {2, 0}}));
    EXPECT_EQ(Grips(circle)[0], (std::pair<double, double>{10, 10}));

    // Each entity carries one identifier of the drawing's counter, found through the drawing and its block.
    std::vector<KxHandle> found;
    // The identifiers are not known here, so the range 1 to 199 is probed. Hits are collected by
    // rising identifier, and comparing them with the walk also proves that identifiers rise in the
    // order of adding.
    for (int id = 1; id < 200; ++id)
        if (KxHandle e = kx.kxDrwGetEntByID(drawing, id)) {
            found.push_back(e);
            EXPECT_EQ(kx.kxBlockGetEntByID(model, id), e);
        }
    EXPECT_EQ(found, Walk(model));
    // Zero belongs to no entity, so it can stand for "none".
    EXPECT_EQ(kx.kxDrwGetEntByID(drawing, 0), nullptr);

    // Vertices: appended in order, found by index, by position and by the segment under a point.
    KxHandle first = kx.kxPlineGetFirstVer(polyline);
    EXPECT_EQ(kx.kxPlineGetVer(polyline, 0), first);
    EXPECT_EQ(kx.kxPlineGetNextVer(polyline, first), kx.kxPlineGetVer(polyline, 1));
    // The point is about 0.0014 away from the last vertex at (4,3), well inside the tolerance of
    // 0.01.
    EXPECT_EQ(kx.kxPlineGetVerPt(polyline, 4.001, 2.999, 0.01), kx.kxPlineGetLastVer(polyline));
    // A segment is named by the vertex it starts from: a point 0.001 off the first segment answers
    // the first vertex.
    EXPECT_EQ(kx.kxPlineGetSeg(polyline, 2, 0.001, 0.01), first);
    EXPECT_EQ(kx.kxPlineGetVer(polyline, 3), nullptr);
}

TEST_F(HostDrawingSuite, TablesAreWalkedCountedAndSearchedIgnoringCase)
{
    // The drawing already holds one layer, "0", so a count of 2 after both calls shows that the
    // refused duplicate left nothing behind in the table.
    KxHandle layer = kx.kxDrwAddLayer(drawing, u"Survey", u"red", nullptr, 25);
    ASSERT_TRUE(layer);
    EXPECT_EQ(kx.kxDrwAddLayer(drawing, u"SURVEY", nullptr, nullptr, 25), nullptr) << "a taken name";
    EXPECT_EQ(kx.kxDrwCountObjects(drawing, kxRecordLayer), 2);
    EXPECT_EQ(kx.kxDrwGetObjectByName(drawing, kxRecordLayer, u"survey"), layer);

    // The walk is counted separately, because the table's own count could agree with itself while
    // a record was missing from the chain.
    int walked = 0;
    for (KxHandle r = kx.kxDrwGetFirstObject(drawing, kxRecordLayer); r; r = kx.kxDrwGetNextObject(drawing, r))
        ++walked;
    EXPECT_EQ(walked, 2);

    KxHandle block = kx.kxDrwAddBlock(drawing, u"Tree", 1, 2);
    ASSERT_TRUE(block);
    EXPECT_EQ(kx.kxDrwAddBlock(drawing, u"tree", 0, 0), nullptr);
    EXPECT_EQ(kx.kxDrwGetObjectByName(drawing, kxRecordBlock, u"TREE"), block);

    // Kinds outside 1 to 8 and handles of other families answer nothing.
    for (int kind : {0, 9, -1, 65537})
        EXPECT_EQ(kx.kxDrwGetFirstObject(drawing, kind), nullptr) << kind;
    Fill();
    // These handles are live objects of the wrong kind, so a null check in the library is not
    // enough: each call has to look at what the handle is before following its links.
    EXPECT_EQ(kx.kxDrwGetNextObject(drawing, line), nullptr);
    EXPECT_EQ(kx.kxBlockGetFirstEnt(line), nullptr);
    EXPECT_EQ(kx.kxPlineGetFirstVer(line), nullptr);
}

// Covers the four transforms on identical lines, then the move event with its on and off switch,
// then reading and moving single grips.
TEST_F(HostDrawingSuite, TransformsMoveTheGripsAndTellTheHost)
{
    // The lambdas in the table capture nothing, which is what lets them convert to this plain
    // function pointer.
    struct Case {
        const char* name;
        int (*apply)(KxHandle);
        Points expected;
    };
    // Expected values follow from the line (1,0) to (3,0). A quarter turn about the origin sends
    // (3,0) to (0,3); doubling about (1,0) sends x = 3 to 1 + 2 * 2 = 5; mirroring in the axis
    // from (0,0) to (0,1) changes the sign of x.
    const Case cases[] = {
        {"move", [](KxHandle e) { return kx.kxEntMove(e, 1, 2); }, {{2, 2}, {4, 2}, {3, 2}}},
        {"rotate", [](KxHandle e) { return kx.kxEntRotate(e, 0, 0, kHalfPi); }, {{0, 1}, {0, 3}, {0, 2}}},
        {"scale", [](KxHandle e) { return kx.kxEntScale(e, 1, 0, 2); }, {{1, 0}, {5, 0}, {3, 0}}},
        {"mirror", [](KxHandle e) { return kx.kxEntMirror(e, 0, 0, 0, 1); }, {{-1, 0}, {-3, 0}, {-2, 0}}},
    };
    for (const Case& c : cases) {
        // A fresh line for each case, so that one transform does not build on the result of
        // another.
        KxHandle e = kx.kxBlockAddLine(model, 1, 0, 3, 0);
        ASSERT_EQ(c.apply(e), 1) << c.name;
        ExpectGrips(e, c.expected, c.name);
    }

    // The handler captures nothing and can therefore only write to static storage. The list is
    // cleared because it would keep its content if the test ran again in the same process.
    static std::vector<std::pair<double, double>> moves;
    moves.clear();
    kx.kxOnEventEntMove([](KxHandle, double dx, double dy, int) { moves.emplace_back(dx, dy); });
    KxHandle e = kx.kxBlockAddLine(model, 0, 0, 1, 0);
    kx.kxEntMove(e, 5, 6);
    // The switch silences the event, not the move. The line starts at (0,0) and both moves count,
    // 5 + 7 = 12 and 6 + 8 = 14, while the list holds the first move alone.
    kx.kxEventsEnable(0);
    kx.kxEntMove(e, 7, 8);
    kx.kxEventsEnable(1);
    kx.kxOnEventEntMove(nullptr);
    EXPECT_EQ(moves, (Points{{5, 6}})) << "a move with events off is silent";
    EXPECT_EQ(Grips(e)[0], (std::pair<double, double>{12, 14}));

    // A grip beyond the entity's answers 0 and (0, 0); moving a grip reshapes the entity.
    double x = 9, y = 9;
    // A line has grips 0 to 2. Starting x and y at 9 makes it visible that the refusal writes
    // zeros into them instead of leaving them untouched.
    EXPECT_EQ(kx.kxEntGetGrip(e, 3, &x, &y), 0);
    EXPECT_EQ(std::make_pair(x, y), (std::pair<double, double>{0, 0}));
    EXPECT_EQ(kx.kxEntPutGrip(e, 1, 20, 20), 1);
    EXPECT_EQ(Grips(e)[1], (std::pair<double, double>{20, 20}));
    EXPECT_EQ(kx.kxEntMove(model, 1, 1), 0) << "a block is not an entity";
}

TEST_F(HostDrawingSuite, AnOffsetAddsTheParallelCopyOfWhatCanHaveOne)
{
    // The offset does not answer the new entity's handle, only success, so the copy is found by
    // walking the block: it follows the original as the second entity.
    KxHandle ring = kx.kxBlockAddCircle(model, 0, 0, 5, 0);
    ASSERT_TRUE(ring);
    ASSERT_EQ(kx.kxEntOffset(ring, 2), 1);
    std::vector<KxHandle> all = Walk(model);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], ring);
    EXPECT_EQ(kx.kxPropGetFloat(ring, kxPropCircleRadius), 5) << "the circle itself stays";
    // The absolute difference accepts a radius of 3 or 7: the test fixes the distance of 2 and
    // leaves open on which side the copy falls.
    EXPECT_NEAR(std::fabs(kx.kxPropGetFloat(all[1], kxPropCircleRadius) - 5), 2, 1e-9);

    KxHandle label = kx.kxBlockAddText(model, u"Lot 4", 0, 0);
    ASSERT_TRUE(label);
    EXPECT_EQ(kx.kxEntOffset(label, 2), 0) << "a text has no parallel";
    EXPECT_EQ(kx.kxEntOffset(model, 2), 0) << "a block is not an entity";
    // Ring, its copy and the label make three, so neither refused offset added anything.
    EXPECT_EQ(Walk(model).size(), 3u);
}

TEST_F(HostDrawingSuite, ErasedEntitiesGoOnlyWithThePurgeAndRestoreBeforeIt)
{
    Fill();
    // The second argument sets or clears the erased mark. The line stays marked, while the circle
    // is marked and restored, so the purge may take only the line.
    EXPECT_EQ(kx.kxEntErase(line, 1), 1);
    EXPECT_EQ(kx.kxEntErase(circle, 1), 1);
    EXPECT_EQ(kx.kxEntErase(circle, 0), 1);
    EXPECT_EQ(Walk(model).size(), 5u) << "erased entities stay in the list until purged";
    EXPECT_EQ(kx.kxBlockPurge(model), 1);
    EXPECT_EQ(Walk(model), (std::vector<KxHandle>{circle, arc, point, polyline}));

    // The host may veto an erase.
    kx.kxOnEventEntErase([](KxHandle) { Kadrix().kxEventReturnCode(1); });
    // The handler runs inside this call and answers through the event return code; 1 refuses the
    // erase. The arc therefore carries no mark when the purge comes, and it survives.
    kx.kxEntErase(arc, 1);
    kx.kxOnEventEntErase(nullptr);
    kx.kxBlockPurge(model);
    EXPECT_EQ(Walk(model), (std::vector<KxHandle>{circle, arc, point, polyline}));
}

TEST_F(HostDrawingSuite, DrawingOrderMovesWithinTheBlockAndRefusesAnotherBlocksEntity)
{
    Fill();
    // The walk order is the drawing order, with the top at its tail. From line, circle, arc,
    // point, polyline, the line goes to the tail and then the point to the head.
    EXPECT_EQ(kx.kxEntToTop(line), 1);
    EXPECT_EQ(kx.kxEntToBottom(point), 1);
    EXPECT_EQ(Walk(model), (std::vector<KxHandle>{point, circle, arc, polyline, line}));
    EXPECT_EQ(kx.kxEntToAbove(point, line), 1) << "above the last: to the tail";
    // Under the circle means directly before it in the walk. With the point moved behind the line
    // just above, the order becomes polyline, circle, arc, line, point.
    EXPECT_EQ(kx.kxEntToUnder(polyline, circle), 1);
    EXPECT_EQ(Walk(model), (std::vector<KxHandle>{polyline, circle, arc, line, point}));

    KxHandle block = kx.kxDrwAddBlock(drawing, u"Other", 0, 0);
    KxHandle a = kx.kxBlockAddLine(block, 0, 0, 1, 1);
    KxHandle b = kx.kxBlockAddLine(block, 0, 0, 2, 2);
    // Both directions are tried, a model entity above one of the other block and the reverse. Both
    // lists are compared afterwards, since a half-done move could unlink an entity from one block
    // without reaching the other.
    EXPECT_EQ(kx.kxEntToAbove(line, a), 0);
    EXPECT_EQ(kx.kxEntToUnder(a, circle), 0);
    EXPECT_EQ(Walk(model), (std::vector<KxHandle>{polyline, circle, arc, line, point}));
    EXPECT_EQ(Walk(block), (std::vector<KxHandle>{a, b}));
}

TEST_F(HostDrawingSuite, SavedFilesLoadBackIntoANewDrawing)
{
    Fill();
    // The content is recorded once, before any save, so it also shows whether the first save
    // changed the drawing that the second one writes.
    const std::vector<Points> before = Content(drawing);
    for (const char* extension : {".kxd", ".kxt"}) {
        const std::u16string path = Wide(PathOf(extension));
        ASSERT_EQ(kx.kxDrwSave(drawing, path.c_str(), 0, nullptr), 1) << extension;
        other = kx.kxCreateDrawing();
        ASSERT_EQ(kx.kxDrwLoad(other, path.c_str(), nullptr, nullptr), 1) << extension;
        // A successful load must also leave the error code at 0, since a host may read it after
        // any call.
        EXPECT_EQ(kx.kxGetErrorCode(), 0);
        ExpectSameContent(Content(other), before);
        kx.kxDeleteDrawing(other);
        // The member outlives this pass of the loop, so it is set to null once its drawing is
        // deleted and does not keep a dead handle.
        other = nullptr;
    }

    // "<Origin>" writes under the drawing's own name, which the last save gave it.
    kx.kxEntMove(line, 100, 0);
    ASSERT_EQ(kx.kxDrwSave(drawing, u"<Origin>", 0, nullptr), 1);
    other = kx.kxCreateDrawing();
    ASSERT_EQ(kx.kxDrwLoad(other, Wide(written.back()).c_str(), nullptr, nullptr), 1);
    ExpectSameContent(Content(other), Content(drawing));
}

// Length and area are derived values. The test reads them straight after loading, with no update
// or regeneration in between, and expects those of the drawing that was saved.
TEST_F(HostDrawingSuite, MeasuresOfALoadedDrawingAreReadyBeforeAnythingIsUpdated)
{
    Fill();
    // A null vertex appends. The fourth corner and the closed flag give the polyline an area, and
    // the update brings its measures up to date before they are recorded.
    ASSERT_TRUE(kx.kxPlineAddVer(polyline, nullptr, 0, 3));
    kx.kxPropPutBool(polyline, kxPropPlineClosed, 1);
    kx.kxEntUpdate(polyline);
    // Property and type of each measure read: polyline length and area, line length, circle area, arc length.
    const std::vector<std::pair<int, int>> measures = {{kxPropPlineLength, 102},
                                                       {kxPropPlineArea, 102},
                                                       {kxPropLineLength, 101},
                                                       {kxPropCircleArea, 103},
                                                       {kxPropArcLength, 104}};
    // Values are gathered measure by measure, not entity by entity. With a single polyline in the
    // model, index 0 is its length and index 1 its area.
    std::vector<double> before;
    for (const auto& [id, type] : measures)
        for (KxHandle e : Walk(model))
            if (TypeOf(e) == type)
                before.push_back(kx.kxPropGetFloat(e, id));
    // An area of 0 on both sides would compare equal and prove nothing, so the recorded one has to
    // be positive.
    ASSERT_GT(before[1], 0.0) << "the closed polyline has an area";

    const std::u16string path = Wide(PathOf(".kxd"));
    ASSERT_EQ(kx.kxDrwSave(drawing, path.c_str(), 0, nullptr), 1);
    other = kx.kxCreateDrawing();
    ASSERT_EQ(kx.kxDrwLoad(other, path.c_str(), nullptr, nullptr), 1);
    // The first block record of a drawing is its model space, the one the entities were saved
    // from.
    const KxHandle loadedModel = kx.kxDrwGetFirstObject(other, kxRecordBlock);
    std::vector<double> after;
    for (const auto& [id, type] : measures)
        for (KxHandle e : Walk(loadedModel))
            if (TypeOf(e) == type)
                after.push_back(kx.kxPropGetFloat(e, id));
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_NEAR(after[i], before[i], 1e-9) << "measure " << i;
}

TEST_F(HostDrawingSuite, AnExplodedSaveKeepsEachPieceOnItsOwnLayerInItsOwnColour)
{
    // With 30 segments to a curve by default, the stretched circle is expected as 4 * 30 = 120
    // lines.
    constexpr int kLines = 4 * 30; // four times the default curve segments
    KxHandle walls = kx.kxDrwAddLayer(drawing, u"Walls", u"red", nullptr, 25);
    KxHandle symbol = kx.kxDrwAddBlock(drawing, u"Borne", 0, 0);
    KxHandle ring = kx.kxBlockAddCircle(symbol, 0, 0, 1, 0);
    ASSERT_TRUE(walls && symbol && ring);
    // The circle gets its own layer and colour 3, while the reference to its block gets colour 5.
    // The pieces must show the circle's values, so the reference's colour must not replace them.
    ASSERT_EQ(kx.kxPropPutHandle(ring, kxPropEntLayer, walls), 1);
    ASSERT_EQ(kx.kxPropPutInt(ring, kxPropEntColorIndex, 3), 1);
    KxHandle reference = kx.kxBlockAddBlockRef(model, symbol, 10, 0, 1, 0);
    ASSERT_TRUE(reference);
    // Stretching X alone turns the unit circle into an ellipse around (10,0) with half axes 4 and
    // 1, which can no longer be stored as a circle.
    ASSERT_EQ(kx.kxPropPutFloat(reference, kxPropBlkRefScaleX, 4), 1);
    ASSERT_EQ(kx.kxPropPutInt(reference, kxPropEntColorIndex, 5), 1);

    const std::u16string path = Wide(PathOf("-exploded.kxd"));
    ASSERT_EQ(kx.kxDrwSaveExploded(drawing, path.c_str(), 0, nullptr), 1);
    other = kx.kxCreateDrawing();
    ASSERT_EQ(kx.kxDrwLoad(other, path.c_str(), nullptr, nullptr), 1);
    const std::vector<KxHandle> pieces = Walk(kx.kxDrwGetFirstObject(other, kxRecordBlock));
    ASSERT_EQ(pieces.size(), size_t(kLines)) << "the circle stretched 4 by 1, as lines";
    for (KxHandle piece : pieces) {
        ASSERT_EQ(TypeOf(piece), kxEntLine);
        EXPECT_EQ(StrOf(piece, kxPropEntLayer), u"Walls");
        EXPECT_EQ(kx.kxPropGetInt(piece, kxPropEntColorIndex), 3);
        const Points grips = Grips(piece); // the ends, then the midpoint
        ASSERT_EQ(grips.size(), 3u);
        // Only the two ends lie on the curve; the midpoint of a chord falls inside it and is left
        // out. A point on the ellipse satisfies (x - 10)² / 16 + y² = 1, for example (14,0): 16 /
        // 16 + 0.
        for (const auto& [x, y] : {grips[0], grips[1]})
            EXPECT_NEAR((x - 10) * (x - 10) / 16 + y * y, 1, 1e-9) << x << "," << y;
    }
    // The address of a local variable is neither null nor a handle the library gave out, and it
    // must be refused as a drawing.
    EXPECT_EQ(kx.kxDrwSaveExploded(&walls, path.c_str(), 0, nullptr), 0) << "not a drawing";
}

TEST_F(HostDrawingSuite, SavingKeepsTheHostsEventsSwitch)
{
    // Static because the handler captures nothing, and reset by hand because the initialiser runs
    // only once per process.
    static int heard = 0;
    heard = 0;
    kx.kxOnEventEntMove([](KxHandle, double, double, int) { ++heard; });
    Fill();
    // Events are off before the save. If saving switched them off and then on again, instead of
    // back to what the host had set, the move after it would be heard.
    kx.kxEventsEnable(0);
    ASSERT_EQ(kx.kxDrwSave(drawing, Wide(PathOf(".kxd")).c_str(), 0, nullptr), 1);
    kx.kxEntMove(line, 1, 1);
    kx.kxOnEventEntMove(nullptr);
    EXPECT_EQ(heard, 0);
}

// Four refusals, each with its own code: 3 for an empty name, 1 for a drawing without a name, 5
// for a place that cannot be written, 2 for something that is no drawing. The code is read
// directly after each call, before another call can replace it.
TEST_F(HostDrawingSuite, SaveRefusalsCarryTheirCodes)
{
    EXPECT_EQ(kx.kxDrwSave(drawing, u"", 0, nullptr), 0);
    EXPECT_EQ(kx.kxGetErrorCode(), 3);
    EXPECT_EQ(kx.kxDrwSave(drawing, u"<Origin>", 0, nullptr), 0) << "no name of its own and none chosen";
    EXPECT_EQ(kx.kxGetErrorCode(), 1);
    EXPECT_EQ(kx.kxDrwSave(drawing, u"/nonexistent-folder/x.kxd", 0, nullptr), 0);
    EXPECT_EQ(kx.kxGetErrorCode(), 5);
    // A local integer stands in for a bad handle: its address is valid memory but not a drawing,
    // and both save and delete must notice that.
    int local = 0;
    EXPECT_EQ(kx.kxDrwSave(&local, u"x.kxd", 0, nullptr), 0);
    EXPECT_EQ(kx.kxGetErrorCode(), 2);
    EXPECT_EQ(kx.kxDeleteDrawing(&local), 0);
    EXPECT_EQ(kx.kxGetErrorCode(), 2);
}

// Three saves with the backup flag set. The first finds no file to keep, the second goes by
// "<Origin>", and only the third, by explicit path over an existing file, leaves a .bak.
TEST_F(HostDrawingSuite, SavingUnderItsOwnNameWithBackupKeepsTheOldFile)
{
    const std::string path = PathOf(".kxd");
    const std::string backup = PathOf(".bak");
    kx.kxBlockAddLine(model, 0, 0, 1, 0);
    ASSERT_EQ(kx.kxDrwSave(drawing, Wide(path).c_str(), 1, nullptr), 1);
    EXPECT_FALSE(std::ifstream(backup).good()) << "no file yet to back up";
    ASSERT_EQ(kx.kxDrwSave(drawing, u"<Origin>", 1, nullptr), 1);
    EXPECT_FALSE(std::ifstream(backup).good()) << "\"<Origin>\" makes no backup";
    ASSERT_EQ(kx.kxDrwSave(drawing, Wide(path).c_str(), 1, nullptr), 1);
    EXPECT_TRUE(std::ifstream(backup).good());
}

// The backup is made beside its place and takes it only once the drawing is saved: a copy cut short
// by a full disk, or a save that fails after a whole copy, leaves the drawing and the older backup.
TEST_F(HostDrawingSuite, AFailedSaveLeavesTheDrawingAndItsPreviousBackupWhole)
{
    Fill();
    const std::string path = PathOf("plan.kxd");
    const std::string backup = PathOf("plan.bak");
    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an
    // empty string, which equals none of the contents expected below.
    const auto read = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_EQ(kx.kxDrwSave(drawing, Wide(path).c_str(), 0, nullptr), 1);
    std::ofstream(backup) << "previous backup";
    const std::string saved = read(path);
    // The limit set below is 200 bytes. A smaller drawing would fit under it and the save would
    // not fail at all.
    ASSERT_GT(saved.size(), 200u);

    // A disk that fills up: the process's file size limit fails the writes as a full disk would.
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    // Only the soft limit is lowered. The hard limit stays as it was, because an ordinary process
    // may not raise it again once it is reduced.
    const rlimit small{200, unlimited.rlim_max};
    // By default this signal ends the process when a write crosses the limit. Ignored, it lets the
    // write fail with an error that the library has to handle.
    const sighandler_t handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept in a variable and checked only after limit and signal are restored, so
    // that the test's own output is not written under the small limit.
    const int savedOnFullDisk = kx.kxDrwSave(drawing, Wide(path).c_str(), 1, nullptr);
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(savedOnFullDisk, 0);
    EXPECT_EQ(read(backup), "previous backup");
    EXPECT_EQ(read(path), saved);

    // The copy is whole but the drawing's new file cannot be written: a folder stands in its way.
    std::filesystem::create_directories(folder + ".~plan.kxd/inside");
    // The folder has the name the save uses for its side file, and it is not empty, so a plain
    // remove or a rename cannot clear it away. The older backup must survive although its
    // replacement could be copied whole.
    EXPECT_EQ(kx.kxDrwSave(drawing, Wide(path).c_str(), 1, nullptr), 0);
    EXPECT_EQ(read(backup), "previous backup");
    EXPECT_EQ(read(path), saved);
    std::filesystem::remove_all(folder + ".~plan.kxd");

    // With the obstacle gone, a changed drawing is saved. The backup must hold the bytes of the
    // previous file, which also shows that the two failures did not block later saves.
    kx.kxBlockAddLine(model, 0, 0, 1, 1);
    ASSERT_EQ(kx.kxDrwSave(drawing, Wide(path).c_str(), 1, nullptr), 1);
    EXPECT_EQ(read(backup), saved) << "the file before the save";
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before comparing. An exact list
    // catches a leftover side file under whatever name.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"plan.bak", "plan.kxd"})) << "no side file left";
}

// Reads the whole file byte for byte; one that cannot be opened gives an empty string.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A drawing reached through a link is saved into the file the link leads to, its backup beside that
// file, and the link stays.
TEST_F(HostDrawingSuite, SavingThroughALinkReplacesTheFileItLeadsTo)
{
    Fill();
    std::filesystem::create_directory(folder + "real");
    const std::string real = PathOf("real/plan.kxd"), link = PathOf("plan.kxd");
    ASSERT_EQ(kx.kxDrwSave(drawing, Wide(real).c_str(), 0, nullptr), 1);
    // The relative target is resolved from the folder holding the link, so plan.kxd leads to
    // real/plan.kxd beside it.
    std::filesystem::create_symlink("real/plan.kxd", link);
    ASSERT_EQ(kx.kxDrwSave(drawing, Wide(link).c_str(), 0, nullptr), 1);
    // Read after the save through the link, so it is exactly the content that the next save has to
    // back up.
    const std::string before = FileText(real);
    kx.kxBlockAddLine(model, 0, 0, 1, 1);
    ASSERT_EQ(kx.kxDrwSave(drawing, Wide(link).c_str(), 1, nullptr), 1);
    // Renaming a finished file onto the link's own path would put a regular file in its place, so
    // the save has to resolve the link first and work in the target's folder.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(FileText(real) != before) << "the file the link leads to holds the new drawing";
    EXPECT_TRUE(FileText(folder + "real/plan.bak") == before);
    EXPECT_FALSE(std::filesystem::exists(folder + "plan.bak"));
    // Side files for the drawing and for its backup are made beside the target, so that is where
    // leftovers are looked for.
    EXPECT_FALSE(std::filesystem::exists(folder + "real/.~plan.kxd"));
    EXPECT_FALSE(std::filesystem::exists(folder + "real/.~plan.bak"));
}

// A backup that cannot be replaced (made read-only by its user) stays; the drawing is saved and the
// user is told that it has no backup.
TEST_F(HostDrawingSuite, ABackupThatCannotBeMadeIsTold)
{
    // The scripted service takes the place of the message boxes, so the warning is recorded
    // instead of waiting for a user. It is a local object, hence the previous service is put back
    // right after the save.
    platform::ScriptedMessageBoxes boxes;
    platform::MessageBoxes* const previous = platform::InstallService(&boxes);
    Fill();
    const std::string path = PathOf("plan.kxd"), backup = PathOf("plan.bak");
    ASSERT_EQ(kx.kxDrwSave(drawing, Wide(path).c_str(), 0, nullptr), 1);
    std::ofstream(backup) << "kept by the user";
    // Replacing a file by rename needs write permission on the folder, not on the file. The
    // read-only mode therefore protects the backup only if the save looks at it.
    std::filesystem::permissions(backup,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    kx.kxBlockAddLine(model, 0, 0, 1, 1);
    const std::string before = FileText(path);
    // The answer is queued before the save, because the box is raised and answered inside that
    // call.
    boxes.Answer(platform::MessageAnswer::Ok);
    // The save still answers 1: a missing backup is a warning to the user, not a failure of the
    // save.
    EXPECT_EQ(kx.kxDrwSave(drawing, Wide(path).c_str(), 1, nullptr), 1);
    platform::InstallService(previous);
    EXPECT_TRUE(FileText(path) != before);
    EXPECT_EQ(FileText(backup), "kept by the user");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(boxes.Shown()[0].text,
              u"La copie de sauvegarde « " + Wide(backup) +
                  u" » n'a pas pu être faite (fichier en lecture seule) : le dessin est "
                  u"enregistré sans elle.");
}

// Two processes saving the drawing at the same moment: whichever replaces the file has first made
// its backup, so the drawing as it was is never lost.
TEST_F(HostDrawingSuite, OfTwoSavesAtOnceTheOneThatReplacesTheFileMakesTheBackup)
{
    Fill();
    const std::string path = PathOf("plan.kxd"), backup = PathOf("plan.bak");
    // How the two processes interleave is up to the scheduler, so the race is run ten times.
    for (int round = 0; round < 10; ++round) {
        // The new line makes this round's starting file differ from the last one, and the old
        // backup is then removed, so nothing left over from an earlier round can satisfy the
        // checks.
        kx.kxBlockAddLine(model, round, 0, round, 1);
        ASSERT_EQ(kx.kxDrwSave(drawing, Wide(path).c_str(), 0, nullptr), 1);
        const std::string before = FileText(path);
        std::filesystem::remove(backup);
        // This second line stays unsaved in memory. Both children inherit it through the fork, so
        // whichever saves writes a file that differs from the recorded one.
        kx.kxBlockAddLine(model, round, 1, round, 2);
        int start[2];
        // The pipe is the starting gate: each child blocks reading one byte until the parent
        // writes two, which brings the saves as close together as possible.
        ASSERT_EQ(pipe(start), 0);
        pid_t savers[2];
        for (pid_t& saver : savers) {
            saver = fork();
            if (saver == 0) {
                char go = 0;
                const bool started = read(start[0], &go, 1) == 1;
                // The child leaves through _exit, so it neither runs the rest of the test program
                // nor flushes output buffers copied from the parent. Its status is 0 only if it
                // got its byte and its save succeeded.
                _exit(started && kx.kxDrwSave(drawing, Wide(path).c_str(), 1, nullptr) == 1 ? 0 : 1);
            }
        }
        close(start[0]);
        ASSERT_EQ(write(start[1], "gg", 2), 2);
        close(start[1]);
        int saved = 0;
        for (const pid_t saver : savers) {
            int status = 0;
            // Both children are waited for before any file is read, so no save is still running
            // during the checks. A child that crashed does not count as saved.
            waitpid(saver, &status, 0);
            saved += WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        // One save may be refused because of the other, but not both. If just one succeeded, the
        // backup must equal the starting file; if both did, the second may have backed up the
        // first one's result, so only its existence is checked.
        ASSERT_GE(saved, 1) << "round " << round;
        EXPECT_TRUE(FileText(path) != before) << "round " << round;
        // Saves that did not overlap: the second backed up the file the first had just written.
        if (saved == 1)
            EXPECT_TRUE(FileText(backup) == before) << "round " << round;
        else
            EXPECT_TRUE(std::filesystem::exists(backup)) << "round " << round;
    }
}

TEST_F(HostDrawingSuite, AMissingOrADamagedFileLeavesTheOpenDrawing)
{
    Fill();
    const std::vector<Points> open = Content(drawing);
    // A file cut short after its signature.
    const std::string damaged = PathOf("damaged.kxd");
    // This save also gives the drawing its file name. The failed loads below must leave that name
    // as well as the content.
    ASSERT_EQ(kx.kxDrwSave(drawing, Wide(damaged).c_str(), 0, nullptr), 1);
    std::string bytes;
    {
        // The inner scope closes the file before it is reopened for truncation.
        std::ifstream in(damaged, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    for (const std::string& unread : {folder + "missing.kxd", damaged}) {
        SCOPED_TRACE(unread);
        EXPECT_EQ(kx.kxDrwLoad(drawing, Wide(unread).c_str(), nullptr, nullptr), 0);
        EXPECT_EQ(kx.kxGetErrorCode(), 4);
        // The error text must be more specific than the general one, so that the host can show why
        // the file was not read.
        EXPECT_NE(std::u16string(kx.kxGetErrorStr()), u"Load error") << "the reader's own text";
        ExpectSameContent(Content(drawing), open);
        EXPECT_EQ(std::u16string(kx.kxPropGetStr(drawing, kxPropDrawingFileName)), Wide(damaged))
            << "the name of the drawing kept";
    }
}

TEST_F(HostDrawingSuite, MemoryImageRoundTripsAndADamagedImageIsRefused)
{
    Fill();
    // A null buffer of size 0 only asks for the size, so the host can allocate and call again.
    const int size = kx.kxDrwSaveMem(drawing, nullptr, 0);
    ASSERT_GT(size, 8);
    // The filler byte shows any write into the buffer: after the call with one byte too few, the
    // first byte must still be the filler.
    std::vector<unsigned char> image(size_t(size), 0xCD);
    EXPECT_EQ(kx.kxDrwSaveMem(drawing, image.data(), size - 1), size) << "too small: measured, not written";
    EXPECT_EQ(image[0], 0xCD);
    ASSERT_EQ(kx.kxDrwSaveMem(drawing, image.data(), size), size);
    other = kx.kxCreateDrawing();
    // No size is passed here, so the reader has to learn the length from the image itself.
    ASSERT_EQ(kx.kxDrwLoadMem(other, image.data(), nullptr), 1);
    ExpectSameContent(Content(other), Content(drawing));

    // The image cut short: its recorded length reaches past what is left of it.
    image[0] = 5;
    // The first four bytes become 5, 0, 0, 0 and all the others stay as saved, so this one field
    // decides between the load accepted above and the refusal.
    image[1] = image[2] = image[3] = 0;
    EXPECT_EQ(kx.kxDrwLoadMem(other, image.data(), nullptr), 0);
    EXPECT_EQ(kx.kxGetErrorCode(), 4);
    EXPECT_EQ(kx.kxDrwLoadMem(other, nullptr, nullptr), 0);
}

TEST_F(HostDrawingSuite, InsertCopiesAnotherFilesModelSpace)
{
    Fill();
    const std::u16string path = Wide(PathOf(".kxd"));
    ASSERT_EQ(kx.kxDrwSave(drawing, path.c_str(), 0, nullptr), 1);
    other = kx.kxCreateDrawing();
    // The receiving drawing starts with a line of its own: 1 + 5 = 6 shows that an insert adds to
    // the model space and does not replace it.
    kx.kxBlockAddLine(kx.kxDrwGetFirstObject(other, kxRecordBlock), 50, 50, 60, 60);
    ASSERT_EQ(kx.kxDrwInsert(other, path.c_str(), 0, nullptr), 1);
    EXPECT_EQ(Content(other).size(), 6u);
    EXPECT_EQ(kx.kxDrwInsert(other, u"<Recent>", 0, nullptr), 0);
    EXPECT_EQ(kx.kxDrwInsert(other, Wide(folder + "missing.kxd").c_str(), 0, nullptr), 0);
    EXPECT_EQ(kx.kxGetErrorCode(), 4);
    // Still six: neither refused insert left part of a drawing behind.
    EXPECT_EQ(Content(other).size(), 6u);
}

TEST_F(HostDrawingSuite, ClonesCopyBaseAndVertexEdits)
{
    Fill();
    KxHandle copy = kx.kxBlockAddClone(model, circle);
    ASSERT_TRUE(copy);
    EXPECT_EQ(Grips(copy), Grips(circle));
    EXPECT_EQ(kx.kxEntCopyBase(copy, line), 1);
    other = kx.kxCreateDrawing();
    KxHandle foreign = kx.kxBlockAddLine(kx.kxDrwGetFirstObject(other, kxRecordBlock), 0, 0, 1, 1);
    EXPECT_EQ(kx.kxEntCopyBase(foreign, line), 0) << "another drawing's layer would outlive it";
    // Cloning into another drawing is allowed, unlike taking over base properties from one, and it
    // gives the same geometry.
    KxHandle moved = kx.kxBlockAddClone(kx.kxDrwGetFirstObject(other, kxRecordBlock), polyline);
    ASSERT_TRUE(moved);
    EXPECT_EQ(Grips(moved), Grips(polyline));

    // Vertex edits: insert after the first, delete it again, reverse, and a foreign vertex refused.
    KxHandle first = kx.kxPlineGetFirstVer(polyline);
    // For a polyline the given vertex is the one the new vertex follows, so after the first means
    // index 1. The multiline calls further down insert before the given vertex instead.
    KxHandle inserted = kx.kxPlineAddVer(polyline, first, 2, -1);
    ASSERT_TRUE(inserted);
    EXPECT_EQ(kx.kxPlineGetVer(polyline, 1), inserted);
    // The clone has vertices of its own, so a vertex of the original is foreign to it even though
    // both lie at the same place.
    EXPECT_EQ(kx.kxPlineAddVer(moved, first, 0, 0), nullptr);
    EXPECT_EQ(kx.kxPlineDeleteVer(moved, first), 0);
    EXPECT_EQ(kx.kxPlineDeleteVer(polyline, inserted), 1);
    EXPECT_EQ(kx.kxPlineReverse(polyline), 1);
    double x = 0, y = 0;
    // After the reversal, grip 0 is the former last vertex, (4,3).
    kx.kxEntGetGrip(polyline, 0, &x, &y);
    EXPECT_EQ(std::make_pair(x, y), (std::pair<double, double>{4, 3}));
    EXPECT_EQ(kx.kxPlineContainPoint(polyline, 3, 0.5), 1);
    // A null vertex deletes the whole chain here, whereas the multiline's delete refuses null.
    EXPECT_EQ(kx.kxPlineDeleteVer(polyline, nullptr), 1);
    EXPECT_EQ(kx.kxPlineGetFirstVer(polyline), nullptr);
}

TEST_F(HostDrawingSuite, PreviewAndIdentityAreReadWithoutLoading)
{
    Fill();
    // The upper-case extension must still select the binary form, which carries a preview; the
    // text form saved below has none to extract.
    const std::string path = PathOf(".KXD");
    ASSERT_EQ(kx.kxDrwSave(drawing, Wide(path).c_str(), 0, nullptr), 1);
    std::vector<unsigned char> picture(1 << 20);
    const int size = kx.kxExtractPreview(Wide(path).c_str(), picture.data(), int(picture.size()));
    ASSERT_GT(size, 54) << "the saved drawing carries its picture";
    EXPECT_EQ(std::string(picture.begin(), picture.begin() + 2), "BM");
    // A buffer too small answers -1, apart from the 0 that means there is no preview, so a host
    // knows when to retry with more room.
    EXPECT_EQ(kx.kxExtractPreview(Wide(path).c_str(), picture.data(), size - 1), -1) << "a block too small";

    // The first characters and both numbers start with values that cannot be right answers, so an
    // output left unwritten would show.
    KxChar guid[39] = {u'x'};
    KxChar comment[4090] = {u'x'};
    int user1 = 5, user2 = 5;
    ASSERT_EQ(kx.kxExtractFileInfo(Wide(path).c_str(), guid, comment, &user1, &user2), 1);
    const std::u16string guidText(guid);
    // The identifier comes as 36 characters without braces, its first group of eight followed by a
    // hyphen. The buffer of 39 also has room for the terminator.
    ASSERT_EQ(guidText.size(), 36u);
    EXPECT_EQ(guidText[8], u'-');
    EXPECT_EQ(std::u16string(comment), u"");
    EXPECT_EQ(std::make_pair(user1, user2), std::make_pair(0, 0));

    // The text form, a file cut inside its preview, a file that is no drawing, and none at all.
    const std::string text = PathOf(".kxt");
    ASSERT_EQ(kx.kxDrwSave(drawing, Wide(text).c_str(), 0, nullptr), 1);
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string cut = PathOf("cut.kxd");
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 20);
    const std::string foreign = PathOf("foreign.kxd");
    std::ofstream(foreign, std::ios::binary) << "KXD99x9" << std::string(64, '\xff');
    for (const std::string& unreadable : {text, cut, foreign, folder + "missing.kxd"}) {
        EXPECT_EQ(kx.kxExtractPreview(Wide(unreadable).c_str(), picture.data(), int(picture.size())), 0) << unreadable;
        // Set again on each pass, because the previous call has already emptied it. The remaining
        // outputs are null, which the call accepts.
        guid[0] = u'x';
        EXPECT_EQ(kx.kxExtractFileInfo(Wide(unreadable).c_str(), guid, nullptr, nullptr, nullptr), 0) << unreadable;
        EXPECT_EQ(guid[0], 0) << "outputs are emptied first";
    }
}

TEST_F(HostDrawingSuite, SelectionWalkFollowsTheSelectionAndSurvivesItsChanges)
{
    Fill();
    // The arc is selected before the line, against the drawing order, so the walk shows that it
    // follows the order of selection.
    ASSERT_EQ(kx.kxBlockSelectEnt(model, arc, 1), 1);
    ASSERT_EQ(kx.kxBlockSelectEnt(model, line, 1), 1);
    EXPECT_EQ(kx.kxBlockGetFirstSel(model), arc);
    // The call takes no current entity: the position is remembered between calls, and asking again
    // after the end keeps answering null.
    EXPECT_EQ(kx.kxBlockGetNextSel(model), line);
    EXPECT_EQ(kx.kxBlockGetNextSel(model), nullptr);
    EXPECT_EQ(kx.kxBlockGetNextSel(model), nullptr) << "the walk has ended";

    // Entities that left the selection or the drawing during the walk are stepped over.
    kx.kxBlockSelectEnt(model, circle, 1);
    EXPECT_EQ(kx.kxBlockGetFirstSel(model), arc);
    // The line is deselected, the circle is erased and purged, and both came after the arc. With
    // nothing left to visit, the walk must end without touching the purged entity.
    kx.kxBlockSelectEnt(model, line, 0);
    kx.kxEntErase(circle, 1);
    kx.kxBlockPurge(model);
    EXPECT_EQ(kx.kxBlockGetNextSel(model), nullptr);

    // Null with 1 selects everything. The line now comes first although the arc was selected
    // already, so the selection does not keep its earlier order.
    EXPECT_EQ(kx.kxBlockSelectEnt(model, nullptr, 1), 1);
    EXPECT_EQ(kx.kxBlockGetFirstSel(model), line);
    // Null with 0 clears the selection, which also ends the walk that had just been started.
    EXPECT_EQ(kx.kxBlockSelectEnt(model, nullptr, 0), 1);
    EXPECT_EQ(kx.kxBlockGetNextSel(model), nullptr);
    EXPECT_EQ(kx.kxBlockSelectEnt(model, drawing, 1), 0) << "a drawing is no entity";
}

TEST_F(HostDrawingSuite, ViewsPickByRectangleAndRenderIntoASizedBuffer)
{
    KxHandle view = kx.kxDrwGetFirstObject(drawing, kxRecordView);
    ASSERT_TRUE(view);
    std::vector<KxHandle> lines;
    // Ten short lines stand side by side from x = 0 to 9.5, and one more lies far away at 50 to
    // 60, outside the rectangles picked below.
    for (int i = 0; i < 10; ++i)
        lines.push_back(kx.kxBlockAddLine(model, i, 0, i + 0.5, 1));
    kx.kxBlockAddLine(model, 50, 50, 60, 60);
    // The corners are given upper right first: the view accepts them in either order. The
    // regeneration follows the adding of the lines and comes before they are picked.
    ASSERT_EQ(kx.kxViewSetRect2(view, 100, 100, -10, -10), 1);
    ASSERT_EQ(kx.kxViewRegen(view, nullptr), 1);
    EXPECT_EQ(kx.kxViewRegen(view, drawing), 0);

    // The pick answers the number found and stores the result for reading by index. A maximum of 3
    // keeps the first three of the ten, so index 3 is already empty.
    ASSERT_EQ(kx.kxViewGetEntsByRect(view, -1, -1, 11, 2, 0, 3), 3);
    EXPECT_EQ(kx.kxViewGetEntity(0), lines[0]);
    EXPECT_EQ(kx.kxViewGetEntity(2), lines[2]);
    EXPECT_EQ(kx.kxViewGetEntity(3), nullptr);
    ASSERT_EQ(kx.kxViewGetEntsByRect(view, 11, 2, -1, -1, 0, -1), 10) << "corners in any order, no maximum";
    kx.kxBlockClear(model, nullptr);
    // The stored pick outlives its entities, so an entry must be checked against the drawing
    // before its handle is given out again.
    EXPECT_EQ(kx.kxViewGetEntity(0), nullptr) << "entities gone since the pick";
    EXPECT_EQ(kx.kxViewGetEntity(-1), nullptr);

    kx.kxBlockAddCircle(model, 5, 5, 3, 1);
    kx.kxViewRegen(view, nullptr);
    const int size = kx.kxViewRasterizeMem(view, nullptr, 0, 0, 0, 10, 10, 4);
    ASSERT_GT(size, 54);
    std::vector<unsigned char> image(size_t(size), 0xCD);
    // Unlike saving to memory, which answers the size needed, a buffer too small gives 0 here, and
    // again nothing is written.
    EXPECT_EQ(kx.kxViewRasterizeMem(view, image.data(), size - 1, 0, 0, 10, 10, 4), 0) << "a buffer too small";
    EXPECT_EQ(image[0], 0xCD);
    ASSERT_EQ(kx.kxViewRasterizeMem(view, image.data(), size, 0, 0, 10, 10, 4), size);
    EXPECT_EQ(std::string(image.begin(), image.begin() + 2), "BM");
    EXPECT_EQ(kx.kxViewRasterizeMem(model, nullptr, 0, 0, 0, 10, 10, 4), 0);
    EXPECT_EQ(kx.kxGetErrorCode(), 2);
}

TEST_F(HostDrawingSuite, LayoutNamesLongerThanTheirBufferAreRefused)
{
    // The longest accepted name has 159 characters, which fills 160 with its terminator. One more
    // is refused, not cut, because a shortened name could not be found again by the one the host
    // gave.
    const std::u16string longest(159, u'L');
    KxHandle layout = kx.kxDrwAddViewPaper(drawing, (longest + u"X").c_str(), 0, 0, 200, 100);
    EXPECT_EQ(layout, nullptr);
    layout = kx.kxDrwAddViewPaper(drawing, longest.c_str(), 0, 0, 200, 100);
    ASSERT_TRUE(layout);
    EXPECT_EQ(kx.kxDrwGetObjectByName(drawing, kxRecordView, longest.c_str()), layout);
    EXPECT_EQ(kx.kxDrwAddViewPaper(drawing, longest.c_str(), 0, 0, 200, 100), nullptr) << "a taken name";
    EXPECT_TRUE(kx.kxDrwAddViewPaper(drawing, nullptr, 4, 1, 0, 0)) << "a generated name";
}

TEST_F(HostDrawingSuite, ClearingALayerDeletesItsEntitiesInEveryBlock)
{
    Fill();
    // The new block's point is put on layer "0" without being told to, as Fill's entities are, so
    // clearing that one layer has to empty both blocks.
    KxHandle block = kx.kxDrwAddBlock(drawing, u"Marks", 0, 0);
    kx.kxBlockAddPoint(block, 1, 1);
    ASSERT_EQ(kx.kxLayerClear(kx.kxDrwGetObjectByName(drawing, kxRecordLayer, u"0"), nullptr), 1);
    EXPECT_TRUE(Walk(model).empty());
    EXPECT_TRUE(Walk(block).empty());
    EXPECT_EQ(kx.kxLayerClear(model, nullptr), 0) << "a block is no layer";
}

TEST_F(HostDrawingSuite, LayerCountsSkipErasedEntitiesAndAnswerNoneForWhatIsNoLayer)
{
    Fill();
    KxHandle zero = kx.kxDrwGetObjectByName(drawing, kxRecordLayer, u"0");
    KxHandle survey = kx.kxDrwAddLayer(drawing, u"Survey", u"red", nullptr, 25);
    KxHandle empty = kx.kxDrwAddLayer(drawing, u"Empty", u"blue", nullptr, 25);
    ASSERT_TRUE(zero && survey && empty);
    // Moving the circle and the point to "Survey" leaves the line, the polyline and the erased arc
    // on "0", so each of the two layers has two entities to count.
    ASSERT_EQ(kx.kxPropPutHandle(circle, kxPropEntLayer, survey), 1);
    ASSERT_EQ(kx.kxPropPutHandle(point, kxPropEntLayer, survey), 1);
    ASSERT_EQ(kx.kxEntErase(arc, 1), 1);
    KxHandle marks = kx.kxDrwAddBlock(drawing, u"Marks", 0, 0);
    ASSERT_TRUE(kx.kxBlockAddPoint(marks, 1, 1));

    // Null asks for the entities on no layer; a block handle is no layer; a layer may come twice.
    const std::vector<KxHandle> layers{zero, survey, empty, nullptr, marks, survey};
    // Starting at -1 shows that every slot is written, including those whose answer is 0.
    std::vector<int> counts(layers.size(), -1);
    // The total counts each entity once. Adding up the slots would give 2 + 2 + 2 = 6, because
    // "Survey" is listed twice, but the answer is 4.
    EXPECT_EQ(kx.kxBlockCountLayerEnts(model, int(layers.size()), layers.data(), counts.data()), 4)
        << "the erased arc is not counted";
    EXPECT_EQ(counts, (std::vector<int>{2, 2, 0, 0, 0, 2}));
    // Only the first two layers are asked, and the other block holds one point on "0".
    EXPECT_EQ(kx.kxBlockCountLayerEnts(marks, 2, layers.data(), counts.data()), 1);
    EXPECT_EQ(counts[0], 1) << "another block's entities are its own";
    EXPECT_EQ(kx.kxBlockCountLayerEnts(model, 0, nullptr, nullptr), 4) << "no layers asked: the total";

    // A handle that is no block answers 0 and leaves every count 0; so do missing arrays.
    counts.assign(layers.size(), -1);
    EXPECT_EQ(kx.kxBlockCountLayerEnts(survey, int(layers.size()), layers.data(), counts.data()), 0);
    EXPECT_EQ(counts, std::vector<int>(layers.size(), 0));
    counts.assign(layers.size(), -1);
    // With the layer list missing, the counts can still be cleared, so a host that ignores the
    // answer does not read old numbers.
    EXPECT_EQ(kx.kxBlockCountLayerEnts(model, int(layers.size()), nullptr, counts.data()), 0);
    EXPECT_EQ(counts, std::vector<int>(layers.size(), 0));
    EXPECT_EQ(kx.kxBlockCountLayerEnts(model, 1, layers.data(), nullptr), 0);
    EXPECT_EQ(kx.kxBlockCountLayerEnts(model, -1, layers.data(), counts.data()), 0);
}

TEST_F(HostDrawingSuite, TableAddersNameNewRecordsAndRefuseTakenNames)
{
    // The table adders take different arguments; each lambda supplies the extra ones, so a single
    // loop can check the same rules for all four kinds.
    struct Adder {
        int kind;
        KxHandle (*add)(KxHandle drawing, const KxChar* name);
    };
    const Adder adders[] = {
        {3, [](KxHandle d, const KxChar* n) { return kx.kxDrwAddTextStyle(d, n, u"simplex"); }},
        {2, [](KxHandle d, const KxChar* n) { return kx.kxDrwAddLinetype(d, n, u"A,.5,-.25"); }},
        {4, [](KxHandle d, const KxChar* n) { return kx.kxDrwAddDimStyle(d, n); }},
        {8, [](KxHandle d, const KxChar* n) { return kx.kxDrwAddMlineStyle(d, n); }},
    };
    for (const Adder& adder : adders) {
        SCOPED_TRACE(adder.kind);
        // The count is taken first, as a table may already hold records. It must grow by exactly
        // one although the name is tried twice.
        const int before = kx.kxDrwCountObjects(drawing, adder.kind);
        KxHandle record = adder.add(drawing, u"Alpha");
        ASSERT_TRUE(record);
        EXPECT_EQ(kx.kxDrwGetObjectByName(drawing, adder.kind, u"alpha"), record);
        EXPECT_EQ(adder.add(drawing, u"ALPHA"), nullptr);
        EXPECT_EQ(kx.kxDrwCountObjects(drawing, adder.kind), before + 1);
        EXPECT_EQ(adder.add(nullptr, u"Beta"), nullptr);
    }
    // Without a name the library makes a numbered one itself, and the record can be found under
    // it.
    KxHandle numbered = kx.kxDrwAddTextStyle(drawing, nullptr, nullptr);
    ASSERT_TRUE(numbered);
    EXPECT_EQ(kx.kxDrwGetObjectByName(drawing, kxRecordTextStyle, u"Style1"), numbered);

    // Unused blocks go only when the block table is named.
    KxHandle spare = kx.kxDrwAddBlock(drawing, u"Spare", 0, 0);
    ASSERT_TRUE(spare);
    EXPECT_EQ(kx.kxDrwDeleteUnusedObjects(drawing, kxRecordLayer), 0);
    EXPECT_EQ(kx.kxDrwGetObjectByName(drawing, kxRecordBlock, u"Spare"), spare);
    // At least 1, since other unused blocks may go in the same call; the lookup below checks the
    // one that matters.
    EXPECT_GE(kx.kxDrwDeleteUnusedObjects(drawing, kxRecordBlock), 1);
    EXPECT_EQ(kx.kxDrwGetObjectByName(drawing, kxRecordBlock, u"Spare"), nullptr);

    EXPECT_EQ(kx.kxDrwSortObjects(drawing, 9), 0);
    // The handle is taken before sorting. Two more text styles have joined the table by now, so
    // the sort has records to arrange behind it.
    KxHandle standard = kx.kxDrwGetFirstObject(drawing, kxRecordTextStyle);
    EXPECT_EQ(kx.kxDrwSortObjects(drawing, 3), 1);
    EXPECT_EQ(kx.kxDrwGetFirstObject(drawing, kxRecordTextStyle), standard) << "the standard record stays first";
}

TEST_F(HostDrawingSuite, GeneratedPathAndRoundedCorners)
{
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 / 4 = 45 degrees: a
    // half circle from (0,0) to (10,0).
    KxHandle bulged = kx.kxBlockAddPolyline(model, 0, 0, 0);
    kx.kxPlineAddVer2(bulged, nullptr, 0, 0, 1, 0, 0);
    kx.kxPlineAddVer(bulged, nullptr, 10, 0);
    // Counts by walking, so it sees whichever path is in force: the generated one while it is
    // switched on, the two original vertices after it is switched off.
    auto count = [](KxHandle chain) {
        int n = 0;
        for (KxHandle v = kx.kxPlineGetFirstVer(chain); v; v = kx.kxPlineGetNextVer(chain, v))
            ++n;
        return n;
    };
    ASSERT_EQ(kx.kxPlineSimple(bulged, 1, 16), 1);
    EXPECT_GT(count(bulged), 2) << "the half circle divided into straight segments";
    kx.kxPlineSimple(bulged, 0, 0);
    EXPECT_EQ(count(bulged), 2);

    // A radius-per-corner polyline rounds its middle corner; a plain one answers the vertex itself.
    KxHandle rounded = kx.kxBlockAddPolyline(model, 101, 0, 0);
    kx.kxPlineAddVer(rounded, nullptr, 0, 0);
    // With radius 2 on a right angle, the rounding begins and ends 2 * tan(45°) = 2 away from the
    // corner (10,0), at (8,0) on the way in and (10,2) on the way out.
    KxHandle corner = kx.kxPlineAddVer2(rounded, nullptr, 10, 0, 2, 0, 0);
    kx.kxPlineAddVer(rounded, nullptr, 10, 10);
    double x1 = 0, y1 = 0, bulge = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(kx.kxPlineGetRoundPrm(rounded, corner, &x1, &y1, &bulge, &x2, &y2), 1);
    EXPECT_NEAR(x1, 8, 1e-9);
    EXPECT_NEAR(y1, 0, 1e-9);
    EXPECT_NEAR(x2, 10, 1e-9);
    EXPECT_NEAR(y2, 2, 1e-9);
    EXPECT_GT(bulge, 0) << "a left turn";
    KxHandle plainCorner = kx.kxPlineGetVer(bulged, 1);
    EXPECT_EQ(kx.kxPlineGetRoundPrm(bulged, plainCorner, &x1, &y1, &bulge, &x2, &y2), 0);
    // The call answers 0 but still fills the outputs: both points are the vertex itself with bulge
    // 0, so a caller can draw the corner without a special case.
    EXPECT_EQ(std::vector<double>({x1, y1, bulge, x2, y2}), std::vector<double>({10, 0, 0, 10, 0}));
    EXPECT_EQ(kx.kxPlineGetRoundPrm(rounded, plainCorner, &x1, &y1, &bulge, &x2, &y2), 0) << "another's vertex";
}

TEST_F(HostDrawingSuite, MultilineStyleKeepsTwoToSixteenLines)
{
    KxHandle style = kx.kxDrwAddMlineStyle(drawing, u"Road");
    ASSERT_TRUE(style);
    EXPECT_EQ(kx.kxMLStyleDelLine(style, 0), 0) << "two lines stay";
    // Adds lines until one is refused and answers how many went in. The bound of 20 ends the loop
    // even if the library stopped refusing.
    auto fill = [&] {
        int added = 0;
        while (added < 20 && kx.kxMLStyleAddLine(style, added * 0.5, u"red", nullptr))
            ++added;
        return added;
    };
    // A new style starts with two lines, so 14 more reach the limit of 16. Index 16 is then one
    // past the last.
    EXPECT_EQ(fill(), 14);
    EXPECT_EQ(kx.kxMLStyleDelLine(style, 16), 0) << "no such line";
    EXPECT_EQ(kx.kxMLStyleDelLine(style, 3), 1);
    // Deleting one line makes room for exactly one.
    EXPECT_EQ(fill(), 1);
    // Index -1 removes the added lines together, and the 14 accepted next confirm that two were
    // left.
    EXPECT_EQ(kx.kxMLStyleDelLine(style, -1), 1) << "back to the two default lines";
    EXPECT_EQ(fill(), 14);
    EXPECT_EQ(kx.kxMLStyleSortLines(style), 1);
    EXPECT_EQ(kx.kxMLStyleSortLines(model), 0);
}

} // namespace

TEST_F(HostDrawingSuite, MultilineVerticesAreBuiltWalkedAndReversed)
{
    KxHandle mline = kx.kxBlockAddMline(model, 0, 1);
    ASSERT_TRUE(mline);
    EXPECT_EQ(kx.kxPropGetBool(mline, kxPropMlineClosed), 1) << "closed";
    // This form places a vertex by angle and distance from an existing one, so an empty multiline
    // has no starting point for it.
    EXPECT_EQ(kx.kxMlineAddVerDir(mline, nullptr, 0, 5), nullptr) << "nothing to start from";
    KxHandle first = kx.kxMlineAddVer(mline, nullptr, 0, 0);
    KxHandle last = kx.kxMlineAddVer(mline, nullptr, 10, 10);
    // A given vertex is the one the new vertex goes before.
    KxHandle middle = kx.kxMlineAddVer(mline, last, 10, 0);
    // A quarter turn and a distance of 5 from the last vertex (10,10) give (10,15), which the
    // vertex properties confirm below.
    KxHandle beyond = kx.kxMlineAddVerDir(mline, nullptr, kHalfPi, 5);
    ASSERT_TRUE(first && last && middle && beyond);
    std::vector<KxHandle> walked;
    for (KxHandle v = kx.kxMlineGetFirstVer(mline); v; v = kx.kxMlineGetNextVer(mline, v))
        walked.push_back(v);
    EXPECT_EQ(walked, (std::vector<KxHandle>{first, middle, last, beyond}));
    EXPECT_EQ(kx.kxMlineGetLastVer(mline), beyond);
    EXPECT_EQ(kx.kxMlineGetPrevVer(mline, middle), first);
    EXPECT_EQ(kx.kxMlineGetVer(mline, 2), last);
    EXPECT_EQ(kx.kxMlineGetVer(mline, 4), nullptr);
    // The tolerance applies to each axis: (10.4,14.6) is 0.4 off in both and is found, although
    // the straight distance is about 0.57. An offset of exactly 0.5 no longer counts.
    EXPECT_EQ(kx.kxMlineGetVerPt(mline, 10.4, 14.6, 0.5), beyond);
    EXPECT_EQ(kx.kxMlineGetVerPt(mline, 10.5, 15, 0.5), nullptr);
    EXPECT_EQ(kx.kxPropGetFloat(beyond, kxPropVertexY), 15);
    // The vertex is the multiline's own, but there is no output to fill, and the answer is 0.
    EXPECT_EQ(kx.kxMlineGetSeg(mline, first, nullptr, nullptr, nullptr, nullptr, nullptr), 0);

    // Another entity's vertex and a null vertex are refused.
    Fill();
    KxHandle foreign = kx.kxPlineGetFirstVer(polyline);
    EXPECT_EQ(kx.kxMlineAddVer(mline, foreign, 1, 1), nullptr);
    EXPECT_EQ(kx.kxMlineGetNextVer(mline, foreign), nullptr);
    EXPECT_EQ(kx.kxMlineDeleteVer(mline, foreign), 0);
    EXPECT_EQ(kx.kxMlineDeleteVer(mline, nullptr), 0);
    EXPECT_EQ(kx.kxMlineGetFirstVer(polyline), nullptr) << "not a multiline";

    // Removing the vertex at (10,15) leaves (0,0), (10,0), (10,10). Reversed, the chain must start
    // at (10,10) with three vertices, which also shows that the refused deletions took none.
    EXPECT_EQ(kx.kxMlineDeleteVer(mline, beyond), 1);
    EXPECT_EQ(kx.kxMlineReverse(mline), 1);
    EXPECT_EQ(kx.kxMlineReverse(polyline), 0);
    KxHandle head = kx.kxMlineGetFirstVer(mline);
    EXPECT_EQ(kx.kxPropGetFloat(head, kxPropVertexX), 10);
    EXPECT_EQ(kx.kxPropGetFloat(head, kxPropVertexY), 10);
    EXPECT_EQ(kx.kxPropGetInt(mline, kxPropMlineVertexCount), 3);
}

} // namespace host_drawing_test
