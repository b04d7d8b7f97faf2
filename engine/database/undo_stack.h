#pragma once
// The undo history of a block. Edits gather the entities they touch as pending data, then push one
// step built from it; a step keeps pointers to those entities and the parameters of the change, never
// copies: an erase is undone by clearing the erased flag, a move by moving back.
//
// The block frees entities in one place only; it tells the stack first, and every step lets go of the
// freed entities, so that undo never touches freed memory, and goes on doing the rest of what it did:
// deleting a layer leaves each step whole for the entities that stay. A step left with nothing to do
// goes.
#include "foundation/ge_point.h"
#include "platform/core/huge_page_memory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kx {

class KxDbBlock;
class KxDbEntity;
class KxDbTableRecord;
class KxUndoLayerData;
class KxUndoReshape;

// A grip an edit moved, with its old and new place.
struct KxGripMove {
    KxDbEntity* entity = nullptr;
    int32_t gripIndex = 0;
    CGePoint oldPoint;
    double oldAngle = 0;
    CGePoint newPoint;
    double newAngle = 0;
};

// The entities a step reaches. A transform of a million selected entities keeps a list of eight
// megabytes: in huge pages its first touch faults a few of them in, not two thousand small ones that
// cost more than the transform itself.
using KxUndoEntities = platform::HugePageVector<KxDbEntity*>;

// The base of every step: the entities of the pending data, in the order they were gathered.
class KxUndoCmd {
public:
    // Takes the entities over.
    explicit KxUndoCmd(KxUndoEntities entities) : entities_(std::move(entities)) {}
    KxUndoCmd(const KxUndoCmd&) = delete;
    KxUndoCmd& operator=(const KxUndoCmd&) = delete;
    virtual ~KxUndoCmd() = default;

    // Redoes (true) or undoes (false) the step on the block's entities.
    virtual void Apply(KxDbBlock& block, bool redo) = 0;
    // Whether one of the entities the step reaches passes the test.
    virtual bool Reaches(const std::function<bool(const KxDbEntity*)>& test) const;
    // Whether the step only moves, reshapes or erases entities that were there before it, so that an
    // entity made in the same user step must still be recorded as made.
    virtual bool KeepsEntities() const { return false; }
    // Lets go of the entities the block is about to free (identifier 0).
    virtual void ForgetDeleted();
    // Whether the step has nothing left to do in the block: every entity it reached is gone.
    virtual bool DoesNothing(const KxDbBlock& block) const;

    const KxUndoEntities& Entities() const { return entities_; }
    // The step's place in the history of its stack: a later step has a greater serial, never 0.
    uint64_t serial = 0;

protected:
    // A step that keeps its entities in fields of its own.
    KxUndoCmd() = default;
    static bool IsDeleted(const KxDbEntity* entity);
    // Forgets the entity when it is about to be freed.
    static void LetGo(KxDbEntity*& entity)
    {
        if (IsDeleted(entity))
            entity = nullptr;
    }

    KxUndoEntities entities_;
};

class KxUndoStack {
public:
    static constexpr int kMaxSteps = 100;

    int Count() const { return static_cast<int>(steps_.size()); }
    // The step the next undo reverts; -1 when there is none.
    int Current() const { return current_; }
    bool CanUndo() const { return current_ >= 0; }
    bool CanRedo() const { return current_ < Count() - 1; }
    // The serial of the step the next undo reverts, and of the step the next redo applies; 0 when
    // there is none.
    uint64_t DoneSerial() const { return CanUndo() ? steps_[size_t(current_)]->serial : 0; }
    uint64_t NextSerial() const { return CanRedo() ? steps_[size_t(current_ + 1)]->serial : 0; }
    // Whether a step pushed after the step of serial `after`, up to the one of serial `upTo`, is still
    // in the history.
    bool HoldsStepsBetween(uint64_t after, uint64_t upTo) const;
    // 0 only while a step is applied, so that nothing gathers meanwhile.
    uint8_t recording = 1;

    // Drops the undone steps, then appends the step; the oldest step goes past kMaxSteps. While a
    // user step is open the step becomes part of it instead.
    void Push(std::unique_ptr<KxUndoCmd> step);
    void Clear();

    // ---- One user action (a command run, a property-window edit) is one step of the history,
    // whatever it pushed meanwhile and whichever way it made its entities. A nested pair joins the
    // outer one. ----
    void BeginStep() { ++openDepth_; }
    // Closes the step when the outermost pair ends: the entities made meanwhile are recorded as made,
    // first, unless a part already makes them (an entity made then moved is made where it ends); the
    // parts are pushed as one. A step that only touched entities it made and took away again (a
    // paste given up) leaves nothing to undo and is dropped.
    void EndStep();
    bool StepOpen() const { return openDepth_ > 0; }
    // An entity the block took while the step is open.
    void NoteMade(KxDbEntity* entity) { made_.push_back(entity); }
    // An entity about to be changed by a host while the step is open: its record as it is now joins
    // the step, whose undo reads it back (and whose redo the record the step ends with). Kept twice in
    // one step, the first record counts. False when no step is open.
    bool Keep(KxDbEntity* entity);
    // The same for a layer's extra data: the step puts the text back.
    bool KeepLayerData(KxDbTableRecord& layer);

    // ---- Pending data, gathered for the next push: no allocation per entity, as a transform of a
    // million selected entities gathers each of them. ----
    void Gather(KxDbEntity* entity) { pending_.push_back(entity); }
    // Every entity of the list, taken over when nothing else is pending.
    void GatherAll(KxUndoEntities entities);
    void GatherGrip(KxDbEntity* entity, int gripIndex, const CGePoint& oldPoint, double oldAngle,
                    const CGePoint& newPoint, double newAngle);
    bool HasPending() const { return !pending_.empty(); }
    void ClearPending();

    // ---- The push family: nothing without pending data; the pending data is emptied. ----
    void PushCreate();
    void PushErase();
    void PushExplode();
    void PushMove(const CGePoint& displacement);
    void PushRotate(const CGePoint& centre, double angle);
    void PushScale(const CGePoint& base, double factorX, double factorY);
    void PushMirror(const CGePoint& first, const CGePoint& second);
    void PushOffset(KxDbEntity* source);
    void PushJoin(KxDbEntity* polyline);
    void PushMoveGrip();
    // Pushed whatever is pending (the callers decide); the pending data is emptied.
    void PushTrim(KxDbEntity* source, KxDbEntity* first, KxDbEntity* second);

    // Undo and redo: the step that the next undo / redo applies, with the position moved; null when
    // there is none.
    KxUndoCmd* TakeUndo();
    KxUndoCmd* TakeRedo();

    // The block is about to free the entities whose identifier is 0: pending data on them goes, every
    // step lets go of them, and a step left with nothing to do goes, done or undone.
    void ForgetDeleted(const KxDbBlock& block);
    // The steps with nothing left to do in the block go (a block editor's session whose work went
    // with the entities of another block).
    void DropIdleSteps(const KxDbBlock& block);

private:
    template <class Step, class... Args>
    void PushPending(Args&&... args);
    // Appends to the history, past any open step.
    void PushDone(std::unique_ptr<KxUndoCmd> step);

    std::vector<std::unique_ptr<KxUndoCmd>> steps_;
    int current_ = -1;
    uint64_t lastSerial_ = 0;
    KxUndoEntities pending_;
    std::vector<KxGripMove> pendingGrips_;
    int openDepth_ = 0;
    // The parts of the open step, in the order they were pushed, and the entities made meanwhile.
    std::vector<std::unique_ptr<KxUndoCmd>> open_;
    KxUndoEntities made_;
    // The part of the open step that holds the kept entities' records (one of open_), and those
    // entities.
    KxUndoReshape* kept_ = nullptr;
    std::unordered_set<const KxDbEntity*> keptEntities_;
    // The parts of the open step that hold kept layers' extra data.
    std::vector<KxUndoLayerData*> keptLayers_;
    std::unordered_set<uint64_t> keptLayerIds_;
};

} // namespace kx
