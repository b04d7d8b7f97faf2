#pragma once
// Point entities on screen: a dot, plus, cross or tick, optionally framed by a square, circle or
// rhombus, sized in pixels, as a share of the view's height, or in world units.
#include "display/display_object.h"
#include "platform/gfx/geometry.h"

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

// A symbol's sizes in pixels: full for the plus and cross, half for the frames and the tick.
struct PointSymbolSize {
    int full = 0;
    int half = 0;
};

// Size above 0 in world units; below 0 a percentage of the view's height in pixels, 0 for 2 %; the
// relative sizes keep half at least 1.
PointSymbolSize PointSymbolPixels(double size, double unitsPerPixel, double viewHeight);
// The frames the mode asks for (square, circle, rhombus, filled with the brush under kPointFilled),
// then its figure, with the context's pen.
void DrawPointSymbol(platform::Canvas& dc, platform::Point p, int mode, PointSymbolSize size);

class CDispPoint : public CDispObj, public CGePoint {
public:
    CDispPoint(CDispDbEnt* entity);

    void UpdateExtents() override;
    void Draw(platform::Canvas& dc, CDispList& list) override;
    bool IsInsidePolygon(const CGeVertexList& polygon) const override;
    bool NeedsBrush() const override { return true; }

    int pointMode = 0;    // -1: the drawing's point mode and size
    double pointSize = 0; // 0: 2 % of the view's height; below 0: that percentage; above 0: world units
};

} // namespace kx
