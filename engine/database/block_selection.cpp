// The block operations that change its selection, each reported to the host by the Selection event,
// and the pick-mark protocol: the drawing window marks the entities its pick hits, SelectMarked takes
// them.
#include "database/block.h"

#include "database/drawing.h"
#include "database/entity.h"
#include "database/layer_table.h"
#include "database/view_state.h"
#include "foundation/engine_options.h"
#include "foundation/ge_rect.h"
#include "foundation/host_events.h"

namespace kx {

void KxDbBlock::FireSelection(int mode, int changed, KxDbEntity* entity)
{
    FireHostEvent<HostEvent::Selection>(static_cast<void*>(Drawing()), HostObject{this}, mode, changed,
                                        HostObject{entity}, selection_.Count());
}

void KxDbBlock::Unselect()
{
    const bool wasEmpty = selection_.Count() == 0;
    selection_.Clear();
    if (!wasEmpty)
        FireSelection(0, 0, nullptr);
}

bool KxDbBlock::SelectEnt(KxDbEntity& entity, bool select)
{
    // The selection of one block must never hold another block's entity: that block would free it
    // without telling this one.
    if (entity.Block() != this || !selection_.SetEntitySelected(entity, select))
        return false;
    selection_.BuildGrips();
    FireSelection(select ? 1 : 0, 1, &entity);
    return true;
}

template <class Pick>
int KxDbBlock::SelectAllWhere(Pick pick)
{
    Unselect();
    // Erased entities wait in the block for undo or a purge; selected, the next edit would move or
    // copy what the user no longer sees.
    for (KxDbEntity* entity = FirstEntity(); entity; entity = entity->NextEntity())
        if (!entity->IsErased() && pick(*entity))
            selection_.SetEntitySelected(*entity, true);
    FireSelection(1, 0, nullptr);
    return selection_.Count();
}

int KxDbBlock::SelectAll()
{
    return SelectAllWhere([](const KxDbEntity&) { return true; });
}

int KxDbBlock::SelectAllOnLayer()
{
    const KxDbTableRecord* current = Drawing() ? Drawing()->Layers().Active() : nullptr;
    return SelectAllWhere([current](const KxDbEntity& entity) { return entity.Layer() == current; });
}

void KxDbBlock::SelectMarked(bool toggle)
{
    // With PICKADD on a plain pick adds and a toggled pick removes; with it off a toggled pick adds
    // and a plain pick replaces the selection.
    const bool pickAdd = CurrentOptions().pickAdd;
    const bool remove = pickAdd && toggle;
    if (!pickAdd && !toggle)
        Unselect();

    // Removing walks the selection once rather than searching it for each marked entity: a window
    // over a large selection stays linear.
    int changed = 0;
    KxDbEntity* lastChanged = nullptr;
    if (remove) {
        changed = selection_.DeselectMarked(lastChanged);
    } else {
        for (KxDbEntity* entity = FirstEntity(); entity; entity = entity->NextEntity()) {
            if (entity->HasFlag(kEntFlagPickMark) && selection_.SetEntitySelected(*entity, true)) {
                ++changed;
                lastChanged = entity;
            }
        }
    }
    ClearMarks();
    if (changed == 0)
        return;
    selection_.BuildGrips();
    FireSelection(remove ? 0 : 1, changed, changed == 1 ? lastChanged : nullptr);
}

void KxDbBlock::ClearMarks()
{
    for (KxDbEntity* entity = FirstEntity(); entity; entity = entity->NextEntity())
        entity->SetMark(false);
}

bool KxDbBlock::SelBoundaryExtents(CGeRect* extents, const KxViewState* view) const
{
    if (extents)
        extents->Clear();
    bool found = false;
    for (const KxEntPtr* entry = selection_.First(); entry; entry = entry->NextPtr()) {
        switch (entry->entity->TypeCode()) {
        case kEntPolyline:
        case kEntCircle:
        case kEntArc:
        case kEntEllipse:
        case kEntRect:
            break;
        default:
            continue;
        }
        found = true;
        // An entity not on display has no extents to add (a zero rectangle would pull in the origin).
        CGeRect box;
        if (extents && view && view->GetEntityExtents(*entry->entity, box))
            extents->Unite(box);
    }
    return found;
}

} // namespace kx
