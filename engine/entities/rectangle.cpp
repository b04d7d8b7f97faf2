/*
 * Stores a rectangle as centre, sides, rotation and corner radius, and computes its outline,
 * measurements and grips from those values on demand. Shapes are laid out in a frame whose origin
 * is the centre and whose axes follow the sides; Place then rotates and shifts the points into the
 * drawing. The property setters write a field, cut the radius where it may no longer fit, and
 * announce the property, while the transforms write the fields directly and announce a general
 * change. Dragging a side, corner or rotation grip goes back through the setters.
 */
#include "entities/rectangle.h"

#include "database/grip.h"
#include "entities/derived_entity.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_polygon.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/property_ids.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kx {

namespace rectangle_detail {

// tan(−π/8): a clockwise quarter circle.
constexpr double kCornerBulge = -0.41421356;
// What a rounded or cut corner takes off the perimeter per unit of radius, and off the area per
// unit of radius squared.
constexpr double kFilletPerimeterCut = 0.42920367320510344; // 2 − π/2
// A cut corner trades two lengths of the radius for one diagonal of √2 times the radius.
constexpr double kChamferPerimeterCut = 0.5857864376;       // 2 − √2
constexpr double kFilletAreaCut = 0.21460183660255172;      // 1 − π/4
constexpr double kChamferAreaCut = 0.5;
// The engine's segment count is taken within this range; a profile may hold any value.
constexpr int kFewestCornerSegments = 2;
constexpr int kMostCornerSegments = 50;
constexpr int kSignedDistanceSegments = 30;
// Both snapshot methods use this count and the same order, so a new field has to go into both.
constexpr int kSnapshotValues = 6;

} // namespace rectangle_detail

KxDbRect::KxDbRect(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntRect, objectId) {}

KxDbEntity* KxDbRect::Clone(KxDbBlock* target)
{
    KxDbRect* copy = target ? NewRect(*target) : nullptr;
    // No target block, or no rectangle made in it, answers null.
    if (!copy)
        return nullptr;
    copy->centre = centre;
    copy->width = width;
    copy->height = height;
    copy->rotation = rotation;
    copy->cornerRadius = cornerRadius;
    copy->cornerStyle = cornerStyle;
    return copy;
}

void KxDbRect::GetGeomSnapshot(void* buffer) const
{
    const double values[rectangle_detail::kSnapshotValues] = {centre.x, centre.y, width,
                                                              height,   rotation, cornerRadius};
    std::memcpy(buffer, values, sizeof values);
}

void KxDbRect::SetGeomSnapshot(const void* buffer)
{
    double values[rectangle_detail::kSnapshotValues];
    std::memcpy(values, buffer, sizeof values);
    // The values go straight into the fields: no radius cut and no change announced here.
    centre.Set(values[0], values[1]);
    width = values[2];
    height = values[3];
    rotation = values[4];
    cornerRadius = values[5];
}

// ---- Setters. ----

void KxDbRect::CutRadius()
{
    // A 10 by 4 rectangle allows a radius of at most 2, where two corners meet in the middle of
    // the short side.
    cornerRadius = std::min(cornerRadius, std::min(width, height) / 2);
}

void KxDbRect::SetCenterX(double value)
{
    centre.x = value;
    Changed(kxPropRectCenterX);
}

void KxDbRect::SetCenterY(double value)
{
    centre.y = value;
    Changed(kxPropRectCenterY);
}

bool KxDbRect::SetWidth(double value)
{
    // Written as a negation so that a NaN is refused too.
    if (!(value > kMinSize))
        return false;
    width = value;
    // The limit is taken from the fields, so the cut has to follow the new width.
    CutRadius();
    Changed(kxPropRectWidth);
    return true;
}

bool KxDbRect::SetHeight(double value)
{
    if (!(value > kMinSize))
        return false;
    height = value;
    CutRadius();
    Changed(kxPropRectHeight);
    return true;
}

void KxDbRect::SetRotation(double value)
{
    rotation = NormalizeAngle(value);
    Changed(kxPropRectRotation);
}

void KxDbRect::SetCornerRadius(double value)
{
    cornerRadius = value > kMinSize ? value : 0;
    CutRadius();
    Changed(kxPropRectRadius);
}

void KxDbRect::SetChamfer(uint8_t style)
{
    cornerStyle = style;
    Changed(kxPropRectChamfer);
}

void KxDbRect::SetGeometry(const CGePoint& point, double newWidth, double newHeight, double radius, uint8_t style,
                           double angle)
{
    centre = point;
    if (newWidth > kMinSize)
        width = newWidth;
    if (newHeight > kMinSize)
        height = newHeight;
    if (radius > kMinSize)
        cornerRadius = radius;
    // Cut only once both sides are in place, so that the radius is held against the final size. A
    // radius of 0 passed in keeps the old one, which may still be cut here.
    CutRadius();
    cornerStyle = style;
    rotation = angle;
    GeometryChanged();
}

// ---- Derived values. ----

double KxDbRect::GetPerimeter() const
{
    using namespace rectangle_detail;
    const double sides = 2 * (width + height);
    if (!(cornerRadius > 0))
        return sides;
    // A 4 by 2 rectangle with radius 0.5 starts from 12; fillets bring it to about 11.14, chamfers
    // to about 10.83.
    return sides - 4 * cornerRadius * (cornerStyle == kRectChamfer ? kChamferPerimeterCut : kFilletPerimeterCut);
}

double KxDbRect::GetArea() const
{
    using namespace rectangle_detail;
    const double whole = width * height;
    if (!(cornerRadius > 0))
        return whole;
    const double r2 = cornerRadius * cornerRadius;
    return whole - 4 * r2 * (cornerStyle == kRectChamfer ? kChamferAreaCut : kFilletAreaCut);
}

CGePoint KxDbRect::Place(double x, double y) const
{
    // The rotation is about the frame's own origin, so it has to come before the shift to the
    // centre.
    CGePoint point(x, y);
    if (rotation != 0)
        RotatePoint(point, CGePoint(), rotation);
    return {point.x + centre.x, point.y + centre.y};
}

std::array<CGePoint, 8> KxDbRect::GetKeyPoints() const
{
    const double e = width / 2, f = height / 2;
    // Even entries are corners and odd ones side midpoints; the grips and the snaps rely on this
    // order.
    return {Place(-e, -f), Place(-e, 0), Place(-e, f), Place(0, f),
            Place(e, f),   Place(e, 0),  Place(e, -f), Place(0, -f)};
}

std::vector<CGePoint> KxDbRect::GetOutlinePoints(bool cornersOnly, int segmentsPerCorner) const
{
    using namespace rectangle_detail;
    const double e = width / 2, f = height / 2, r = cornerRadius;
    std::vector<CGePoint> own;
    if (!(r > 0)) {
        own = {{-e, -f}, {-e, f}, {e, f}, {e, -f}};
    } else {
        int n = segmentsPerCorner;
        // An engine count of 2 or less ends up as 2 and so takes the branch with plain corner ends
        // below.
        if (n < 0)
            n = std::clamp(CurrentOptions().splineSegments, kFewestCornerSegments, kMostCornerSegments);
        CGeArc corner;
        if (cornerStyle == kRectChamfer || cornersOnly || n < 3 ||
            !ArcFromBulge(CGePoint(r, 0), CGePoint(0, r), kCornerBulge, corner)) {
            // Two ends per corner, so segments alternate between corner and side, beginning with
            // the lower-left corner. Explode relies on this.
            own = {{r - e, -f}, {-e, r - f}, {-e, f - r}, {r - e, f}, {e - r, f}, {e, f - r}, {e, r - f}, {e - r, -f}};
        } else {
            std::vector<CGePoint> arc(n);
            // One arc is sampled for a corner whose vertex is the origin, from (r, 0) on the lower
            // edge to (0, r) on the left edge; the four loops fit it to the four corners.
            corner.ToPoints(n, arc.data());
            own.reserve(4 * n);
            for (const CGePoint& a : arc)
                own.emplace_back(a.x - e, a.y - f);
            // Swapping and negating coordinates turns the arc but keeps it clockwise: its start
            // (r, 0) lands at (-e, f - r) and its end (0, r) at (r - e, f).
            for (const CGePoint& a : arc)
                own.emplace_back(a.y - e, f - a.x);
            for (const CGePoint& a : arc)
                own.emplace_back(e - a.x, f - a.y);
            for (const CGePoint& a : arc)
                own.emplace_back(e - a.y, a.x - f);
        }
    }
    own.push_back(own.front());
    std::vector<CGePoint> outline;
    outline.reserve(own.size());
    for (const CGePoint& p : own)
        outline.push_back(Place(p.x, p.y));
    return outline;
}

void KxDbRect::GetGeOutline(CGeVertexList& outline, int segmentsPerCorner) const
{
    outline.Clear();
    for (const CGePoint& p : GetOutlinePoints(false, segmentsPerCorner))
        outline.AddPoint(p);
}

bool KxDbRect::GetSignedDistance(const CGePoint& point, double& distance) const
{
    CGeVertexList outline;
    GetGeOutline(outline, rectangle_detail::kSignedDistanceSegments);
    // The negation makes outside positive. Rounded corners are measured against their sampled
    // points, so the value there is approximate.
    distance = -PolylineSignedOffset(outline, point);
    return distance != 0;
}

// ---- Grips. ----

bool KxDbRect::GetGrip(int index, KxGrip& grip)
{
    if (index < 0 || index > 9)
        return false;
    if (index < 2) {
        grip.SetPoint(index == 0 ? kGripPoint : kGripRotation, centre);
        if (index == 1)
            grip.angle = rotation;
        return true;
    }
    grip.SetPoint(kGripPoint, GetKeyPoints()[index - 2]);
    return true;
}

bool KxDbRect::MoveGrip(int index, const CGePoint& point, double angle, bool /*final*/)
{
    if (index < 0 || index > 9)
        return false;
    // The point in the rectangle's own frame: its distances from the own axes.
    CGePoint own(point.x - centre.x, point.y - centre.y);
    RotatePoint(own, CGePoint(), -rotation);
    const double a = std::fabs(own.x), b = std::fabs(own.y);
    switch (index) {
    case 0:
        centre = point;
        break;
    case 1:
        SetRotation(angle);
        break;
    // The left and right midpoints. The centre stays, so the opposite side moves as well and the
    // width is twice the pointer's distance.
    case 3:
    case 7:
        SetWidth(2 * a);
        break;
    case 5:
    case 9:
        SetHeight(2 * b);
        break;
    default: {
        // Read before SetWidth changes it. Of the two sizes the pointer's distances suggest, the
        // larger is taken: from 4 by 2 the ratio is 0.5, so a pointer at (3, 1) in the own frame
        // gives 6 by 3 and one at (2, 2) gives 8 by 4.
        const double k = height / width;
        if (k > b / a) {
            SetWidth(2 * a);
            SetHeight(2 * a * k);
        } else {
            SetWidth(2 * b / k);
            SetHeight(2 * b);
        }
    }
    }
    return true;
}

// ---- Transforms. ----

void KxDbRect::Move(const CGePoint& displacement)
{
    centre.x += displacement.x;
    centre.y += displacement.y;
    GeometryChanged();
}

void KxDbRect::Scale(const CGePoint* base, double factorX, double factorY)
{
    // A null base stands for the origin, here and in Rotate.
    ScalePoint(centre, base ? *base : CGePoint(), factorX, factorY);
    width *= factorX;
    height *= factorY;
    cornerRadius *= factorY;
    GeometryChanged();
}

void KxDbRect::Rotate(const CGePoint* base, double angle)
{
    RotatePoint(centre, base ? *base : CGePoint(), angle);
    rotation = NormalizeAngle(rotation + angle);
    GeometryChanged();
}

void KxDbRect::Mirror(const CGeLine& axis)
{
    CGePoint ahead;
    // A point 100 units along the rotation stands for the direction and must be taken before the
    // centre is mirrored. The angle between the mirrored pair is the new rotation; the sides keep
    // their lengths.
    GetPolarPoint(centre, rotation, 100, ahead);
    MirrorPoint(centre, axis);
    MirrorPoint(ahead, axis);
    rotation = AngleFromPoints(ahead, centre);
    GeometryChanged();
}

void KxDbRect::Stretch(const CGeRect& /*window*/, const CGePoint& displacement)
{
    Move(displacement);
}

bool KxDbRect::Explode(int* count, KxDbEntity** made)
{
    const std::vector<CGePoint> corners = GetOutlinePoints(true, 0);
    KxDbPolyline* polyline = Block() && corners.size() >= 4 ? NewPolyline(*Block()) : nullptr;
    if (!polyline)
        return false;
    polyline->plineFlags = kPlineClosed;
    TakeSourceProperties(*polyline, *this);
    const bool arcs = cornerRadius > 0 && cornerStyle == kRectFillet;
    // The repeated last point is left out because the polyline is closed. Even points start a
    // corner and odd ones a side, so with fillets only the even vertices get a bulge.
    for (size_t k = 0; k + 1 < corners.size(); ++k)
        polyline->AddVertex(corners[k], arcs && k % 2 == 0 ? rectangle_detail::kCornerBulge : 0, 0, 0);
    return AnswerOneMade(*polyline, count, made);
}

bool KxDbRect::Offset(double distance, int* count, KxDbEntity** made)
{
    // Offsetting 4 by 2 with radius 0.5 by 1 gives 6 by 4 with radius 1.5; by -0.75 it gives 2.5
    // by 0.5 with the radius held at 0. Sharp corners stay sharp.
    const double newWidth = width + 2 * distance, newHeight = height + 2 * distance;
    if (!(newWidth > 0) || !(newHeight > 0) || !Block())
        return false;
    KxDbRect* rect = AddRect(*Block(), centre, cornerStyle, newWidth, newHeight, rotation,
                             cornerRadius > 0 ? std::max(cornerRadius + distance, 0.0) : 0);
    if (!rect)
        return false;
    TakeSourceProperties(*rect, *this);
    return AnswerOneMade(*rect, count, made);
}

} // namespace kx
