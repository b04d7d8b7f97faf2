#include "database/undo_stack.h"

#include "database/entity.h"
#include "database/undo_steps.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kx {

namespace undo_stack_detail {

bool IsFreed(const KxDbEntity* entity)
{
    return entity && entity->id == 0;
}

} // namespace undo_stack_detail

bool KxUndoCmd::IsDeleted(const KxDbEntity* entity)
{
    return undo_stack_detail::IsFreed(entity);
}

bool KxUndoCmd::RefersToDeleted() const
{
    return std::any_of(entities_.begin(), entities_.end(), IsDeleted);
}

void KxUndoStack::Push(std::unique_ptr<KxUndoCmd> step)
{
    steps_.resize(static_cast<size_t>(current_ + 1));
    if (Count() >= kMaxSteps)
        steps_.erase(steps_.begin());
    steps_.push_back(std::move(step));
    current_ = Count() - 1;
}

void KxUndoStack::Clear()
{
    steps_.clear();
    current_ = -1;
    ClearPending();
}

void KxUndoStack::ClearPending()
{
    pending_.clear();
    pendingGrips_.clear();
}

void KxUndoStack::GatherAll(std::vector<KxDbEntity*> entities)
{
    if (pending_.empty())
        pending_ = std::move(entities);
    else
        pending_.insert(pending_.end(), entities.begin(), entities.end());
}

void KxUndoStack::GatherGrip(KxDbEntity* entity, int gripIndex, const CGePoint& oldPoint, double oldAngle,
                             const CGePoint& newPoint, double newAngle)
{
    pending_.push_back(entity);
    pendingGrips_.push_back({entity, gripIndex, oldPoint, oldAngle, newPoint, newAngle});
}

template <class Step, class... Args>
void KxUndoStack::PushPending(Args&&... args)
{
    if (pending_.empty())
        return;
    // The step takes the gathered entities over rather than copying them.
    Push(std::make_unique<Step>(std::exchange(pending_, {}), std::forward<Args>(args)...));
    ClearPending();
}

void KxUndoStack::PushCreate()
{
    PushPending<KxUndoCreate>();
}

void KxUndoStack::PushErase()
{
    PushPending<KxUndoErase>();
}

void KxUndoStack::PushExplode()
{
    PushPending<KxUndoExplode>();
}

void KxUndoStack::PushMove(const CGePoint& displacement)
{
    PushPending<KxUndoMove>(displacement);
}

void KxUndoStack::PushRotate(const CGePoint& centre, double angle)
{
    PushPending<KxUndoRotate>(centre, angle);
}

void KxUndoStack::PushScale(const CGePoint& base, double factorX, double factorY)
{
    PushPending<KxUndoScale>(base, factorX, factorY);
}

void KxUndoStack::PushMirror(const CGePoint& first, const CGePoint& second)
{
    PushPending<KxUndoMirror>(first, second);
}

void KxUndoStack::PushOffset(KxDbEntity* source)
{
    PushPending<KxUndoOffset>(source);
}

void KxUndoStack::PushJoin(KxDbEntity* polyline)
{
    PushPending<KxUndoJoin>(polyline);
}

void KxUndoStack::PushMoveGrip()
{
    if (pending_.empty())
        return;
    Push(std::make_unique<KxUndoMoveGrip>(std::move(pendingGrips_)));
    ClearPending();
}

void KxUndoStack::PushTrim(KxDbEntity* source, KxDbEntity* first, KxDbEntity* second)
{
    Push(std::make_unique<KxUndoTrim>(source, first, second));
    ClearPending();
}

KxUndoCmd* KxUndoStack::TakeUndo()
{
    if (current_ < 0)
        return nullptr;
    return steps_[static_cast<size_t>(current_--)].get();
}

KxUndoCmd* KxUndoStack::TakeRedo()
{
    if (current_ >= Count() - 1)
        return nullptr;
    return steps_[static_cast<size_t>(++current_)].get();
}

void KxUndoStack::ForgetDeleted()
{
    std::erase_if(pending_, undo_stack_detail::IsFreed);
    std::erase_if(pendingGrips_, [](const KxGripMove& grip) { return undo_stack_detail::IsFreed(grip.entity); });
    // A step reached through a freed entity cannot run, and the steps beyond it (older when done,
    // newer when undone) assume it ran: they go with it.
    int oldestKept = 0;
    int newestKept = Count() - 1;
    for (int i = 0; i <= current_; ++i)
        if (steps_[static_cast<size_t>(i)]->RefersToDeleted())
            oldestKept = i + 1;
    for (int i = Count() - 1; i > current_; --i)
        if (steps_[static_cast<size_t>(i)]->RefersToDeleted())
            newestKept = i - 1;
    steps_.resize(static_cast<size_t>(newestKept + 1));
    steps_.erase(steps_.begin(), steps_.begin() + oldestKept);
    current_ -= oldestKept;
}

} // namespace kx
