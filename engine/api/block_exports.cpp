// The block family's upkeep, walks and lookups: emptying and purging a block (or a layer's entities),
// a host's edit as one undo step, sorting its entities, stepping through them in drawing order, counting them by layer and finding them
// by identifier or by the host's key.
#include "database/block.h"
#include "database/entity.h"
#include "database/layer.h"
#include "engine/api/export_frame.h"
#include "foundation/engine_options.h"
#include "foundation/handle_text.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

using namespace kx;

namespace block_exports_detail {

// While the engine hides erased entities from walks, a step goes on past them.
template <class Step>
KxHandle Walk(KxDbEntity* entity, Step step)
{
    if (CurrentOptions().walksSkipErased)
        while (entity && entity->IsErased())
            entity = step(*entity);
    return ToHandle(entity);
}

KxDbEntity* Next(const KxDbEntity& entity)
{
    return entity.NextEntity();
}

KxDbEntity* Previous(const KxDbEntity& entity)
{
    return static_cast<KxDbEntity*>(entity.Prev());
}

} // namespace block_exports_detail

extern "C" {

int kxBlockClear(KxHandle block, KxHandle layer)
{
    KxDbBlock* owner = AsBlock(block);
    if (!owner)
        return 0;
    owner->Clear(AsTableRecord(layer, int(KxObjectType::Layer)));
    return 1;
}

int kxBlockPurge(KxHandle block)
{
    KxDbBlock* owner = AsBlock(block);
    if (!owner)
        return 0;
    owner->Purge();
    return 1;
}

// A host's edit as one undo step, as a command's run is one: what the host adds, and the entities it
// keeps before changing them, are taken back together. Pairs nest into the outer one.
int kxBlockUndoStep(KxHandle block, int openFlag)
{
    KxDbBlock* owner = AsBlock(block);
    if (!owner)
        return 0;
    if (openFlag)
        owner->BeginUndoStep();
    else if (owner->UndoStack().StepOpen())
        owner->EndUndoStep();
    else
        return 0;
    return 1;
}

// The layer's extra data (the host's table description) as it is now joins the block's open step.
int kxLayerUndoKeep(KxHandle layer, KxHandle block)
{
    KxDbBlock* owner = AsBlock(block);
    KxDbTableRecord* record = AsTableRecord(layer, int(KxObjectType::Layer));
    return owner && record && owner->UndoKeepLayer(*record) ? 1 : 0;
}

int kxBlockSortEnts(KxHandle block, int byLayerFlag)
{
    KxDbBlock* owner = AsBlock(block);
    if (!owner)
        return 0;
    owner->SortEnts(byLayerFlag != 0);
    return 1;
}

// What was done before can no longer be taken back (a change that is not itself a step came between).
int kxBlockUndoClear(KxHandle block)
{
    KxDbBlock* owner = AsBlock(block);
    if (!owner)
        return 0;
    owner->UndoStack().Clear();
    return 1;
}

KxHandle kxBlockGetFirstEnt(KxHandle block)
{
    KxDbBlock* owner = AsBlock(block);
    return owner ? block_exports_detail::Walk(owner->FirstEntity(), block_exports_detail::Next) : nullptr;
}

int kxBlockCountLayerEnts(KxHandle block, int layerCount, const KxHandle* layers, int* counts)
{
    if (counts && layerCount > 0)
        std::fill_n(counts, layerCount, 0);
    const KxDbBlock* owner = AsBlock(block);
    if (!owner || layerCount < 0 || (layerCount > 0 && (!layers || !counts)))
        return 0;
    // One walk, without a handle handed out per entity: a host counting a million entities through
    // the walk and the layer property would pay three calls and a live-object entry for each. Layers
    // are few and neighbours mostly share one, so the last layer's counter is kept at hand.
    std::unordered_map<const KxDbTableRecord*, int> perLayer;
    const KxDbTableRecord* lastLayer = nullptr;
    int* lastCount = nullptr;
    int total = 0;
    for (const KxDbEntity* entity = owner->FirstEntity(); entity; entity = entity->NextEntity()) {
        if (entity->IsErased())
            continue;
        if (!lastCount || entity->Layer() != lastLayer) {
            lastLayer = entity->Layer();
            lastCount = &perLayer[lastLayer];
        }
        ++*lastCount;
        ++total;
    }
    for (int i = 0; i < layerCount; ++i) {
        // A null handle asks for the entities on no layer; a handle that is no layer counts none.
        const KxDbTableRecord* layer = layers[i] ? AsTableRecord(layers[i], int(KxObjectType::Layer)) : nullptr;
        if (layers[i] && !layer)
            continue;
        const auto found = perLayer.find(layer);
        counts[i] = found == perLayer.end() ? 0 : found->second;
    }
    return total;
}

KxHandle kxBlockGetLastEnt(KxHandle block)
{
    KxDbBlock* owner = AsBlock(block);
    return owner ? block_exports_detail::Walk(owner->LastEntity(), block_exports_detail::Previous) : nullptr;
}

KxHandle kxBlockGetNextEnt(KxHandle block, KxHandle entity)
{
    using namespace block_exports_detail;
    KxDbEntity* from = AsEntity(entity);
    return AsBlock(block) && from ? Walk(Next(*from), Next) : nullptr;
}

KxHandle kxBlockGetPrevEnt(KxHandle block, KxHandle entity)
{
    using namespace block_exports_detail;
    KxDbEntity* from = AsEntity(entity);
    return AsBlock(block) && from ? Walk(Previous(*from), Previous) : nullptr;
}

KxHandle kxBlockGetEntByID(KxHandle block, int identifier)
{
    KxDbBlock* owner = AsBlock(block);
    return owner ? ToHandle(owner->GetEntByID(uint64_t(int64_t(identifier)))) : nullptr;
}

KxHandle kxBlockGetEntByIDH(KxHandle block, const KxChar* identifier)
{
    KxDbBlock* owner = AsBlock(block);
    if (!owner || !identifier || !*identifier)
        return nullptr;
    return ToHandle(owner->GetEntByID(HexToHandle(identifier)));
}

KxHandle kxBlockGetEntByKey(KxHandle block, int key)
{
    KxDbBlock* owner = AsBlock(block);
    if (!owner)
        return nullptr;
    for (KxDbEntity* entity = owner->FirstEntity(); entity; entity = entity->NextEntity())
        if (entity->UserData() == key)
            return ToHandle(entity);
    return nullptr;
}

int kxLayerClear(KxHandle layer, KxHandle block)
{
    auto* record = static_cast<KxDbLayer*>(AsTableRecord(layer, int(KxObjectType::Layer)));
    if (!record)
        return 0;
    record->Clear(AsBlock(block));
    return 1;
}

} // extern "C"
