#pragma once
// Wrappers of the line-like kinds: polyline (102) with its vertices, line (101), multiline (127)
// and construction line (108).
#include "app/model/engine_api.h"
#include "app/model/entity.h"

#include <vector>

class gPolyline;

// The vertex a polyline or multiline wrapper last selected.
class cVer {
public:
    double GetX() const;
    void SetX(double x);
    double GetY() const;
    void SetY(double y);
    double GetZ() const;
    void SetZ(double z);
    bool IsPathEnd() const;
    void SetPathEnd(bool on);
    double GetStartWidth() const;
    double GetBulge() const;
    void SetBulge(double bulge);

    KxHandle handle = nullptr;
};

// Calls visit(vertex) for each vertex of the polyline in order, walked from one to the next: reaching
// a vertex by its index walks the polyline again every time.
template <class Visit>
void ForEachPolylineVertex(KxHandle polyline, Visit visit)
{
    cVer vertex;
    for (vertex.handle = EngineApi::kxPlineGetFirstVer(polyline); vertex.handle;
         vertex.handle = EngineApi::kxPlineGetNextVer(polyline, vertex.handle))
        visit(static_cast<const cVer&>(vertex));
}

class cPline : public cEnt {
public:
    using cEnt::cEnt;

    double Area() override;
    double Length() override;
    bool IsClosed() override;
    KxHandle ToPolyline() override { return handle; }
    void SetZ(double z) override;
    int ShiftZ(double dz) override;
    void DrawHighlight(KxHandle window, KxHandle deviceContext, int colour, int width) override;
    int GetExtents(double& xmin, double& ymin, double& xmax, double& ymax) override;
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    int TransformPoints(PointTransformFn fn) override { return TransformByWalk(fn); }
    // Replaces a multi-path polyline by one closed polyline per path; the wrapper holds the last.
    void SplitPaths() override;
    double MatchWithOffset(KxHandle other, double& dx, double& dy, int keepOffset, double tolerance) override;
    int SameSize(KxHandle other, double tolerance) override;

    // A new polyline in the block, now held by the wrapper (null when the engine refuses).
    KxHandle AddToBlock(KxHandle block, int fitType, int closed, int filled);
    // Appends after the vertex (null: at the end).
    KxHandle AddVertex(KxHandle after, double x, double y, double z);
    KxHandle AddVertex2(KxHandle after, double x, double y, double z, double bulge, double startWidth, double endWidth);
    // Appends the points (anything with x, y and z) as a path of their own, its last vertex marked
    // as the path's end, in one call: the handlers hear of the path once, at its end, and not at
    // every vertex, and no vertex is handed out.
    template <class Points>
    void AddPath(const Points& points)
    {
        std::vector<double> xyz;
        xyz.reserve(3 * std::size(points));
        for (const auto& point : points)
            xyz.insert(xyz.end(), {point.x, point.y, point.z});
        EngineApi::kxPlineAddPath(handle, xyz.data(), static_cast<int>(xyz.size() / 3));
    }
    KxHandle SelectVertex(int i);
    int GetVertexCount() const;
    int GetProp3303() const;
    double GetWidth() const;
    void SetWidth(double width);
    void SetClosed(bool closed);
    void SetFlag3312(bool on);
    double GetVertexX(int i);
    double GetVertexY(int i);
    double GetVertexZ(int i);
    void SetVertexX(int i, double v);
    void SetVertexY(int i, double v);
    void SetVertexZ(int i, double v);
    bool IsPathEnd(int i);
    void SetVertexPathEnd(int i, bool on);
    double GetVertexStartWidth(int i);
    void SetVertexBulge(int i, double bulge);
    void Reverse();
    // While on, the vertices seen are those of the curved parts divided into straight segments.
    void SetSimple(int on, int steps);
    // A closed polyline whose last vertex differs from the first gets the first again at the end.
    void CloseWithVertex();
    int AllVerticesHaveZ();
    // The segment nearest (x, y) within maxDistance, with the foot of the perpendicular; -1 if none.
    int NearestSegment(double& footX, double& footY, double x, double y, double maxDistance);
    // 1 when the insertion point of a point-like or text entity lies within tolerance of a segment.
    int IsNearInsertion(KxHandle entity, double& distance, double tolerance);
    // The reference of the named block whose insertion lies nearest the polyline, or null.
    KxHandle FindNearestBlockRef(KxHandle view, const std::u16string& blockName, double tolerance);
    // One two-vertex polyline per segment, then the source erased (eraseFlag) or restored.
    void ExplodeToSegments(KxHandle view, bool eraseFlag);
    // One chain of points per path of a closed polyline, owned by the caller; answers their count.
    static int ToNodeLists(KxHandle polyline, std::vector<gPolyline*>& out);

    cVer vertex;

private:
    bool HasVertices() const;
    bool SameVertices(KxHandle other, double dx, double dy, double tolerance);
};

class cLine : public cEnt {
public:
    using cEnt::cEnt;

    double Length() override;
    KxHandle ToPolyline() override;
    void SetZ(double z) override;
    int ShiftZ(double dz) override;
    int GetExtents(double& xmin, double& ymin, double& xmax, double& ymax) override;
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    int TransformPoints(PointTransformFn fn) override { return TransformByWalk(fn); }
    double MatchWithOffset(KxHandle other, double& dx, double& dy, int keepOffset, double tolerance) override;
    int SameSize(KxHandle other, double tolerance) override;

    double GetStartX() const;
    double GetStartY() const;
    double GetStartZ() const;
    double GetEndX() const;
    double GetEndY() const;
    double GetEndZ() const;
    void SetStartX(double v);
    void SetStartY(double v);
    void SetStartZ(double v);
    void SetEndX(double v);
    void SetEndY(double v);
    void SetEndZ(double v);
    // Start and end exchanged (Z stays), then updated.
    void SwapEnds();
};

class cMline : public cEnt {
public:
    using cEnt::cEnt;

    bool IsClosed() override;
    void SetZ(double z) override;
    int ShiftZ(double dz) override;
    int GetExtents(double& xmin, double& ymin, double& xmax, double& ymax) override;
    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    int TransformPoints(PointTransformFn fn) override { return TransformByWalk(fn); }

    int GetVertexCount() const;
    KxHandle SelectVertex(int i);
    double GetVertexX(int i);
    double GetVertexY(int i);
    double GetVertexZ(int i);
    void SetVertexX(int i, double v);
    void SetVertexY(int i, double v);
    void SetVertexZ(int i, double v);

    cVer vertex;
};

class cXline : public cEnt {
public:
    using cEnt::cEnt;

    int GetVertex(int i, double& x, double& y, double* z, int& pathEnd) override;
    int SetVertex(int i, int pathEnd, double x, double y, double z) override;
    // Carries the direction along with the base point; the ray flag stays.
    int TransformPoints(PointTransformFn fn) override;

    double GetX() const;
    double GetY() const;
    void SetX(double x);
    void SetY(double y);
    void SetAngle(double angle);
    double GetDirX() const;
    double GetDirY() const;
    bool IsRay() const;
    int SetRay(bool ray);
};
