#pragma once
// The filter every program selection loads through: an entity counts when it is not erased, its
// layer is shown and it carries no exclusion mark.
#include "engine/api/Kadrix.h"

#include <vector>

bool IsSelectable(KxHandle entity);
// The block's selectable entities on the layer (any layer when null), in the block's order.
std::vector<KxHandle> SelectableEntities(KxHandle block, KxHandle layer);
