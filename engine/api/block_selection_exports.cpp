// The block family's selection: selecting and unselecting entities and walking what is selected.
// The walk works on the selection as it stood when it began; an entity that has since left the
// selection, or the drawing, is stepped over.
#include "database/block.h"
#include "database/entity.h"
#include "database/sel_set.h"
#include "engine/api/export_frame.h"
#include "foundation/engine_context.h"

#include <vector>

using namespace kx;

namespace block_selection_exports_detail {

struct SelectionWalk {
    KxDbBlock* block = nullptr;
    std::vector<KxDbEntity*> entities;
    size_t next = 0;
};

SelectionWalk& Walk()
{
    return EngineArea<SelectionWalk>();
}

void ResetWalk()
{
    Walk() = {};
}

KxHandle Step()
{
    SelectionWalk& walk = Walk();
    // Entries are checked as handles: one deleted since the walk began is never read.
    while (walk.next < walk.entities.size()) {
        KxDbEntity* entity = AsEntity(walk.entities[walk.next++]);
        if (entity && entity->Block() == walk.block && entity->IsSelected())
            return entity;
    }
    ResetWalk();
    return nullptr;
}

} // namespace block_selection_exports_detail

extern "C" {

int kxBlockUnselect(KxHandle block)
{
    KxDbBlock* owner = AsBlock(block);
    if (!owner)
        return 0;
    owner->Unselect();
    block_selection_exports_detail::ResetWalk();
    return 1;
}

int kxBlockSelectEnt(KxHandle block, KxHandle entity, int selectFlag)
{
    KxDbBlock* owner = AsBlock(block);
    if (!owner)
        return 0;
    if (!entity) {
        if (selectFlag)
            owner->SelectAll();
        else
            owner->Unselect();
        block_selection_exports_detail::ResetWalk();
        return 1;
    }
    KxDbEntity* one = AsEntity(entity);
    if (!one)
        return 0;
    owner->SelectEnt(*one, selectFlag != 0);
    return 1;
}

KxHandle kxBlockGetFirstSel(KxHandle block)
{
    using namespace block_selection_exports_detail;
    ResetWalk();
    KxDbBlock* owner = AsBlock(block);
    if (!owner)
        return nullptr;
    SelectionWalk& walk = Walk();
    walk.block = owner;
    for (const KxEntPtr* node = owner->Selection().First(); node; node = node->NextPtr())
        walk.entities.push_back(static_cast<KxDbEntity*>(ToHandle(node->entity)));
    return Step();
}

KxHandle kxBlockGetNextSel(KxHandle block)
{
    using namespace block_selection_exports_detail;
    if (!AsBlock(block) || AsBlock(block) != Walk().block) {
        ResetWalk();
        return nullptr;
    }
    return Step();
}

} // extern "C"
