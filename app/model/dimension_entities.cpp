/*
 * Reads and writes the defining points of dimensions, each point being a pair of float properties
 * of the entity. Each kind supplies a constant table through Points(), and the shared GetVertex
 * and SetVertex index into it, so a vertex number is a table position and no coordinate is cached
 * here. The rotated kind also has an angle, which its TransformPoints carries through the same
 * transformation.
 */
#include "app/model/dimension_entities.h"

#include "app/model/engine_properties.h"

#include <cmath>

namespace dimension_entities_detail {

// Row order is the vertex numbering; cDimRot::TransformPoints relies on row 0 being the first
// definition point.
const DimPoint kRotated[] = {{kxPropDimRotDef1X, kxPropDimRotDef1Y},
                             {kxPropDimRotDef2X, kxPropDimRotDef2Y},
                             {kxPropDimRotTextX, kxPropDimRotTextY}};
const DimPoint kAligned[] = {{kxPropDimAliDef1X, kxPropDimAliDef1Y},
                             {kxPropDimAliDef2X, kxPropDimAliDef2Y},
                             {kxPropDimAliTextX, kxPropDimAliTextY}};
const DimPoint kOrdinate[] = {{kxPropDimOrdDefX, kxPropDimOrdDefY}, {kxPropDimOrdTextX, kxPropDimOrdTextY}};
const DimPoint kRadial[] = {{kxPropDimRadCenterX, kxPropDimRadCenterY},
                            {kxPropDimRadRadialX, kxPropDimRadRadialY},
                            {kxPropDimRadTextX, kxPropDimRadTextY}};
const DimPoint kDiametric[] = {{kxPropDimDiaCenterX, kxPropDimDiaCenterY},
                               {kxPropDimDiaRadialX, kxPropDimDiaRadialY},
                               {kxPropDimDiaTextX, kxPropDimDiaTextY}};
// The arc point has to stay first: cDimAng::Points gives out this row alone when neither form is
// set.
const DimPoint kAngularThreePoints[] = {{kxPropDimAngArcX, kxPropDimAngArcY},
                                        {kxPropDimAngCenterX, kxPropDimAngCenterY},
                                        {kxPropDimAngDef1X, kxPropDimAngDef1Y},
                                        {kxPropDimAngDef2X, kxPropDimAngDef2Y}};
const DimPoint kAngularTwoLines[] = {{kxPropDimAngArcX, kxPropDimAngArcY},
                                     {kxPropDimAngLine1StartX, kxPropDimAngLine1StartY},
                                     {kxPropDimAngDef3X, kxPropDimAngDef3Y},
                                     {kxPropDimAngLine2StartX, kxPropDimAngLine2StartY},
                                     {kxPropDimAngDef4X, kxPropDimAngDef4Y}};

} // namespace dimension_entities_detail

int cDimension::GetVertex(int i, double& x, double& y, double* z, int& /*pathEnd*/)
{
    const auto points = Points();
    if (!handle || i < 0 || i >= static_cast<int>(points.size()))
        return -1;
    x = PropFloat(handle, points[i].x);
    y = PropFloat(handle, points[i].y);
    if (z)
        *z = 0;
    // The answer is the next index, so a caller can step until -1: with three points, indices 0, 1
    // and 2 answer 1, 2 and 3, and index 3 answers -1. SetVertex answers i itself.
    return i + 1;
}

int cDimension::SetVertex(int i, int /*pathEnd*/, double x, double y, double /*z*/)
{
    const auto points = Points();
    if (!handle || i < 0 || i >= static_cast<int>(points.size()))
        return -1;
    PutFloat(handle, points[i].x, x);
    PutFloat(handle, points[i].y, y);
    return i;
}

std::span<const DimPoint> cDimRot::Points() const
{
    return dimension_entities_detail::kRotated;
}
std::span<const DimPoint> cDimAli::Points() const
{
    return dimension_entities_detail::kAligned;
}
std::span<const DimPoint> cDimOrd::Points() const
{
    return dimension_entities_detail::kOrdinate;
}
std::span<const DimPoint> cDimRad::Points() const
{
    return dimension_entities_detail::kRadial;
}
std::span<const DimPoint> cDimDia::Points() const
{
    return dimension_entities_detail::kDiametric;
}

std::span<const DimPoint> cDimAng::Points() const
{
    // The form is read at each call, so the count of valid vertices follows it: 4, 5 or 1. The
    // three-point form wins if both flags are set.
    if (PropBool(handle, kxPropDimAngThreePointForm))
        return dimension_entities_detail::kAngularThreePoints;
    if (PropBool(handle, kxPropDimAngTwoLineForm))
        return dimension_entities_detail::kAngularTwoLines;
    return std::span<const DimPoint>(dimension_entities_detail::kAngularThreePoints, 1);
}

double cDimRot::GetRotation() const
{
    return PropFloat(handle, kxPropDimRotAngle);
}
void cDimRot::SetRotation(double angle)
{
    PutFloat(handle, kxPropDimRotAngle, angle);
}

int cDimRot::TransformPoints(PointTransformFn fn)
{
    double x0 = 0, y0 = 0, z = 0;
    int pathEnd = 0;
    if (GetVertex(0, x0, y0, &z, pathEnd) == -1)
        return -1;
    // Read before the walk, like the first point, because the old direction is built from both.
    const double angle = GetRotation();
    TransformByWalk(fn);
    double n0x = 0, n0y = 0;
    GetVertex(0, n0x, n0y, &z, pathEnd);
    // A point one unit along the old direction is mapped too, and the new angle runs from the
    // moved first point to it. For a quarter turn about the origin, (2, 0) at angle 0 becomes (0,
    // 2), its companion (3, 0) becomes (0, 3), and atan2(1, 0) gives pi/2.
    const double px = x0 + std::cos(angle), py = y0 + std::sin(angle);
    double tx = px, ty = py, tz = 0;
    if (!fn(px, py, 0, &tx, &ty, &tz, 0))
        return 0;
    SetRotation(std::atan2(ty - n0y, tx - n0x));
    return 1;
}
