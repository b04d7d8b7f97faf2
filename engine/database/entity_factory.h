#pragma once
// The entity type-code factory: the block reader builds the entity a record's type code names,
// already joined to the block, before the entity reads its record. The concrete kinds live above the
// database, so they register their creators here when the engine's objects are loaded.
#include <cstdint>

namespace kx {

class KxDbBlock;
class KxDbEntity;

// Builds an entity of one kind and joins it to the block; null when the block refuses it.
using KxEntityCreator = KxDbEntity* (*)(KxDbBlock& block);
// Builds the stand-in for a kind without a class of its own, keeping the code it was read with.
using KxCustomEntityCreator = KxDbEntity* (*)(KxDbBlock& block, uint16_t code);

// Registers the creator of a type code's class; a second registration of a code replaces the first.
void RegisterEntityKind(uint16_t code, KxEntityCreator create);
void RegisterCustomEntityKind(KxCustomEntityCreator create);

// The entity for the code, added to the block (AddEntity); a code the format does not know gives
// the custom entity, which keeps the record's bytes and its code. Null when the kind cannot be built
// (a known kind whose class is not registered).
KxDbEntity* CreateEntityForCode(KxDbBlock& block, uint16_t code);

} // namespace kx
