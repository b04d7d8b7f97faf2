/*
 * Sets a figure's fill and border switches, takes the colours that suit them, and copies the
 * owner's alpha, leaving alpha as it was without an owner.
 */
#include "display/disp_outlined.h"

#include "database/disp_db_ent.h"
#include "display/display_builders.h"

namespace kx {

void TakeOutlineStyle(CDispOutlined& object, const CDispList& list, bool filled, bool outline)
{
    object.filled = filled;
    object.outline = outline;
    TakeEntityColors(object, list, filled ? KxObjectColors::BorderPenFill : KxObjectColors::Entity, true);
    if (object.owner)
        object.alpha = static_cast<uint8_t>(object.owner->GetAlpha());
}

} // namespace kx
