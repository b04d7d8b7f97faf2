// Blocks brought in from other drawings and drawing files.
#include "database/block_table.h"

#include "database/block_reload.h"
#include "database/drawing.h"
#include "foundation/error_box.h"
#include "foundation/lang_tables.h"
#include "foundation/path_text.h"
#include "foundation/plugin_list.h"

namespace kx {

namespace block_table_copy_detail {

constexpr size_t kMaxDescriptionFromFile = 255;
constexpr size_t kMaxMessageTitle = 32;

// "Can not load block" (or another title), the file name and the load's error, one to a line.
void ShowCopyError(const char16_t* tag, std::u16string_view fileName, const char16_t* error)
{
    // Only the title is cut; the file name and the error text are shown whole.
    ShowErrorBox(std::u16string(GetLangText(tag).substr(0, kMaxMessageTitle)) + u"\n" + std::u16string(fileName) +
                 u"\n" + error);
}

constexpr LangText kTexts[] = {
    {u"BLK_ERR_LOAD", u"Can not load block"},
    {u"BLK_ERR_OPENFILE", u"Can not open file"},
    {u"DG_BLF_EXIST", u"Block %s already exist.\nDo you want to redefine it?"},
    {u"DG_BLF_RELOAD", u"Redefine Block"},
};

} // namespace block_table_copy_detail

std::span<const LangText> BlockStrings()
{
    return block_table_copy_detail::kTexts;
}

void RegisterBlockStrings()
{
    AddLangStrings(BlockStrings());
}

// Add does the finding and the making in one call. Null means no block could be had, existed false
// means a fresh empty block ready to fill, and existed true leads to the choice between replacing
// and keeping.
KxDbBlock* KxDbBlockTable::TakeBlockForCopy(std::u16string_view name, int mode, void* window, bool& keep)
{
    keep = false;
    bool existed = false;
    KxDbBlock* block = Add(&existed, name);
    if (!block || !existed)
        return block;
    // The order of the tests matters: a block already copied in this operation is kept before any
    // question comes up, and mode 1 replaces without asking. Only mode 2 reaches the question.
    const bool replace =
        !(block->Flags() & kBlockFlagCopied) && (mode == 1 || (mode == 2 && AskBlockReload(window, block->Name())));
    if (!replace) {
        keep = true;
        return block;
    }
    // The content goes but the block object stays, so pointers to it held elsewhere remain valid
    // after the replacement.
    block->Clear(nullptr);
    block->SetFlags(block->Flags() | kBlockFlagChanged);
    return block;
}

KxDbBlock* KxDbBlockTable::AddFromDrawing(std::u16string_view name, void* window, KxDbDrawing& source, int mode)
{
    // Opened before anything can ask. Called from AddFile, this one belongs to the operation
    // already open there, so an answer to all outlives this call and ends with the outer one.
    BlockReloadOperation operation;
    std::u16string blockName(name.substr(0, KxDbDrawing::kMaxFileNameLength));
    if (blockName.empty())
        blockName = GetFileTitle(source.FileName(), false).substr(0, KxDbTableRecord::kMaxNameLength);
    // Tested before the target is taken: a source without model space must not cost an existing
    // block its content.
    if (blockName.empty() || !source.ModelSpace())
        return nullptr;
    bool keep = false;
    KxDbBlock* block = TakeBlockForCopy(blockName, mode, window, keep);
    // A kept block is returned just like a copied one, so the result does not tell the caller
    // which of the two happened.
    if (!block || keep)
        return block;
    block->CopyEntsFrom(*source.ModelSpace(), false, false, mode, window);
    // With this bit set CanBeCurrent would refuse the block, and it could not be chosen for
    // insertion.
    block->SetFlags(block->Flags() & ~kBlockFlagSystem);
    block->SetDescription(
        std::u16string_view(source.FileName()).substr(0, block_table_copy_detail::kMaxDescriptionFromFile));
    // Runs once the new content is in place; the early returns above copied nothing and need no
    // fixing up.
    Drawing()->FixUpAfterLoad();
    return block;
}

KxDbBlock* KxDbBlockTable::CopyBlock(KxDbBlock* source, int mode, void* window)
{
    if (!source)
        return nullptr;
    BlockReloadOperation operation;
    bool keep = false;
    KxDbBlock* block = TakeBlockForCopy(source->Name(), mode, window, keep);
    if (!block || keep)
        return block;
    block->CopyEntsFrom(*source, false, false, mode, window);
    Drawing()->FixUpAfterLoad();
    return block;
}

KxDbBlock* KxDbBlockTable::AddFromDrw(KxDbDrawing& source, std::u16string_view name, int mode, void* window)
{
    BlockReloadOperation operation;
    if (!name.empty()) {
        // A name that belongs to the source's model space or a paper space answers null, as an
        // unknown name does.
        auto* found = static_cast<KxDbBlock*>(source.Blocks().FindByName(name));
        return found && found->Type() == kBlockOrdinary ? CopyBlock(found, mode, window) : nullptr;
    }
    KxDbBlock* first = nullptr;
    // All copies run inside the operation opened above, so "No to All" given for one block also
    // settles the later ones. A copy that fails does not stop the walk: results null, B, C answer
    // B.
    for (KxDbBlock* block = source.Blocks().FirstBlock(); block; block = block->NextBlock()) {
        if (block->Type() != kBlockOrdinary)
            continue;
        KxDbBlock* copy = CopyBlock(block, mode, window);
        if (!first)
            first = copy;
    }
    return first;
}

KxDbBlock* KxDbBlockTable::AddFile(std::u16string_view name, void* window, std::u16string_view fileName, int mode)
{
    BlockReloadOperation operation;
    // The loaded drawing lives only for this call. The block returned belongs to this table, and
    // no pointer into the file's drawing may be kept.
    KxDbDrawing file;
    char16_t error[kPluginErrorTextSize] = {};
    if (!file.LoadFile(fileName, error))
        return nullptr;
    KxDbBlock* block = AddFromDrawing(name, window, file, mode);
    if (!block && window)
        block_table_copy_detail::ShowCopyError(u"BLK_ERR_LOAD", fileName, error);
    return block;
}

KxDbBlock* KxDbBlockTable::AddFromFile(std::u16string_view fileName, std::u16string_view name, int mode, void* window)
{
    BlockReloadOperation operation;
    KxDbDrawing file;
    char16_t error[kPluginErrorTextSize] = {};
    if (!file.LoadFile(fileName, error)) {
        if (window)
            block_table_copy_detail::ShowCopyError(u"BLK_ERR_OPENFILE", fileName, error);
        return nullptr;
    }
    if (!name.empty())
        return AddFromDrw(file, name, mode, window);
    // Each copy overwrites the answer, a null one included: results A, B, null answer null, where
    // AddFromDrw would answer A. The other blocks are copied all the same.
    KxDbBlock* last = nullptr;
    for (KxDbBlock* block = file.Blocks().FirstBlock(); block; block = block->NextBlock())
        if (block->Type() == kBlockOrdinary)
            last = CopyBlock(block, mode, window);
    return last;
}

} // namespace kx
