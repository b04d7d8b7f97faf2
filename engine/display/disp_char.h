#pragma once
// One glyph of a text drawn from its font outline: paths of world points about a box of four corners
// (the character's cell, which the outline may pass).
// Its size is the glyph size the text gives, not its extents: on screen it decides whether the glyph
// shows as its box, as outlines, or filled.
#include "display/display_object.h"

#include <span>
#include <vector>

namespace kx {

class CDispChar : public CDispObj {
public:
    // Room for vertexCount points in pathCount paths (none unless both are above 0).
    CDispChar(CDispDbEnt* entity, int vertexCount, int pathCount, double glyphSize, bool filledGlyph);

    // Corner index 0-3 (others ignored); the last corner sets the extents to the box and the paths.
    void SetCorner(const CGePoint& point, int index);
    // Copies the points and path sizes into the room made; with a box (four corners) the extents too,
    // which hold the box and every point.
    void SetOutline(const CGePoint* box, std::span<const CGePoint> points, std::span<const int> sizes);

    void Draw(platform::Canvas& dc, CDispList& list) override;
    // A segment of a path meets the rectangle.
    bool CrossesRect(const CGeRect& rect, const CDispList& list) const override;
    // The four box corners lie inside or on the polygon.
    bool IsInsidePolygon(const CGeVertexList& polygon) const override;
    bool NeedsBrush() const override { return filled; }
    double Size() const override { return size; }

    CGePoint box[4];
    std::vector<CGePoint> vertices;
    std::vector<int> pathSizes;
    bool filled; // closed contours, filled when large enough
    double size; // the glyph size

private:
    // The box and the points of the paths.
    void TakeExtents();
    // Calls test(path) for each path that lies within the vertices, in order; true at the first path
    // the test accepts.
    template <class Test>
    bool AnyPath(Test test) const;
};

} // namespace kx
