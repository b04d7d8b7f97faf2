#include "database/undo_steps.h"

#include "database/block.h"
#include "database/entity.h"
#include "database/record_fields.h"
#include "foundation/ge_line.h"
#include "foundation/vy_stream.h"

#include <algorithm>

namespace kx {

namespace undo_steps_detail {

void EraseAll(const std::vector<KxDbEntity*>& entities, bool erase)
{
    for (KxDbEntity* entity : entities)
        entity->Erase(erase);
}

// The entity's own record, written into memory as a drawing file would hold it.
std::vector<unsigned char> RecordOf(KxDbEntity& entity)
{
    CVyStream counting;
    counting.Init();
    counting.OpenMemory(1, nullptr);
    entity.Write(counting);
    const uint32_t size = counting.Close() + 1; // a write keeps the block's last byte free
    std::vector<unsigned char> record(size);
    CVyStream stream;
    stream.Init();
    stream.OpenMemory(size, record.data());
    entity.Write(stream);
    stream.Close();
    return record;
}

void ReadRecord(KxDbEntity& entity, std::vector<unsigned char>& record)
{
    CVyStream stream;
    stream.Init();
    stream.SetFileVersion(kCurrentFileVersion);
    stream.OpenMemory(uint32_t(record.size()), record.data());
    entity.Read(stream);
    stream.Close();
    entity.UpdateGeometry();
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

bool KxUndoMoveGrip::RefersToDeleted() const
{
    for (const KxGripMove& record : records_)
        if (IsDeleted(record.entity))
            return true;
    return false;
}

void KxUndoMoveGrip::Apply(KxDbBlock& block, bool redo)
{
    for (const KxGripMove& record : records_)
        record.entity->MoveGrip(record.gripIndex, redo ? record.newPoint : record.oldPoint,
                                redo ? record.newAngle : record.oldAngle, true);
    block.Unselect();
}

KxUndoReshape::KxUndoReshape(std::vector<KxDbEntity*> entities)
{
    entities_ = std::move(entities);
    before_.reserve(entities_.size());
    for (KxDbEntity* entity : entities_)
        before_.push_back(undo_steps_detail::RecordOf(*entity));
}

void KxUndoReshape::TakeAfter()
{
    after_.clear();
    for (KxDbEntity* entity : entities_)
        after_.push_back(undo_steps_detail::RecordOf(*entity));
}

void KxUndoReshape::Apply(KxDbBlock& /*block*/, bool redo)
{
    auto& records = redo ? after_ : before_;
    for (size_t i = 0; i < entities_.size() && i < records.size(); ++i)
        undo_steps_detail::ReadRecord(*entities_[i], records[i]);
}

KxUndoReplace::KxUndoReplace(std::vector<KxDbEntity*> sources, std::vector<KxDbEntity*> pieces)
    : sources_(std::move(sources)),
      pieces_(std::move(pieces))
{
}

bool KxUndoReplace::RefersToDeleted() const
{
    return std::any_of(sources_.begin(), sources_.end(), IsDeleted) ||
        std::any_of(pieces_.begin(), pieces_.end(), IsDeleted);
}

void KxUndoReplace::Apply(KxDbBlock& /*block*/, bool redo)
{
    undo_steps_detail::EraseAll(sources_, redo);
    undo_steps_detail::EraseAll(pieces_, !redo);
}

} // namespace kx
