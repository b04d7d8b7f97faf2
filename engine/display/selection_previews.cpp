/*
 * Shows an edit of the selection by carrying it out on the real entities, building the result into
 * a display list and restoring the geometry from a snapshot. Move, rotate, scale, mirror and
 * stretch differ in the slot they give to PreviewSelection, which builds into its own copy of the
 * view and ends in PaintPreview. The grip preview runs the same cycle once per marked grip, but
 * builds into the caller's view and leaves the painting to the caller. A PreviewScope stands
 * around both loops and has to be opened before the first transform.
 */
#include "display/selection_previews.h"

#include "database/block.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/grip.h"
#include "database/view_display.h"
#include "database/view_state.h"
#include "display/draw_settings.h"
#include "display/view_paint.h"
#include "foundation/engine_options.h"
#include "foundation/ge_line.h"
#include "foundation/ge_rect.h"
#include "foundation/host_events.h"

#include <cstdint>

namespace kx {

namespace selection_previews_detail {

constexpr uint32_t kPaperBackground = 0xFFFFFF;

// What a preview must leave as it found it: the events switch (off meanwhile, so that the slots fire
// nothing), the block's transform switch (on meanwhile, so that hatches know their boundary moves for
// display only) and the drawing's modified mark, which the transform slots set.
class PreviewScope {
public:
    // The modified mark is read here, before a slot can set it. A block without a drawing counts
    // as unmodified, and the destructor then has no mark to clear.
    explicit PreviewScope(KxDbBlock& block)
        : block_(block),
          drawing_(block.Drawing()),
          wasModified_(drawing_ && drawing_->IsModified())
    {
        block_.transformSwitch = 1;
    }
    // This body runs before the members are destroyed, so the mark is cleared while events are
    // still off. A drawing that was modified before the preview keeps its mark.
    ~PreviewScope()
    {
        block_.transformSwitch = 0;
        if (drawing_ && !wasModified_)
            drawing_->ClearModified();
    }
    // A copy would run the destructor a second time and reset the switches while the first scope
    // is still in use.
    PreviewScope(const PreviewScope&) = delete;
    PreviewScope& operator=(const PreviewScope&) = delete;

    // Whether the host's preview callbacks are called: the switch as it was before.
    bool EventsWereOn() const { return eventsOff_.WasOn(); }

private:
    KxDbBlock& block_;
    // Has to be declared before wasModified_, whose initialiser reads it: members are initialised
    // in the order of declaration.
    KxDbDrawing* drawing_;
    bool wasModified_;
    ScopedEventsOff eventsOff_;
};

// Each selected entity transformed by the slot, drawn into a working copy of the view and put back;
// then the copy painted in the drag pen.
template <class Slot>
void PreviewSelection(KxDbBlock& block, platform::Canvas& dc, const KxViewState& view, Slot slot)
{
    PreviewScope scope(block);
    KxViewState work(view);
    // One buffer serves the whole selection, because an entity is restored before the next one is
    // saved.
    alignas(double) unsigned char snapshot[KxDbEntity::kGeomSnapshotBytes];
    for (const KxEntPtr* entry = block.Selection().First(); entry; entry = entry->NextPtr()) {
        KxDbEntity& entity = *entry->entity;
        entity.GetGeomSnapshot(snapshot);
        // The order is fixed: save, transform, build, restore. Building before the slot would show
        // the entity in its old place, and restoring before the build would lose the edit.
        slot(entity, scope.EventsWereOn());
        BuildInto(entity, work);
        entity.SetGeomSnapshot(snapshot);
    }
    // By now the entities have their old geometry back; the picture comes from the groups in the
    // working copy alone.
    PaintPreview(block, work, dc);
}

} // namespace selection_previews_detail

using selection_previews_detail::PreviewSelection;

void BuildInto(KxDbEntity& entity, KxViewState& view)
{
    KxViewDisplay* display = view.Display();
    if (!display)
        return;
    // The entity may have been transformed just before, so its geometry is refreshed before the
    // display is built from it.
    entity.RefreshGeometry();
    display->BeginNewGroup(entity);
    entity.BuildDisplay(view, nullptr, 1);
    display->EndGroup();
}

// The list is fetched after the clearing, so the pointer cannot be one from before it. The
// entities are built as they stand, which is why no snapshot or PreviewScope is needed. The
// extents come last, when the groups they are taken from are complete; an empty selection still
// updates them.
void BuildBlockPreview(KxViewState& view, KxDbBlock& source)
{
    view.ClearDisplay();
    KxViewDisplay* display = view.Display();
    if (!display)
        return;
    for (KxEntPtr* entry = source.Selection().First(); entry; entry = entry->NextPtr()) {
        KxDbEntity& entity = *entry->entity;
        entity.RefreshGeometry();
        display->BeginNewGroup(entity);
        entity.BuildDisplay(view, nullptr, 0);
        display->EndGroup();
    }
    view.UpdateExtents();
}

void PreviewSelMove(KxDbBlock& block, const CGePoint& displacement, platform::Canvas& dc, const KxViewState& view)
{
    PreviewSelection(block, dc, view, [&](KxDbEntity& entity, bool events) {
        entity.Move(displacement);
        // Fired after the move and before the build, so the host meets the entity at its displaced
        // place. The earlier state of the events switch has to be handed in, as the switch itself
        // is off during the preview.
        FirePreviewEvent<HostEvent::EntMove>(events, static_cast<void*>(&entity), displacement.x, displacement.y, 1);
    });
}

void PreviewSelRotate(KxDbBlock& block, const CGePoint& centre, platform::Canvas& dc, const KxViewState& view,
                      double angle)
{
    PreviewSelection(block, dc, view, [&](KxDbEntity& entity, bool events) {
        entity.Rotate(&centre, angle);
        FirePreviewEvent<HostEvent::EntRotate>(events, static_cast<void*>(&entity), centre.x, centre.y, angle, 1);
    });
}

void PreviewSelScale(KxDbBlock& block, const CGePoint& base, platform::Canvas& dc, const KxViewState& view,
                     double factor)
{
    PreviewSelection(block, dc, view, [&](KxDbEntity& entity, bool events) {
        // One factor serves both axes, so the preview scales evenly about the base point.
        entity.Scale(&base, factor, factor);
        FirePreviewEvent<HostEvent::EntScale>(events, static_cast<void*>(&entity), base.x, base.y, factor, 1);
    });
}

// The second point stands before the first in the parameter list. Both have the same type, so
// swapped arguments compile without a word; the axis and the host event take them as first, then
// second.
void PreviewSelMirror(KxDbBlock& block, const CGePoint& second, const CGePoint& first, platform::Canvas& dc,
                      const KxViewState& view)
{
    const CGeLine axis(first, second);
    PreviewSelection(block, dc, view, [&](KxDbEntity& entity, bool events) {
        entity.Mirror(axis);
        FirePreviewEvent<HostEvent::EntMirror>(events, static_cast<void*>(&entity), first.x, first.y, second.x,
                                               second.y, 1);
    });
}

void PreviewSelStretch(KxDbBlock& block, const CGePoint& displacement, platform::Canvas& dc, const KxViewState& view)
{
    PreviewSelection(block, dc, view, [&](KxDbEntity& entity, bool) { entity.Stretch(CGeRect(), displacement); });
}

void PreviewGripMove(KxDbBlock& block, KxViewState& view, const CGePoint& point, double angle)
{
    selection_previews_detail::PreviewScope scope(block);
    // The host's changes stay in force for the later grips of the same call.
    double x = point.x;
    double y = point.y;
    double a = angle;
    alignas(double) unsigned char snapshot[KxDbEntity::kGeomSnapshotBytes];
    for (const KxGrip* grip = block.Selection().FirstGrip(); grip; grip = grip->NextGrip()) {
        if (!grip->selected)
            continue;
        KxDbEntity& entity = *grip->entity;
        entity.GetGeomSnapshot(snapshot);
        // Unlike in the selection previews, the host is asked before the entity changes. It gets
        // x, y and the angle by address and can alter them; a nonzero answer skips the grip.
        if (FirePreviewEvent<HostEvent::GripMove>(scope.EventsWereOn(), static_cast<void*>(&entity), grip->index, &x,
                                                  &y, &a, 1) != 0)
            continue;
        // Build and restore happen only when MoveGrip reports success, so a false result has to
        // mean unchanged geometry. An entity with two marked grips is drawn twice, each time from
        // its restored geometry, so the two moves do not add up.
        if (entity.MoveGrip(grip->index, DraggedGripPoint(entity, grip->index, CGePoint(x, y)), a, false)) {
            BuildInto(entity, view);
            entity.SetGeomSnapshot(snapshot);
        }
    }
}

void PaintPreview(const KxDbBlock& block, KxViewState& view, platform::Canvas& dc)
{
    using namespace selection_previews_detail;
    const EngineOptions& options = CurrentOptions();
    KxDrawSettings& settings = DrawSettings();
    const uint32_t background =
        block.Type() == kBlockPaperSpace ? kPaperBackground : view.GetColor(kViewBackground, false);
    settings.dragPenStyle = options.dragPenStyle;
    settings.dragPenWidth = options.dragPenSize;
    // On a black background (0) the result is DRAGPENCOLOR itself, on white its complement:
    // 0x0000FF becomes 0xFFFF00. The mask keeps the 24 colour bits. These settings are shared, so
    // they have to be written before the list is painted.
    settings.dragColor = (background ^ options.dragPenColor) & 0xFFFFFF;
    PaintDisplayList(view, dc);
}

} // namespace kx
