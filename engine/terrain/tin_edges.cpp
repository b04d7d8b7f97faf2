// The edge operations of the terrain model: picking an edge, swapping a diagonal and the crossings
// of a plan segment with the triangle edges.
#include "foundation/ge_crossing.h"
#include "terrain/tin_model.h"

#include <cmath>

namespace kx {

namespace tin_edges_detail {

CTinTrian* AsTrian(CVyObject* object)
{
    return static_cast<CTinTrian*>(object);
}

bool BoxMissesRect(const CTinTrian& t, const CGeRect& rect)
{
    const TinBox box = t.Box();
    return box.min.x > rect.x2 || box.max.x < rect.x1 || box.max.y < rect.y1 || box.min.y > rect.y2;
}

bool HasCorners(const CTinTrian& t, const CTinPoint* p, const CTinPoint* q)
{
    auto has = [&t](const CTinPoint* point) {
        return t.corner[0] == point || t.corner[1] == point || t.corner[2] == point;
    };
    return has(p) && has(q);
}

CGeLine PlanSegment(const CTinPoint& a, const CTinPoint& b)
{
    return CGeLine(a.x, a.y, b.x, b.y);
}

// Strictly inside the band that keeps a swapped quadrilateral away from degenerate shapes.
bool WellInside(double t)
{
    return 0.08 < t && t < 0.92;
}

struct SharedEdge {
    int s1 = -1; // t1's corner where the edge starts (in t1's order)
    int o2 = -1; // t2's corner off the edge
};

// The edge t1 runs from corner s1 to the next corner and t2 runs the other way.
SharedEdge FindSharedEdge(const CTinTrian& t1, const CTinTrian& t2)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (t1.corner[i] != t2.corner[j])
                continue;
            if (t1.corner[(i + 1) % 3] == t2.corner[(j + 2) % 3])
                return {i, (j + 1) % 3};
            if (t1.corner[(i + 2) % 3] == t2.corner[(j + 1) % 3])
                return {(i + 2) % 3, (j + 2) % 3};
        }
    return {};
}

} // namespace tin_edges_detail

bool CanSwapDiagonal(const CTinPoint& a, const CTinPoint& b, const CTinPoint& c, const CTinPoint& d)
{
    using namespace tin_edges_detail;
    const CGeLine oldDiagonal = PlanSegment(a, b);
    const CGeLine newDiagonal = PlanSegment(c, d);
    double alongOld = 0;
    double alongNew = 0;
    if (LineIntersectParam(oldDiagonal, newDiagonal, &alongOld) != kGeCrossing ||
        LineIntersectParam(newDiagonal, oldDiagonal, &alongNew) != kGeCrossing)
        return false;
    return WellInside(alongOld) && WellInside(alongNew);
}

int CompareInterPnt(const CVyObject* p, const CVyObject* q)
{
    const double dp = static_cast<const CInterPnt*>(p)->distance;
    const double dq = static_cast<const CInterPnt*>(q)->distance;
    return dp < dq ? -1 : dp > dq ? 1 : 0;
}

bool CVyTIN::FindEdgeTrians(const CGeRect& rect, CTinPoint** edgePoint1, CTinPoint** edgePoint2, CTinTrian** trian1,
                            CTinTrian** trian2) const
{
    using namespace tin_edges_detail;
    CTinTrian* picked = nullptr;
    CTinPoint* p1 = nullptr;
    CTinPoint* p2 = nullptr;
    for (CVyObject* member = triangles.Head(); member && !picked; member = member->Next()) {
        CTinTrian* t = AsTrian(member);
        if (!BoxMissesRect(*t, rect) && t->EdgeInRect(rect, &p1, &p2))
            picked = t;
    }
    if (!picked)
        return false;
    CTinTrian* neighbour = nullptr;
    if (p1 != p2)
        for (CVyObject* member = triangles.Head(); member && !neighbour; member = member->Next())
            if (member != picked && HasCorners(*AsTrian(member), p1, p2))
                neighbour = AsTrian(member);
    *edgePoint1 = p1;
    *edgePoint2 = p2;
    *trian1 = picked;
    *trian2 = neighbour;
    return true;
}

bool CVyTIN::SwapDiagonal(CTinTrian* t1, CTinTrian* t2)
{
    using namespace tin_edges_detail;
    if (!t1 || !t2 || t1 == t2)
        return false;
    const SharedEdge edge = FindSharedEdge(*t1, *t2);
    if (edge.s1 < 0)
        return false;
    const int s2 = (edge.s1 + 1) % 3;
    const int o1 = (edge.s1 + 2) % 3;
    CTinPoint* const start = t1->corner[edge.s1];
    CTinPoint* const otherOfT1 = t1->corner[o1];
    CTinPoint* const otherOfT2 = t2->corner[edge.o2];
    if (!CanSwapDiagonal(*start, *t1->corner[s2], *otherOfT1, *otherOfT2))
        return false;
    // t1 (s1, s2, o1) becomes (s1, o2, o1); t2 (s2, s1, o2) becomes (s2, o1, o2): both keep their turn.
    t1->corner[s2] = otherOfT2;
    for (CTinPoint*& c : t2->corner)
        if (c == start)
            c = otherOfT1;
    return true;
}

int CVyTIN::InterLine(double x1, double y1, double x2, double y2)
{
    interCount = 0;
    intersections.Clear();
    const CGeLine segment(x1, y1, x2, y2);
    for (CVyObject* member = triangles.Head(); member; member = member->Next()) {
        CTinTrian& t = *tin_edges_detail::AsTrian(member);
        for (int i = 0; i < 3; ++i)
            AddEdgeCrossing(segment, t.corner[i], t.corner[(i + 1) % 3]);
    }
    if (interCount != 0)
        intersections.Sort(CompareInterPnt);
    return interCount;
}

void CVyTIN::AddEdgeCrossing(const CGeLine& segment, CTinPoint* edgeStart, CTinPoint* edgeEnd)
{
    using namespace tin_edges_detail;
    CGePoint q;
    if (!GeIntersectSegments(PlanSegment(*edgeStart, *edgeEnd), segment, 0, q))
        return;
    // An edge shared by two triangles is recorded from the first of them only. Testing the (few)
    // crossings only once the edge is known to cross keeps the walk linear in the triangles.
    for (const CVyObject* member = intersections.Head(); member; member = member->Next()) {
        const auto* seen = static_cast<const CInterPnt*>(member);
        if ((seen->edgeStart == edgeStart && seen->edgeEnd == edgeEnd) ||
            (seen->edgeStart == edgeEnd && seen->edgeEnd == edgeStart))
            return;
    }
    auto* crossing = intersections.Emplace<CInterPnt>();
    crossing->edgeStart = edgeStart;
    crossing->edgeEnd = edgeEnd;
    crossing->x = q.x;
    crossing->y = q.y;
    const double edgeLength = std::hypot(edgeEnd->x - edgeStart->x, edgeEnd->y - edgeStart->y);
    const double t = edgeLength > 0 ? std::hypot(q.x - edgeStart->x, q.y - edgeStart->y) / edgeLength : 0;
    crossing->z = edgeStart->z + t * (edgeEnd->z - edgeStart->z);
    crossing->distance = std::hypot(q.x - segment.x1, q.y - segment.y1);
    ++interCount;
}

bool CVyTIN::GetInterPoint(int index, double* x, double* y, double* z) const
{
    const CVyObject* member = index >= 0 && index < interCount ? intersections.Head() : nullptr;
    for (int i = 0; member && i < index; ++i)
        member = member->Next();
    const auto* crossing = static_cast<const CInterPnt*>(member);
    if (x)
        *x = crossing ? crossing->x : 0;
    if (y)
        *y = crossing ? crossing->y : 0;
    if (z)
        *z = crossing ? crossing->z : 0;
    return crossing != nullptr;
}

} // namespace kx
