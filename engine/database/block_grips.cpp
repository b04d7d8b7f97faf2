// Dragging the grips of a block's selection to a new place.
#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/grip.h"
#include "foundation/host_events.h"

#include <vector>

namespace kx {

namespace block_grips_detail {

struct MarkedGrip {
    KxDbEntity* entity;
    int index;
    CGePoint oldPoint;
    double oldAngle;
};

} // namespace block_grips_detail

void KxDbBlock::MoveGrips(const CGePoint& point, double angle)
{
    using block_grips_detail::MarkedGrip;
    // The grips are gathered first: a host answering GripMove may rebuild them.
    std::vector<MarkedGrip> marked;
    for (const KxGrip* grip = selection_.FirstGrip(); grip; grip = grip->NextGrip())
        if (grip->selected)
            marked.push_back({grip->entity, grip->index, grip->GetPoint(1.0), grip->angle});
    undoStepSwitch = 1;
    // The host's changes stay in force for the later grips of the same drag.
    double x = point.x;
    double y = point.y;
    double a = angle;
    bool handled = false;
    for (const MarkedGrip& grip : marked) {
        if (FireHostEvent<HostEvent::GripMove>(HostObject{grip.entity}, grip.index, &x, &y, &a, 0))
            continue;
        const CGePoint target = DraggedGripPoint(*grip.entity, grip.index, CGePoint(x, y));
        const bool moved = grip.entity->MoveGrip(grip.index, target, a, true);
        // Some grips store their point without the setters' ending: the hatches are told here.
        if (moved && grip.entity->HasFlag(kEntFlagHatchBoundary))
            DetachFromHatches(*grip.entity);
        if (moved && Drawing()) {
            Drawing()->RegenViews(grip.entity);
            RegenHatchesOf(*grip.entity);
        }
        if (GathersUndo())
            undo_.GatherGrip(grip.entity, grip.index, grip.oldPoint, grip.oldAngle, target, a);
        handled = true;
    }
    if (handled && undoStepSwitch)
        undo_.PushMoveGrip();
    undoStepSwitch = 0;
    selection_.BuildGrips();
}

} // namespace kx
