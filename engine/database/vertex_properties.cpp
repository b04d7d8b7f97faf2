// A vertex's property table of typed values (5001 to 5025): its own fields, the segment to its successor and
// the arc its bulge makes.
#include "database/vertex.h"

#include "database/prop_table.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_transform.h"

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
        {{kPropVertexX, 0, 0, nullptr},
         "kxPropVertexX",
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.point.x, true); },
         [](KxVertex& o, const Cells& cells, Cell) {
             o.point.x = cells.floatValue;
             o.NotifyChanged(kPropVertexX);
             return true;
         }},
        {{kPropVertexY, 0, 0, nullptr},
         "kxPropVertexY",
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.point.y, true); },
         [](KxVertex& o, const Cells& cells, Cell) {
             o.point.y = cells.floatValue;
             o.NotifyChanged(kPropVertexY);
             return true;
         }},
        {{kPropVertexZ, 0, 0, nullptr},
         "kxPropVertexZ",
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.z, true); },
         [](KxVertex& o, const Cells& cells, Cell) { return (o.SetZ(cells.floatValue), true); }},
        {{kPropVertexPathEnd, 0, 0, nullptr},
         "kxPropVertexPathEnd",
         KxPropValue::Bool,
         [](const KxVertex& o, Cells& cells) { return (cells.boolValue = o.IsPathEnd(), true); },
         [](KxVertex& o, const Cells& cells, Cell) { return (o.SetPathEnd(cells.boolValue), true); }},
        {{kPropVertexFixed, 0, 0, nullptr},
         "kxPropVertexFixed",
         KxPropValue::Bool,
         [](const KxVertex& o, Cells& cells) { return (cells.boolValue = o.bulge == 0, true); },
         [](KxVertex& o, const Cells& cells, Cell) { return (o.SetFixed(cells.boolValue), true); }},
        {{kPropVertexRadius, 0, 0, nullptr},
         "kxPropVertexRadius",
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.bulge, true); },
         [](KxVertex& o, const Cells& cells, Cell) { return (o.SetBulge(cells.floatValue, false), true); }},
        {{kPropVertexBulge, 0, 0, nullptr},
         "kxPropVertexBulge",
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.bulge, true); },
         [](KxVertex& o, const Cells& cells, Cell) { return (o.SetBulge(cells.floatValue, false), true); }},
        {{kPropVertexIndex, 0, 0, nullptr},
         "kxPropVertexIndex",
         KxPropValue::Int,
         [](const KxVertex& o, Cells& cells) { return (cells.intValue = o.GetIndex(), true); }},
        {{kPropVertexIsFirst, 0, 0, nullptr},
         "kxPropVertexIsFirst",
         KxPropValue::Bool,
         [](const KxVertex& o, Cells& cells) { return (cells.boolValue = o.PrevVertex() == nullptr, true); }},
        {{kPropVertexIsLast, 0, 0, nullptr},
         "kxPropVertexIsLast",
         KxPropValue::Bool,
         [](const KxVertex& o, Cells& cells) { return (cells.boolValue = o.NextVertex() == nullptr, true); }},
        {{kPropVertexStartWidth, 0, 0, nullptr},
         "kxPropVertexStartWidth",
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.startWidth, true); },
         [](KxVertex& o, const Cells& cells, Cell) {
             o.startWidth = cells.floatValue;
             o.NotifyChanged(kPropVertexStartWidth);
             return true;
         }},
        {{kPropVertexEndWidth, 0, 0, nullptr},
         "kxPropVertexEndWidth",
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.endWidth, true); },
         [](KxVertex& o, const Cells& cells, Cell) {
             o.endWidth = cells.floatValue;
             o.NotifyChanged(kPropVertexEndWidth);
             return true;
         }},
        {{kPropVertexSegDX, 0, 0, nullptr},
         "kxPropVertexSegDX",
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
        {{kPropVertexSegDY, 0, 0, nullptr},
         "kxPropVertexSegDY",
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
        {{kPropVertexSegAngle, 0, 0, nullptr},
         "kxPropVertexSegAngle",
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
        {{kPropVertexSegLength, 0, 0, nullptr},
         "kxPropVertexSegLength",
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
        {{kPropVertexArcAngle, 0, 0, nullptr},
         "kxPropVertexArcAngle",
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.GetArcAngle(), true); },
         [](KxVertex& o, const Cells& cells, Cell) { return o.SetArcAngle(cells.floatValue); }},
        {{kPropVertexArcHeight, 0, 0, nullptr},
         "kxPropVertexArcHeight",
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.GetArcHeight(), true); },
         [](KxVertex& o, const Cells& cells, Cell) { return o.SetArcHeight(cells.floatValue); }},
        {{kPropVertexArcLength, 0, 0, nullptr},
         "kxPropVertexArcLength",
         KxPropValue::Float,
         [](const KxVertex& o, Cells& cells) { return (cells.floatValue = o.GetArcLength(), true); }},
        {{kPropVertexArcRadius, 0, 0, nullptr},
         "kxPropVertexArcRadius",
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
