#pragma once
// Circles on screen, drawn as polygons whose number of sides follows their size on screen.
#include "display/disp_outlined.h"
#include "foundation/ge_circle.h"

namespace kx {

// Sides of a full circle of this diameter in pixels: 8 below 16, 16 below 80, 32 below 300, 120
// below 1500, else 360.
int CircleSegmentCount(double pixelDiameter);
// While panning at low resolution curves of more than 16 sides drop to half of them and one.
int PanSegmentCount(int segments);

class CDispCircle : public CDispOutlined, public CGeCircle {
public:
    CDispCircle(CDispDbEnt* entity);

    void UpdateExtents() override;
    void Draw(platform::Canvas& dc, CDispList& list) override;
    // A side of the polygon meets the circle.
    bool CrossesPolygon(const CGeVertexList& polygon) const override;
    bool CrossesRect(const CGeRect& rect, const CDispList& list) const override;
    // The whole disc lies inside: its centre inside and no side of the polygon nearer to it than the
    // radius.
    bool IsInsidePolygon(const CGeVertexList& polygon) const override;
    bool ContainsPoint(const CGePoint& point) const override;
};

} // namespace kx
