// Undo and redo of vertex insertions and deletions on polylines and multilines.
#include "entity_test_support.h"

#include "engine/database/drawing_file_support.h"

#include "database/undo_stack.h"
#include "entities/entity_creation.h"
#include "entities/mline.h"
#include "entities/polyline.h"
#include "entities/vertex_undo.h"

using namespace kx;

namespace {

template <class Owner>
class VertexUndoTest : public EntityTest {
protected:
    // Four vertices, the second carrying an arc and widths, so that a put-back copy shows its data.
    Owner* MakeOwner();
    // Settled as on screen first: the memory form keeps the refresh marks.
    std::vector<uint8_t> Saved()
    {
        drawing->RegenViews(nullptr);
        return db_test::MemoryForm(*drawing);
    }
};

template <>
KxDbPolyline* VertexUndoTest<KxDbPolyline>::MakeOwner()
{
    KxDbPolyline* polyline = NewPolyline(*block);
    polyline->AddVertex({0, 0}, 0, 0, 0);
    polyline->AddVertex({10, 0}, 0.5, 1, 2);
    polyline->AddVertex({20, 5}, 0, 0, 0);
    polyline->AddVertex({30, 0}, 0, 0, 0);
    return polyline;
}

template <>
KxDbMline* VertexUndoTest<KxDbMline>::MakeOwner()
{
    KxDbMline* mline = NewMline(*block);
    for (const CGePoint& p : {CGePoint(0, 0), CGePoint(10, 0), CGePoint(20, 5), CGePoint(30, 0)})
        mline->AddVertex(p, 0);
    mline->VertexAt(1)->bulge = 0.5;
    return mline;
}

using Owners = ::testing::Types<KxDbPolyline, KxDbMline>;
TYPED_TEST_SUITE(VertexUndoTest, Owners);

TYPED_TEST(VertexUndoTest, InsertionsAndDeletionsUndoAndRedoToTheSameDrawing)
{
    TypeParam* owner = this->MakeOwner();
    const std::vector<uint8_t> start = this->Saved();
    this->block->undoStepSwitch = 1;

    // Two deletions of neighbours, then an insertion between what is left: each undone in turn puts
    // its copy back at its own place.
    UndoRecordVerDel(*owner, owner->VertexAt(1));
    ASSERT_TRUE(owner->DeleteVertex(owner->VertexAt(1)));
    UndoRecordVerDel(*owner, owner->VertexAt(1));
    ASSERT_TRUE(owner->DeleteVertex(owner->VertexAt(1)));
    KxVertex* inserted = owner->InsertVertexCopy(owner->VertexAt(1), *owner->VertexAt(0));
    inserted->point = {15, 15};
    UndoRecordVerIns(*owner, inserted);
    const std::vector<uint8_t> edited = this->Saved();
    ASSERT_EQ(owner->VertexCount(), 3);

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(this->block->Undo());
    EXPECT_FALSE(this->block->Undo());
    EXPECT_TRUE(db_test::SameBytes(start, this->Saved()));

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(this->block->Redo());
    EXPECT_TRUE(db_test::SameBytes(edited, this->Saved()));
    // Undo, redo and undo again: the re-inserted vertex is the one taken away the second time.
    ASSERT_TRUE(this->block->Undo());
    ASSERT_TRUE(this->block->Redo());
    ASSERT_TRUE(this->block->Undo());
    EXPECT_EQ(owner->VertexCount(), 2);
}

TYPED_TEST(VertexUndoTest, NothingIsRecordedOutsideACommandOrForAnotherEntitysVertex)
{
    TypeParam* owner = this->MakeOwner();
    TypeParam* second = this->MakeOwner();
    UndoRecordVerDel(*owner, owner->VertexAt(1));
    EXPECT_EQ(this->block->UndoStack().Count(), 0) << "switch off";
    this->block->undoStepSwitch = 1;
    UndoRecordVerDel(*owner, second->VertexAt(1));
    UndoRecordVerIns(*owner, nullptr);
    EXPECT_EQ(this->block->UndoStack().Count(), 0);
}

TYPED_TEST(VertexUndoTest, ErasingTheEntityDropsItsVertexSteps)
{
    TypeParam* owner = this->MakeOwner();
    this->block->undoStepSwitch = 1;
    UndoRecordVerDel(*owner, owner->VertexAt(1));
    ASSERT_TRUE(owner->DeleteVertex(owner->VertexAt(1)));
    ASSERT_EQ(this->block->UndoStack().Count(), 1);
    this->block->undoStepSwitch = 0;
    this->block->Clear(nullptr);
    EXPECT_EQ(this->block->UndoStack().Count(), 0);
    EXPECT_FALSE(this->block->Undo());
}

} // namespace
