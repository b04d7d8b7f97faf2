/*
 * Applies edits to a single vertex and works out its segment and arc measures on demand from its
 * neighbours, so no length, angle or index is cached here. A setter stores the value first and
 * then calls NotifyChanged, which tells the owner according to its type; a bulge zeroed at an open
 * end skips that call. Straight measures take their far end from Successor, which wraps round any
 * closed path, while arc measures take it from ArcEnd, which wraps only for a multiline.
 */
#include "database/vertex.h"

#include "database/entity.h"
#include "foundation/fixed_size_pool.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <algorithm>
#include <cmath>

namespace kx {

KxVertex::KxVertex(KxDbEntity* owner, const CGePoint& at, double arcBulge, double widthAtStart, double widthAtEnd)
    : point(at),
      bulge(arcBulge),
      startWidth(widthAtStart),
      endWidth(widthAtEnd),
      owner_(owner)
{
    marker = kVertexMarker;
}

KxVertex::KxVertex(KxDbEntity* owner, const KxVertex& source)
    : point(source.point),
      z(source.z),
      bulge(source.bulge),
      flags(source.flags),
      startWidth(source.startWidth),
      endWidth(source.endWidth),
      owner_(owner)
{
    marker = kVertexMarker;
}

void* KxVertex::operator new(size_t size)
{
    return PooledStorage<KxVertex>::Allocate(size);
}

void KxVertex::operator delete(void* vertex, size_t size)
{
    PooledStorage<KxVertex>::Free(vertex, size);
}

bool KxVertex::OwnedByPath() const
{
    return owner_ && (owner_->TypeCode() == kEntPolyline || owner_->TypeCode() == kEntMline);
}

// The argument is the neighbour on the side in question, null where the list stops. Without a path
// owner the answer is false, so a loose vertex keeps the value it is given.
bool KxVertex::IsEndOfOpenPolyline(const KxVertex* end) const
{
    return end == nullptr && OwnedByPath() && !owner_->ClosesVertexList();
}

void KxVertex::SetPoint(double x, double y)
{
    point.Set(x, y);
    NotifyChanged(kPropVertexPoint);
}

void KxVertex::SetZ(double value)
{
    z = value;
    NotifyChanged(kxPropVertexZ);
}

void KxVertex::SetBulge(double value, bool force)
{
    if (!force && IsEndOfOpenPolyline(NextVertex())) {
        bulge = 0;
        return;
    }
    bulge = value;
    NotifyChanged(kxPropVertexBulge);
}

void KxVertex::SetRadius(double value, bool force)
{
    // A corner needs a segment on both sides, hence the two tests; in a closed list a null
    // neighbour is no end and the value is stored.
    if (!force && (IsEndOfOpenPolyline(NextVertex()) || IsEndOfOpenPolyline(PrevVertex()))) {
        bulge = 0;
        return;
    }
    bulge = value;
    NotifyChanged(kxPropVertexRadius);
}

void KxVertex::SetPathEnd(bool on)
{
    flags = on ? flags | kVertexPathEnd : flags & ~kVertexPathEnd;
    NotifyChanged(kxPropVertexPathEnd);
}

void KxVertex::SetFixed(bool fixed)
{
    // Overwrites the bulge: releasing a fixed vertex gives 1, not the value it had before.
    bulge = fixed ? 0 : 1.0;
    NotifyChanged(kxPropVertexFixed);
}

void KxVertex::NotifyChanged(int propertyId) const
{
    if (owner_ && owner_->TypeCode() == kEntPolyline)
        owner_->NotifyChanged(true, propertyId);
    if (owner_ && owner_->TypeCode() == kEntMline) {
        // The path is measured before the notice goes out, so whoever handles it finds the new
        // length and area.
        OwnerPathChanged();
        owner_->NotifyChanged(false, 0);
    }
}

void KxVertex::OwnerPathChanged() const
{
    // A multiline keeps the length and area of its path: they are measured again at once.
    if (owner_ && owner_->TypeCode() == kEntMline)
        owner_->UpdateGeometry();
}

KxVertex* KxVertex::Successor() const
{
    if (KxVertex* next = NextVertex())
        return next;
    if (!OwnedByPath() || !owner_->ClosesVertexList())
        return nullptr;
    // The last vertex has no link to the first, so the wrap walks the whole list back. A lone
    // vertex arrives at itself and gets null: a closed list of one has no segment.
    const KxVertex* first = this;
    while (first->PrevVertex())
        first = first->PrevVertex();
    return first == this ? nullptr : const_cast<KxVertex*>(first);
}

double KxVertex::GetSegDX() const
{
    const KxVertex* next = Successor();
    return next ? next->point.x - point.x : 0;
}

double KxVertex::GetSegDY() const
{
    const KxVertex* next = Successor();
    return next ? next->point.y - point.y : 0;
}

double KxVertex::GetSegAngle() const
{
    const KxVertex* next = Successor();
    // The target goes first: the angle is the direction from this vertex towards the next.
    return next ? AngleFromPoints(next->point, point) : 0;
}

double KxVertex::GetSegLength() const
{
    const KxVertex* next = Successor();
    return next ? point.DistanceTo(next->point) : 0;
}

const KxVertex* KxVertex::ArcEnd() const
{
    return owner_ && owner_->TypeCode() == kEntMline ? Successor() : NextVertex();
}

bool KxVertex::SegmentArc(CGeArc& arc) const
{
    const KxVertex* next = ArcEnd();
    return next && bulge != 0 && ArcFromBulge(point, next->point, bulge, arc);
}

double KxVertex::GetArcAngle() const
{
    CGeArc arc;
    return SegmentArc(arc) ? arc.sweep : 0;
}

double KxVertex::GetArcHeight() const
{
    CGeArc arc;
    // The bulge is the height over half the chord: 0.5 on a chord of 8 gives 0.5 * 8 / 2 = 2, and
    // a negative bulge gives a negative height.
    return SegmentArc(arc) ? bulge * arc.GetChordLength() / 2 : 0;
}

double KxVertex::GetArcLength() const
{
    CGeArc arc;
    return SegmentArc(arc) ? std::fabs(arc.sweep) * arc.radius : 0;
}

double KxVertex::GetArcRadius() const
{
    CGeArc arc;
    return SegmentArc(arc) ? arc.radius : 0;
}

int KxVertex::GetIndex() const
{
    if (!owner_ || (owner_->TypeCode() != kEntPolyline && owner_->TypeCode() != kEntMline))
        return -1;
    int index = 0;
    for (const KxVertex* before = PrevVertex(); before; before = before->PrevVertex())
        ++index;
    return index;
}

KxVertex::InsertPlace KxVertex::PlaceAfter(const KxVertex& first, bool closed, double pixelSize)
{
    constexpr double kInsertPixels = 50;
    const double step = kInsertPixels * pixelSize;
    const auto toward = [&](const CGePoint& target) {
        CGePoint at;
        // With a step of 5, a target 30 away is approached by 5, but one 8 away only by 4, so the
        // new vertex never passes the middle.
        const double reach = std::min(point.DistanceTo(target) / 2, step);
        GetPolarPoint(point, AngleFromPoints(target, point), reach, at);
        return at;
    };
    if (KxVertex* next = NextVertex())
        return {toward(next->point), next};
    if (closed)
        return {toward(first.point), nullptr};
    CGePoint at(point.x + step, point.y);
    // Carries on in the direction of the last segment: from (0, 0) through (10, 0) with a step of
    // 5, the new point is (15, 0).
    if (const KxVertex* previous = PrevVertex())
        GetPolarPoint(point, AngleFromPoints(point, previous->point), step, at);
    return {at, nullptr};
}

KxVertex* KxVertex::FindNear(KxVertex* first, const CGePoint& point, double tolerance)
{
    // The test is a square, not a circle: with tolerance 1 an offset of (0.9, 0.9) matches.
    // Tolerance 0 matches nothing, not even the same point.
    for (KxVertex* v = first; v; v = v->NextVertex())
        if (std::fabs(v->point.x - point.x) < tolerance && std::fabs(v->point.y - point.y) < tolerance)
            return v;
    return nullptr;
}

} // namespace kx
