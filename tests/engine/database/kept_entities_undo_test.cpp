// Entities a host keeps before changing them in a step of its own: undo and redo give each its record.
#include "database/undo_stack.h"

#include "database_test_support.h"
#include "drawing_file_support.h"

namespace db_test {
namespace {

class KeptEntitiesUndoTest : public DrawingTest {
protected:
    // The host's step: each entity kept, then moved.
    void MoveKept(const std::vector<TestEntity*>& entities, const CGePoint& displacement)
    {
        model->BeginUndoStep();
        for (TestEntity* entity : entities) {
            model->UndoKeep(entity);
            entity->Move(displacement);
        }
        model->EndUndoStep();
    }
    // Settled as on screen first: the memory form keeps the refresh marks.
    std::vector<uint8_t> Saved()
    {
        drawing.RegenViews(nullptr);
        return MemoryForm(drawing);
    }
};

// Two steps move the same entities in turn: each undone and redone, in any order, gives the drawing as
// that step found or left it.
TEST_F(KeptEntitiesUndoTest, UndoAndRedoOverALaterStepGiveEachStepsDrawing)
{
    TestEntity* first = AddTestEntity(*model, 1, 2);
    TestEntity* second = AddTestEntity(*model, 3, 4);
    second->SetXDataText(u"à garder");
    const std::vector<uint8_t> start = Saved();
    MoveKept({first, second}, {10, 0});
    const std::vector<uint8_t> moved = Saved();
    MoveKept({second}, {0, 5});
    const std::vector<uint8_t> movedTwice = Saved();
    ASSERT_EQ(model->UndoStack().Count(), 2);

    ASSERT_TRUE(model->Undo());
    EXPECT_TRUE(SameBytes(moved, Saved()));
    ASSERT_TRUE(model->Undo());
    EXPECT_TRUE(SameBytes(start, Saved()));
    ASSERT_TRUE(model->Redo());
    EXPECT_TRUE(SameBytes(moved, Saved()));
    ASSERT_TRUE(model->Redo());
    EXPECT_TRUE(SameBytes(movedTwice, Saved()));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(model->Undo());
    ASSERT_TRUE(model->Redo());
    EXPECT_TRUE(SameBytes(moved, Saved()));
    EXPECT_TRUE(PointsEqual(second->point, CGePoint(13, 4)));
}

// A step whose kept entities are as they were, only selected meanwhile, leaves no history.
TEST_F(KeptEntitiesUndoTest, AStepThatChangedNothingLeavesNoHistory)
{
    TestEntity* entity = AddTestEntity(*model, 1, 2);
    model->BeginUndoStep();
    model->UndoKeep(entity);
    entity->SetFlagBits(kEntFlagSelected, true);
    model->EndUndoStep();
    EXPECT_EQ(model->UndoStack().Count(), 0);
    MoveKept({entity}, {0, 0});
    EXPECT_EQ(model->UndoStack().Count(), 0);
    MoveKept({entity}, {1, 0});
    EXPECT_EQ(model->UndoStack().Count(), 1);
}

} // namespace
} // namespace db_test
