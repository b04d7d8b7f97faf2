/*
 * Keeps a viewport's frame on the sheet and the model window seen through it. The window is
 * derived from the view's centre, scale and angle and the frame's size, so a setter that alters
 * one of these goes through ViewChanged, which recomputes it and then reports the property. Frozen
 * layers sit in a separate list that is walked from its first entry.
 */
#include "database/viewport_base.h"

#include "database/act_vport.h"
#include "database/block.h"
#include "database/drawing.h"
#include "database/layer.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/property_ids.h"

#include <algorithm>

namespace kx {

KxFrozenLayer::KxFrozenLayer(KxDbLayer* frozen) : layer(frozen)
{
    // Reads through the pointer, so the layer must not be null; AddFrozenLayer tests that first.
    id = frozen->id;
}

KxDbViewportBase::KxDbViewportBase(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntViewport, objectId)
{
    sheet_.Set(0, 0, 10, 10);
    UpdateView(false);
}

void KxDbViewportBase::UpdateView(bool refresh)
{
    // The scale multiplies sheet sizes into model sizes: a 10 by 10 frame at scale 2 asks for 20
    // by 20, so a larger scale shows more of the model.
    const CGeRect shown = MakePickRect(viewCenter_, sheet_.Width() * viewScale_, sheet_.Height() * viewScale_);
    if (viewAngle_ == 0) {
        viewWindow_ = shown;
    } else {
        // A turned view keeps the upright box round its outline: a 20 by 20 square turned by an
        // eighth of a circle gives about 28.3 by 28.3.
        CGeVertexList outline;
        outline.SetRect(shown);
        outline.Rotate(viewCenter_, viewAngle_);
        outline.GetExtents(viewWindow_);
    }
    if (!refresh)
        return;
    KxDbDrawing* drawing = GetDrawing();
    KxDbBlock* model = drawing ? drawing->ModelSpace() : nullptr;
    if (KxActVport* record = model ? model->FindActVport(*this) : nullptr)
        record->Update();
}

void KxDbViewportBase::ViewChanged(int propertyId, bool refresh)
{
    // The window is brought up to date before the change is reported, so a reaction to it finds
    // the new values.
    UpdateView(refresh);
    Changed(propertyId);
}

void KxDbViewportBase::SetView(const CGePoint& centre, double scale, double angle)
{
    viewCenter_ = centre;
    // A scale not above 0 keeps the old one, while the centre and angle are still taken.
    if (scale > 0)
        viewScale_ = scale;
    viewAngle_ = NormalizeAngle(angle);
    ViewChanged(kPropVportView, true);
}

void KxDbViewportBase::SetViewCenter(const CGePoint& centre)
{
    viewCenter_ = centre;
    ViewChanged(kPropVportView, false);
}

void KxDbViewportBase::SetViewCenterX(double x)
{
    viewCenter_.x = x;
    ViewChanged(kPropVportView, true);
}

void KxDbViewportBase::SetViewCenterY(double y)
{
    viewCenter_.y = y;
    ViewChanged(kPropVportView, true);
}

void KxDbViewportBase::SetViewScale(bool refresh, double scale)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(scale > 0))
        return;
    viewScale_ = scale;
    ViewChanged(kPropVportView, refresh);
}

void KxDbViewportBase::MoveOntoSheet(const CGeRect& sheet)
{
    // Along each axis: the least move that brings the frame onto the sheet, or centred on it when it
    // is the larger.
    const auto shift = [](double low, double high, double sheetLow, double sheetHigh) {
        // On a sheet from 0 to 10, a frame from 8 to 12 moves by -2, and one from 0 to 16 is too
        // large and moves by -3, to lie from -3 to 13.
        if (high - low > sheetHigh - sheetLow)
            return (sheetLow + sheetHigh) / 2 - (low + high) / 2;
        return low < sheetLow ? sheetLow - low : high > sheetHigh ? sheetHigh - high : 0.0;
    };
    const double dx = shift(sheet_.x1, sheet_.x2, sheet.x1, sheet.x2);
    const double dy = shift(sheet_.y1, sheet_.y2, sheet.y1, sheet.y2);
    if (dx == 0 && dy == 0)
        return;
    sheet_.Set(sheet_.x1 + dx, sheet_.y1 + dy, sheet_.x2 + dx, sheet_.y2 + dy);
    ViewChanged(kPropVportSheet, true);
}

void KxDbViewportBase::SetViewAngle(double angle, bool refresh)
{
    viewAngle_ = angle;
    ViewChanged(kPropVportView, refresh);
}

void KxDbViewportBase::SetFixedScale(bool on)
{
    SetFlagBits(kVportFlagFixedScale, on);
    Changed(kxPropVportFixedScale);
}

int KxDbViewportBase::FrozenCount() const
{
    int count = 0;
    for (const KxFrozenLayer* frozen = FirstFrozen(); frozen; frozen = frozen->NextFrozen())
        ++count;
    return count;
}

void KxDbViewportBase::AddFrozenLayer(KxDbLayer* layer)
{
    if (layer)
        frozenLayers_.Append(new KxFrozenLayer(layer));
}

bool KxDbViewportBase::FindFrozenLayer(const KxDbLayer* layer) const
{
    for (const KxFrozenLayer* frozen = FirstFrozen(); frozen; frozen = frozen->NextFrozen())
        if (frozen->layer == layer)
            return true;
    return false;
}

KxDbLayer* KxDbViewportBase::FrozenLayerAt(int n) const
{
    KxFrozenLayer* frozen = FirstFrozen();
    for (int k = 0; frozen && k < n; ++k)
        frozen = frozen->NextFrozen();
    // A negative n skips the loop and would leave the first entry, hence the test here; an n past
    // the end has already run to null.
    return n >= 0 && frozen ? frozen->layer : nullptr;
}

bool KxDbViewportBase::GetVportState(int code, int& value) const
{
    value = 0;
    if (code != 1)
        return false;
    value = active_;
    return true;
}

} // namespace kx
