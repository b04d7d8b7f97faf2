#pragma once
// The entity the drawing window's vertex menu hands to a drawing command it starts with 1, for the
// command to continue. It is named by its drawing and identifier, not held, so that an entity erased
// or freed in between is simply not found.
namespace kx {

class KxDbBlock;
class KxDbEntity;

void SetContinuedEntity(const KxDbEntity& entity);
// The entity set last, when it is still a live entity of the type in the block.
KxDbEntity* FindContinuedEntity(KxDbBlock& block, int typeCode);

} // namespace kx
