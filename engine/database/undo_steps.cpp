#include "database/undo_steps.h"

#include "database/block.h"
#include "database/entity.h"
#include "foundation/ge_line.h"

namespace kx {

namespace undo_steps_detail {

void EraseAll(const std::vector<KxDbEntity*>& entities, bool erase)
{
    for (KxDbEntity* entity : entities)
        entity->Erase(erase);
}

void EraseIf(KxDbEntity* entity, bool erase)
{
    if (entity)
        entity->Erase(erase);
}

} // namespace undo_steps_detail

using undo_steps_detail::EraseAll;
using undo_steps_detail::EraseIf;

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
        entity->Erase(source == redo);
        if (redo && !source)
            entity->SetFlagBits(kEntFlagExploded, false);
    }
}

bool KxUndoOffset::RefersToDeleted() const
{
    return KxUndoCmd::RefersToDeleted() || IsDeleted(source_);
}

void KxUndoOffset::Apply(KxDbBlock& /*block*/, bool redo)
{
    EraseAll(entities_, !redo);
}

bool KxUndoJoin::RefersToDeleted() const
{
    return KxUndoCmd::RefersToDeleted() || IsDeleted(polyline_);
}

void KxUndoJoin::Apply(KxDbBlock& /*block*/, bool redo)
{
    EraseIf(polyline_, !redo);
    EraseAll(entities_, redo);
}

KxUndoTrim::KxUndoTrim(KxDbEntity* source, KxDbEntity* first, KxDbEntity* second)
    : source_(source),
      first_(first),
      second_(second)
{
}

bool KxUndoTrim::RefersToDeleted() const
{
    return IsDeleted(source_) || IsDeleted(first_) || IsDeleted(second_);
}

void KxUndoTrim::Apply(KxDbBlock& /*block*/, bool redo)
{
    EraseIf(first_, !redo);
    EraseIf(second_, !redo);
    EraseIf(source_, redo);
}

KxUndoMoveGrip::KxUndoMoveGrip(const CVyList& pending)
{
    for (const CVyObject* member = pending.Head(); member; member = member->Next()) {
        const auto& data = *static_cast<const KxUndoData*>(member);
        records_.push_back({data.entity, data.gripIndex, data.oldPoint, data.oldAngle, data.newPoint, data.newAngle});
    }
}

bool KxUndoMoveGrip::RefersToDeleted() const
{
    for (const Record& record : records_)
        if (IsDeleted(record.entity))
            return true;
    return false;
}

void KxUndoMoveGrip::Apply(KxDbBlock& block, bool redo)
{
    for (const Record& record : records_)
        record.entity->MoveGrip(record.gripIndex, redo ? record.newPoint : record.oldPoint,
                                redo ? record.newAngle : record.oldAngle, true);
    block.Unselect();
}

} // namespace kx
