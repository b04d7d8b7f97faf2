#pragma once
// The drawing's blocks: exactly one model space, one paper space per layout and the ordinary blocks
// that block references insert. Its current record is the block that insertion uses: only an
// ordinary block that is neither special nor temporary can be current, and there may be none.
#include "database/block.h"
#include "database/symbol_table.h"
#include "foundation/lang_tables.h"

#include <cstdint>
#include <string_view>

namespace kx {

class KxDbView;

class KxDbBlockTable : public KxDbSymbolTable {
public:
    explicit KxDbBlockTable(KxDbDrawing* drawing) : KxDbSymbolTable(drawing, KxObjectType::Block) {}

    KxDbBlock* FirstBlock() const { return static_cast<KxDbBlock*>(First()); }
    KxDbBlock* Current() const { return static_cast<KxDbBlock*>(Active()); }

    // A new, empty ordinary block with that name (a generated one for an empty name). A taken name
    // answers the existing block and sets existed when it is given, else null; a table without model
    // space answers null. The current block does not change.
    KxDbBlock* Add(bool* existed, std::u16string_view name);
    // A given name: false when a block has it, else the block is renamed. No name: the first free
    // of "block 1" to "block 99"; false when all are taken (the block keeps an empty name).
    bool MakeUniqueName(KxDbBlock* block, std::u16string_view name);
    // Model space "*Model_Space", made current; only in a drawing without blocks and views.
    KxDbBlock* AddModelSpace();

    // A paper space ("*Paper_Space", "*Paper_Space2"... to 999) with its layout view, named as
    // given or "Layout1", "Layout2"... Null for a taken layout name, or when no layout or block name
    // is free. The view, when it could be made, goes to the output.
    KxDbBlock* AddPaperSpace(std::u16string_view layoutName, KxDbView** view);

    // ---- Blocks from other drawings and files. ----
    // When a block of the incoming name exists and was not yet copied in this operation, the mode
    // decides: 1 replaces its content, 2 asks (the block reload question, over the window; an answer
    // to all holds for the rest of the call), any other value keeps it. A block copied in this
    // operation is never copied again.
    //
    // A block named as given (or after the source drawing's file title) holding the source's model
    // space; null without a name and a file name.
    KxDbBlock* AddFromDrawing(std::u16string_view name, void* window, KxDbDrawing& source, int mode);
    // A copy of a block of another drawing under its name; null for none.
    KxDbBlock* CopyBlock(KxDbBlock* source, int mode, void* window);
    // The source's ordinary block of that name, or (no name) all of them: the first copy answers.
    KxDbBlock* AddFromDrw(KxDbDrawing& source, std::u16string_view name, int mode, void* window);
    // A block holding the model space of a drawing file; with a window an error box tells why a
    // block could not be made of a file that loaded.
    KxDbBlock* AddFile(std::u16string_view name, void* window, std::u16string_view fileName, int mode);
    // The file's ordinary block of that name, or (no name) all of them: the last copy answers; with a
    // window an error box tells why the file could not be loaded.
    KxDbBlock* AddFromFile(std::u16string_view fileName, std::u16string_view name, int mode, void* window);

    // Deletes a block with its entities and the first view showing it; when the block was current
    // there is no current block. False, and nothing deleted, when that view cannot go.
    bool Delete(KxDbBlock* block);
    // Null clears the current block (false); an ordinary block without the special and temporary
    // bits becomes current (true); any other block is refused (false, unchanged).
    bool SetActive(KxDbBlock* block);
    // The first block with that name must pass SetActive's test; no such block clears the current
    // block (false).
    bool SetActiveByName(std::u16string_view name);

    // The block of that name ready to receive a copy (emptied and flagged changed when replaced),
    // or null; keep says the block is to stay as it is.
    KxDbBlock* TakeBlockForCopy(std::u16string_view name, int mode, void* window, bool& keep);

    // Blocks that are not temporary: the ones a save writes.
    int CountSaved() const;
    // Live entities of the blocks that are not temporary.
    int CountEntities() const;
    // The greatest entity identifier of all blocks; 0 when there is none.
    uint64_t MaxEntityId() const;

private:
    static bool CanBeCurrent(const KxDbBlock* block);
};

// The built-in English texts of the block table's messages and of the block reload question, and their
// registration.
std::span<const LangText> BlockStrings();
void RegisterBlockStrings();

} // namespace kx
