/*
 * Asks an entity for its colours, lineweight and linetype on behalf of the display objects being
 * built; an object without an owner keeps the colours and lineweight it had.
 */
#include "display/display_builders.h"

namespace kx {

void TakeEntityColors(CDispObj& object, const CDispList& list, KxObjectColors colors, bool withLineweight)
{
    object.colorSelector = static_cast<uint16_t>(list.colorSelector);
    TakeEntityPartColors(object, static_cast<int>(list.colorSelector), colors, withLineweight);
}

void TakeEntityPartColors(CDispObj& object, int part, KxObjectColors colors, bool withLineweight)
{
    if (!object.owner)
        return;
    // An entity that leaves this unwritten gives BorderPenFill a pen colour of 0.
    uint32_t fill = 0;
    const uint32_t color = object.owner->GetColor(&fill, part);
    switch (colors) {
    case KxObjectColors::PenOnly:
        object.penColor = color;
        break;
    case KxObjectColors::Entity:
        object.penColor = color;
        object.fillColor = color;
        break;
    case KxObjectColors::BorderPenFill:
        object.penColor = fill;
        object.fillColor = color;
        break;
    }
    if (withLineweight)
        object.lineweight = static_cast<int16_t>(object.owner->GetLineweight(part, false));
}

const KxLinetypePattern* TakeEntityLinetype(const CDispDbEnt* entity, double& scale)
{
    scale = 1;
    const KxLinetypePattern* pattern = entity ? entity->GetLinetype(scale) : nullptr;
    // Written as a negation so that NaN, which is not above 0 either, also gives 1.
    if (!(scale > 0))
        scale = 1;
    return pattern;
}

} // namespace kx
