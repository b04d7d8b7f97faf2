// Edits of the polyline's vertex list: insertion, deletion, search, rebuilding from points or as a
// regular polygon, and reversal.
#include "entities/polyline.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_vertex_list.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace kx {

namespace polyline_vertex_edit_detail {

// Both limits are themselves allowed.
constexpr int kFewestSides = 3;
constexpr int kMostSides = 100;

} // namespace polyline_vertex_edit_detail

KxVertex* KxDbPolyline::InsertVertex(const CGePoint& point, double value, double startWidth, double endWidth,
                                     KxVertex* before)
{
    return PlaceBefore(std::make_unique<KxVertex>(this, point, value, startWidth, endWidth), before);
}

KxVertex* KxDbPolyline::InsertVertexCopy(KxVertex* before, const KxVertex& source)
{
    return PlaceBefore(std::make_unique<KxVertex>(this, source), before);
}

// Insertions by point and by copy both end here, which keeps the count, the current vertex and the
// change notice in step. With a null before, the vertex stays where Adopt put it, at the end.
KxVertex* KxDbPolyline::PlaceBefore(std::unique_ptr<KxVertex> made, KxVertex* before)
{
    KxVertex* vertex = vertices_.Adopt(std::move(made));
    if (before)
        vertices_.MoveBefore(vertex, before);
    ++vertexCount_;
    current_ = vertex;
    // Called last, so that the notice finds the count and the current vertex already updated.
    VertexListChanged();
    return vertex;
}

KxVertex* KxDbPolyline::InsertVertexAfter(KxVertex& vertex, double pixelSize)
{
    // The first vertex is dereferenced unchecked, so vertex must belong to this polyline, whose
    // list then can't be empty.
    const KxVertex::InsertPlace place = vertex.PlaceAfter(*FirstVertex(), IsClosed(), pixelSize);
    return InsertVertex(place.point, 0, 0, 0, place.before);
}

bool KxDbPolyline::DeleteVertex(KxVertex* vertex)
{
    if (!vertex || vertex->Owner() != this)
        return false;
    // The current vertex moves to a neighbour, the previous one if there is one, before the
    // deletion, so it never points at a deleted vertex. If there is no neighbour, the deletion is
    // refused.
    if (vertex == current_) {
        KxVertex* stay = vertex->PrevVertex() ? vertex->PrevVertex() : vertex->NextVertex();
        if (!stay)
            return false;
        current_ = stay;
    }
    if (!vertices_.Delete(vertex))
        return false;
    // The comparison sees the count before the decrement: going from two vertices to one opens the
    // polyline, as one vertex has nothing to close to.
    if (vertexCount_-- == 2)
        SetClosed(false);
    VertexListChanged();
    return true;
}

KxVertex* KxDbPolyline::FindVertexAt(const CGePoint& point, double tolerance) const
{
    return KxVertex::FindNear(FirstVertex(), point, tolerance);
}

bool KxDbPolyline::SetFromPointList(const CGeVertexList& points)
{
    // An empty list is refused before anything is cleared, so the existing vertices survive.
    if (!points.First())
        return false;
    ClearVertices();
    for (const CGeVertex* p = points.First(); p; p = p->NextVertex())
        AddVertex(p->point, 0, 0, 0);
    // Closing comes after the vertices are in place, because for a spline it repeats the first
    // point at the end.
    SetClosed(points.IsClosed());
    return true;
}

bool KxDbPolyline::MakeRegularPolygon(const CGePoint& centre, bool inscribed, double radius, double firstAngle,
                                      int sides)
{
    using namespace polyline_vertex_edit_detail;
    // The negated comparison also turns away a radius that is not a number, and a refused call
    // leaves the old vertices in place.
    if (sides < kFewestSides || sides > kMostSides || !(radius > 0))
        return false;
    ClearVertices();
    const double step = kTwoPi / sides;
    // Inscribed corners lie on the circle, the first at firstAngle. Otherwise the sides touch the
    // circle: a square of radius 10 has its corners 10 / cos 45° = 14.14 out, turned by 45°, so
    // the middle of the closing side lies at firstAngle.
    double angle = inscribed ? firstAngle : firstAngle + kPi / sides;
    const double reach = inscribed ? radius : radius / std::cos(kPi / sides);
    for (int i = 0; i < sides; ++i, angle += step) {
        CGePoint corner;
        GetPolarPoint(centre, angle, reach, corner);
        AddVertex(corner, 0, 0, 0);
    }
    SetClosed(true);
    return true;
}

void KxDbPolyline::Reverse()
{
    const int n = vertexCount_;
    if (n == 0)
        return;
    std::vector<KxVertex*> old;
    for (KxVertex* v = FirstVertex(); v; v = v->NextVertex())
        old.push_back(v);
    // Copies are collected first because each one reads values from its old neighbour, so the old
    // list must stay whole until the last copy is made.
    std::vector<std::unique_ptr<KxVertex>> reversed;
    const bool closed = IsClosed();
    for (int k = n - 1; k >= 0; --k) {
        const KxVertex& v = *old[size_t(k)];
        // The segment arriving at v in the old order leaves it in the new one.
        const KxVertex* arriving = k > 0 ? old[size_t(k - 1)] : (closed ? old[size_t(n - 1)] : nullptr);
        // A bulge belongs to a segment, so it moves to the vertex that now starts that segment and
        // changes sign. If A to B had 0.5, B now holds -0.5 toward A. Values of the rounded and
        // LinQuad fits belong to the corner and stay with it; other fits get 0.
        double value = 0;
        if (fitType == kPlineFitBulge)
            value = arriving ? -arriving->bulge : 0;
        else if (fitType == kPlineFitRound || fitType == kPlineFitLinQuad)
            value = v.bulge;
        // The widths move with the segment and trade places: one that grew from 1 to 3 now starts
        // at 3 and ends at 1.
        auto copy = std::make_unique<KxVertex>(this, v.point, value, arriving ? arriving->endWidth : 0,
                                               arriving ? arriving->startWidth : 0);
        copy->z = v.z;
        // A vertex that followed a path end used to start a path and now ends one. With A, B and
        // C, D as two paths, the mark moves from B to C.
        if (k > 0 && old[size_t(k - 1)]->IsPathEnd())
            copy->flags |= kVertexPathEnd;
        reversed.push_back(std::move(copy));
    }
    // The old pointers are invalid from here on, including current_, which the loop leaves on the
    // last new vertex. The count is unchanged.
    vertices_.Clear();
    for (std::unique_ptr<KxVertex>& v : reversed)
        current_ = vertices_.Adopt(std::move(v));
    SetFlagBits(kEntFlagRefresh, true);
    VertexListChanged();
}

bool KxDbPolyline::IsRectangle(CGePoint& centre, double& width, double& height, double& rotation, double& cornerRadius,
                               int& cornerStyle) const
{
    if (!IsClosed() || vertexCount_ != 4)
        return false;
    const CGePoint p[4] = {VertexAt(0)->point, VertexAt(1)->point, VertexAt(2)->point, VertexAt(3)->point};
    const double e = AngleBetweenPoints(p[3], p[0], p[1]);
    // Four equal corner angles make the rectangle, so each is compared with the first, and the
    // index wraps so that the last corner uses p[0].
    for (int i = 1; i < 4; ++i)
        if (!(std::fabs(AngleBetweenPoints(p[i - 1], p[i], p[(i + 1) % 4]) - e) < 0.01))
            return false;
    // The middle of one diagonal is enough, as a rectangle's diagonals halve each other.
    centre.Set((p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2);
    // Width runs from the first vertex to the last and height from the first to the second.
    // Corners (0,0), (0,3), (4,3), (4,0) give width 4, height 3 and centre (2,1.5).
    width = p[3].DistanceTo(p[0]);
    height = p[1].DistanceTo(p[0]);
    rotation = AngleFromPoints(p[3], p[0]);
    cornerRadius = 0;
    cornerStyle = 0;
    return true;
}

} // namespace kx
