/*
 * Reduces a picked circle or arc to plain centre and radius.
 */
#include "commands/picked_circle.h"

#include "database/entity.h"
#include "entities/arc.h"
#include "entities/circle.h"

namespace kx {

bool CircleOf(const KxDbEntity* entity, CGeCircle& circle)
{
    if (!entity)
        return false;
    if (entity->GetType() == kEntCircle) {
        circle = *static_cast<const KxDbCircle*>(entity);
        return true;
    }
    if (entity->GetType() == kEntArc) {
        // Only centre and radius are taken; the arc's angular extent is dropped, so the whole
        // circle counts.
        const auto* arc = static_cast<const KxDbArc*>(entity);
        circle.center = arc->GetCenter();
        circle.radius = arc->GetRadius();
        return true;
    }
    return false;
}

} // namespace kx
