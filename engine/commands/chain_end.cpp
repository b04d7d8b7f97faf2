#include "commands/chain_end.h"

#include "commands/command.h"
#include "commands/window.h"
#include "database/vertex.h"
#include "database/view.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc_construct.h"

namespace kx {

namespace chain_end_detail {

// The direction the path leaves its last vertex in: along the arc or the chord of the segment that
// ends there; none for a single vertex.
bool EndDirection(const KxVertex& last, double& direction)
{
    const KxVertex* previous = last.PrevVertex();
    if (!previous)
        return false;
    CGeArc arc;
    direction = ArcFromBulge(previous->point, last.point, previous->bulge, arc)
        ? arc.GetEndDirection()
        : AngleFromPoints(last.point, previous->point);
    return true;
}

} // namespace chain_end_detail

void FollowChainEnd(KxCommand& command, const KxVertex& last)
{
    double direction = 0;
    if (chain_end_detail::EndDirection(last, direction))
        command.SetLastSegment(last.point, direction);
    else if (KxDbView* view = command.GetView())
        view->State().lastSegmentEnd = last.point;
    if (KxWindow* window = command.Window()) {
        window->SetRubberBase(&last.point);
        window->Redraw();
    }
}

} // namespace kx
