// A vertex's property table of typed values (5001 to 5025): its own fields, the segment to its successor and
// the arc its bulge makes.
#include "database/vertex.h"

#include "database/prop_table.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_transform.h"
#include "foundation/property_ids.h"

#include <cmath>

namespace kx {

namespace vertex_properties_detail {

// A sweep this close to a full turn makes no arc between two vertices.
constexpr double kFullTurnLimit = 2 * kPi - 0.001;

} // namespace vertex_properties_detail

std::span<const KxPropSpec<KxVertex>> KxVertex::PropTable()
{
    using Cells = PropertyCells;
    using Cell = PropCellKind;
    // The segment rows move the successor; the radius row reads and writes the bulge.
    static constexpr KxPropSpec<KxVertex> kProps[] = {
        {{kxPropVertexX, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.point.x, true); },
         [](KxVertex& o, const Cells& cells, Cell) {
             o.point.x = cells.floatValue;
             o.NotifyChanged(kxPropVertexX);
             return true;
         }},
        {{kxPropVertexY, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.point.y, true); },
         [](KxVertex& o, const Cells& cells, Cell) {
             o.point.y = cells.floatValue;
             o.NotifyChanged(kxPropVertexY);
             return true;
         }},
        {{kxPropVertexZ, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.z, true); },
         [](KxVertex& o, const Cells& cells, Cell) { return (o.SetZ(cells.floatValue), true); }},
        {{kxPropVertexPathEnd, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxVertex& o, Cells& cells) { return (cells.boolValue = o.IsPathEnd(), true); },
         [](KxVertex& o, const Cells& cells, Cell) { return (o.SetPathEnd(cells.boolValue), true); }},
        {{kxPropVertexFixed, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxVertex& o, Cells& cells) { return (cells.boolValue = o.bulge == 0, true); },
         [](KxVertex& o, const Cells& cells, Cell) { return (o.SetFixed(cells.boolValue), true); }},
        {{kxPropVertexRadius, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.bulge, true); },
         [](KxVertex& o, const Cells& cells, Cell) { return (o.SetBulge(cells.floatValue, false), true); }},
        {{kxPropVertexBulge, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.bulge, true); },
         [](KxVertex& o, const Cells& cells, Cell) { return (o.SetBulge(cells.floatValue, false), true); }},
        {{kxPropVertexIndex, 0, 0, nullptr},
         KxPropValue::Int,
         [](const KxVertex& o, Cells& cells) { return (cells.intValue = o.GetIndex(), true); }},
        {{kxPropVertexIsFirst, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxVertex& o, Cells& cells) { return (cells.boolValue = o.PrevVertex() == nullptr, true); }},
        {{kxPropVertexIsLast, 0, 0, nullptr},
         KxPropValue::Bool,
         [](const KxVertex& o, Cells& cells) { return (cells.boolValue = o.NextVertex() == nullptr, true); }},
        {{kxPropVertexStartWidth, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.startWidth, true); },
         [](KxVertex& o, const Cells& cells, Cell) {
             o.startWidth = cells.floatValue;
             o.NotifyChanged(kxPropVertexStartWidth);
             return true;
         }},
        {{kxPropVertexEndWidth, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.endWidth, true); },
         [](KxVertex& o, const Cells& cells, Cell) {
             o.endWidth = cells.floatValue;
             o.NotifyChanged(kxPropVertexEndWidth);
             return true;
         }},
        {{kxPropVertexSegDX, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.GetSegDX(), true); },
         [](KxVertex& o, const Cells& cells, Cell) {
             KxVertex* next = o.Successor();
             if (!next)
                 return false;
             next->point.x = o.point.x + cells.floatValue;
             o.OwnerPathChanged();
             return true;
         }},
        {{kxPropVertexSegDY, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.GetSegDY(), true); },
         [](KxVertex& o, const Cells& cells, Cell) {
             KxVertex* next = o.Successor();
             if (!next)
                 return false;
             next->point.y = o.point.y + cells.floatValue;
             o.OwnerPathChanged();
             return true;
         }},
        {{kxPropVertexSegAngle, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.GetSegAngle(), true); },
         [](KxVertex& o, const Cells& cells, Cell) {
             const double length = o.GetSegLength();
             if (length == 0)
                 return false;
             GetPolarPoint(o.point, cells.floatValue, length, o.Successor()->point);
             o.OwnerPathChanged();
             return true;
         }},
        {{kxPropVertexSegLength, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.GetSegLength(), true); },
         [](KxVertex& o, const Cells& cells, Cell) {
             KxVertex* next = o.Successor();
             if (!next || !(cells.floatValue > 0))
                 return false;
             GetPolarPoint(o.point, o.GetSegAngle(), cells.floatValue, next->point);
             o.OwnerPathChanged();
             return true;
         }},
        {{kxPropVertexArcAngle, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.GetArcAngle(), true); },
         [](KxVertex& o, const Cells& cells, Cell) { return o.SetArcAngle(cells.floatValue); }},
        {{kxPropVertexArcHeight, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.GetArcHeight(), true); },
         [](KxVertex& o, const Cells& cells, Cell) { return o.SetArcHeight(cells.floatValue); }},
        {{kxPropVertexArcLength, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.GetArcLength(), true); }},
        {{kxPropVertexArcRadius, 0, 0, nullptr},
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.GetArcRadius(), true); }},
    };
    return kProps;
}

bool KxVertex::GetProp(int propertyId) const
{
    return ReadByTable(PropTable(), *this, propertyId);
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

bool KxVertex::PutProp(int propertyId, PropCellKind cell)
{
    return WriteByTable(PropTable(), *this, propertyId, cell);
}

} // namespace kx
