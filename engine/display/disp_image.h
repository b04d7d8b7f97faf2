#pragma once
// A raster image placed in the drawing: a bitmap (not owned) stretched over a rectangle whose
// lower-left corner is the position, turned about it by the rotation. Selected or dragged, it shows
// its frame crossed by lines every 16 pixels.
#include "display/display_object.h"

namespace kx {

class CVyDib;

class CDispImage : public CDispObj {
public:
    static constexpr int kHatchPixels = 16;

    CDispImage(CDispDbEnt* entity, const CGePoint& lowerLeft, double imageWidth,
               double imageHeight, const CVyDib* bitmap, double angle);

    void UpdateExtents() override;
    void Draw(platform::Canvas& dc, CDispList& list) override;
    // The frame crosses the rectangle.
    bool CrossesRect(const CGeRect& rect, const CDispList& list) const override;
    // The four corners lie inside or on the polygon.
    bool IsInsidePolygon(const CGeVertexList& polygon) const override;
    bool IsFilled() const override { return true; }
    // The point lies inside or on the frame.
    bool ContainsPoint(const CGePoint& point) const override;

    const CVyDib* source; // none: only the frame shows
    CGePoint position;
    double width;
    double height;
    double rotation;     // radians, about the position
    CGePoint corners[4]; // position, + (0, height), + (width, height), + (width, 0), turned
    CGeRect box;         // of the corners

private:
    void Frame(CGeVertexList& outline) const;
    void DrawPicture(platform::Canvas& dc, const CDispList& list) const;
    void DrawFrame(platform::Canvas& dc, const CDispList& list) const;
};

} // namespace kx
