#include "app/model/layer_replacement.h"

#include "app/model/drawing_records.h"
#include "app/model/engine_api.h"
#include "app/model/engine_properties.h"
#include "app/model/table_cursor.h"

namespace layer_replacement_detail {

KxHandle ModelSpace(KxHandle drawing)
{
    return EngineApi::kxDrwGetFirstObject(drawing, cTable::kBlock);
}

// Erased entities are only marked; the purge then takes them out of model space at once.
void DeleteEntities(KxHandle drawing, const std::vector<KxHandle>& entities)
{
    if (entities.empty())
        return;
    for (KxHandle entity : entities)
        EngineApi::kxEntErase(entity, 1);
    EngineApi::kxBlockPurge(ModelSpace(drawing));
}

} // namespace layer_replacement_detail

using namespace layer_replacement_detail;

LayerReplacement::LayerReplacement(KxHandle drawing, const std::u16string& name)
    : drawing_(drawing),
      formerLayer_(FindNamedObject(drawing, name, cTable::kLayer)),
      formerCurrent_(PropHandle(drawing, kxPropDrawingCurrentLayer)),
      wasModified_(PropBool(drawing, kxPropDrawingModified)),
      undoStep_(ModelSpace(drawing))
{
    if (!formerLayer_)
        return;
    const KxHandle block = ModelSpace(drawing);
    for (KxHandle e = EngineApi::kxBlockGetFirstEnt(block); e; e = EngineApi::kxBlockGetNextEnt(block, e))
        if (PropHandle(e, kxPropEntLayer) == formerLayer_)
            former_.push_back(e);
}

bool LayerReplacement::Complete(const std::function<bool()>& goesOn)
{
    // The former entities are hidden while the views are regenerated, not yet kept for the undo
    // step: a cancel meanwhile shows them again.
    for (KxHandle entity : former_)
        EngineApi::kxEntErase(entity, 1);
    EngineApi::kxDrwRegenViews(drawing_, nullptr);
    completed_ = true;
    if (!goesOn()) {
        for (KxHandle entity : former_)
            EngineApi::kxEntErase(entity, 0);
        TakeBack();
        EngineApi::kxDrwRegenViews(drawing_, nullptr);
        return false;
    }
    if (!formerLayer_) {
        // The new layer is empty and has no data yet: Ctrl+Z leaves it so.
        EngineApi::kxLayerUndoKeep(PropHandle(drawing_, kxPropDrawingCurrentLayer), ModelSpace(drawing_));
        return true;
    }
    // Erased in the step, not freed, so that Ctrl+Z brings them back.
    EngineApi::kxLayerUndoKeep(formerLayer_, ModelSpace(drawing_));
    for (KxHandle entity : former_) {
        EngineApi::kxEntErase(entity, 0);
        EngineApi::kxEntUndoKeep(entity);
        EngineApi::kxEntErase(entity, 1);
    }
    return true;
}

void LayerReplacement::TakeBack()
{
    DeleteEntities(drawing_, added_);
    const KxHandle filled = PropHandle(drawing_, kxPropDrawingCurrentLayer);
    PutHandle(drawing_, kxPropDrawingCurrentLayer, formerCurrent_);
    if (!formerLayer_ && filled != formerCurrent_)
        EngineApi::kxDrwDeleteObject(drawing_, filled);
    PutBool(drawing_, kxPropDrawingModified, wasModified_);
}

LayerReplacement::~LayerReplacement()
{
    if (!completed_)
        TakeBack();
}
