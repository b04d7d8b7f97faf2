// The property tables of a terrain model's points and triangles, reached by their own handles. A put
// stores a point's coordinate only: the triangles are not rebuilt and no event fires.
#include "database/prop_table.h"
#include "foundation/property_ids.h"
#include "terrain/tin_point.h"
#include "terrain/tin_triangle.h"

namespace kx {

namespace tin_part_properties_detail {

using Cells = PropertyCells;
using Cell = PropCellKind;

template <int Id, double CTinPoint::*Coordinate>
constexpr KxPropSpec<CTinPoint> CoordinateRow()
{
    return {{Id, 0, 0, nullptr},
            KxPropValue::Float,
            [](const CTinPoint& o, Cells& cells) { return (cells.floatValue = o.*Coordinate, true); },
            [](CTinPoint& o, const Cells& cells, Cell cell) {
                return cell == Cell::Float && ((o.*Coordinate = cells.floatValue), true);
            }};
}

template <int Id, int Corner>
constexpr KxPropSpec<CTinTrian> CornerRow()
{
    return {{Id, 0, 0, nullptr}, KxPropValue::Handle, [](const CTinTrian& o, Cells&) {
                SetObjectHandleCell(o.corner[Corner]);
                return true;
            }};
}

} // namespace tin_part_properties_detail

std::span<const KxPropSpec<CTinPoint>> CTinPoint::PropTable()
{
    using namespace tin_part_properties_detail;
    static constexpr KxPropSpec<CTinPoint> kProps[] = {
        {{kxPropTinPointNumber, 0, 0, nullptr},
         KxPropValue::Int,
         [](const CTinPoint& o, Cells& cells) { return (cells.intValue = o.number, true); }},
        CoordinateRow<kxPropTinPointX, &CTinPoint::x>(),
        CoordinateRow<kxPropTinPointY, &CTinPoint::y>(),
        CoordinateRow<kxPropTinPointZ, &CTinPoint::z>(),
    };
    return kProps;
}

std::span<const KxPropSpec<CTinTrian>> CTinTrian::PropTable()
{
    using namespace tin_part_properties_detail;
    static constexpr KxPropSpec<CTinTrian> kProps[] = {
        {{kxPropTinTriangleId, 0, 0, nullptr},
         KxPropValue::Int,
         [](const CTinTrian& o, Cells& cells) { return (cells.intValue = o.TrianId(), true); }},
        CornerRow<kxPropTinTriangleCorner1, 0>(),
        CornerRow<kxPropTinTriangleCorner2, 1>(),
        CornerRow<kxPropTinTriangleCorner3, 2>(),
    };
    return kProps;
}

} // namespace kx
