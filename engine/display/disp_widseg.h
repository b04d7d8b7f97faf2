#pragma once
// One wide segment of a polyline on screen: the band between its four corners, or its centre line
// when the band is too thin to see.
#include "display/display_object.h"
#include "foundation/ge_line.h"

namespace kx {

class CDispWidseg : public CDispObj, public CGeLine {
public:
    CDispWidseg(CDispDbEnt* entity);

    void UpdateExtents() override;
    void Draw(platform::Canvas& dc, CDispList& list) override;
    // The centre line or a side of the band crosses the polygon.
    bool CrossesPolygon(const CGeVertexList& polygon) const override;
    bool CrossesRect(const CGeRect& rect, const CDispList& list) const override;
    // Both ends of the centre line inside the polygon or on its boundary.
    bool IsInsidePolygon(const CGeVertexList& polygon) const override;
    bool NeedsBrush() const override { return true; }

    CGePoint corners[4]; // in outline order
    double width = 0;    // world units
};

} // namespace kx
