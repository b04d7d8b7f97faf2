/*
 * Gives the curved and area kinds their geometry through engine properties and calls on a handle,
 * so the wrappers keep no copy of a shape. A map of points reaches the kinds by different routes:
 * circles and ellipses convert their centre and scale their radii, arcs and rectangles are first
 * replaced by a polyline whose vertices are walked, and a hatch has its boundary rebuilt from
 * converted points. GetVertex answers the next index or -1, SetVertex the index written or -1.
 * Matching tests the kind, then the centres up to an offset, then the sizes, and answers 1 or a
 * negative code.
 */
#include "app/model/curve_entities.h"

#include "app/model/engine_properties.h"
#include "app/model/line_entities.h"
#include "app/model/plane_geometry.h"
#include "app/model/straight_line.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace curve_entities_detail {

// The bound is included, so a tolerance of 0 accepts equal values; a NaN on either side answers
// false.
bool Within(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

// The new polyline takes the source's attributes and the source is erased; answers the polyline.
KxHandle ReplaceBy(cPline& polyline, cEnt& source)
{
    // The attributes are read through the source's handle, so they must be copied before the
    // erase.
    polyline.CopyAttributesFrom(source.GetHandle());
    source.Erase(1);
    return polyline.GetHandle();
}

// The centres match up to (dx, dy), computed first unless kept.
bool CentresMatch(double cx, double cy, double ocx, double ocy, double& dx, double& dy, int keepOffset,
                  double tolerance)
{
    // With keepOffset 0 the pair sets the offset itself, so the test below passes for ordinary
    // centres and dx, dy serve the next pairs. Centres (2, 3) and (12, 3) give dx 10 and dy 0; a
    // second pair (5, 5) and (15, 5) with keepOffset 1 then matches, while (5, 5) and (16, 5)
    // needs a tolerance of at least 1.
    if (keepOffset == 0) {
        dx = ocx - cx;
        dy = ocy - cy;
    }
    return Within(ocx - dx, cx, tolerance) && Within(ocy - dy, cy, tolerance);
}

// The walk over the vertices of the polyline that replaced an entity, which is then measured
// afresh: its length and area follow its new vertices.
int WalkPolyline(KxHandle handle, PointTransformFn fn)
{
    cPline polyline(handle);
    const int answer = polyline.TransformPoints(fn);
    polyline.Update();
    return answer;
}

} // namespace curve_entities_detail

// ---- cCercle ----

double cCercle::Area()
{
    return PropFloat(handle, kxPropCircleArea);
}
double cCercle::GetX() const
{
    return PropFloat(handle, kxPropCircleCenterX);
}
double cCercle::GetY() const
{
    return PropFloat(handle, kxPropCircleCenterY);
}
void cCercle::SetX(double x)
{
    PutFloat(handle, kxPropCircleCenterX, x);
}
void cCercle::SetY(double y)
{
    PutFloat(handle, kxPropCircleCenterY, y);
}
double cCercle::GetRadius() const
{
    return PropFloat(handle, kxPropCircleRadius);
}

KxHandle cCercle::ToPolyline()
{
    const double cx = GetX(), cy = GetY(), r = GetRadius();
    cPline polyline;
    // The third argument is 1 for the closed outlines of a circle and a rectangle, and 0 for the
    // open one of an arc.
    polyline.AddToBlock(GetBlock(), 0, 1, 0);
    polyline.AddVertex(nullptr, cx - r, cy, 0);
    polyline.AddVertex(nullptr, cx + r, cy, 0);
    // A bulge is the tangent of a quarter of the segment's turn, so -1 is half a turn clockwise:
    // the first segment runs from the left point over the top, the second from the right point
    // back underneath.
    polyline.SetVertexBulge(0, -1);
    polyline.SetVertexBulge(1, -1);
    return curve_entities_detail::ReplaceBy(polyline, *this);
}

int cCercle::GetExtents(double& xmin, double& ymin, double& xmax, double& ymax)
{
    const double cx = GetX(), cy = GetY(), r = GetRadius();
    xmin = cx - r, ymin = cy - r, xmax = cx + r, ymax = cy + r;
    return 1;
}

// The centre is the one vertex a circle has; z and pathEnd stay as the caller passed them.
int cCercle::GetVertex(int i, double& x, double& y, double* /*z*/, int& /*pathEnd*/)
{
    if (!IsOfType(kxEntCircle) || i != 0)
        return -1;
    x = GetX(), y = GetY();
    return 1;
}

int cCercle::SetVertex(int i, int /*pathEnd*/, double x, double y, double /*z*/)
{
    if (!handle || i != 0)
        return -1;
    SetX(x), SetY(y);
    return 0;
}

int cCercle::TransformPoints(PointTransformFn fn)
{
    // The circle stays one: its centre converted, its radius changed by the map's scale there.
    double nx = 0, ny = 0;
    DirectionChange change;
    // The angle passed is 0 because a circle has no direction to turn. The new centre lands in
    // locals first, so a failed conversion answers 0 with the circle unchanged.
    if (!ConvertPlacement(fn, GetX(), GetY(), 0, nx, ny, change))
        return 0;
    SetX(nx), SetY(ny);
    return PutFloat(handle, kxPropCircleRadius, GetRadius() * change.scale);
}

// Answers -1 for another kind, -2 for a centre off the offset and -3 for a different radius. With
// keepOffset 0, dx and dy are already set when -3 comes back, but they are untouched when the
// kinds differ.
double cCercle::MatchWithOffset(KxHandle other, double& dx, double& dy, int keepOffset, double tolerance)
{
    const cCercle them(other);
    if (EntityTypeOf(other) != kxEntCircle)
        return -1.0;
    if (!curve_entities_detail::CentresMatch(GetX(), GetY(), them.GetX(), them.GetY(), dx, dy, keepOffset, tolerance))
        return -2.0;
    return curve_entities_detail::Within(them.GetRadius(), GetRadius(), tolerance) ? 1.0 : -3.0;
}

// Any mismatch is 0 here, while the arc and the ellipse answer negative codes for differing sizes,
// so callers must test for a positive answer and not for non-zero.
int cCercle::SameSize(KxHandle other, double tolerance)
{
    return EntityTypeOf(other) == kxEntCircle &&
            curve_entities_detail::Within(cCercle(other).GetRadius(), GetRadius(), tolerance)
        ? 1
        : 0;
}

// ---- cArc ----

double cArc::Area()
{
    return PropFloat(handle, kxPropArcArea);
}
double cArc::Length()
{
    return PropFloat(handle, kxPropArcLength);
}
double cArc::GetCenterX() const
{
    return PropFloat(handle, kxPropArcCenterX);
}
double cArc::GetCenterY() const
{
    return PropFloat(handle, kxPropArcCenterY);
}
void cArc::SetCenterX(double x)
{
    PutFloat(handle, kxPropArcCenterX, x);
}
void cArc::SetCenterY(double y)
{
    PutFloat(handle, kxPropArcCenterY, y);
}
double cArc::GetRadius() const
{
    return PropFloat(handle, kxPropArcRadius);
}
double cArc::GetTotalAngle() const
{
    return PropFloat(handle, kxPropArcArcAngle);
}
double cArc::GetStartX() const
{
    return PropFloat(handle, kxPropArcStartX);
}
double cArc::GetStartY() const
{
    return PropFloat(handle, kxPropArcStartY);
}
double cArc::GetEndX() const
{
    return PropFloat(handle, kxPropArcEndX);
}
double cArc::GetEndY() const
{
    return PropFloat(handle, kxPropArcEndY);
}
double cArc::GetChordLength() const
{
    return PropFloat(handle, kxPropArcChordLength);
}
bool cArc::IsFilled() const
{
    return PropBool(handle, kxPropArcFilled);
}
void cArc::SetFilled(bool on)
{
    PutBool(handle, kxPropArcFilled, on);
}
bool cArc::HasBorder() const
{
    return PropBool(handle, kxPropArcBorder);
}
void cArc::SetBorder(bool on)
{
    PutBool(handle, kxPropArcBorder, on);
}
bool cArc::IsSector() const
{
    return PropBool(handle, kxPropArcSector);
}
void cArc::SetSector(bool on)
{
    PutBool(handle, kxPropArcSector, on);
}

KxHandle cArc::BuildPolyline()
{
    const double sx = GetStartX(), sy = GetStartY(), ex = GetEndX(), ey = GetEndY();
    const double total = GetTotalAngle(), radius = GetRadius();
    // d is the centre's distance from the chord. The arc's height over its chord is radius - d up
    // to half a turn and radius + d beyond it. A quarter arc of radius 10 has chord 14.14 and d
    // 7.07, so height 2.93 and bulge 0.414; the three-quarter arc on the same chord has height
    // 17.07 and bulge 2.414.
    const double d = std::fabs(DistanceToLine(sx, sy, ex, ey, GetCenterX(), GetCenterY()));
    const double sagitta = std::fabs(total) > std::numbers::pi ? radius + d : radius - d;
    const double chord = Hypot(ex - sx, ey - sy);
    // Ends that coincide would divide by zero, so that segment gets no bulge. The sign of the
    // total angle gives the bulge its direction.
    const double bulge = chord > 0 ? 2 * sagitta / chord * SignEps(total) : 0;
    cPline polyline;
    polyline.AddToBlock(GetBlock(), 0, 0, 0);
    // A bulge belongs to the vertex its segment leaves, so the start point carries it and the end
    // point needs none.
    polyline.AddVertex2(nullptr, sx, sy, 0, bulge, 0, 0);
    polyline.AddVertex(nullptr, ex, ey, 0);
    polyline.CopyAttributesFrom(handle);
    polyline.Update();
    return polyline.GetHandle();
}

// The erase comes last because BuildPolyline reads the points, the angle and the attributes from
// the arc's own handle.
KxHandle cArc::ToPolyline()
{
    const KxHandle polyline = BuildPolyline();
    Erase(1);
    return polyline;
}

// The extents are those of a temporary polyline, so this query adds an entity to the arc's block
// and erases it again before it returns.
int cArc::GetExtents(double& xmin, double& ymin, double& xmax, double& ymax)
{
    cPline polyline(BuildPolyline());
    polyline.GetExtents(xmin, ymin, xmax, ymax);
    polyline.Erase(1);
    return 1;
}

// Vertex 0 is the centre, 1 the start point and 2 the end point.
int cArc::GetVertex(int i, double& x, double& y, double* z, int& /*pathEnd*/)
{
    if (!handle || i < 0 || i > 2)
        return -1;
    x = i == 0 ? GetCenterX() : i == 1 ? GetStartX() : GetEndX();
    y = i == 0 ? GetCenterY() : i == 1 ? GetStartY() : GetEndY();
    if (z)
        *z = 0;
    return i + 1;
}

// Only the centre can be written: the start and end points are readable as vertices 1 and 2, but
// setting them answers -1.
int cArc::SetVertex(int i, int /*pathEnd*/, double x, double y, double /*z*/)
{
    if (!IsOfType(kxEntArc) || i != 0)
        return -1;
    SetCenterX(x), SetCenterY(y);
    return 0;
}

// The arc is already erased when fn is first called, so it has become a polyline whatever the walk
// answers. The new handle is not passed back.
int cArc::TransformPoints(PointTransformFn fn)
{
    return curve_entities_detail::WalkPolyline(ToPolyline(), fn);
}

// Radius and chord alone fit two arcs: with radius 10 and chord 14.14 the length is 15.71 for a
// quarter turn and 47.12 for three quarters. Where the arcs lie and how they are turned is not
// compared.
bool cArc::SameMeasures(KxHandle other, double tolerance) const
{
    cArc them(other);
    return curve_entities_detail::Within(them.GetRadius(), GetRadius(), tolerance) &&
        curve_entities_detail::Within(them.Length(), PropFloat(handle, kxPropArcLength), tolerance) &&
        curve_entities_detail::Within(them.GetChordLength(), GetChordLength(), tolerance);
}

// -2 stands both for a centre off the offset and for differing measures.
double cArc::MatchWithOffset(KxHandle other, double& dx, double& dy, int keepOffset, double tolerance)
{
    const cArc them(other);
    if (EntityTypeOf(other) != kxEntArc)
        return -1.0;
    if (!curve_entities_detail::CentresMatch(GetCenterX(), GetCenterY(), them.GetCenterX(), them.GetCenterY(), dx, dy,
                                             keepOffset, tolerance))
        return -2.0;
    return SameMeasures(other, tolerance) ? 1.0 : -2.0;
}

// 0 means another kind of entity and -2 an arc of other measures.
int cArc::SameSize(KxHandle other, double tolerance)
{
    if (EntityTypeOf(other) != kxEntArc)
        return 0;
    return SameMeasures(other, tolerance) ? 1 : -2;
}

// The centre, radius and angles of this arc stay its own.
void cArc::CopyGeometryFrom(KxHandle source)
{
    const cArc from(source);
    SetFilled(from.IsFilled());
    SetBorder(from.HasBorder());
    SetSector(from.IsSector());
}

// ---- cEllipse ----

double cEllipse::Area()
{
    return PropFloat(handle, kxPropEllipseArea);
}
double cEllipse::GetCenterX() const
{
    return PropFloat(handle, kxPropEllipseCenterX);
}
double cEllipse::GetCenterY() const
{
    return PropFloat(handle, kxPropEllipseCenterY);
}
void cEllipse::SetCenterX(double x)
{
    PutFloat(handle, kxPropEllipseCenterX, x);
}
void cEllipse::SetCenterY(double y)
{
    PutFloat(handle, kxPropEllipseCenterY, y);
}
double cEllipse::GetRadius1() const
{
    return PropFloat(handle, kxPropEllipseRadius1);
}
double cEllipse::GetRadius2() const
{
    return PropFloat(handle, kxPropEllipseRadius2);
}
double cEllipse::GetStartX() const
{
    return PropFloat(handle, kxPropEllipseStartX);
}
double cEllipse::GetStartY() const
{
    return PropFloat(handle, kxPropEllipseStartY);
}
double cEllipse::GetEndX() const
{
    return PropFloat(handle, kxPropEllipseEndX);
}
double cEllipse::GetEndY() const
{
    return PropFloat(handle, kxPropEllipseEndY);
}
double cEllipse::GetLength() const
{
    return PropFloat(handle, kxPropEllipseLength);
}
double cEllipse::GetRotation() const
{
    return PropFloat(handle, kxPropEllipseRotation);
}
double cEllipse::GetStartAngle() const
{
    return PropFloat(handle, kxPropEllipseStartAngle);
}
double cEllipse::GetArcAngle() const
{
    // The engine keeps a whole ellipse as a span of 0.
    const double span = PropFloat(handle, kxPropEllipseArcAngle);
    // The test is exact, so a very short arc keeps its span. EllipseOutline relies on the full
    // turn to recognise a whole ellipse as closed.
    return span == 0 ? 2 * M_PI : span;
}

int cEllipse::GetVertex(int i, double& x, double& y, double* z, int& /*pathEnd*/)
{
    if (!handle || i < 0 || i > 2)
        return -1;
    x = i == 0 ? GetCenterX() : i == 1 ? GetStartX() : GetEndX();
    y = i == 0 ? GetCenterY() : i == 1 ? GetStartY() : GetEndY();
    if (z)
        *z = 0;
    return i + 1;
}

// Moves the ellipse by its centre; the start and end points can be read but not set.
int cEllipse::SetVertex(int i, int /*pathEnd*/, double x, double y, double /*z*/)
{
    if (!handle || i != 0)
        return -1;
    SetCenterX(x), SetCenterY(y);
    return 0;
}

int cEllipse::CompareSizes(KxHandle other, double tolerance) const
{
    const cEllipse them(other);
    if (!curve_entities_detail::Within(them.GetRadius1(), GetRadius1(), tolerance) ||
        !curve_entities_detail::Within(them.GetRadius2(), GetRadius2(), tolerance))
        return -3;
    if (!curve_entities_detail::Within(them.GetLength(), GetLength(), tolerance))
        return -2;
    // Only the size of the gap between start and end counts, so position and direction drop out:
    // ends (0, 0) and (4, 3) agree with ends (14, 3) and (10, 0), both 4 by 3 apart.
    if (!curve_entities_detail::Within(std::fabs(them.GetStartX() - them.GetEndX()), std::fabs(GetStartX() - GetEndX()),
                                       tolerance) ||
        !curve_entities_detail::Within(std::fabs(them.GetStartY() - them.GetEndY()), std::fabs(GetStartY() - GetEndY()),
                                       tolerance))
        return -1;
    return 1;
}

// The size codes overlap the others: -1 is another kind or differing end gaps, -2 a centre off the
// offset or differing lengths. Only the sign tells a match for certain.
double cEllipse::MatchWithOffset(KxHandle other, double& dx, double& dy, int keepOffset, double tolerance)
{
    const cEllipse them(other);
    if (EntityTypeOf(other) != kxEntEllipse)
        return -1.0;
    if (!curve_entities_detail::CentresMatch(GetCenterX(), GetCenterY(), them.GetCenterX(), them.GetCenterY(), dx, dy,
                                             keepOffset, tolerance))
        return -2.0;
    return CompareSizes(other, tolerance);
}

int cEllipse::SameSize(KxHandle other, double tolerance)
{
    return EntityTypeOf(other) == kxEntEllipse ? CompareSizes(other, tolerance) : 0;
}

int cEllipse::TransformPoints(PointTransformFn fn)
{
    // The ellipse stays one: its centre converted, its first axis turned and both radii changed as the
    // map turns and scales there; its span, measured from that axis, stays.
    double nx = 0, ny = 0;
    DirectionChange change;
    if (!ConvertPlacement(fn, GetCenterX(), GetCenterY(), GetRotation(), nx, ny, change))
        return 0;
    SetCenterX(nx), SetCenterY(ny);
    // GetRotation went in as the direction to convert, so change.angle is the new rotation itself
    // and is not added to the old one.
    PutFloat(handle, kxPropEllipseRotation, change.angle);
    // Both products are computed before the call, so the writes inside cannot alter the radii they
    // come from.
    PutEllipseRadii(handle, GetRadius1() * change.scale, GetRadius2() * change.scale);
    return 1;
}

// Going from 10 and 5 to 4 and 2, the second radius must drop first, or 4 would be set below 5.
// Going to 30 and 20, the last write is the one that counts, because 20 was first asked for while
// the first radius was still 10.
void PutEllipseRadii(KxHandle ellipse, double first, double second)
{
    // The engine keeps the first radius the larger: the second again once the first is set.
    PutFloat(ellipse, kxPropEllipseRadius2, second);
    PutFloat(ellipse, kxPropEllipseRadius1, first);
    PutFloat(ellipse, kxPropEllipseRadius2, second);
}

// ---- cRect ----

double cRect::Area()
{
    return PropFloat(handle, kxPropRectArea);
}
double cRect::Length()
{
    return PropFloat(handle, kxPropRectPerimeter);
}
double cRect::GetX() const
{
    return PropFloat(handle, kxPropRectCenterX);
}
double cRect::GetY() const
{
    return PropFloat(handle, kxPropRectCenterY);
}
void cRect::SetX(double x)
{
    PutFloat(handle, kxPropRectCenterX, x);
}
void cRect::SetY(double y)
{
    PutFloat(handle, kxPropRectCenterY, y);
}
double cRect::GetWidth() const
{
    return PropFloat(handle, kxPropRectWidth);
}
double cRect::GetHeight() const
{
    return PropFloat(handle, kxPropRectHeight);
}
double cRect::GetAngle() const
{
    return PropFloat(handle, kxPropRectRotation);
}

// The handle held before is overwritten and its entity is not erased. Note that filled moves to
// the end in the engine's call.
KxHandle cRect::Create(KxHandle block, int filled, double x, double y, double width, double height, double angle)
{
    handle = EngineApi::kxBlockAddRect(block, x, y, width, height, angle, filled);
    return handle;
}

// Each corner is half the width and height from the centre, turned about it, and the extents grow
// to hold it. A 4 by 2 box at the origin after a quarter turn spans -1 to 1 in x and -2 to 2 in y.
void RotatedBoxExtents(double cx, double cy, double width, double height, double angle, double& xmin, double& ymin,
                       double& xmax, double& ymax)
{
    ResetExtents(xmin, ymin, xmax, ymax);
    const double corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const auto& corner : corners) {
        double x = cx + corner[0] * width / 2, y = cy + corner[1] * height / 2, z = 0;
        RotatePoint3D(x, y, z, cx, cy, 0, angle, 1);
        WidenExtents(x, y, xmin, ymin, xmax, ymax);
    }
}

// The corners run clockwise from the lower left, in the same order as in RotatedBoxExtents and
// OutlineOf.
KxHandle cRect::ToPolyline()
{
    const double x = GetX(), y = GetY(), w = GetWidth(), h = GetHeight();
    cPline polyline;
    polyline.AddToBlock(GetBlock(), 0, 1, 0);
    polyline.AddVertex(nullptr, x - w / 2, y - h / 2, 0);
    polyline.AddVertex(nullptr, x - w / 2, y + h / 2, 0);
    polyline.AddVertex(nullptr, x + w / 2, y + h / 2, 0);
    polyline.AddVertex(nullptr, x + w / 2, y - h / 2, 0);
    // The vertices were laid out unturned, so the whole polyline is turned about the centre now,
    // while the rectangle still exists to give its angle.
    EngineApi::kxEntRotate(polyline.GetHandle(), x, y, GetAngle());
    return curve_entities_detail::ReplaceBy(polyline, *this);
}

int cRect::GetExtents(double& xmin, double& ymin, double& xmax, double& ymax)
{
    RotatedBoxExtents(GetX(), GetY(), GetWidth(), GetHeight(), GetAngle(), xmin, ymin, xmax, ymax);
    return 1;
}

// Only the centre counts as a vertex; the corners are reached through ToPolyline.
int cRect::GetVertex(int i, double& x, double& y, double* /*z*/, int& /*pathEnd*/)
{
    if (!IsOfType(kxEntRect) || i != 0)
        return -1;
    x = GetX(), y = GetY();
    return 1;
}

int cRect::SetVertex(int i, int /*pathEnd*/, double x, double y, double /*z*/)
{
    if (!IsOfType(kxEntRect) || i != 0)
        return -1;
    SetX(x), SetY(y);
    return 0;
}

// Corners converted one by one need not form a rectangle any more, which a width, a height and an
// angle could not express. The rectangle is erased before the walk starts.
int cRect::TransformPoints(PointTransformFn fn)
{
    return curve_entities_detail::WalkPolyline(ToPolyline(), fn);
}

// ---- cBezier ----

namespace curve_entities_detail {

// The first end point, the second end point and the control vertex.
const int kBezierPoints[3][2] = {{kxPropBezierStartX, kxPropBezierStartY},
                                 {kxPropBezierEndX, kxPropBezierEndY},
                                 {kxPropBezierVertexX, kxPropBezierVertexY}};

} // namespace curve_entities_detail

// The control vertex comes last, as index 2, so the points are not in the order in which the curve
// runs.
int cBezier::GetVertex(int i, double& x, double& y, double* z, int& /*pathEnd*/)
{
    if (!handle || i < 0 || i > 2)
        return -1;
    x = PropFloat(handle, curve_entities_detail::kBezierPoints[i][0]);
    y = PropFloat(handle, curve_entities_detail::kBezierPoints[i][1]);
    if (z)
        *z = 0;
    return i + 1;
}

// All three points can be set, unlike those of an arc; z is dropped.
int cBezier::SetVertex(int i, int /*pathEnd*/, double x, double y, double /*z*/)
{
    if (!handle || i < 0 || i > 2)
        return -1;
    PutFloat(handle, curve_entities_detail::kBezierPoints[i][0], x);
    PutFloat(handle, curve_entities_detail::kBezierPoints[i][1], y);
    return i;
}

// ---- cFace ----

bool cFace::IsEdgeVisible(int k) const
{
    // k runs from 0 to 3 and relies on the four edge properties having consecutive numbers.
    return PropBool(handle, kxPropFaceEdge1 + k);
}

// The coordinates are numbered x, y, z corner by corner, hence the step of 3: the x of corner 2 is
// kxPropFaceX0 + 6.
int cFace::GetVertex(int i, double& x, double& y, double* z, int& pathEnd)
{
    if (!handle || i < 0 || i > 3)
        return -1;
    x = PropFloat(handle, kxPropFaceX0 + 3 * i);
    y = PropFloat(handle, kxPropFaceY0 + 3 * i);
    if (z)
        *z = PropFloat(handle, kxPropFaceZ0 + 3 * i);
    pathEnd = IsEdgeVisible(i) ? 1 : 0;
    return i + 1;
}

// pathEnd is ignored, so moving a corner does not change which edges are visible.
int cFace::SetVertex(int i, int /*pathEnd*/, double x, double y, double z)
{
    if (!handle || i < 0 || i > 3)
        return -1;
    PutFloat(handle, kxPropFaceX0 + 3 * i, x);
    PutFloat(handle, kxPropFaceY0 + 3 * i, y);
    PutFloat(handle, kxPropFaceZ0 + 3 * i, z);
    return i;
}

// These are extents in plan: z is left out, and all four corners count whether or not their edges
// are visible.
int cFace::GetExtents(double& xmin, double& ymin, double& xmax, double& ymax)
{
    ResetExtents(xmin, ymin, xmax, ymax);
    for (int k = 0; k < 4; ++k) {
        const double x = PropFloat(handle, kxPropFaceX0 + 3 * k), y = PropFloat(handle, kxPropFaceY0 + 3 * k);
        WidenExtents(x, y, xmin, ymin, xmax, ymax);
    }
    return 1;
}

// ---- cHatch ----

KxHandle cHatch::Create(KxHandle block, const std::u16string& name, const std::u16string& second, double scale,
                        double angle)
{
    handle = EngineApi::kxBlockAddHatch(block, name.c_str(), second.c_str(), scale, angle);
    return handle;
}

std::u16string cHatch::GetPatternName() const
{
    return PropText(handle, kxPropHatchName);
}
std::u16string cHatch::GetSecondText() const
{
    return PropText(handle, kxPropHatchPatternText);
}
double cHatch::GetScale() const
{
    return PropFloat(handle, kxPropHatchScale);
}
void cHatch::SetScale(double scale)
{
    PutFloat(handle, kxPropHatchScale, scale);
}
double cHatch::GetAngle() const
{
    return PropFloat(handle, kxPropHatchAngle);
}
void cHatch::SetAngle(double angle)
{
    PutFloat(handle, kxPropHatchAngle, angle);
}
int cHatch::GetLoopSize(int k) const
{
    return EngineApi::kxHatchGetLoopSize(handle, k);
}
// Closes the loop whose points were just added. The order is kxHatchBoundStart, then the points
// and EndLoop for each loop, then EndBoundary once.
int cHatch::EndLoop()
{
    return EngineApi::kxHatchBoundEndLoop(handle);
}
int cHatch::EndBoundary()
{
    return EngineApi::kxHatchBoundEnd(handle);
}

// The engine is asked only with a handle and an index of 0 or more; its refusal past the last
// point becomes -1, which ends a walk.
int cHatch::GetVertex(int i, double& x, double& y, double* /*z*/, int& /*pathEnd*/)
{
    if (!handle || i < 0 || !EngineApi::kxHatchGetPoint(handle, i, &x, &y))
        return -1;
    return i + 1;
}

// Coordinates are compared exactly, without a tolerance. The final count catches a hatch with
// fewer points: 4 points against lists of 5 stop at i = 4 and answer false.
bool cHatch::HasBoundaryPoints(const std::vector<double>& xs, const std::vector<double>& ys) const
{
    double x = 0, y = 0;
    size_t i = 0;
    for (; EngineApi::kxHatchGetPoint(handle, static_cast<int>(i), &x, &y); ++i)
        if (i >= xs.size() || i >= ys.size() || xs[i] != x || ys[i] != y)
            return false;
    return i == xs.size() && i == ys.size();
}

// All points are gathered before anything is written, because the rebuild replaces the boundary
// being read.
int cHatch::TransformPoints(PointTransformFn fn)
{
    std::vector<double> xs, ys;
    double x = 0, y = 0;
    for (int i = 0; EngineApi::kxHatchGetPoint(handle, i, &x, &y); ++i) {
        double nx = x, ny = y, nz = 0;
        // A point that fn cannot convert keeps its old place; nx and ny are set again in case fn
        // wrote to them before failing.
        if (!fn(x, y, 0, &nx, &ny, &nz, 0))
            nx = x, ny = y;
        xs.push_back(nx);
        ys.push_back(ny);
    }
    PutBoundaryPoints(xs, ys);
    return 1;
}

void cHatch::PutBoundaryPoints(const std::vector<double>& xs, const std::vector<double>& ys)
{
    // The points it already has change nothing: a hatch that follows its boundary entities keeps them.
    if (HasBoundaryPoints(xs, ys))
        return;
    std::vector<int> sizes;
    // The sizes must be read before the rebuild begins, as they describe the boundary about to be
    // replaced. A size of 0 or less marks the end of the loops.
    for (int k = 0, n = GetLoopSize(0); n > 0; n = GetLoopSize(++k))
        sizes.push_back(n);
    EngineApi::kxHatchBoundStart(handle);
    size_t point = 0;
    for (const int size : sizes) {
        // point runs on across the loops: sizes 4 and 3 take points 0 to 3 and then 4 to 6. Points
        // beyond the sum of the sizes are not used, and the checks on xs and ys stop a short list
        // from being read past its end.
        for (int i = 0; i < size && point < xs.size() && point < ys.size(); ++i, ++point)
            EngineApi::kxHatchBoundPoint(handle, xs[point], ys[point]);
        // Every loop is ended, the last one too: the engine drops the points of an open loop.
        EndLoop();
    }
    EndBoundary();
    Update();
}
