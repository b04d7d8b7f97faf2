// The active-viewport records that model space keeps for the viewports activated on layouts: finding
// the viewport under a point, activation, grip picking and dragging.
#include "database/act_vport.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/view.h"
#include "database/view_table.h"
#include "database/viewport_base.h"

#include <cmath>

namespace kx {

// Where viewports overlap, the first in entity order wins, which is the one drawn lower, since the
// list's tail is drawn last. Null means no hit.
KxDbViewportBase* KxDbBlock::GetVportAtPoint(const CGePoint& point) const
{
    for (KxDbEntity* entity = FirstEntity(); entity; entity = entity->NextEntity()) {
        if (entity->TypeCode() != kEntViewport || entity->IsErased())
            continue;
        auto* viewport = static_cast<KxDbViewportBase*>(entity);
        if (viewport->SheetRect().ContainsStrict(point))
            return viewport;
    }
    return nullptr;
}

KxActVport* KxDbBlock::FirstActVport() const
{
    return static_cast<KxActVport*>(actVports_.Head());
}

KxActVport* KxDbBlock::FindActVport(const KxDbViewportBase& viewport) const
{
    for (KxActVport* record = FirstActVport(); record; record = record->NextRecord())
        if (record->viewport == &viewport)
            return record;
    return nullptr;
}

// Here a viewport's active_ switch and its record change together, one record per viewport:
// switching on an active viewport, or off an inactive one, does nothing.
void KxDbBlock::SetVportActive(bool on, KxDbViewportBase* viewport)
{
    if (!viewport) {
        // Off without a viewport drops every record, as CopyEntsFrom does after a copy; on without
        // one has nothing to activate.
        if (!on)
            ForgetActVports([](const KxActVport&) { return true; });
        return;
    }
    KxActVport* record = FindActVport(*viewport);
    if (record && !on) {
        ForgetActVports([record](const KxActVport& each) { return &each == record; });
    } else if (!record && on) {
        record = static_cast<KxActVport*>(actVports_.Append(new KxActVport(viewport)));
        viewport->active_ = 1;
        record->Update();
    }
}

template <class Pick>
void KxDbBlock::ForgetActVports(Pick pick)
{
    for (KxActVport* record = FirstActVport(); record;) {
        // The successor is read first, because Delete may free the record.
        KxActVport* next = record->NextRecord();
        if (pick(*record)) {
            record->viewport->active_ = 0;
            actVports_.Delete(record);
        }
        record = next;
    }
}

void KxDbBlock::ForgetDeletedViewports(const KxDbBlock& owner)
{
    // The viewports about to be freed carry identifier 0; their switches are not touched.
    for (KxActVport* record = FirstActVport(); record;) {
        KxActVport* next = record->NextRecord();
        // The viewports must still be allocated at this point, since each record's viewport is
        // read. Records of viewports in other blocks stay.
        if (record->viewport->id == 0 && record->viewport->Block() == &owner)
            actVports_.Delete(record);
        record = next;
    }
}

KxActVport* KxDbBlock::ActVportAtPoint(const CGePoint& point) const
{
    for (KxActVport* record = FirstActVport(); record; record = record->NextRecord())
        if (record->ContainsPoint(point))
            return record;
    return nullptr;
}

// The tolerance applies to each axis, a square rather than a circle: with tolerance 2 a grip at
// (10, 10) is hit from (12, 8) but not from (12.5, 10).
bool KxDbBlock::PickActVportGrip(bool select, double tolerance, CGePoint& point)
{
    const bool dragging = GetGripActVport() != nullptr;
    for (KxActVport* record = FirstActVport(); record; record = record->NextRecord()) {
        for (int grip = 0; grip < KxActVportPoints::kGripCount; ++grip) {
            const CGePoint& at = record->points.Grip(grip);
            if (std::fabs(point.x - at.x) > tolerance || std::fabs(point.y - at.y) > tolerance)
                continue;
            // The dragged grip leaves point as it came, so the caller keeps the cursor's place
            // instead of the grip's stored one.
            if (grip == record->draggedGrip)
                return true;
            point = at;
            // A drag in progress in any record blocks a new one, so this path never holds two
            // grips at once.
            if (select && !dragging)
                record->draggedGrip = grip;
            return true;
        }
    }
    return false;
}

KxActVport* KxDbBlock::GetGripActVport() const
{
    for (KxActVport* record = FirstActVport(); record; record = record->NextRecord())
        if (record->draggedGrip >= 0)
            return record;
    return nullptr;
}

bool KxDbBlock::DragActVportGrip(KxActVport& record, const CGePoint& point, KxActVportPoints* preview)
{
    const int grip = record.draggedGrip;
    if (grip < 0 || grip >= KxActVportPoints::kGripCount)
        return false;
    if (grip == 0) {
        record.MoveTo(point, preview);
    } else if (grip == 1) {
        record.RotateTo(point, preview);
    } else if (record.viewport->FixedScale()) {
        // A kept scale makes a corner pan the view: the centre keeps its offset from the corner.
        const CGePoint& corner = record.points.Grip(grip);
        const CGePoint& centre = record.points.centre;
        // With the corner at (10, 10), the centre at (6, 7) and the point at (13, 9), the centre
        // goes to (9, 6): both shift by (3, -1).
        record.MoveTo({point.x - corner.x + centre.x, point.y - corner.y + centre.y}, preview);
    } else {
        record.ScaleTo(point, preview);
    }
    // A preview regenerates nothing. Otherwise the view is looked up by the block that holds the
    // viewport, not by this block, which holds the records.
    if (!preview && Drawing())
        if (KxDbView* view = Drawing()->Views().GetByBlock(record.viewport->Block()))
            view->Regen(nullptr);
    return true;
}

} // namespace kx
