#pragma once
// A layout viewport: a frame on the paper through which the model's display list is painted at the
// viewport's own scale, centre and rotation. The active viewport shows a dotted frame; a selected one
// is crossed by lines every 20 pixels.
#include "display/display_object.h"

namespace kx {

class CDispVport : public CDispObj {
public:
    static constexpr int kHatchPixels = 20;

    CDispVport(CDispDbEnt* entity, const CGeRect& frameRect, CDispList* modelList, double scale,
               double rotation, const CGePoint& centre);

    void UpdateExtents() override { SetExtents(frame); }
    void Draw(platform::Canvas& dc, CDispList& list) override;
    // The frame's sides meet the rectangle.
    bool CrossesRect(const CGeRect& rect, const CDispList& list) const override;
    // The frame lies wholly inside the polygon.
    bool IsInsidePolygon(const CGeVertexList& polygon) const override;
    bool NeedsPen() const override { return false; }

    CGeRect frame; // layout units
    CDispList* model;
    double viewScale;    // model units per layout unit
    double viewRotation; // radians
    CGePoint viewCentre; // model units
};

} // namespace kx
