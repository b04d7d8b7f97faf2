#pragma once
// A display object that its entity draws and tests itself (an entity that IsSelfDrawn): it keeps only
// the entity's box and hands the painter's and the queries' calls to the entity's drawing hooks.
#include "display/display_object.h"

namespace kx {

class CDispUnknown : public CDispObj {
public:
    CDispUnknown(CDispDbEnt* entity, const CGeRect& entityBox);

    void UpdateExtents() override { SetExtents(box); }
    void Draw(platform::Canvas& dc, CDispList& list) override;
    bool CrossesPolygon(const CGeVertexList& polygon) const override;
    bool CrossesRect(const CGeRect& rect, const CDispList& list) const override;
    bool IsInsidePolygon(const CGeVertexList& polygon) const override;
    bool IsFilled() const override;
    bool ContainsPoint(const CGePoint& point) const override;
    bool NeedsPen() const override;
    bool NeedsBrush() const override;

    CGeRect box;
};

} // namespace kx
