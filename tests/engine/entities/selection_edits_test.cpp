// The undo history of a block and the edits of its selection, checked through the drawing's saved
// memory form: an undo must give back the drawing byte for byte, a redo the edited one.
#include "entity_test_support.h"

#include "engine/database/drawing_file_support.h"

#include "database/layer_table.h"
#include "database/undo_stack.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/offset_worker.h"
#include "entities/polyline.h"
#include "entities/selection_join.h"
#include "foundation/engine_options.h"

#include <cmath>
#include <numbers>

using namespace kx;

namespace {

// Runs edits on a block's selection and checks the undo history they leave, the resulting
// selection and the drawing itself. Most tests start from AddSampleAndSelect, which builds four
// entities, settles them by a regeneration and then opens a command, so that the edits that follow
// are recorded. Saved turns the drawing into bytes, which lets a test compare whole states before
// an edit, after it, and after undo and redo. The list returned here is shared state between the
// tests and the host event handlers, so a test has to clear or fill it before use.
std::vector<void*>& AddedEntities()
{
    // The host event handlers are lambdas without captures and cannot reach a test's own
    // variables, so they use this list. It outlives the single test.
    static std::vector<void*> added;
    return added;
}

class SelectionEditsTest : public EntityTest {
protected:
    std::vector<uint8_t> Saved() { return db_test::MemoryForm(*drawing); }

    // Two lines, a circle and a closed polyline, all selected, inside a command.
    void AddSampleAndSelect()
    {
        // The two lines lie on one axis and overlap, which gives the join case something to join.
        AddLinePts(*block, {2, 0}, {4, 0});
        AddLinePts(*block, {-3, 0}, {8, 0});
        AddCircleAt(*block, {-5, 0}, false, 1);
        KxDbPolyline* polyline = NewPolyline(*block);
        for (CGePoint p : {CGePoint(0, 0), CGePoint(6, 0), CGePoint(6, 3)})
            polyline->AddVertex(p, 0, 0, 0);
        polyline->SetClosed(true);
        // Settled as on screen: the refresh marks of new entities are gone.
        drawing->RegenViews(nullptr);
        block->SelectAll();
        // Switched on last, after the sample is complete. With the switch at 0 edits still work
        // but leave no step.
        block->undoStepSwitch = 1;
    }

    std::vector<KxDbEntity*> Entities() const
    {
        std::vector<KxDbEntity*> all;
        // Erased entities stay in this chain until they are freed, so the list includes them.
        for (KxDbEntity* e = block->FirstEntity(); e; e = e->NextEntity())
            all.push_back(e);
        return all;
    }
};

TEST_F(SelectionEditsTest, HistoryKeepsTheNewestHundredSteps)
{
    block->undoStepSwitch = 1;
    std::vector<KxDbLine*> lines;
    // One step more than the history holds: the first creation is pushed out, leaving 100 steps
    // with the last at index 99.
    for (int i = 0; i < 101; ++i) {
        lines.push_back(AddLinePts(*block, {0, double(i)}, {1, double(i)}));
        block->UndoRecordCreate(lines.back());
    }
    KxUndoStack& stack = block->UndoStack();
    EXPECT_EQ(stack.Count(), 100);
    EXPECT_EQ(stack.Current(), 99);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(block->Undo()) << i;
    EXPECT_FALSE(block->Undo());
    // The oldest creation fell out of the history: its line stays.
    EXPECT_FALSE(lines[0]->IsErased());
    EXPECT_TRUE(lines[1]->IsErased());
    EXPECT_TRUE(lines[100]->IsErased());
}

TEST_F(SelectionEditsTest, NewStepDropsTheUndoneStepsAndRedoEndsThere)
{
    block->undoStepSwitch = 1;
    for (int i = 0; i < 4; ++i)
        block->UndoRecordCreate(AddLinePts(*block, {0, double(i)}, {1, double(i)}));
    ASSERT_TRUE(block->Undo());
    ASSERT_TRUE(block->Undo());
    // Current is the index of the last step still applied: four steps less two undone leaves index
    // 1.
    EXPECT_EQ(block->UndoStack().Current(), 1);
    block->UndoRecordCreate(AddLinePts(*block, {5, 5}, {6, 6}));
    // The two undone steps are dropped and the new one is added, 2 + 1 = 3, so there is nothing
    // left to redo.
    EXPECT_EQ(block->UndoStack().Count(), 3);
    EXPECT_FALSE(block->Redo());
    ASSERT_TRUE(block->Undo());
    ASSERT_TRUE(block->Redo());
    EXPECT_FALSE(block->Redo());
}

TEST_F(SelectionEditsTest, EditsOutsideACommandLeaveNoStep)
{
    AddSampleAndSelect();
    block->undoStepSwitch = 0;
    block->SelMove({1, 1}, false, false);
    // The selection is renewed before each edit because the edit before may have emptied it.
    block->SelectAll();
    block->SelErase();
    block->SelectAll();
    block->SelExplode();
    EXPECT_EQ(block->UndoStack().Count(), 0);
    for (KxDbEntity* entity : Entities())
        EXPECT_FALSE(entity->HasFlag(kEntFlagExploded));
    EXPECT_FALSE(block->Undo());
}

// Every transform undoes to the drawing it started from and redoes to the drawing it made.
TEST_F(SelectionEditsTest, EveryEditUndoesAndRedoesToTheSameDrawing)
{
    struct Case {
        const char* name;
        // An edit that asserts inside its lambda leaves only the lambda on failure; the comparison
        // of before and after in the loop then stops a case that changed nothing.
        std::function<void(KxDbBlock&)> edit;
    };
    const double pi = std::numbers::pi;
    const std::vector<Case> cases = {
        {"move",
         [](KxDbBlock& b) {
             b.SelMove({3, -2}, false, false);
         }},
        {"copying move",
         [](KxDbBlock& b) {
             b.SelMove({3, -2}, true, true);
         }},
        {"scale",
         [](KxDbBlock& b) {
             b.SelScale({1, 1}, false, false, 2);
         }},
        {"copying scale",
         [](KxDbBlock& b) {
             b.SelScale({1, 1}, true, false, 2);
         }},
        {"rotate",
         [pi](KxDbBlock& b) {
             b.SelRotate({0, 0}, false, false, pi);
         }},
        {"copying rotate",
         [pi](KxDbBlock& b) {
             b.SelRotate({0, 0}, true, false, pi);
         }},
        {"mirror",
         [](KxDbBlock& b) {
             b.SelMirror({1, -5}, {1, 5}, false, false);
         }},
        {"stretch of the points inside a window",
         [](KxDbBlock& b) {
             // The window holds the end (8, 0) of the long line and the polyline's vertices (6, 0)
             // and (6, 3), so the stretch changes two entities of different kinds and leaves the
             // others alone.
             b.Selection().AddStretchRect(5, -1, 9, 4);
             b.SelStretch({1.5, 0.25});
         }},
        {"erase", [](KxDbBlock& b) { b.SelErase(); }},
        {"offset of the circle",
         [](KxDbBlock& b) {
             // The sample adds its two lines first, so the third entity is the circle.
             KxDbEntity* circle = b.FirstEntity()->NextEntity()->NextEntity();
             ASSERT_TRUE(OffsetEntity(*circle, 0.5, nullptr, nullptr, b));
         }},
        {"join", [](KxDbBlock& b) { ASSERT_TRUE(SelJoin(b, 0.001, nullptr)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts on a fresh fixture, so entities and steps of the case before do not
        // mix in.
        SetUp();
        AddSampleAndSelect();
        const std::vector<uint8_t> before = Saved();
        c.edit(*block);
        const std::vector<uint8_t> after = Saved();
        // Without this an edit that did nothing would pass all the comparisons below.
        ASSERT_NE(after, before);
        ASSERT_TRUE(block->Undo());
        EXPECT_TRUE(db_test::SameBytes(before, Saved()));
        ASSERT_TRUE(block->Redo());
        EXPECT_TRUE(db_test::SameBytes(after, Saved()));
        // The second undo shows that the redo left the step in a state that can be undone again.
        ASSERT_TRUE(block->Undo());
        EXPECT_TRUE(db_test::SameBytes(before, Saved()));
    }
}

TEST_F(SelectionEditsTest, CopyingMoveAddsReportedCopiesAndReselectsThemOnly)
{
    CurrentOptions().unselectAfter = false;
    RegisterHostEvent<HostEvent::AddEntity>([](void*, void*, void* entity) { AddedEntities().push_back(entity); });
    // Must be emptied here, since entries from other tests would spoil the count below.
    AddedEntities().clear();
    AddSampleAndSelect();
    const std::vector<KxDbEntity*> sources = Entities();
    // The first flag asks for copies, the second for selecting them afterwards. With the second
    // one off, the sources remain selected.
    block->SelMove({0, 10}, true, false);
    ASSERT_EQ(Entities().size(), 2 * sources.size());
    EXPECT_EQ(AddedEntities().size(), sources.size());
    EXPECT_EQ(block->Selection().Count(), int(sources.size()));
    EXPECT_TRUE(sources[0]->IsSelected());
    // The copy is the moved one; the source stays.
    EXPECT_POINT_NEAR(static_cast<KxDbLine*>(sources[0])->Start(), 2, 0, 0);
    // Copies are appended after the sources, so the first copy sits at index sources.size(): (2,
    // 0) moved by (0, 10).
    EXPECT_POINT_NEAR(static_cast<KxDbLine*>(Entities()[sources.size()])->Start(), 2, 10, 0);

    // The same count of four as before, but now the selection holds the new copies instead of the
    // sources.
    block->SelRotate({0, 0}, true, true, 1.0);
    EXPECT_EQ(AddedEntities().size(), sources.size()) << "a copying rotation fires no AddEntity";
    EXPECT_EQ(block->Selection().Count(), int(sources.size()));
    EXPECT_FALSE(sources[0]->IsSelected());
    EXPECT_TRUE(Entities().back()->IsSelected());
}

TEST_F(SelectionEditsTest, UnselectAfterEmptiesTheSelectionWhateverReselectSays)
{
    CurrentOptions().unselectAfter = true;
    AddSampleAndSelect();
    // The last argument asks for the copies to be selected, but the option overrides it.
    block->SelMove({1, 0}, true, true);
    EXPECT_EQ(block->Selection().Count(), 0);
}

TEST_F(SelectionEditsTest, EraseKeepsProtectedAndRefusedEntitiesButRecordsThem)
{
    AddSampleAndSelect();
    const std::vector<KxDbEntity*> all = Entities();
    all[0]->SetProtected(true);
    RegisterHostEvent<HostEvent::EntErase>([](void* entity) {
        // The handler reads the front of the shared list, so the list must hold an entity before
        // anything is erased. A return code of 1 refuses the erase.
        if (entity == AddedEntities().front())
            SetEventReturnCode(1);
    });
    AddedEntities() = {all[1]};
    block->SelectAll();
    block->SelErase();
    EXPECT_FALSE(all[0]->IsErased());
    EXPECT_FALSE(all[1]->IsErased());
    EXPECT_TRUE(all[2]->IsErased());
    // The selection is emptied even though two of its entities were not erased.
    EXPECT_EQ(block->Selection().Count(), 0);
    ASSERT_EQ(block->UndoStack().Count(), 1);
    EXPECT_EQ(block->UndoStack().Current(), 0);
    ASSERT_TRUE(block->Undo());
    EXPECT_FALSE(all[2]->IsErased());
}

TEST_F(SelectionEditsTest, ExplodeUndoAndRedoFlipSourceAndParts)
{
    AddSampleAndSelect();
    KxDbEntity* polyline = Entities().back();
    block->Unselect();
    block->SelectEnt(*polyline, true);
    block->SelExplode();
    std::vector<KxDbEntity*> parts = Entities();
    // The first four entries are the sample, including the erased polyline, which is still in the
    // chain. What remains are the parts: one for each side of the closed triangle.
    parts.erase(parts.begin(), parts.begin() + 4);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_TRUE(polyline->IsErased());
    const std::vector<uint8_t> exploded = Saved();
    // A second round shows that flipping between source and parts can be repeated without the
    // saved form drifting.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(block->Undo());
        EXPECT_FALSE(polyline->IsErased());
        // The mark stays on the source after the undo, although it is visible again.
        EXPECT_TRUE(polyline->HasFlag(kEntFlagExploded));
        for (KxDbEntity* part : parts)
            EXPECT_TRUE(part->IsErased());
        ASSERT_TRUE(block->Redo());
        EXPECT_TRUE(db_test::SameBytes(exploded, Saved()));
    }
}

TEST_F(SelectionEditsTest, DrawOrderMovesTheSelectionAndMarksTheDrawingModified)
{
    struct Case {
        const char* name;
        std::vector<int> start;
        std::vector<int> selected;
        int reference; // -1: to top; -2: to bottom; otherwise above (even) or under (odd case index)
        // Read only when the reference is not negative; it picks between SelAbove and SelUnder.
        bool above;
        // The selected entities are moved one after the other in the order of selection. To the
        // bottom, {2, 0, 1} becomes {0, 2, 1} and then {1, 0, 2}, so the last one ends lowest.
        // Above entity 2, {0, 2, 1} becomes {2, 0, 1} and then {2, 1, 0}, so the last one ends
        // next to the reference.
        std::vector<int> expected;
    };
    // Entities are named by their index in `start`.
    const std::vector<Case> cases = {
        {"to top", {0, 1, 2}, {0, 1}, -1, false, {2, 0, 1}},
        {"to bottom", {2, 0, 1}, {0, 1}, -2, false, {1, 0, 2}},
        {"above", {0, 2, 1}, {0, 1}, 2, true, {2, 1, 0}},
        {"under", {0, 2, 1}, {0, 1}, 2, false, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Indexed by name, not by place in the draw order, so a pointer can be found whatever the
        // starting order is.
        std::vector<KxDbEntity*> named(3);
        for (int n : c.start)
            named[size_t(n)] = AddLinePts(*block, {double(n), 0}, {double(n), 1});
        for (int n : c.selected)
            block->SelectEnt(*named[size_t(n)], true);
        // Adding the lines may have marked the drawing already; clearing makes the final check
        // speak for the reorder alone.
        drawing->ClearModified();
        if (c.reference == -1)
            block->SelToTop();
        else if (c.reference == -2)
            block->SelToBottom();
        else if (c.above)
            block->SelAbove(*named[size_t(c.reference)]);
        else
            block->SelUnder(*named[size_t(c.reference)]);
        std::vector<KxDbEntity*> expected;
        for (int n : c.expected)
            expected.push_back(named[size_t(n)]);
        EXPECT_EQ(Entities(), expected);
        EXPECT_EQ(block->Selection().Count(), 0);
        EXPECT_TRUE(drawing->IsModified());
    }
}

// Undo steps hold plain pointers: every way the block frees entities must leave none behind.
TEST_F(SelectionEditsTest, FreeingEntitiesLeavesNoStepPointingAtThem)
{
    struct Case {
        const char* name;
        std::function<void(KxDbBlock&, KxDbDrawing&)> free;
        bool historyLeft; // steps on entities that stay are kept
    };
    const std::vector<Case> cases = {
        {"purge", [](KxDbBlock& b, KxDbDrawing&) { b.Purge(); }, true},
        {"clear", [](KxDbBlock& b, KxDbDrawing&) { b.Clear(nullptr); }, false},
        {"layer clear", [](KxDbBlock& b, KxDbDrawing& d) { b.Clear(d.Layers().Active()); }, false},
        {"copy with clear",
         [](KxDbBlock& b, KxDbDrawing& d) {
             // The source drawing ends with this lambda, so the entities copied from it must stand
             // on their own when the history is walked afterwards.
             KxDbDrawing second;
             second.InitDefaults();
             AddLinePts(*second.ModelSpace(), {0, 0}, {1, 1});
             (void)d;
             b.CopyEntsFrom(*second.ModelSpace(), true, false, 0, nullptr);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AddSampleAndSelect();
        // An erase of one line, a move of the others, a copy whose copies were undone.
        block->Unselect();
        block->SelectEnt(*block->FirstEntity(), true);
        block->SelErase();
        block->SelectAll();
        block->SelMove({1, 0}, false, false);
        block->SelectAll();
        block->SelMove({0, 5}, true, false);
        // This leaves the copies erased but still in the block, with a step that could be redone.
        // That is the state in which a purge frees entities a step still points at.
        ASSERT_TRUE(block->Undo());
        c.free(*block, *drawing);
        int undone = 0;
        // Walking the whole history back and forth makes every remaining step touch its entities,
        // which would reach freed memory if a step had been missed.
        while (block->Undo())
            ++undone;
        while (block->Redo()) {}
        // After a purge only the move is left: the erase reached a freed line, the undone copy
        // freed copies.
        EXPECT_EQ(undone, c.historyLeft ? 1 : 0);
        for (KxDbEntity* e = block->FirstEntity(); e; e = e->NextEntity())
            EXPECT_NE(e->id, 0u);
    }
}

} // namespace
