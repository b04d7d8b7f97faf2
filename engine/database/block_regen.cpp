// Regeneration: the block's entities describe themselves into a view's display list, one group per
// entity, or into the open group of a block reference that shows the block.
#include "database/block.h"

#include "database/entity.h"
#include "database/view_display.h"
#include "database/view_state.h"
#include "foundation/host_events.h"

namespace kx {

namespace block_regen_detail {

// The entity in a group of its own: its old group reused, or a new one.
void RebuildInOwnGroup(KxDbEntity& entity, KxViewState& view, KxViewDisplay& display, int mode)
{
    display.BeginGroup(entity);
    entity.BuildDisplay(view, nullptr, mode);
    display.EndGroup();
}

} // namespace block_regen_detail

void KxDbBlock::RegenEntityDisplay(KxDbEntity& entity, KxViewState& view, int mode)
{
    KxViewDisplay* display = view.Display();
    if (!display || entity.Block() != this)
        return;
    entity.RefreshGeometry();
    entity.SetFlagBits(kEntFlagInReference, false);
    block_regen_detail::RebuildInOwnGroup(entity, view, *display, mode);
}

void KxDbBlock::FollowMotionDisplay(KxViewState& view, const KxEntityMotion& motion)
{
    KxViewDisplay* display = view.Display();
    if (!display)
        return;
    display->FollowMotion(
        motion,
        [](const CDispDbEnt& shown) {
            const auto& entity = static_cast<const KxDbEntity&>(shown);
            if (entity.IsErased())
                return KxGroupFate::Keep;
            if (entity.IsSelected())
                return entity.DisplayFollowsMotion() ? KxGroupFate::Follow : KxGroupFate::Rebuild;
            return entity.HasFlag(kEntFlagRefresh) ? KxGroupFate::Rebuild : KxGroupFate::Keep;
        },
        [&view](CDispDbEnt& shown) {
            auto& entity = static_cast<KxDbEntity&>(shown);
            entity.RefreshGeometry();
            entity.SetFlagBits(kEntFlagInReference, false);
            entity.BuildDisplay(view, nullptr, 0);
        });
    hatchRefreshPending = 0;
}

void KxDbBlock::RegenDisplay(KxViewState& view, const CGeInsertXform* chain, int mode)
{
    using namespace block_regen_detail;
    KxViewDisplay* display = view.Display();
    if (!display)
        return;
    const bool ownGroups = chain == nullptr;
    void* drawing = static_cast<void*>(Drawing());
    const int total = EntityCount();
    // The host may stop the regeneration at any step (long work the user cancelled, which puts back
    // what it did and regenerates again): the list then shows the entities built so far.
    bool stopped = ownGroups && FireHostEvent<HostEvent::Regen>(drawing, static_cast<void*>(&view), 0) != 0;
    int handled = 0;
    int lastPercent = 0;
    for (KxDbEntity* entity = stopped ? nullptr : FirstEntity(); entity; entity = entity->NextEntity()) {
        if (entity->IsErased())
            continue;
        entity->RefreshGeometry();
        entity->SetFlagBits(kEntFlagInReference, !ownGroups);
        if (!ownGroups) {
            entity->BuildDisplay(view, chain, mode);
            continue;
        }
        display->BeginNewGroup(*entity);
        entity->BuildDisplay(view, nullptr, mode);
        display->EndGroup();
        const int percent = int(++handled * 100.0 / total + 0.5);
        if (percent > lastPercent) {
            lastPercent = percent;
            if (FireHostEvent<HostEvent::Regen>(drawing, static_cast<void*>(&view), percent) != 0) {
                stopped = true;
                break;
            }
        }
    }
    if (!ownGroups)
        return;
    // The start was reported: so is the end, also for a block without a live entity or a stopped
    // regeneration, or the host's progress display would wait for it.
    FireHostEvent<HostEvent::Regen>(drawing, static_cast<void*>(&view), 100);
    // A boundary that changed while the entities above were rebuilt flags its hatches again.
    if (hatchRefreshPending && !stopped) {
        bool rebuilt = false;
        for (KxDbEntity* entity = FirstEntity(); entity; entity = entity->NextEntity()) {
            if (entity->TypeCode() != kEntHatch || entity->IsErased() || !entity->HasFlag(kEntFlagRefresh))
                continue;
            entity->RefreshGeometry();
            RebuildInOwnGroup(*entity, view, *display, mode);
            rebuilt = true;
        }
        hatchRefreshPending = 0;
        // The list's extents still hold where the rebuilt hatches were drawn first.
        if (rebuilt)
            display->ComputeExtents(false);
    }
}

} // namespace kx
