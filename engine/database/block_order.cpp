// The drawing order of a block's entities: the order of its entity list, the tail drawn last.
#include "database/block.h"
#include "database/entity.h"

namespace kx {

bool KxDbBlock::MoveToTop(KxDbEntity& entity)
{
    return entity.Block() == this && entities_.MoveToTail(&entity);
}

bool KxDbBlock::MoveToBottom(KxDbEntity& entity)
{
    return entity.Block() == this && entities_.MoveToHead(&entity);
}

// An entity of another block is linked into another list: relinking it here would break both lists.
bool KxDbBlock::MoveAbove(KxDbEntity& entity, KxDbEntity& other)
{
    if (entity.Block() != this || other.Block() != this)
        return false;
    entities_.MoveAfter(&entity, &other);
    return true;
}

bool KxDbBlock::MoveUnder(KxDbEntity& entity, KxDbEntity& other)
{
    if (entity.Block() != this || other.Block() != this)
        return false;
    entities_.MoveBefore(&entity, &other);
    return true;
}

} // namespace kx
