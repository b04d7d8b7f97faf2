/*
 * Applies recorded edits to a block's entities in either direction. Some steps flip the erased
 * flag, some run a transform again with its parameters inverted, and others write saved records,
 * grip places or layer data back. Apply relies on the stack's order: at undo the entities are as
 * the step left them, at redo as it found them. Between applications the stack calls ForgetDeleted
 * to make steps drop pointers to entities about to be freed, then DoesNothing to decide whether a
 * step can go.
 */
#include "database/undo_steps.h"

#include "database/block.h"
#include "database/block_table.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/layer_table.h"
#include "database/record_fields.h"
#include "foundation/ge_line.h"
#include "foundation/vy_stream.h"

#include <algorithm>
#include <span>

namespace kx {

namespace undo_steps_detail {

void EraseAll(std::span<KxDbEntity* const> entities, bool erase)
{
    for (KxDbEntity* entity : entities)
        entity->Erase(erase);
}

// For single pointers, which may be null once LetGo has cleared them.
void EraseIf(KxDbEntity* entity, bool erase)
{
    if (entity)
        entity->Erase(erase);
}

} // namespace undo_steps_detail

using undo_steps_detail::EraseAll;
using undo_steps_detail::EraseIf;

// For a creation followed by a move, undo moves the entities back and then erases them; redo
// restores them and then moves them.
void KxUndoGroup::Apply(KxDbBlock& block, bool redo)
{
    if (redo)
        for (const auto& part : parts_)
            part->Apply(block, true);
    else
        for (auto part = parts_.rbegin(); part != parts_.rend(); ++part)
            (*part)->Apply(block, false);
}

bool KxUndoGroup::Reaches(const std::function<bool(const KxDbEntity*)>& test) const
{
    return std::any_of(parts_.begin(), parts_.end(), [&test](const auto& part) { return part->Reaches(test); });
}

void KxUndoGroup::ForgetDeleted()
{
    for (const auto& part : parts_)
        part->ForgetDeleted();
}

// An idle part stays inside its group; the group goes as a whole once all its parts are idle.
bool KxUndoGroup::DoesNothing(const KxDbBlock& block) const
{
    return std::all_of(parts_.begin(), parts_.end(), [&block](const auto& part) { return part->DoesNothing(block); });
}

void KxUndoCreate::Apply(KxDbBlock& block, bool redo)
{
    if (redo) {
        EraseAll(entities_, false);
        return;
    }
    // An erased entity must not stay in the selection.
    for (KxDbEntity* entity : entities_) {
        if (entity->IsSelected())
            block.Unselect();
        entity->Erase(true);
    }
}

void KxUndoErase::Apply(KxDbBlock& /*block*/, bool redo)
{
    EraseAll(entities_, redo);
}

void KxUndoMove::Apply(KxDbBlock& /*block*/, bool redo)
{
    const CGePoint by = redo ? displacement_ : CGePoint(-displacement_.x, -displacement_.y);
    for (KxDbEntity* entity : entities_)
        entity->Move(by);
}

void KxUndoRotate::Apply(KxDbBlock& /*block*/, bool redo)
{
    for (KxDbEntity* entity : entities_)
        entity->Rotate(&centre_, redo ? angle_ : -angle_);
}

// Undo scales by the reciprocals about the same base: factors 2 and 4 are undone by 0.5 and 0.25.
// The inverse exists only for factors other than 0.
void KxUndoScale::Apply(KxDbBlock& /*block*/, bool redo)
{
    for (KxDbEntity* entity : entities_)
        entity->Scale(&base_, redo ? factorX_ : 1.0 / factorX_, redo ? factorY_ : 1.0 / factorY_);
}

void KxUndoMirror::Apply(KxDbBlock& /*block*/, bool /*redo*/)
{
    const CGeLine axis(first_, second_);
    for (KxDbEntity* entity : entities_)
        entity->Mirror(axis);
}

void KxUndoExplode::Apply(KxDbBlock& /*block*/, bool redo)
{
    for (KxDbEntity* entity : entities_) {
        const bool source = entity->HasFlag(kEntFlagExploded);
        // At redo the marked sources are erased and their parts restored; at undo the comparison
        // turns round, so the sources come back and the parts are erased.
        entity->Erase(source == redo);
        if (redo && !source)
            entity->SetFlagBits(kEntFlagExploded, false);
    }
}

bool KxUndoOffset::Reaches(const std::function<bool(const KxDbEntity*)>& test) const
{
    return KxUndoCmd::Reaches(test) || test(source_);
}

void KxUndoOffset::ForgetDeleted()
{
    KxUndoCmd::ForgetDeleted();
    LetGo(source_);
}

// The source is left alone, as an offset does not replace it. The inherited DoesNothing looks at
// the copies alone, so the step goes with the last of them.
void KxUndoOffset::Apply(KxDbBlock& /*block*/, bool redo)
{
    EraseAll(entities_, !redo);
}

bool KxUndoJoin::Reaches(const std::function<bool(const KxDbEntity*)>& test) const
{
    return KxUndoCmd::Reaches(test) || test(polyline_);
}

void KxUndoJoin::ForgetDeleted()
{
    KxUndoCmd::ForgetDeleted();
    LetGo(polyline_);
}

// The step stays while either side remains: with all pieces gone, it can still erase or restore
// the polyline.
bool KxUndoJoin::DoesNothing(const KxDbBlock& block) const
{
    return KxUndoCmd::DoesNothing(block) && !polyline_;
}

void KxUndoJoin::Apply(KxDbBlock& /*block*/, bool redo)
{
    EraseIf(polyline_, !redo);
    EraseAll(entities_, redo);
}

// The base's entity list stays empty here, so Reaches, ForgetDeleted and DoesNothing are
// overridden to look at the three pointers. The inherited DoesNothing would call the step idle at
// once.
KxUndoTrim::KxUndoTrim(KxDbEntity* source, KxDbEntity* first, KxDbEntity* second)
    : source_(source),
      first_(first),
      second_(second)
{
}

bool KxUndoTrim::Reaches(const std::function<bool(const KxDbEntity*)>& test) const
{
    return (source_ && test(source_)) || (first_ && test(first_)) || (second_ && test(second_));
}

void KxUndoTrim::ForgetDeleted()
{
    LetGo(source_);
    LetGo(first_);
    LetGo(second_);
}

bool KxUndoTrim::DoesNothing(const KxDbBlock& /*block*/) const
{
    return !source_ && !first_ && !second_;
}

void KxUndoTrim::Apply(KxDbBlock& /*block*/, bool redo)
{
    EraseIf(first_, !redo);
    EraseIf(second_, !redo);
    EraseIf(source_, redo);
}

bool KxUndoMoveGrip::Reaches(const std::function<bool(const KxDbEntity*)>& test) const
{
    return std::any_of(records_.begin(), records_.end(),
                       [&test](const KxGripMove& record) { return test(record.entity); });
}

void KxUndoMoveGrip::ForgetDeleted()
{
    std::erase_if(records_, [](const KxGripMove& record) { return IsDeleted(record.entity); });
}

bool KxUndoMoveGrip::DoesNothing(const KxDbBlock& /*block*/) const
{
    return records_.empty();
}

void KxUndoMoveGrip::Apply(KxDbBlock& block, bool redo)
{
    for (const KxGripMove& record : records_) {
        // The stored place and angle are handed over, not a difference from where the grip is now.
        const bool moved = record.entity->MoveGrip(record.gripIndex, redo ? record.newPoint : record.oldPoint,
                                                   redo ? record.newAngle : record.oldAngle, true);
        // As the drag did: some grips store their point without the setters' ending.
        if (moved && record.entity->HasFlag(kEntFlagHatchBoundary))
            block.DetachFromHatches(*record.entity);
    }
    block.Unselect();
}

// Record i belongs to entities_[i]; Add, ForgetDeleted and Apply all keep or use that pairing.
KxUndoReshape::KxUndoReshape(const std::vector<KxDbEntity*>& entities)
{
    entities_.assign(entities.begin(), entities.end());
    for (KxDbEntity* entity : entities_)
        before_.Append(*entity);
}

void KxUndoReshape::Add(KxDbEntity* entity)
{
    entities_.push_back(entity);
    before_.Append(*entity);
}

// Compares the entities with their first records and stops at the first difference. EndStep drops
// the whole part when there is none.
bool KxUndoReshape::Changed() const
{
    for (size_t i = 0; i < entities_.size(); ++i)
        if (!before_.Holds(i, *entities_[i]))
            return true;
    return false;
}

void KxUndoReshape::ForgetDeleted()
{
    // Each entity's records go with it.
    const auto kept = [this](size_t i) { return !IsDeleted(entities_[i]); };
    // The test looks entities up by index, so both record lists must be thinned before entities_
    // itself shrinks.
    before_.KeepIf(kept);
    after_.KeepIf(kept);
    std::erase_if(entities_, [](KxDbEntity* entity) { return IsDeleted(entity); });
}

void KxUndoReshape::Apply(KxDbBlock& /*block*/, bool redo)
{
    // Must come before the old records are read back below, which overwrites the edited state.
    // Once is enough: a redo restores these same records, so a later undo starts from them again.
    if (!redo && !afterTaken_) {
        after_.ReserveLike(before_);
        for (KxDbEntity* entity : entities_)
            after_.Append(*entity);
        afterTaken_ = true;
    }
    auto& records = redo ? after_ : before_;
    // Before the first undo after_ is empty, so a redo then has a count of 0 and changes nothing.
    const size_t count = std::min(entities_.size(), records.Count());
    for (size_t i = 0; i < count; ++i)
        records.ReadInto(i, *entities_[i]);
    // An associative hatch's record names its boundary entities by identifier: once every record is
    // back, the hatch finds them again where they now are. (A block reference's record keeps its block
    // and attributes as they were.)
    for (size_t i = 0; i < count; ++i)
        if (entities_[i]->TypeCode() == kEntHatch)
            entities_[i]->ResolveReferences();
}

void KxUndoLayerData::TakeAfter()
{
    if (layer_)
        after_ = {layer_->XDataText(), layer_->userInts, layer_->userReals};
    // Dropping the pointer makes a second call harmless and leaves the identifier as the way to
    // the layer.
    layer_ = nullptr;
}

KxDbTableRecord* KxUndoLayerData::Layer(const KxDbBlock& block) const
{
    KxDbDrawing* drawing = block.Drawing();
    return drawing ? static_cast<KxDbTableRecord*>(drawing->Layers().FindById(layerId_)) : nullptr;
}

// The inherited test would see an empty entity list and call the step idle; what counts here is
// whether the layer can still be found.
bool KxUndoLayerData::DoesNothing(const KxDbBlock& block) const
{
    return !Layer(block);
}

void KxUndoLayerData::Apply(KxDbBlock& block, bool redo)
{
    KxDbTableRecord* layer = Layer(block);
    if (!layer)
        return;
    const Data& data = redo ? after_ : before_;
    if (data.text.empty())
        layer->ClearXData();
    else
        layer->SetXDataText(data.text);
    // Cleared extra data takes the user values with it: they are put back after.
    layer->userInts = data.ints;
    layer->userReals = data.reals;
}

KxDbBlock* KxUndoBlockEdit::Edited(const KxDbBlock& block) const
{
    KxDbDrawing* drawing = block.Drawing();
    auto* edited = drawing ? static_cast<KxDbBlock*>(drawing->Blocks().FindById(blockId_)) : nullptr;
    // The block being undone or redone is refused, so the step does not walk the very history it
    // is being applied from.
    return edited != &block ? edited : nullptr;
}

// With after_ 4 and upTo_ 7, undo takes back 7, 6 and 5 and stops at 4; redo applies 5, 6 and 7.
// If step 6 has gone, the serials still stop both walks at the right place, where a count of three
// would run on into another step. A failed Undo or Redo also ends the loop.
void KxUndoBlockEdit::Apply(KxDbBlock& block, bool redo)
{
    KxDbBlock* edited = Edited(block);
    if (!edited)
        return;
    const KxUndoStack& history = edited->UndoStack();
    if (redo) {
        while (history.NextSerial() != 0 && history.NextSerial() <= upTo_ && edited->Redo()) {}
        return;
    }
    while (history.DoneSerial() > after_ && edited->Undo()) {}
}

bool KxUndoBlockEdit::DoesNothing(const KxDbBlock& block) const
{
    const KxDbBlock* edited = Edited(block);
    return !edited || !edited->UndoStack().HoldsStepsBetween(after_, upTo_);
}

KxUndoReplace::KxUndoReplace(std::vector<KxDbEntity*> sources, std::vector<KxDbEntity*> pieces)
    : sources_(std::move(sources)),
      pieces_(std::move(pieces))
{
}

bool KxUndoReplace::Reaches(const std::function<bool(const KxDbEntity*)>& test) const
{
    return std::any_of(sources_.begin(), sources_.end(), test) || std::any_of(pieces_.begin(), pieces_.end(), test);
}

void KxUndoReplace::ForgetDeleted()
{
    std::erase_if(sources_, IsDeleted);
    std::erase_if(pieces_, IsDeleted);
}

bool KxUndoReplace::DoesNothing(const KxDbBlock& /*block*/) const
{
    return sources_.empty() && pieces_.empty();
}

// Sources and pieces always get opposite erased states, which is why they are held in two lists.
void KxUndoReplace::Apply(KxDbBlock& /*block*/, bool redo)
{
    undo_steps_detail::EraseAll(sources_, redo);
    undo_steps_detail::EraseAll(pieces_, !redo);
}

} // namespace kx
