// The block family's upkeep, walks and lookups: emptying and purging a block (or a layer's entities),
// sorting its entities, stepping through them in drawing order and finding them by identifier or by the host's key.
#include "database/block.h"
#include "database/entity.h"
#include "database/layer.h"
#include "engine/api/export_frame.h"
#include "foundation/engine_options.h"
#include "foundation/handle_text.h"

#include <cstdint>
#include <string_view>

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

int kxBlockSortEnts(KxHandle block, int byLayerFlag)
{
    KxDbBlock* owner = AsBlock(block);
    if (!owner)
        return 0;
    owner->SortEnts(byLayerFlag != 0);
    return 1;
}

KxHandle kxBlockGetFirstEnt(KxHandle block)
{
    KxDbBlock* owner = AsBlock(block);
    return owner ? block_exports_detail::Walk(owner->FirstEntity(), block_exports_detail::Next) : nullptr;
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
