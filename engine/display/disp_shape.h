#pragma once
// Polylines and polygons on screen: vertices in one or more paths that follow each other in one
// array, filled or not, wide or not, dashed or not. Along a path only vertices more than a few pixels
// apart are drawn, so that dense outlines cost what the screen can show.
#include "display/disp_outlined.h"

#include <cstddef>
#include <memory>
#include <span>

namespace kx {

struct KxLinetypePattern;

// Along a path a vertex is drawn only when the path has run on more than this many pixels since the
// last vertex drawn; the first and the last vertex are always drawn.
inline constexpr double kThinPixels = 3;

class CDispShape : public CDispOutlined {
public:
    // n zeroed vertices in m paths (one path: its size is n); with either count 0 the shape has no
    // vertices and no paths.
    CDispShape(CDispDbEnt* entity, int vertexCount, int pathCount);
    // From a pool of their own, in huge pages: the display of a million polylines holds a million.
    static void* operator new(size_t size);
    static void operator delete(void* shape, size_t size);

    // Stores the vertex and the length of the segment reaching it from the vertex before (0 for
    // vertex 0); an index outside the vertices is ignored.
    void SetVertex(const CGePoint& point, int index);
    // Copies as many points and path sizes as the shape holds and recomputes every segment length.
    void SetVertices(std::span<const CGePoint> points, std::span<const int> pathSizes);
    // An index outside the paths is ignored.
    void SetPathSize(int path, int size);
    int VertexCount() const { return vertexCount_; }
    int PathCount() const { return pathCount_; }
    const CGePoint& Vertex(int index) const { return vertices_[index]; }
    int PathSize(int path) const { return pathSizes_[path]; }

    void UpdateExtents() override;
    void Draw(platform::Canvas& dc, CDispList& list) override;
    // Some segment of the paths crosses a side of the polygon.
    bool CrossesPolygon(const CGeVertexList& polygon) const override;
    bool CrossesRect(const CGeRect& rect, const CDispList& list) const override;
    // Every vertex inside the polygon or on its boundary.
    bool IsInsidePolygon(const CGeVertexList& polygon) const override;
    // Even-odd over the closed paths (last vertex repeating the first within 1e-7) that hold the point
    // strictly: holes and islands count as drawn. Never with 3 vertices or fewer.
    bool ContainsPoint(const CGePoint& point) const override;

private:
    // The size of the path starting at vertex first, cut to the vertices that remain.
    int PathLength(int path, int first) const;
    // The path's vertices that are far enough apart on screen, in the list's world-point buffer.
    std::span<const CGePoint> ThinPath(CDispList& list, int first, int size) const;
    void DrawFilled(platform::Canvas& dc, CDispList& list) const;

    int vertexCount_ = 0;
    int pathCount_ = 0;
    // The three arrays below in one block: a regeneration makes one shape per polyline.
    std::unique_ptr<std::byte[]> storage_;
    CGePoint* vertices_ = nullptr;
    double* segmentLengths_ = nullptr; // entry i: from vertex i − 1 to vertex i
    int* pathSizes_ = nullptr;
};

} // namespace kx
