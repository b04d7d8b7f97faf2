// The grips of the block a view shows, found at a point of the view: where each grip is drawn
// depends on the view's units per pixel.
#include "database/view.h"

#include "database/block.h"
#include "database/entity.h"
#include "database/grip.h"
#include "foundation/host_events.h"

#include <cmath>

namespace kx {

namespace view_grips_detail {

bool WithinSquare(const CGePoint& centre, const CGePoint& point, double halfSide)
{
    return std::fabs(point.x - centre.x) <= halfSide && std::fabs(point.y - centre.y) <= halfSide;
}

} // namespace view_grips_detail

bool KxDbView::SnapToGrip(CGePoint& point, const CGePoint* second, double tolerance) const
{
    using view_grips_detail::WithinSquare;
    if (!block_)
        return false;
    for (const KxGrip* grip = block_->Selection().FirstGrip(); grip; grip = grip->NextGrip()) {
        const CGePoint at = grip->GetPoint(state_.unitsPerPixel);
        if (WithinSquare(at, point, tolerance) && !(second && WithinSquare(at, *second, tolerance))) {
            point = at;
            return true;
        }
    }
    return false;
}

bool KxDbView::SelectGripsAt(const CGePoint& point, double tolerance, KxGrip*& first)
{
    first = nullptr;
    if (!block_)
        return false;
    for (KxGrip* grip = block_->Selection().FirstGrip(); grip; grip = grip->NextGrip()) {
        const CGePoint at = grip->GetPoint(state_.unitsPerPixel);
        if (!view_grips_detail::WithinSquare(at, point, tolerance))
            continue;
        grip->selected = 1;
        if (!first)
            first = grip;
        FireHostEvent<HostEvent::GripSelect>(HostObject{grip->entity}, int(grip->index), at.x, at.y);
    }
    return first != nullptr;
}

} // namespace kx
