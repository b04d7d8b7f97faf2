#pragma once
// The entity type-code factory: the block reader builds the entity a record's type code names,
// already joined to the block, before the entity reads its record.
#include <cstdint>

namespace kx {

class KxDbBlock;
class KxDbEntity;

// The entity for the code, added to the block (AddEntity); a code without a class of its own gives
// the custom entity, which keeps the record's bytes and its code. Null when the kind cannot be built.
KxDbEntity* CreateEntityForCode(KxDbBlock& block, uint16_t code);

} // namespace kx
