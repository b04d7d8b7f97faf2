/*
 * Puts an entity that paints and hit-tests itself into the display list: each override here passes
 * its question to the matching Self hook of the owner, and without an owner nothing is drawn and
 * the answer is false.
 */
#include "display/disp_unknown.h"

#include "display/display_builders.h"

namespace kx {

CDispUnknown::CDispUnknown(CDispDbEnt* entity, const CGeRect& entityBox)
    : CDispObj(kDispUnknown, entity),
      box(entityBox)
{
}

void CDispUnknown::Draw(platform::Canvas& dc, CDispList& list)
{
    if (owner)
        owner->DrawSelf(dc, list);
}

bool CDispUnknown::CrossesPolygon(const CGeVertexList& polygon) const
{
    return owner && owner->SelfCrossesPolygon(polygon);
}

bool CDispUnknown::CrossesRect(const CGeRect& rect, const CDispList& /*list*/) const
{
    return owner && owner->SelfCrossesRect(rect);
}

bool CDispUnknown::IsInsidePolygon(const CGeVertexList& polygon) const
{
    return owner && owner->SelfInsidePolygon(polygon);
}

bool CDispUnknown::IsFilled() const
{
    return owner && owner->SelfIsFilled();
}

bool CDispUnknown::ContainsPoint(const CGePoint& point) const
{
    return owner && owner->SelfContainsPoint(point);
}

bool CDispUnknown::NeedsPen() const
{
    return owner && owner->SelfNeedsPen();
}

bool CDispUnknown::NeedsBrush() const
{
    return owner && owner->SelfNeedsBrush();
}

CDispUnknown* DispAddUnknown(CDispList& list, CDispDbEnt* entity, const CGeRect& box)
{
    if (!list.CurrentGroup())
        return nullptr;
    auto object = std::make_unique<CDispUnknown>(entity, box);
    // Asks for part 0 whatever the list's current colour selector is, and leaves the object's own
    // selector untouched; the entity's lineweight is taken as well.
    TakeEntityPartColors(*object, 0, KxObjectColors::Entity, true);
    return JoinCurrentGroup(list, std::move(object));
}

} // namespace kx
