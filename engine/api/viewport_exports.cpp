// The view and the frozen layers of a viewport.
#include "database/layer.h"
#include "engine/api/export_frame.h"
#include "entities/viewport.h"

using namespace kx;

namespace viewport_exports_detail {

KxDbViewport* AsViewport(KxHandle handle)
{
    return static_cast<KxDbViewport*>(AsEntity(handle, kEntViewport));
}

KxDbLayer* AsLayer(KxHandle handle)
{
    return static_cast<KxDbLayer*>(AsTableRecord(handle, int(KxObjectType::Layer)));
}

} // namespace viewport_exports_detail

extern "C" {

// A scale not above 0 keeps the current one; the angle is normalised.
int kxVportSetView(KxHandle viewport, double centreX, double centreY, double scale, double angle)
{
    return ApplyTo(viewport_exports_detail::AsViewport(viewport), [&](KxDbViewport& shown) {
        shown.SetView({centreX, centreY}, scale, angle);
    });
}

int kxVportFrolClear(KxHandle viewport)
{
    return ApplyTo(viewport_exports_detail::AsViewport(viewport),
                   [](KxDbViewport& shown) { shown.ClearFrozenLayers(); });
}

// A layer already frozen in the viewport is not listed twice; the answer is 1 all the same.
int kxVportFrolAdd(KxHandle viewport, KxHandle layer)
{
    using namespace viewport_exports_detail;
    KxDbViewport* shown = AsViewport(viewport);
    KxDbLayer* frozen = AsLayer(layer);
    if (!shown || !frozen)
        return 0;
    if (!shown->FindFrozenLayer(frozen))
        shown->AddFrozenLayer(frozen);
    return 1;
}

KxHandle kxVportFrolGet(KxHandle viewport, int indexFrom0)
{
    const KxDbViewport* shown = viewport_exports_detail::AsViewport(viewport);
    return shown ? ToHandle(static_cast<KxDbTableRecord*>(shown->FrozenLayerAt(indexFrom0))) : nullptr;
}

int kxVportIsFrol(KxHandle viewport, KxHandle layer)
{
    using namespace viewport_exports_detail;
    const KxDbViewport* shown = AsViewport(viewport);
    const KxDbLayer* frozen = AsLayer(layer);
    return shown && frozen && shown->FindFrozenLayer(frozen) ? 1 : 0;
}

} // extern "C"
