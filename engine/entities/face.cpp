/*
 * Holds and edits the geometry of a face of three or four vertices with one hide bit per edge. The
 * plan edits (move, scale, rotate, mirror) pass all four vertices through one helper and then
 * announce the change, while the snapshot and grip methods write the vertices without an event. A
 * face of three vertices must keep its fourth equal to its third, because reading a record derives
 * the vertex count from that equality, so each setter that touches the third vertex of a triangle
 * copies it on.
 */
#include "entities/face.h"

#include "database/grip.h"
#include "database/snap_query.h"
#include "entities/entity_creation.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <cstring>

namespace kx {

namespace face_detail {

// The X and Y of each vertex changed in place; the Zs stay.
template <class Change>
void ChangePlanPoints(std::array<CGePoint3, 4>& vertices, Change change)
{
    // All four vertices are changed even for a triangle: its equal third and fourth get the same
    // arithmetic and so stay equal.
    for (CGePoint3& vertex : vertices) {
        CGePoint plan(vertex.x, vertex.y);
        change(plan);
        vertex.x = plan.x;
        vertex.y = plan.y;
    }
}

double& Coordinate(CGePoint3& vertex, int axis)
{
    // Any axis other than 0 or 1 answers Z, so callers pass 0 to 2. The reference lets
    // SetCoordinate assign through it.
    return axis == 0 ? vertex.x : axis == 1 ? vertex.y : vertex.z;
}

} // namespace face_detail

KxDbFace::KxDbFace(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntFace, objectId) {}

KxDbEntity* KxDbFace::Clone(KxDbBlock* target)
{
    KxDbFace* copy = target ? NewFace(*target) : nullptr;
    if (!copy)
        return nullptr;
    // The fields are copied directly, count included, so a triangle stays a triangle and the copy
    // sends no event from here.
    copy->edgeFlags = edgeFlags;
    copy->vertices = vertices;
    copy->vertexCount = vertexCount;
    return copy;
}

bool KxDbFace::HitTest(KxSnapQuery& query)
{
    if (!(query.modes & kSnapEndpoint))
        return false;
    const CGePoint3 cursor = Point2To3(query.point);
    double best = 1e15;
    const CGePoint3* nearest = nullptr;
    // A face whose geometry was never set has count 0 and gives no hit; the second bound keeps the
    // index inside the array.
    for (int k = 0; k < vertexCount && k < 4; ++k) {
        const double distance = Distance3D(cursor, vertices[size_t(k)]);
        // The strict comparison keeps the first of several equally near vertices.
        if (distance < best) {
            best = distance;
            nearest = &vertices[size_t(k)];
        }
    }
    if (!nearest)
        return false;
    query.kind = kSnapEndpoint;
    query.result.Set(nearest->x, nearest->y);
    query.distance = best;
    return true;
}

void KxDbFace::GetGeomSnapshot(void* buffer) const
{
    // The buffer must hold the whole array of four vertices, for a triangle too; edge flags and
    // vertex count are not part of it.
    std::memcpy(buffer, vertices.data(), sizeof vertices);
}

void KxDbFace::SetGeomSnapshot(const void* buffer)
{
    std::memcpy(vertices.data(), buffer, sizeof vertices);
}

bool KxDbFace::GetGrip(int index, KxGrip& grip)
{
    if (index < 0 || index >= (IsTriangle() ? 3 : 4))
        return false;
    const CGePoint3& vertex = vertices[size_t(index)];
    grip.SetPoint(kGripPoint, CGePoint(vertex.x, vertex.y));
    return true;
}

bool KxDbFace::MoveGrip(int index, const CGePoint& point, double /*angle*/, bool /*detach*/)
{
    if (index < 0 || index > 3)
        return false;
    CGePoint3& vertex = vertices[size_t(index)];
    vertex.x = point.x;
    vertex.y = point.y;
    // Without this the pair would differ and the face would read back with four vertices.
    if (IsTriangle() && index == 2)
        vertices[3] = vertex;
    return true;
}

void KxDbFace::Move(const CGePoint& displacement)
{
    face_detail::ChangePlanPoints(vertices, [&](CGePoint& p) { MovePoint(p, displacement.x, displacement.y); });
    GeometryChanged();
}

void KxDbFace::Scale(const CGePoint* base, double factorX, double factorY)
{
    // With no base point a default-constructed one is the centre.
    const CGePoint about = base ? *base : CGePoint();
    face_detail::ChangePlanPoints(vertices, [&](CGePoint& p) { ScalePoint(p, about, factorX, factorY); });
    GeometryChanged();
}

void KxDbFace::Rotate(const CGePoint* base, double angle)
{
    const CGePoint about = base ? *base : CGePoint();
    face_detail::ChangePlanPoints(vertices, [&](CGePoint& p) { RotatePoint(p, about, angle); });
    GeometryChanged();
}

void KxDbFace::Mirror(const CGeLine& axis)
{
    face_detail::ChangePlanPoints(vertices, [&](CGePoint& p) { MirrorPoint(p, axis); });
    GeometryChanged();
}

void KxDbFace::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    Move(displacement);
}

void KxDbFace::Set3Points(const CGePoint3& first, const CGePoint3& second, const CGePoint3& third, uint8_t flags)
{
    Set4Points(first, second, third, third, flags);
    // Set after the call, because Set4Points stores 4 itself.
    vertexCount = 3;
}

void KxDbFace::Set4Points(const CGePoint3& first, const CGePoint3& second, const CGePoint3& third,
                          const CGePoint3& fourth, uint8_t flags)
{
    vertices = {first, second, third, fourth};
    edgeFlags = flags;
    vertexCount = 4;
    GeometryChanged();
}

void KxDbFace::SetEdgeFlags(int flags)
{
    edgeFlags = uint8_t(flags & 0xF);
    Changed(kxPropFaceEdgeFlags);
}

void KxDbFace::SetEdgeHidden(int n, bool hidden)
{
    // Edge 2 gives bit 4: flags 5 become 1 when it is shown, and 1 becomes 5 when it is hidden.
    const uint8_t bit = uint8_t(1u << n);
    edgeFlags = hidden ? uint8_t(edgeFlags | bit) : uint8_t(edgeFlags & ~bit);
    Changed(kxPropFaceEdgeFlags);
}

void KxDbFace::SetCoordinate(int n, int axis, double value)
{
    // The count test also refuses the fourth vertex of a triangle, which may move only along with
    // its third.
    if (n < 0 || n >= vertexCount || n > 3)
        return;
    face_detail::Coordinate(vertices[size_t(n)], axis) = value;
    if (IsTriangle() && n == 2)
        face_detail::Coordinate(vertices[3], axis) = value;
    Changed(kPropFaceVertex);
}

void KxDbFace::SetVertexX(int n, double value)
{
    SetCoordinate(n, 0, value);
}

void KxDbFace::SetVertexY(int n, double value)
{
    SetCoordinate(n, 1, value);
}

void KxDbFace::SetVertexZ(int n, double value)
{
    SetCoordinate(n, 2, value);
}

} // namespace kx
