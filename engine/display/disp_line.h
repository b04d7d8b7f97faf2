#pragma once
// Line segments on screen, and dots: a line marked as a dot is one pixel at its start.
#include "display/display_object.h"
#include "foundation/ge_line.h"

namespace kx {

class CDispLine : public CDispObj, public CGeLine {
public:
    CDispLine(CDispDbEnt* entity, CDispGroup* ownerGroup);

    void UpdateExtents() override;
    void Draw(platform::Canvas& dc, CDispList& list) override;
    bool CrossesPolygon(const CGeVertexList& polygon) const override;
    bool CrossesRect(const CGeRect& rect, const CDispList& list) const override;
    // Both ends inside the polygon or on its boundary.
    bool IsInsidePolygon(const CGeVertexList& polygon) const override;

    bool dot = false;
};

} // namespace kx
