#pragma once
// Circular arcs on screen, open or closed through their centre (a sector, which may be filled), drawn
// as chains whose number of points follows the arc's size and sweep on screen. Only a sector is ever
// filled.
#include "display/disp_outlined.h"
#include "foundation/ge_arc.h"

namespace kx {

// Chain segments of an arc: the share of the sweep in the full circle's count, rounded up from 0.2,
// and two more for short arcs (below 10) so that they still look round.
int ArcSegmentCount(double pixelDiameter, double sweep);

class CDispArc : public CDispOutlined, public CGeArc {
public:
    CDispArc(CDispDbEnt* entity);

    void UpdateExtents() override;
    void Draw(platform::Canvas& dc, CDispList& list) override;
    // A side of the polygon meets the arc (or a sector's radii).
    bool CrossesPolygon(const CGeVertexList& polygon) const override;
    bool CrossesRect(const CGeRect& rect, const CDispList& list) const override;
    // The whole figure lies inside: its start (and a sector's centre) inside or on the boundary and no
    // side of the polygon meeting it.
    bool IsInsidePolygon(const CGeVertexList& polygon) const override;
    bool ContainsPoint(const CGePoint& point) const override;

private:
    bool MeetsSide(const CGeLine& side) const;
};

} // namespace kx
