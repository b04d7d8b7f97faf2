#pragma once
// Which blocks the user is offered: ordinary blocks that are not deleted, hidden ones (the system
// flag) only when asked.
#include "database/block.h"

namespace kx {

inline bool IsInsertableBlock(const KxDbBlock& block)
{
    return block.Type() == kBlockOrdinary && !block.IsTemporary();
}

inline bool IsOfferedBlock(const KxDbBlock& block, bool withHidden)
{
    return IsInsertableBlock(block) && (withHidden || (block.Flags() & kBlockFlagSystem) == 0);
}

} // namespace kx
