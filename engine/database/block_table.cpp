/*
 * Makes, names, deletes and counts the blocks of a drawing and keeps the blocks and the views that
 * show them in step. Model space has to come first: AddModelSpace wants an empty table, while Add
 * and AddPaperSpace refuse one. A new block joins the table before it gets its name, and a space
 * then gets its view. Deletion runs the other way, the view first and the block after it.
 */
#include "database/block_table.h"

#include "database/drawing.h"
#include "database/entity.h"
#include "database/record_names.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/lang_tables.h"
#include "platform/core/number_text.h"

#include <string>

#include <vector>

namespace kx {

namespace block_table_detail {

constexpr int kMaxGeneratedNames = 99;
constexpr int kMaxPaperSpaces = 999;

} // namespace block_table_detail

KxDbBlock* KxDbBlockTable::Add(bool* existed, std::u16string_view name)
{
    if (existed)
        *existed = false;
    if (IsEmpty())
        return nullptr;
    if (!name.empty()) {
        if (auto* found = static_cast<KxDbBlock*>(FindByName(name))) {
            if (!existed)
                return nullptr;
            *existed = true;
            return found;
        }
    }
    // The block joins without a name and MakeUniqueName supplies it. Its answer is not passed on:
    // with all generated names taken the block is still returned, nameless.
    auto* block = Join(std::make_unique<KxDbBlock>(Drawing(), kBlockOrdinary), false);
    MakeUniqueName(block, name);
    return block;
}

bool KxDbBlockTable::MakeUniqueName(KxDbBlock* block, std::u16string_view name)
{
    if (!name.empty())
        return RenameRecord(block, name);
    // With "block 1" and "block 3" in the table this gives "block 2", so gaps left by deleted
    // blocks are filled again.
    const auto generated = ChooseRecordName(*this, u"", u"block ", block_table_detail::kMaxGeneratedNames);
    if (!generated)
        return false;
    block->SetName(*generated);
    return true;
}

KxDbBlock* KxDbBlockTable::AddModelSpace()
{
    // Views count as well as blocks, because the model view has to become the first one in its
    // table.
    if (!IsEmpty() || (Drawing() && !Drawing()->Views().IsEmpty()))
        return nullptr;
    auto* block = Join(std::make_unique<KxDbBlock>(Drawing(), kBlockModelSpace), false);
    // Set directly, since SetActive would refuse: CanBeCurrent accepts ordinary blocks only, and
    // this is the one special block made current.
    SetActiveRecord(block);
    block->SetName(u"*Model_Space");
    // The model view shows it; being the table's first view it keeps no name of its own.
    return Drawing() && Drawing()->Views().Add(GetLangText(u"BLK_MODEL"), block) ? block : nullptr;
}

KxDbBlock* KxDbBlockTable::AddPaperSpace(std::u16string_view layoutName, KxDbView** view)
{
    if (view)
        *view = nullptr;
    if (IsEmpty() || !Drawing())
        return nullptr;
    KxDbViewTable& views = Drawing()->Views();
    std::u16string layout(layoutName);
    // A given layout name must be free, and an empty one is filled in by MakeLayoutName. Settled
    // before a block is made, so a refusal leaves the table as it was.
    if (!layout.empty() ? views.FindByName(layout) != nullptr : !views.MakeLayoutName(true, layout, false))
        return nullptr;

    std::u16string name = u"*Paper_Space";
    // The first paper space carries no number. With "*Paper_Space" and "*Paper_Space2" taken,
    // number 2 builds a taken name, number 3 builds "*Paper_Space3" and the loop ends. Number 999
    // is the last one tried.
    for (int number = 2; FindByName(name); ++number) {
        // Every name taken: no space is made (answering an existing one would pass it off as new).
        if (number > block_table_detail::kMaxPaperSpaces)
            return nullptr;
        name = u"*Paper_Space" + platform::FormatInteger(number);
    }
    auto* block = Join(std::make_unique<KxDbBlock>(Drawing(), kBlockPaperSpace), false);
    block->SetName(name);
    KxDbView* added = views.Add(layout, block);
    if (added && view)
        *view = added;
    // The block is returned even when its view could not be made; the caller learns of that from
    // the null left in the view output.
    return block;
}

bool KxDbBlockTable::Delete(KxDbBlock* block)
{
    if (Drawing()) {
        KxDbViewTable& views = Drawing()->Views();
        // The view goes first because it can refuse, and at this point nothing else has been
        // touched.
        if (KxDbView* view = views.GetByBlock(block); view && !views.Remove(view))
            return false;
    }
    // References to the block, erased ones included (an undo may bring them back), are bound again
    // once it is gone: its identifier no longer resolves, so they end without a block.
    std::vector<KxDbEntity*> references;
    // Gathered before the removal, while InsertedBlock can still be compared with a live block.
    // References inside the block itself are left out: they are deleted with it, and their
    // pointers would dangle in the loop below.
    for (KxDbBlock* holder = FirstBlock(); holder; holder = holder->NextBlock())
        for (KxDbEntity* entity = holder->FirstEntity(); entity; entity = entity->NextEntity())
            if (holder != block && entity->InsertedBlock() == block)
                references.push_back(entity);
    Remove(block);
    for (KxDbEntity* reference : references)
        reference->ResolveReferences();
    return true;
}

bool KxDbBlockTable::CanBeCurrent(const KxDbBlock* block)
{
    // Either bit alone is enough to refuse the block.
    return block->Type() == kBlockOrdinary && !(block->Flags() & (kBlockFlagSystem | kRecordTemporary));
}

bool KxDbBlockTable::SetActive(KxDbBlock* block)
{
    if (!block) {
        SetActiveRecord(nullptr);
        return false;
    }
    if (!CanBeCurrent(block))
        return false;
    SetActiveRecord(block);
    return true;
}

bool KxDbBlockTable::SetActiveByName(std::u16string_view name)
{
    auto* block = static_cast<KxDbBlock*>(FindByName(name));
    if (!block) {
        SetActiveRecord(nullptr);
        return false;
    }
    // A block that is found but refused leaves the current block as it was; only an unknown name
    // clears it.
    return CanBeCurrent(block) && SetActive(block);
}

int KxDbBlockTable::CountSaved() const
{
    int count = 0;
    for (KxDbBlock* block = FirstBlock(); block; block = block->NextBlock())
        count += block->IsTemporary() ? 0 : 1;
    return count;
}

int KxDbBlockTable::CountEntities() const
{
    int count = 0;
    for (KxDbBlock* block = FirstBlock(); block; block = block->NextBlock())
        if (!block->IsTemporary())
            count += block->CountEnts();
    return count;
}

uint64_t KxDbBlockTable::MaxEntityId() const
{
    // Temporary blocks and erased entities take part here, unlike in a count of what is saved, so
    // no entity in the table has an identifier above the result.
    uint64_t largest = 0;
    for (KxDbBlock* block = FirstBlock(); block; block = block->NextBlock())
        for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity())
            if (entity->id > largest)
                largest = entity->id;
    return largest;
}

} // namespace kx
