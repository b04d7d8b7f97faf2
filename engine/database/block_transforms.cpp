// Moving, scaling, rotating, mirroring, stretching and colouring the selected entities of a block.
#include "database/block.h"

#include "database/drawing.h"
#include "database/entity.h"
#include "database/undo_steps.h"
#include "database/view.h"
#include "database/view_display.h"
#include "database/view_table.h"
#include "foundation/engine_options.h"
#include "foundation/ge_line.h"
#include "foundation/ge_rect.h"
#include "foundation/host_events.h"

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace kx {

namespace block_transforms_detail {

// Regenerating one entity looks its group up in each view's list; past this many a whole
// regeneration, one walk of the block, is cheaper than as many lookups.
constexpr size_t kMostSingleRegens = 64;

void RegenEdited(KxDbDrawing* drawing, std::span<KxDbEntity* const> edited)
{
    if (!drawing)
        return;
    if (edited.size() > kMostSingleRegens) {
        drawing->RegenViews(nullptr);
        return;
    }
    for (KxDbEntity* entity : edited)
        drawing->RegenViews(entity);
}

// The selection moved or turned in place: past the single regenerations, the views follow it rather
// than rebuild every group, which costs as much as the motion itself.
void ShowMotion(KxDbBlock& block, std::span<KxDbEntity* const> edited, const KxEntityMotion& motion)
{
    KxDbDrawing* drawing = block.Drawing();
    if (drawing && edited.size() > kMostSingleRegens)
        drawing->FollowMotionInViews(block, motion);
    else
        RegenEdited(drawing, edited);
}

// The selected entities, in selection order.
std::vector<KxDbEntity*> Selected(const KxSelSet& selection)
{
    std::vector<KxDbEntity*> entities;
    entities.reserve(size_t(selection.Count()));
    for (KxEntPtr* entry = selection.First(); entry; entry = entry->NextPtr())
        entities.push_back(entry->entity);
    return entities;
}

} // namespace block_transforms_detail

using block_transforms_detail::RegenEdited;

void KxDbBlock::RebuildActiveGrips()
{
    KxDbDrawing* drawing = Drawing();
    auto* view = drawing ? static_cast<KxDbView*>(drawing->Views().Active()) : nullptr;
    KxDbBlock* shown = view && view->Block() ? view->Block() : this;
    shown->selection_.BuildGrips();
}

template <class Slot, class Report, class PushStep>
void KxDbBlock::TransformSelection(bool copy, bool reselect, bool copyEvents, const KxEntityMotion* motion, Slot slot,
                                   Report report, PushStep push)
{
    const bool unselectAfter = CurrentOptions().unselectAfter;
    if (unselectAfter)
        reselect = false;
    std::vector<KxDbEntity*> copies;
    KxUndoEntities edited;
    edited.reserve(size_t(selection_.Count()));
    for (KxEntPtr* entry = selection_.First(); entry; entry = entry->NextPtr()) {
        KxDbEntity* entity = entry->entity;
        if (copy) {
            // A source whose copy cannot be made is skipped.
            entity = entity->CloneInto(this, nullptr);
            if (!entity)
                continue;
            if (copyEvents)
                NotifyEntAdded(entity);
            if (reselect)
                copies.push_back(entity);
        }
        slot(*entity);
        report(*entity);
        edited.push_back(entity);
    }
    // Copies are new entities with no group to follow.
    if (motion && !copy)
        block_transforms_detail::ShowMotion(*this, edited, *motion);
    else
        RegenEdited(Drawing(), edited);
    // What its own transform left as it was records no step.
    if (!copy)
        std::erase_if(edited, [](const KxDbEntity* entity) { return entity->FollowsItsBoundary(); });
    // The step takes the list over: a million selected entities are not gathered one by one.
    if (GathersUndo())
        undo_.GatherAll(std::move(edited));
    if (copy)
        undo_.PushCreate();
    else
        push();
    if (unselectAfter || reselect)
        Unselect();
    for (KxDbEntity* made : copies)
        if (made->IsSelectable())
            selection_.SetEntitySelected(*made, true);
    RebuildActiveGrips();
}

void KxDbBlock::SelMove(const CGePoint& displacement, bool copy, bool reselect)
{
    const KxEntityMotion motion{false, displacement, {}, 0};
    TransformSelection(
        copy, reselect, true, &motion, [&](KxDbEntity& entity) { entity.Move(displacement); },
        [&](KxDbEntity& entity) {
            FireHostEvent<HostEvent::EntMove>(static_cast<void*>(&entity), displacement.x, displacement.y, 0);
        },
        [&] { undo_.PushMove(displacement); });
}

void KxDbBlock::SelScale(const CGePoint& base, bool copy, bool reselect, double factor)
{
    TransformSelection(
        copy, reselect, false, nullptr, [&](KxDbEntity& entity) { entity.Scale(&base, factor, factor); },
        [&](KxDbEntity& entity) {
            FireHostEvent<HostEvent::EntScale>(static_cast<void*>(&entity), base.x, base.y, factor, 0);
        },
        [&] { undo_.PushScale(base, factor, factor); });
}

void KxDbBlock::SelRotate(const CGePoint& centre, bool copy, bool reselect, double angle)
{
    const KxEntityMotion motion{true, {}, centre, angle};
    TransformSelection(
        copy, reselect, false, &motion, [&](KxDbEntity& entity) { entity.Rotate(&centre, angle); },
        [&](KxDbEntity& entity) {
            FireHostEvent<HostEvent::EntRotate>(static_cast<void*>(&entity), centre.x, centre.y, angle, 0);
        },
        [&] { undo_.PushRotate(centre, angle); });
}

void KxDbBlock::SelMirror(const CGePoint& first, const CGePoint& second, bool copy, bool reselect)
{
    const CGeLine axis(first, second);
    TransformSelection(
        copy, reselect, false, nullptr, [&](KxDbEntity& entity) { entity.Mirror(axis); },
        [&](KxDbEntity& entity) {
            FireHostEvent<HostEvent::EntMirror>(static_cast<void*>(&entity), first.x, first.y, second.x, second.y, 0);
        },
        [&] { undo_.PushMirror(first, second); });
}

void KxDbBlock::SelStretch(const CGePoint& displacement)
{
    const std::vector<KxDbEntity*> edited = block_transforms_detail::Selected(selection_);
    std::unique_ptr<KxUndoReshape> step = GathersUndo() ? std::make_unique<KxUndoReshape>(edited) : nullptr;
    for (KxDbEntity* entity : edited)
        entity->Stretch(CGeRect(), displacement);
    if (step)
        undo_.Push(std::move(step));
    RegenEdited(Drawing(), edited);
    if (CurrentOptions().unselectAfter)
        Unselect();
    RebuildActiveGrips();
}

void KxDbBlock::SelSetColor(uint32_t color)
{
    const std::vector<KxDbEntity*> edited = block_transforms_detail::Selected(selection_);
    for (KxDbEntity* entity : edited)
        entity->SetColor(color);
    RegenEdited(Drawing(), edited);
    if (CurrentOptions().unselectAfter)
        Unselect();
}

} // namespace kx
