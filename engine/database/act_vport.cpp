/*
 * Keeps an active viewport's outline and grips in step with its view. Update derives every point
 * from the viewport's frame, centre, angle and scale; the three drags go the other way, changing a
 * local copy of the points and handing it to Apply. Apply fills the preview or updates the record,
 * and without a preview the drag then writes the matching centre, angle or scale to the viewport.
 */
#include "database/act_vport.h"

#include "database/viewport_base.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_polygon.h"
#include "foundation/ge_transform.h"
#include "foundation/ge_vertex_list.h"

#include <cmath>
#include <numbers>

namespace kx {

namespace act_vport_detail {

CGeRect ExtentsOf(const std::array<CGePoint, 4>& corners)
{
    CGeRect extents;
    extents.SetFromPoints(corners[0], corners[0]);
    for (const CGePoint& corner : corners)
        extents.AddPoint(corner);
    return extents;
}

// Every point but the centre, changed in place.
template <class Change>
void ChangeAroundCentre(KxActVportPoints& points, Change change)
{
    change(points.rotationHandle);
    for (CGePoint& corner : points.corners)
        change(corner);
    change(points.scaleMark);
}

} // namespace act_vport_detail

void KxActVport::Update()
{
    const KxDbViewportBase& shown = *viewport;
    const CGePoint& centre = shown.ViewCenter();
    const double angle = shown.ViewAngle();
    const double width = shown.ViewScale() * shown.SheetRect().Width();
    const double height = shown.ViewScale() * shown.SheetRect().Height();
    CGeVertexList outline;
    outline.SetRect(MakePickRect(centre, width, height));
    // The outline and both marks turn by minus the view angle: a view at 30 degrees has its frame
    // at -30 in model space.
    outline.Rotate(centre, -angle);
    points.centre = centre;
    // Halfway from the centre to the side: a model window 200 wide has its handle 50 out.
    GetPolarPoint(centre, -angle, width / 4, points.rotationHandle);
    outline.GetPoints(points.corners.data(), 4);
    GetPolarPoint(centre, std::numbers::pi / 2 - angle, height / 8, points.scaleMark);
    box = act_vport_detail::ExtentsOf(points.corners);
}

bool KxActVport::ContainsPoint(const CGePoint& point) const
{
    CGeVertexList outline;
    outline.SetPoints(points.corners.data(), 4, true);
    return PointInPolygon(point, outline) == kGeInside;
}

void KxActVport::Apply(const KxActVportPoints& moved, KxActVportPoints* preview)
{
    if (preview) {
        *preview = moved;
        return;
    }
    points = moved;
    box = act_vport_detail::ExtentsOf(points.corners);
}

void KxActVport::MoveTo(const CGePoint& point, KxActVportPoints* preview)
{
    const double dx = point.x - points.centre.x;
    const double dy = point.y - points.centre.y;
    KxActVportPoints moved = points;
    MovePoint(moved.centre, dx, dy);
    act_vport_detail::ChangeAroundCentre(moved, [&](CGePoint& p) { MovePoint(p, dx, dy); });
    Apply(moved, preview);
    if (!preview)
        viewport->SetViewCenter(point);
}

void KxActVport::RotateTo(const CGePoint& point, KxActVportPoints* preview)
{
    const double wanted = AngleFromPoints(point, points.centre);
    // The points turn by the difference, but the view gets an absolute angle: going from 30 to 75
    // degrees turns the points by 45 and sets the view to -75.
    const double turn = wanted - AngleFromPoints(points.rotationHandle, points.centre);
    KxActVportPoints moved = points;
    act_vport_detail::ChangeAroundCentre(moved, [&](CGePoint& p) { RotatePoint(p, points.centre, turn); });
    Apply(moved, preview);
    if (preview)
        return;
    // The record has turned already: the view follows without recomputing it.
    viewport->SetViewAngle(-wanted, false);
}

void KxActVport::ScaleTo(const CGePoint& point, KxActVportPoints* preview)
{
    const double reach = points.centre.DistanceTo(point);
    const double first = points.centre.DistanceTo(points.corners[0]);
    // The negated comparisons also stop NaN; a zero first distance could not be divided by.
    if (!(reach > 0) || !(first > 0))
        return;
    // With the first corner 50 from the centre and the point 100 away, the factor is 2 and the
    // view scale doubles.
    const double factor = reach / first;
    KxActVportPoints moved = points;
    act_vport_detail::ChangeAroundCentre(moved, [&](CGePoint& p) { ScalePoint(p, points.centre, factor, factor); });
    Apply(moved, preview);
    if (!preview)
        viewport->SetViewScale(false, factor * viewport->ViewScale());
}

} // namespace kx
