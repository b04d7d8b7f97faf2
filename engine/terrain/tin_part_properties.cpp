// The property tables of a terrain model's points and triangles, reached by their own handles. A put
// stores a point's coordinate only: the triangles are not rebuilt and no event fires.
#include "database/prop_table.h"
#include "foundation/property_ids.h"
#include "terrain/tin_point.h"
#include "terrain/tin_triangle.h"

namespace kx {

namespace tin_part_properties_detail {

template <int Corner>
CTinPoint* CornerOf(const CTinTrian& triangle)
{
    return triangle.corner[Corner];
}

} // namespace tin_part_properties_detail

std::span<const KxPropSpec<CTinPoint>> CTinPoint::PropTable()
{
    using enum KxPropValue;
    using P = CTinPoint;
    constexpr KxPutTakes own = KxPutTakes::OwnCell;
    static constexpr KxPropSpec<CTinPoint> kProps[] = {
        ValueRow<P, &P::number>(kxPropTinPointNumber),
        ValueRow<P, &P::x, &P::x, own>(kxPropTinPointX),
        ValueRow<P, &P::y, &P::y, own>(kxPropTinPointY),
        ValueRow<P, &P::z, &P::z, own>(kxPropTinPointZ),
    };
    return kProps;
}

std::span<const KxPropSpec<CTinTrian>> CTinTrian::PropTable()
{
    using namespace tin_part_properties_detail;
    using T = CTinTrian;
    static constexpr KxPropSpec<CTinTrian> kProps[] = {
        ValueRow<T, &T::TrianId>(kxPropTinTriangleId),
        ObjectHandleRow<T, CornerOf<0>>(kxPropTinTriangleCorner1),
        ObjectHandleRow<T, CornerOf<1>>(kxPropTinTriangleCorner2),
        ObjectHandleRow<T, CornerOf<2>>(kxPropTinTriangleCorner3),
    };
    return kProps;
}

} // namespace kx
