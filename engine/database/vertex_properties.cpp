// A vertex's typed property values (5001 to 5025): its own fields, the segment to its successor and
// the arc its bulge makes.
#include "database/vertex.h"

#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_transform.h"
#include "foundation/property_cells.h"

#include <cmath>

namespace kx {

namespace vertex_properties_detail {

// A sweep this close to a full turn makes no arc between two vertices.
constexpr double kFullTurnLimit = 2 * kPi - 0.001;

} // namespace vertex_properties_detail

bool KxVertex::GetProp(int propertyId) const
{
    PropertyCells& cells = ValueCells();
    switch (propertyId) {
    case kPropVertexX:
        cells.floatValue = point.x;
        return true;
    case kPropVertexY:
        cells.floatValue = point.y;
        return true;
    case kPropVertexZ:
        cells.floatValue = z;
        return true;
    case kPropVertexPathEnd:
        cells.boolValue = IsPathEnd();
        return true;
    case kPropVertexFixed:
        cells.boolValue = bulge == 0;
        return true;
    case kPropVertexRadius:
    case kPropVertexBulge:
        cells.floatValue = bulge;
        return true;
    case kPropVertexIndex:
        cells.intValue = GetIndex();
        return true;
    case kPropVertexIsFirst:
        cells.boolValue = PrevVertex() == nullptr;
        return true;
    case kPropVertexIsLast:
        cells.boolValue = NextVertex() == nullptr;
        return true;
    case kPropVertexStartWidth:
        cells.floatValue = startWidth;
        return true;
    case kPropVertexEndWidth:
        cells.floatValue = endWidth;
        return true;
    case kPropVertexSegDX:
        cells.floatValue = GetSegDX();
        return true;
    case kPropVertexSegDY:
        cells.floatValue = GetSegDY();
        return true;
    case kPropVertexSegAngle:
        cells.floatValue = GetSegAngle();
        return true;
    case kPropVertexSegLength:
        cells.floatValue = GetSegLength();
        return true;
    case kPropVertexArcAngle:
        cells.floatValue = GetArcAngle();
        return true;
    case kPropVertexArcHeight:
        cells.floatValue = GetArcHeight();
        return true;
    case kPropVertexArcLength:
        cells.floatValue = GetArcLength();
        return true;
    case kPropVertexArcRadius:
        cells.floatValue = GetArcRadius();
        return true;
    default:
        return false;
    }
}

bool KxVertex::SetArcAngle(double angle)
{
    const KxVertex* next = ArcEnd();
    if (!next)
        return false;
    CGeArc arc;
    const bool makesArc = angle != 0 && std::fabs(angle) < vertex_properties_detail::kFullTurnLimit &&
        ArcFromStartEndSweep(point, next->point, angle, arc);
    SetBulge(makesArc ? arc.GetBulge() : 0, false);
    return true;
}

bool KxVertex::SetArcHeight(double height)
{
    const KxVertex* next = ArcEnd();
    if (!next)
        return false;
    const double halfChord = point.DistanceTo(next->point) / 2;
    SetBulge(height != 0 && halfChord > 0 ? height / halfChord : 0, false);
    return true;
}

bool KxVertex::PutProp(int propertyId)
{
    const PropertyCells& cells = ValueCells();
    const double value = cells.floatValue;
    KxVertex* next = Successor();
    switch (propertyId) {
    case kPropVertexX:
        point.x = value;
        NotifyChanged(kPropVertexX);
        return true;
    case kPropVertexY:
        point.y = value;
        NotifyChanged(kPropVertexY);
        return true;
    case kPropVertexZ:
        SetZ(value);
        return true;
    case kPropVertexPathEnd:
        SetPathEnd(cells.boolValue);
        return true;
    case kPropVertexFixed:
        SetFixed(cells.boolValue);
        return true;
    case kPropVertexRadius:
    case kPropVertexBulge:
        SetBulge(value, false);
        return true;
    case kPropVertexStartWidth:
        startWidth = value;
        NotifyChanged(kPropVertexStartWidth);
        return true;
    case kPropVertexEndWidth:
        endWidth = value;
        NotifyChanged(kPropVertexEndWidth);
        return true;
    case kPropVertexSegDX:
        if (!next)
            return false;
        next->point.x = point.x + value;
        OwnerPathChanged();
        return true;
    case kPropVertexSegDY:
        if (!next)
            return false;
        next->point.y = point.y + value;
        OwnerPathChanged();
        return true;
    case kPropVertexSegAngle: {
        const double length = GetSegLength();
        if (length == 0)
            return false;
        GetPolarPoint(point, value, length, next->point);
        OwnerPathChanged();
        return true;
    }
    case kPropVertexSegLength: {
        if (!next || !(value > 0))
            return false;
        GetPolarPoint(point, GetSegAngle(), value, next->point);
        OwnerPathChanged();
        return true;
    }
    case kPropVertexArcAngle:
        return SetArcAngle(value);
    case kPropVertexArcHeight:
        return SetArcHeight(value);
    default:
        return false;
    }
}

} // namespace kx
