// Which named records the drawing's entities use, the texts a style change rebuilds, and the purge of
// the blocks nothing inserts.
#include "database/drawing.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/dim_style.h"
#include "database/dim_style_table.h"
#include "database/entity.h"
#include "database/image_table.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/linetype.h"
#include "database/linetype_table.h"
#include "database/mline_style.h"
#include "database/mline_style_table.h"
#include "database/shown_image.h"
#include "database/text_style.h"
#include "database/text_style_table.h"

namespace kx {

namespace drawing_usage_detail {

void ZeroUseCounts(const KxDbSymbolTable& table)
{
    // Counting only ever adds, so without this reset a second marking would pile on top of the
    // first.
    for (KxDbTableRecord* record = table.First(); record; record = record->NextRecord())
        record->useCount = 0;
}

void CountUse(KxDbTableRecord* record)
{
    // Callers pass whatever an entity's accessors answer, and null is common there: a line, for
    // instance, inserts no block.
    if (record)
        ++record->useCount;
}

// An ordinary block that the last marking found unused and flagged temporary.
KxDbBlock* FirstUnusedBlock(const KxDbBlockTable& blocks)
{
    // Both conditions matter: the count comes from MarkUsedObjects and the temporary flag from
    // DeleteUnusedObjects, so this search is meaningful only after both have run.
    for (KxDbBlock* block = blocks.FirstBlock(); block; block = block->NextBlock())
        if (block->Type() == kBlockOrdinary && block->useCount == 0 && block->IsTemporary())
            return block;
    return nullptr;
}

} // namespace drawing_usage_detail

void KxDbDrawing::MarkUsedObjects()
{
    using namespace drawing_usage_detail;
    // Dimension and multiline styles are neither reset nor counted here, so their useCount says
    // nothing after this call; IsReferenced is the test that covers them.
    for (const KxDbSymbolTable* table :
         {static_cast<KxDbSymbolTable*>(blocks_.get()), static_cast<KxDbSymbolTable*>(layers_.get()),
          static_cast<KxDbSymbolTable*>(linetypes_.get()), static_cast<KxDbSymbolTable*>(textStyles_.get()),
          static_cast<KxDbSymbolTable*>(images_.get())})
        ZeroUseCounts(*table);
    for (KxDbBlock* block = blocks_->FirstBlock(); block; block = block->NextBlock())
        for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity())
            if (entity->IsLive()) {
                CountUse(entity->Layer());
                CountUse(entity->Linetype());
                CountUse(entity->MeasuringTextStyle());
                // Each live insertion adds one, wherever it stands. A block inserted three times
                // ends at 3, and one inserted only inside an unused block still ends at 1.
                CountUse(entity->InsertedBlock());
                CountUse(ShownImageOf(*entity));
            }
    // A linetype may be in use through a layer alone, with no entity naming it. Temporary layers
    // do not keep their linetype in use.
    for (KxDbTableRecord* record = layers_->First(); record; record = record->NextRecord())
        if (!record->IsTemporary())
            CountUse(static_cast<KxDbLayer*>(record)->Linetype());
}

bool KxDbDrawing::IsReferenced(const KxDbTableRecord& record) const
{
    // Erased entities count here, unlike in MarkUsedObjects: Erase(false) can bring one back, and
    // it would then point at a record that was deleted meanwhile.
    for (KxDbBlock* block = blocks_->FirstBlock(); block; block = block->NextBlock())
        for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity())
            if (entity->Layer() == &record || entity->Linetype() == &record ||
                entity->MeasuringTextStyle() == &record || entity->InsertedBlock() == &record ||
                entity->StyleRecord() == &record)
                return true;
    // Layers are tested whether temporary or not, since each keeps a pointer to its linetype.
    for (KxDbTableRecord* layer = layers_->First(); layer; layer = layer->NextRecord())
        if (static_cast<KxDbLayer*>(layer)->Linetype() == &record)
            return true;
    for (KxDbTableRecord* style = dimStyles_->First(); style; style = style->NextRecord())
        if (static_cast<KxDbDimStyle*>(style)->TextStyle() == &record)
            return true;
    // A multiline style names a linetype for each of its lines, so all of them have to be
    // compared.
    for (KxDbTableRecord* style = mlineStyles_->First(); style; style = style->NextRecord()) {
        const auto* lines = static_cast<KxDbMlineStyle*>(style);
        for (int index = 0; index < lines->LineCount(); ++index)
            if (lines->GetLineLinetype(uint32_t(index)) == &record)
                return true;
    }
    return false;
}

void KxDbDrawing::UpdateBlockRefs(const KxDbBlock* block, bool regenerate)
{
    for (KxDbBlock* holder = blocks_->FirstBlock(); holder; holder = holder->NextBlock()) {
        // Blocks without this flag are skipped unsearched, so a block that holds references must
        // carry it for them to be updated.
        if (!(holder->Flags() & kBlockFlagHasRefs))
            continue;
        for (KxDbEntity* entity = holder->FirstEntity(); entity; entity = entity->NextEntity()) {
            const KxDbBlock* inserted = entity->IsLive() ? entity->InsertedBlock() : nullptr;
            // With a block given, only its own references pass; with null, the references to any
            // block flagged as changed. Erased entities count as inserting nothing and are
            // skipped.
            if (!inserted || (block ? inserted != block : !(inserted->Flags() & kBlockFlagChanged)))
                continue;
            // The attributes are brought in line first, so that the regeneration below shows them
            // in their new state.
            if (inserted->Flags() & kBlockFlagHasAttDefs)
                entity->FollowInsertedBlock();
            if (regenerate)
                RegenViews(entity);
        }
    }
}

void KxDbDrawing::MarkTextStyleUsers(const KxDbTableRecord* style)
{
    // Only sets the flag; the rebuild happens when RefreshGeometry next runs on the entity. The
    // style should not be null, because null would match every entity that has no measuring style.
    for (KxDbBlock* block = blocks_->FirstBlock(); block; block = block->NextBlock())
        for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity())
            if (entity->MeasuringTextStyle() == style)
                entity->SetFlagBits(kEntFlagRefresh, true);
}

void KxDbDrawing::MarkDimsForRegen()
{
    // The test relies on the codes of dimensions and leaders lying together, 131 to 137: an
    // angular dimension (136) is marked and kEntRPlan (141) is not. A new kind numbered inside
    // that range would be marked too.
    for (KxDbBlock* block = blocks_->FirstBlock(); block; block = block->NextBlock())
        for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity())
            if (entity->TypeCode() >= kEntDimRot && entity->TypeCode() <= kEntLeader)
                entity->SetFlagBits(kEntFlagRefresh, true);
}

int KxDbDrawing::DeleteUnusedObjects(bool deleteThem)
{
    using namespace drawing_usage_detail;
    // The counts must be fresh, because the loop below takes a useCount of 0 as proof that no live
    // entity inserts the block.
    MarkUsedObjects();
    int unused = 0;
    for (KxDbBlock* block = blocks_->FirstBlock(); block; block = block->NextBlock())
        if (block->Type() == kBlockOrdinary && block->useCount == 0) {
            // The flag is set even when nothing is to be deleted, so a call that only counts still
            // leaves the unused blocks marked temporary.
            block->SetTemporary(true);
            ++unused;
        }
    // Each deletion is followed by a new search from the first block, so no pointer to a deleted
    // block is used to step on. A refused deletion ends the loop, since the same block would be
    // found again without end.
    if (deleteThem)
        while (KxDbBlock* block = FirstUnusedBlock(*blocks_))
            if (!blocks_->Delete(block))
                break;
    // This is the number found, not the number deleted: with three unused blocks and a refusal at
    // the second, one is gone and the answer is 3. Blocks inserted only by the deleted ones still
    // had a count above 0, so it takes another call to find them.
    return unused;
}

} // namespace kx
