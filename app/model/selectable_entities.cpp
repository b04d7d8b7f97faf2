/*
 * Decides which entities a selection may hold, and walks a block to collect those that pass,
 * optionally from one layer.
 */
#include "app/model/selectable_entities.h"

#include "app/model/engine_properties.h"
#include "app/model/entity.h"

bool IsSelectable(KxHandle entity)
{
    const cEnt e(entity);
    return !e.IsErased() && e.IsLayerShown() && !e.IsExcluded();
}

std::vector<KxHandle> SelectableEntities(KxHandle block, KxHandle layer)
{
    std::vector<KxHandle> found;
    PutBool(nullptr, kxPropGlobalWalksSkipErased, false); // the walk then gives every entity, erased ones included
    // The cheaper layer comparison comes first, so entities of other layers skip the wrapper and
    // its three tests.
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(block); e; e = EngineApi::kxBlockGetNextEnt(block, e))
        if ((!layer || PropHandle(e, kxPropEntLayer) == layer) && IsSelectable(e))
            found.push_back(e);
    return found;
}
