/*
 * Checks how a block is made from the selected entities of another block, and what then happens to
 * those entities and to the selection. The fixture fills the drawing's block with a line and a
 * circle and selects both, each test fills in a request and calls MakeBlockFromSelection, and live
 * entities are then counted on both sides. One test defines new blocks under each objects mode;
 * the other redefines a block whose own reference is among the selection.
 */
#include "entities/block_making.h"

#include "database/block_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "entities/block_ref.h"
#include "entities/circle.h"
#include "entities/entity_creation.h"
#include "entities/line.h"

#include "entity_test_support.h"

#include <vector>

namespace {

using kx::KxBlockDefRequest;
using kx::KxDbBlock;
using kx::KxDbBlockRef;
using kx::KxDbEntity;

class BlockMakingTest : public EntityTest {
protected:
    std::vector<KxDbEntity*> SelectTwo()
    {
        std::vector<KxDbEntity*> selected{kx::AddLinePts(*block, {0, 0}, {2, 0}),
                                          kx::AddCircleAt(*block, {1, 1}, false, 1)};
        for (KxDbEntity* entity : selected)
            block->SelectEnt(*entity, true);
        return selected;
    }
    // Erased entities stay in the chain, so walking it is not enough: only those that answer
    // IsLive add one.
    static int LiveCount(const KxDbBlock& of)
    {
        int count = 0;
        for (KxDbEntity* e = of.FirstEntity(); e; e = e->NextEntity())
            count += e->IsLive();
        return count;
    }
};

TEST_F(BlockMakingTest, TheObjectsModeDecidesWhatBecomesOfTheSelection)
{
    struct Case {
        int mode;
        bool reference;
        int liveInModel; // the originals and the reference
    };
    int round = 0;
    // Converting leaves just the new reference (1), deleting leaves nothing (0), retaining leaves
    // the line and the circle (2).
    for (const Case c : {Case{KxBlockDefRequest::kConvert, true, 1}, Case{KxBlockDefRequest::kDelete, false, 0},
                         Case{KxBlockDefRequest::kRetain, false, 2}}) {
        block->Clear(nullptr);
        SelectTwo();
        KxBlockDefRequest request;
        request.Init();
        // The rounds give Lot0, Lot1 and Lot2, since blocks made in earlier rounds survive the
        // Clear of the model.
        request.name = u"Lot" + std::u16string(1, char16_t(u'0' + round++));
        request.basePoint = {1, 1, 0};
        request.description = u"Borne";
        request.objectsMode = c.mode;
        KxDbBlockRef* made = nullptr;
        KxDbBlock* lot = kx::MakeBlockFromSelection(*block, request, drawing->Views().FirstView(), &made);
        ASSERT_NE(lot, nullptr) << c.mode;
        EXPECT_EQ(request.block, lot);
        EXPECT_EQ(LiveCount(*lot), 2) << c.mode;
        EXPECT_EQ(lot->BaseX(), 1);
        EXPECT_EQ(lot->Description(), u"Borne");
        EXPECT_EQ(made != nullptr, c.reference) << c.mode;
        if (made) {
            EXPECT_EQ(made->InsertedBlock(), lot);
            EXPECT_POINT_NEAR(made->position, 1, 1, 0);
        }
        EXPECT_EQ(LiveCount(*block), c.liveInModel) << c.mode;
        EXPECT_EQ(block->Selection().First(), nullptr);
    }
    // A name another block has gives no block.
    SelectTwo();
    KxBlockDefRequest taken;
    // Lower case on purpose: it must clash with Lot0 from the first round, so names compare
    // without regard to case.
    taken.name = u"lot0";
    EXPECT_EQ(kx::MakeBlockFromSelection(*block, taken, nullptr, nullptr), nullptr);
}

TEST_F(BlockMakingTest, ARedefinitionNeverInsertsTheBlockIntoItself)
{
    KxDbBlock* lot = drawing->Blocks().Add(nullptr, u"Lot");
    kx::AddLinePts(*lot, {0, 0}, {1, 0});
    KxDbBlockRef* reference = kx::AddBlockRefAt(*block, {5, 5}, 1, 1, 0, lot);
    SelectTwo();
    block->SelectEnt(*reference, true);
    EXPECT_TRUE(kx::SelectionHasBlockRef(*block, u"LOT"));
    EXPECT_FALSE(kx::SelectionHasBlockRef(*block, u"Other"));

    KxBlockDefRequest request;
    request.block = lot;
    request.objectsMode = KxBlockDefRequest::kRetain;
    ASSERT_EQ(kx::MakeBlockFromSelection(*block, request, nullptr, nullptr), lot);
    // The line lot held before must be gone too, or the count would be 3.
    EXPECT_EQ(LiveCount(*lot), 2); // the line and the circle; the reference to itself stayed out
    for (KxDbEntity* e = lot->FirstEntity(); e; e = e->NextEntity())
        EXPECT_NE(e->TypeCode(), kx::kEntBlockRef);
}

} // namespace
