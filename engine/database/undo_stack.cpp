/*
 * Keeps a linear history of edits with a position in it, and folds what one user action did into
 * one entry. Edits gather entities as pending data; a push turns that data into a step, which
 * joins the open user step if there is one and goes to the history otherwise. EndStep closes the
 * outermost pair, adds a creation part for made entities that still need one, and hands the result
 * to PushDone. ForgetDeleted must run while the entities about to be freed can still be read,
 * since it looks at their identifiers.
 */
#include "database/undo_stack.h"

#include "database/entity.h"
#include "database/undo_steps.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kx {

namespace undo_stack_detail {

bool IsFreed(const KxDbEntity* entity)
{
    return entity && entity->id == 0;
}

// Whether every part only reaches entities the step made and took away again.
bool LeavesNothing(const std::vector<std::unique_ptr<KxUndoCmd>>& parts, const KxUndoEntities& made)
{
    if (made.empty() || !std::all_of(made.begin(), made.end(), [](const KxDbEntity* e) { return e->IsErased(); }))
        return false;
    const std::unordered_set<const KxDbEntity*> gone(made.begin(), made.end());
    return std::all_of(parts.begin(), parts.end(), [&gone](const auto& part) {
        bool reached = false;
        const bool other = part->Reaches([&](const KxDbEntity* entity) {
            reached = true;
            return !gone.contains(entity);
        });
        // A part that reaches no entity at all, such as a kept layer's data, did its work
        // elsewhere, so it keeps the step alive.
        return reached && !other;
    });
}

// The entities a part makes (or replaces) need no other record; those only moved or erased do, and
// one taken away again that no part touched needs none. Only the made entities are looked up: a part
// moving a million entities is walked, not copied into a set.
void DropRecordedMade(const std::vector<std::unique_ptr<KxUndoCmd>>& parts, KxUndoEntities& made)
{
    if (made.empty())
        return;
    // kTouched comes from parts that need the entity to exist already, kRecorded from the other
    // parts that reach it. An entity pasted and then moved has kTouched alone and stays in the
    // list; one pushed by PushCreate has kRecorded and leaves it.
    enum : uint8_t { kTouched = 1, kRecorded = 2 };
    std::unordered_map<const KxDbEntity*, uint8_t> reached;
    reached.reserve(made.size());
    for (const KxDbEntity* entity : made)
        reached.emplace(entity, 0);
    for (const auto& part : parts) {
        const uint8_t mark = part->KeepsEntities() ? kTouched : kRecorded;
        part->Reaches([&reached, mark](const KxDbEntity* entity) {
            if (const auto found = reached.find(entity); found != reached.end())
                found->second |= mark;
            // False makes Reaches go on to the last entity instead of stopping at the first match.
            return false;
        });
    }
    std::erase_if(made, [&reached](const KxDbEntity* entity) {
        const uint8_t marks = reached.at(entity);
        return (marks & kRecorded) || (entity->IsErased() && !(marks & kTouched));
    });
}

} // namespace undo_stack_detail

bool KxUndoCmd::IsDeleted(const KxDbEntity* entity)
{
    return undo_stack_detail::IsFreed(entity);
}

bool KxUndoCmd::Reaches(const std::function<bool(const KxDbEntity*)>& test) const
{
    return std::any_of(entities_.begin(), entities_.end(), test);
}

void KxUndoCmd::ForgetDeleted()
{
    std::erase_if(entities_, IsDeleted);
}

bool KxUndoCmd::DoesNothing(const KxDbBlock& /*block*/) const
{
    return entities_.empty();
}

void KxUndoStack::Push(std::unique_ptr<KxUndoCmd> step)
{
    if (!StepOpen()) {
        PushDone(std::move(step));
        return;
    }
    // Creations in a row are one part: a run that makes many entities keeps one list of them.
    auto* made = dynamic_cast<KxUndoCreate*>(step.get());
    auto* last = open_.empty() ? nullptr : dynamic_cast<KxUndoCreate*>(open_.back().get());
    // Just the last part is looked at: a creation after a move starts a new list, so the parts
    // keep their order.
    if (made && last)
        last->Append(*made);
    else
        open_.push_back(std::move(step));
}

// The first kept entity creates the reshape part and later ones join it there. The part belongs to
// open_; kept_ merely points to it.
bool KxUndoStack::Keep(KxDbEntity* entity)
{
    if (!StepOpen() || !entity)
        return false;
    if (!keptEntities_.insert(entity).second)
        return true;
    if (kept_) {
        kept_->Add(entity);
        return true;
    }
    auto part = std::make_unique<KxUndoReshape>(std::vector<KxDbEntity*>{entity});
    kept_ = part.get();
    open_.push_back(std::move(part));
    return true;
}

bool KxUndoStack::KeepLayerData(KxDbTableRecord& layer)
{
    if (!StepOpen())
        return false;
    if (!keptLayerIds_.insert(layer.id).second)
        return true;
    auto part = std::make_unique<KxUndoLayerData>(layer);
    keptLayers_.push_back(part.get());
    open_.push_back(std::move(part));
    return true;
}

void KxUndoStack::EndStep()
{
    if (openDepth_ == 0 || --openDepth_ > 0)
        return;
    // TakeAfter reads through the layer pointer, so this has to happen while the layers are still
    // there, at the very end of the step.
    for (KxUndoLayerData* part : std::exchange(keptLayers_, {}))
        part->TakeAfter();
    keptLayerIds_.clear();
    // The kept entities as the step leaves them; a part that changed none of them goes.
    if (kept_ && !kept_->Changed())
        std::erase_if(open_, [this](const std::unique_ptr<KxUndoCmd>& part) { return part.get() == kept_; });
    kept_ = nullptr;
    keptEntities_.clear();
    std::vector<std::unique_ptr<KxUndoCmd>> parts = std::exchange(open_, {});
    KxUndoEntities made = std::exchange(made_, {});
    undo_stack_detail::DropRecordedMade(parts, made);
    if (undo_stack_detail::LeavesNothing(parts, made))
        return;
    // At the front, so that redo restores the entities before later parts change them, and undo
    // erases them last.
    if (!made.empty())
        parts.insert(parts.begin(), std::make_unique<KxUndoCreate>(std::move(made)));
    if (parts.size() == 1)
        PushDone(std::move(parts.front()));
    else if (!parts.empty())
        PushDone(std::make_unique<KxUndoGroup>(std::move(parts)));
}

void KxUndoStack::PushDone(std::unique_ptr<KxUndoCmd> step)
{
    // With 5 steps and current_ at 2, the two undone steps go and the new one lands at index 3.
    // With 100 steps all done, the oldest goes, and current_ ends at 99 again.
    steps_.resize(static_cast<size_t>(current_ + 1));
    if (Count() >= kMaxSteps)
        steps_.erase(steps_.begin());
    // Clear does not reset the counter, so a serial remembered by a block edit step cannot come to
    // mean a later step.
    step->serial = ++lastSerial_;
    steps_.push_back(std::move(step));
    current_ = Count() - 1;
}

// The range leaves out `after` and takes in `upTo`: 4 and 7 match serials 5, 6 and 7. Undone steps
// count too.
bool KxUndoStack::HoldsStepsBetween(uint64_t after, uint64_t upTo) const
{
    return std::any_of(steps_.begin(), steps_.end(),
                       [after, upTo](const auto& step) { return step->serial > after && step->serial <= upTo; });
}

void KxUndoStack::Clear()
{
    steps_.clear();
    current_ = -1;
    open_.clear();
    made_.clear();
    // kept_ and keptLayers_ point at parts of open_, so they must be emptied along with it.
    kept_ = nullptr;
    keptEntities_.clear();
    keptLayers_.clear();
    keptLayerIds_.clear();
    ClearPending();
}

void KxUndoStack::ClearPending()
{
    pending_.clear();
    pendingGrips_.clear();
}

void KxUndoStack::GatherAll(KxUndoEntities entities)
{
    if (pending_.empty())
        pending_ = std::move(entities);
    else
        pending_.insert(pending_.end(), entities.begin(), entities.end());
}

void KxUndoStack::GatherGrip(KxDbEntity* entity, int gripIndex, const CGePoint& oldPoint, double oldAngle,
                             const CGePoint& newPoint, double newAngle)
{
    // The entity goes into both lists: pending_ tells PushMoveGrip that there is work,
    // pendingGrips_ is what the step takes over.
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

// Returns the step at the old position, then moves below it; TakeRedo moves up first. The stack
// still owns the step, so the pointer lasts until the step is dropped.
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

void KxUndoStack::ForgetDeleted(const KxDbBlock& block)
{
    using undo_stack_detail::IsFreed;
    std::erase_if(pending_, IsFreed);
    std::erase_if(pendingGrips_, [](const KxGripMove& grip) { return IsFreed(grip.entity); });
    std::erase_if(made_, IsFreed);
    for (const auto& part : open_)
        part->ForgetDeleted();
    std::erase_if(open_, [&block](const auto& part) { return part->DoesNothing(block); });
    // The kept records point into the open parts: those that went are no longer kept.
    const auto gone = [this](const KxUndoCmd* kept) {
        // Addresses are compared, not followed, as a part erased above is already destroyed.
        return std::none_of(open_.begin(), open_.end(), [kept](const auto& part) { return part.get() == kept; });
    };
    if (kept_ && gone(kept_))
        kept_ = nullptr;
    std::erase_if(keptLayers_, gone);
    // A new entity may be given a freed address, and Keep would then take it for one already
    // recorded.
    std::erase_if(keptEntities_, IsFreed);
    for (const auto& step : steps_)
        step->ForgetDeleted();
    DropIdleSteps(block);
}

void KxUndoStack::DropIdleSteps(const KxDbBlock& block)
{
    const auto idle = [&block](const std::unique_ptr<KxUndoCmd>& step) { return step->DoesNothing(block); };
    // The undo position stays between the same steps that remain.
    const auto firstUndone = steps_.begin() + (current_ + 1);
    // Counted before the erase, while the old indices hold. With 5 steps, current_ at 2 and steps
    // 0 and 3 idle, one is subtracted: current_ becomes 1, where old step 2 now stands.
    current_ -= static_cast<int>(std::count_if(steps_.begin(), firstUndone, idle));
    std::erase_if(steps_, idle);
}

} // namespace kx
