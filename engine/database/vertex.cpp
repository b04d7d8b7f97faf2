#include "database/vertex.h"

#include "database/entity.h"

namespace kx {

KxVertex::KxVertex(KxDbEntity* owner, const CGePoint& point, double bulge, double startWidth, double endWidth)
    : point(point),
      bulge(bulge),
      startWidth(startWidth),
      endWidth(endWidth),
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

bool KxVertex::IsEndOfOpenPolyline(const KxVertex* end) const
{
    return end == nullptr && owner_ && owner_->TypeCode() == kEntPolyline && !owner_->ClosesVertexList();
}

void KxVertex::SetZ(double value)
{
    z = value;
    NotifyChanged(kPropVertexZ);
}

void KxVertex::SetBulge(double value, bool force)
{
    if (!force && IsEndOfOpenPolyline(NextVertex())) {
        bulge = 0;
        return;
    }
    bulge = value;
    NotifyChanged(kPropVertexBulge);
}

void KxVertex::SetRadius(double value, bool force)
{
    if (!force && (IsEndOfOpenPolyline(NextVertex()) || IsEndOfOpenPolyline(PrevVertex()))) {
        bulge = 0;
        return;
    }
    bulge = value;
    NotifyChanged(kPropVertexRadius);
}

void KxVertex::SetPathEnd(bool on)
{
    flags = on ? flags | kVertexPathEnd : flags & ~kVertexPathEnd;
    NotifyChanged(kPropVertexPathEnd);
}

void KxVertex::NotifyChanged(int propertyId) const
{
    if (owner_ && owner_->TypeCode() == kEntPolyline)
        owner_->NotifyChanged(true, propertyId);
}

} // namespace kx
