// The terrain entity kinds, registered with the block reader's type-code factory as the engine's
// objects load (the factory lives below the terrain code).
#include "database/entity.h"
#include "database/entity_factory.h"
#include "terrain/tin_entity.h"

namespace kx {

namespace terrain_kinds_detail {

KxDbEntity* MakeTin(KxDbBlock& block)
{
    return NewTin(block);
}

bool RegisterTerrainKinds()
{
    RegisterEntityKind(kEntTin, MakeTin);
    return true;
}

const bool kTerrainKindsRegistered = RegisterTerrainKinds();

} // namespace terrain_kinds_detail

} // namespace kx
