#pragma once
// Point entities on screen: a dot, plus, cross or tick, optionally framed by a square, circle or
// rhombus, sized in pixels, as a share of the view's height, or in world units.
#include "display/display_object.h"

namespace kx {

// Point mode bits: the low five bits choose the figure, the others add frames.
enum : int {
    kPointFigureMask = 0x1F,
    kPointFigureDot = 0,
    kPointFigurePlus = 2,
    kPointFigureCross = 3,
    kPointFigureTick = 4,
    kPointCircle = 0x20,
    kPointSquare = 0x40,
    kPointRhombus = 0x80,
    kPointFilled = 0x100, // frames are filled, in the entity's colour inside its border colour
};

class CDispPoint : public CDispObj, public CGePoint {
public:
    CDispPoint(CDispDbEnt* entity, CDispGroup* ownerGroup);

    void UpdateExtents() override;
    void Draw(platform::Canvas& dc, CDispList& list) override;
    bool IsInsidePolygon(const CGeVertexList& polygon) const override;
    bool NeedsBrush() const override { return true; }

    int pointMode = 0;    // -1: the drawing's point mode and size
    double pointSize = 0; // 0: 2 % of the view's height; below 0: that percentage; above 0: world units
};

} // namespace kx
