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
    id = frozen->id;
}

KxDbViewportBase::KxDbViewportBase(KxDbBlock* block, uint64_t objectId) : KxDbEntity(block, kEntViewport, objectId)
{
    sheet_.Set(0, 0, 10, 10);
    UpdateView(false);
}

void KxDbViewportBase::UpdateView(bool refresh)
{
    const CGeRect shown = MakePickRect(viewCenter_, sheet_.Width() * viewScale_, sheet_.Height() * viewScale_);
    if (viewAngle_ == 0) {
        viewWindow_ = shown;
    } else {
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
    UpdateView(refresh);
    Changed(propertyId);
}

void KxDbViewportBase::SetView(const CGePoint& centre, double scale, double angle)
{
    viewCenter_ = centre;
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
    if (!(scale > 0))
        return;
    viewScale_ = scale;
    ViewChanged(kPropVportView, refresh);
}

void KxDbViewportBase::FollowSheet(const CGeRect& before, const CGeRect& after)
{
    if (!(before.Width() > 0 && before.Height() > 0 && after.Width() > 0 && after.Height() > 0))
        return;
    const double acrossX = after.Width() / before.Width();
    const double acrossY = after.Height() / before.Height();
    const auto x = [&](double at) { return after.x1 + (at - before.x1) * acrossX; };
    const auto y = [&](double at) { return after.y1 + (at - before.y1) * acrossY; };
    sheet_.Set(x(sheet_.x1), y(sheet_.y1), x(sheet_.x2), y(sheet_.y2));
    viewScale_ /= std::min(acrossX, acrossY);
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
