#include "commands/last_vertex_undo.h"

#include "commands/command.h"
#include "commands/window.h"
#include "database/drawing.h"
#include "database/vertex.h"
#include "database/view.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_arc_construct.h"

namespace kx {

namespace last_vertex_undo_detail {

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

} // namespace last_vertex_undo_detail

void FollowNewLastVertex(KxCommand& command, KxDbEntity& entity, KxVertex& last)
{
    // The open end starts no segment: a later vertex must not inherit the arc it had.
    last.SetBulge(0, true);
    if (KxDbDrawing* drawing = command.GetDrawing())
        drawing->RegenViews(&entity);
    double direction = 0;
    if (last_vertex_undo_detail::EndDirection(last, direction))
        command.SetLastSegment(last.point, direction);
    else if (KxDbView* view = command.GetView())
        view->State().lastSegmentEnd = last.point;
    if (KxWindow* window = command.Window()) {
        window->SetRubberBase(&last.point);
        window->Redraw();
    }
}

} // namespace kx
