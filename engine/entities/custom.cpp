/*
 * Registers the entity as kEntCustom while keeping the read code separately.
 */
#include "entities/custom.h"

namespace kx {

KxDbCustom::KxDbCustom(KxDbBlock* block, uint16_t codeRead) : KxDbEntity(block, kEntCustom), codeRead_(codeRead) {}

} // namespace kx
