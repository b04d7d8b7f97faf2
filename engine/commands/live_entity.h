#pragma once
#include <cstdint>

namespace kx {

class KxDbBlock;
class KxDbEntity;

// The entity with the identifier when it is a live entity of the kind in the block; a command that
// continues a remembered entity must not reach one erased or gone since.
KxDbEntity* LiveEntityOfKind(const KxDbBlock& block, uint64_t id, int typeCode);

} // namespace kx
