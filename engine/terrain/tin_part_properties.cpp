// The property tables of a terrain model's points and triangles, reached by their own handles. A put
// stores a point's coordinate only: the triangles are not rebuilt and no event fires.
#include "database/prop_table.h"
#include "terrain/tin_point.h"
#include "terrain/tin_triangle.h"

namespace kx {

namespace tin_part_properties_detail {

using Cells = PropertyCells;
using Cell = PropCellKind;

template <int Id, double CTinPoint::*Coordinate>
constexpr KxPropSpec<CTinPoint> CoordinateRow(const char* name)
{
    return {{Id, 0, 0, nullptr},
            name,
            KxPropValue::Float,
            [](const CTinPoint& o, Cells& cells) { return (cells.floatValue = o.*Coordinate, true); },
            [](CTinPoint& o, const Cells& cells, Cell cell) {
                return cell == Cell::Float && ((o.*Coordinate = cells.floatValue), true);
            }};
}

template <int Id, int Corner>
constexpr KxPropSpec<CTinTrian> CornerRow(const char* name)
{
    return {{Id, 0, 0, nullptr}, name, KxPropValue::Handle, [](const CTinTrian& o, Cells&) {
                SetObjectHandleCell(o.corner[Corner]);
                return true;
            }};
}

} // namespace tin_part_properties_detail

std::span<const KxPropSpec<CTinPoint>> CTinPoint::PropTable()
{
    using namespace tin_part_properties_detail;
    static constexpr KxPropSpec<CTinPoint> kProps[] = {
        {{5051, 0, 0, nullptr},
         "kxPropTinPointNumber",
         KxPropValue::Int,
         [](const CTinPoint& o, Cells& cells) { return (cells.intValue = o.number, true); }},
        CoordinateRow<5052, &CTinPoint::x>("kxPropTinPointX"),
        CoordinateRow<5053, &CTinPoint::y>("kxPropTinPointY"),
        CoordinateRow<5054, &CTinPoint::z>("kxPropTinPointZ"),
    };
    return kProps;
}

std::span<const KxPropSpec<CTinTrian>> CTinTrian::PropTable()
{
    using namespace tin_part_properties_detail;
    static constexpr KxPropSpec<CTinTrian> kProps[] = {
        {{5061, 0, 0, nullptr},
         "kxPropTinTriangleId",
         KxPropValue::Int,
         [](const CTinTrian& o, Cells& cells) { return (cells.intValue = o.TrianId(), true); }},
        CornerRow<5062, 0>("kxPropTinTriangleCorner1"),
        CornerRow<5063, 1>("kxPropTinTriangleCorner2"),
        CornerRow<5064, 2>("kxPropTinTriangleCorner3"),
    };
    return kProps;
}

} // namespace kx
