/*
 * Keeps one drawing pointer and entity identifier in the engine's area and checks both again at
 * lookup.
 */
#include "commands/continued_entity.h"

#include "database/block.h"
#include "database/entity.h"
#include "foundation/engine_context.h"

#include <cstdint>

namespace kx {

namespace continued_entity_detail {

struct Continued {
    const KxDbDrawing* drawing = nullptr;
    uint64_t id = 0;
};

} // namespace continued_entity_detail

void SetContinuedEntity(const KxDbEntity& entity)
{
    EngineArea<continued_entity_detail::Continued>() = {entity.GetDrawing(), entity.id};
}

KxDbEntity* FindContinuedEntity(KxDbBlock& block, int typeCode)
{
    const auto& continued = EngineArea<continued_entity_detail::Continued>();
    // Identifier 0 means nothing has been set. The stored drawing pointer is compared but not
    // dereferenced, so it does no harm if it outlives its drawing.
    if (continued.id == 0 || continued.drawing != block.Drawing())
        return nullptr;
    KxDbEntity* entity = block.GetEntByID(continued.id);
    return entity && !entity->IsErased() && entity->TypeCode() == typeCode ? entity : nullptr;
}

} // namespace kx
