/*
 * Resolves a remembered identifier to an entity of one kind; a zero identifier gives null without
 * a lookup.
 */
#include "commands/live_entity.h"

#include "database/block.h"
#include "database/entity.h"

namespace kx {

KxDbEntity* LiveEntityOfKind(const KxDbBlock& block, uint64_t id, int typeCode)
{
    KxDbEntity* entity = id ? block.GetEntByID(id) : nullptr;
    return entity && !entity->IsErased() && entity->TypeCode() == typeCode ? entity : nullptr;
}

} // namespace kx
