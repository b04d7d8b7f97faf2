#include "database/undo_stack.h"

#include "database/entity.h"
#include "database/undo_steps.h"

#include <algorithm>

namespace kx {

KxUndoCmd::KxUndoCmd(const CVyList& pending)
{
    for (const CVyObject* member = pending.Head(); member; member = member->Next())
        entities_.push_back(static_cast<const KxUndoData*>(member)->entity);
}

bool KxUndoCmd::IsDeleted(const KxDbEntity* entity)
{
    return entity && entity->id == 0;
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
    pending_.Clear();
}

void KxUndoStack::Gather(KxDbEntity* entity)
{
    pending_.Emplace<KxUndoData>(entity);
}

void KxUndoStack::GatherGrip(KxDbEntity* entity, int gripIndex, const CGePoint& oldPoint, double oldAngle,
                             const CGePoint& newPoint, double newAngle)
{
    KxUndoData* data = pending_.Emplace<KxUndoData>(entity);
    data->gripIndex = gripIndex;
    data->oldPoint = oldPoint;
    data->oldAngle = oldAngle;
    data->newPoint = newPoint;
    data->newAngle = newAngle;
}

template <class Step, class... Args>
void KxUndoStack::PushPending(Args&&... args)
{
    if (pending_.IsEmpty())
        return;
    Push(std::make_unique<Step>(pending_, std::forward<Args>(args)...));
    pending_.Clear();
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
    PushPending<KxUndoMoveGrip>();
}

void KxUndoStack::PushTrim(KxDbEntity* source, KxDbEntity* first, KxDbEntity* second)
{
    Push(std::make_unique<KxUndoTrim>(source, first, second));
    pending_.Clear();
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
    pending_.DeleteWhere([](const CVyObject* member) {
        const KxDbEntity* entity = static_cast<const KxUndoData*>(member)->entity;
        return entity && entity->id == 0;
    });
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
