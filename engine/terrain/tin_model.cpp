/*
 * Builds and empties a terrain model and answers plan queries by walking its point and triangle
 * lists. Triangles refer to their corners by address, so they are removed before the points they
 * use. Changing points does not refresh the extents, so UpdateExtents must follow. A height query
 * finds the first triangle holding the position and then solves its plane for z.
 */
#include "terrain/tin_model.h"

#include <algorithm>
#include <vector>

namespace kx {

namespace tin_model_detail {

CTinPoint* AsPoint(CVyObject* object)
{
    return static_cast<CTinPoint*>(object);
}

CTinTrian* AsTrian(CVyObject* object)
{
    return static_cast<CTinTrian*>(object);
}

bool HasCorner(const CTinTrian& trian, const CTinPoint* point)
{
    return trian.corner[0] == point || trian.corner[1] == point || trian.corner[2] == point;
}

int CountMembers(const CVyList& list)
{
    int count = 0;
    for (const CVyObject* member = list.Head(); member; member = member->Next())
        ++count;
    return count;
}

} // namespace tin_model_detail

// The arenas are declared after the lists and would therefore be destroyed first, leaving the
// lists with members whose storage is gone.
CVyTIN::~CVyTIN()
{
    triangles.Clear();
    points.Clear();
}

void CVyTIN::Clear()
{
    triangles.Clear();
    points.Clear();
    // Safe only once both lists are empty, as their members may lie in this storage.
    trianArena_.Release();
    pointArena_.Release();
    extents.Clear();
    zMin = zMax = 0;
    nextPointNumber = 0;
    nextTrianId = 0;
    references.clear();
    referencesPresent = false;
}

CTinPoint* CVyTIN::AddPoint(std::u16string_view pointName, double x, double y, double z)
{
    CTinPoint* point = pointArena_.Make(x, y, z, pointName);
    point->number = nextPointNumber++;
    points.Append(point);
    return point;
}

CTinTrian* CVyTIN::AddTrian(CTinPoint* p1, CTinPoint* p2, CTinPoint* p3)
{
    // Checked before an id is taken, so a refused triangle uses up no number. Corners are compared
    // by address: two separate points at the same place are accepted.
    if (!p1 || !p2 || !p3 || p1 == p2 || p2 == p3 || p1 == p3)
        return nullptr;
    CTinTrian* trian = trianArena_.Make(p1, p2, p3, nextTrianId++);
    triangles.Append(trian);
    return trian;
}

void CVyTIN::Normalize()
{
    for (CVyObject* member = triangles.Head(); member; member = member->Next()) {
        CTinTrian& t = *tin_model_detail::AsTrian(member);
        const CTinPoint& p1 = *t.corner[0];
        const CTinPoint& p2 = *t.corner[1];
        const CTinPoint& p3 = *t.corner[2];
        // Twice the signed area, negated in the usual sense of clockwise: (0,0), (1,0), (0,1) runs
        // counter-clockwise and gives q = 1, so two corners are exchanged. Collinear corners give
        // 0 and stay.
        const double q = (p1.y - p2.y) * p3.x + (p2.y - p3.y) * p1.x + (p3.y - p1.y) * p2.x;
        if (q > 0)
            std::swap(t.corner[1], t.corner[2]);
    }
}

int CVyTIN::DeletePoint(CTinPoint* point)
{
    using namespace tin_model_detail;
    // Collected first, because deleting during the walk would free the member whose Next is still
    // needed.
    std::vector<CVyObject*> doomed;
    for (CVyObject* member = triangles.Head(); member; member = member->Next())
        if (HasCorner(*AsTrian(member), point))
            doomed.push_back(member);
    for (CVyObject* member : doomed)
        triangles.Delete(member);
    return static_cast<int>(doomed.size());
}

bool CVyTIN::ErasePoint(CTinPoint* point)
{
    DeletePoint(point);
    // The reference list must not keep the freed point: the writer would read its number.
    std::replace(references.begin(), references.end(), point, static_cast<CTinPoint*>(nullptr));
    return points.Delete(point);
}

void CVyTIN::UpdateExtents()
{
    using namespace tin_model_detail;
    extents.Clear();
    CVyObject* member = points.Head();
    if (!member)
        return;
    const CTinPoint& first = *AsPoint(member);
    // Starting from the first point keeps the origin out of the extents of a model that lies far
    // from it.
    extents.Set(first.x, first.y, first.x, first.y);
    zMin = zMax = first.z;
    for (member = member->Next(); member; member = member->Next()) {
        const CTinPoint& p = *AsPoint(member);
        extents.AddPoint({p.x, p.y});
        // The else is enough: zMin never exceeds zMax, so a z below the one cannot be above the
        // other.
        if (p.z < zMin)
            zMin = p.z;
        else if (p.z > zMax)
            zMax = p.z;
    }
}

CTinPoint* CVyTIN::PointInRect(const CGeRect& rect) const
{
    for (CVyObject* member = points.Head(); member; member = member->Next()) {
        CTinPoint* p = tin_model_detail::AsPoint(member);
        // Points on the border do not count, so a rectangle of zero width finds nothing.
        if (rect.x1 < p->x && p->x < rect.x2 && rect.y1 < p->y && p->y < rect.y2)
            return p;
    }
    return nullptr;
}

CTinPoint* CVyTIN::GetPointByPos(double x, double y, double tolerance) const
{
    return PointInRect(MakeRectAround({x, y}, tolerance));
}

CTinTrian* CVyTIN::TrianAtPoint(double x, double y) const
{
    for (CVyObject* member = triangles.Head(); member; member = member->Next()) {
        CTinTrian* t = tin_model_detail::AsTrian(member);
        if (t->ContainsPoint(x, y))
            return t;
    }
    return nullptr;
}

bool CVyTIN::GetZ(double x, double y, double* z) const
{
    const CTinTrian* t = TrianAtPoint(x, y);
    if (!t)
        return false;
    if (z) {
        // The plane is a*x + b*y + c*z = d; with a = b = 0, c = 2 and d = 10 the height is 5.
        const TinPlane plane = t->Plane();
        *z = plane.c == 0 ? 0 : (plane.d - plane.a * x - plane.b * y) / plane.c;
    }
    return true;
}

bool CVyTIN::SetContourStep(double step)
{
    // Written as a negation so that NaN is refused too.
    if (!(step > 0))
        return false;
    contourStep_ = step;
    return true;
}

int CVyTIN::PointCount() const
{
    return tin_model_detail::CountMembers(points);
}

int CVyTIN::TrianCount() const
{
    return tin_model_detail::CountMembers(triangles);
}

} // namespace kx
