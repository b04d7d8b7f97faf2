#pragma once
// The drawing's blocks: exactly one model space, one paper space per layout and the ordinary blocks
// that block references insert. Its current record is the block that insertion uses: only an
// ordinary block that is neither special nor temporary can be current, and there may be none.
#include "database/block.h"
#include "database/symbol_table.h"

#include <cstdint>
#include <string_view>

namespace kx {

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

    // Deletes a block with its entities; when it was current there is no current block.
    bool Delete(KxDbBlock* block);
    // Null clears the current block (false); an ordinary block without the special and temporary
    // bits becomes current (true); any other block is refused (false, unchanged).
    bool SetActive(KxDbBlock* block);
    // The first block with that name must pass SetActive's test; no such block clears the current
    // block (false).
    bool SetActiveByName(std::u16string_view name);

    // Blocks that are not temporary: the ones a save writes.
    int CountSaved() const;
    // Live entities of the blocks that are not temporary.
    int CountEntities() const;
    // The greatest entity identifier of all blocks; 0 when there is none.
    uint64_t MaxEntityId() const;

private:
    static bool CanBeCurrent(const KxDbBlock* block);
};

} // namespace kx
