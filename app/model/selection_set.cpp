/*
 * Keeps a list of entity handles and applies engine operations to each member in turn. Members
 * come in through the shared filter, either from the engine's own selection or from a whole block.
 * The list and the engine's selection are separate: changing one leaves the other alone until a
 * method here carries it across. The block bound by LoadAll or SetBlock is the one SelectInBlock
 * works on.
 */
#include "app/model/selection_set.h"

#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "app/model/entity_factory.h"
#include "app/model/selectable_entities.h"
#include "app/model/symbol_entities.h"
#include "app/model/table_cursor.h"

#include <algorithm>
#include <memory>

int cSelect::Add(KxHandle entity)
{
    if (Contains(entity))
        return 0;
    items.push_back(entity);
    return 1;
}

KxHandle cSelect::Get(int i) const
{
    return i >= 0 && i < Count() ? items[i] : nullptr;
}

bool cSelect::Contains(KxHandle entity) const
{
    return std::find(items.begin(), items.end(), entity) != items.end();
}

int cSelect::LoadSelected(KxHandle selectionBlock)
{
    // Going through Add keeps a member already listed from entering twice. The answer is the size
    // of the whole list, not the number added by this call.
    for (KxHandle e = EngineApi::kxBlockGetFirstSel(selectionBlock); e;
         e = EngineApi::kxBlockGetNextSel(selectionBlock))
        if (IsSelectable(e))
            Add(e);
    return Count();
}

void cSelect::LoadAll(KxHandle allBlock, KxHandle layer, bool select)
{
    block = allBlock;
    const std::vector<KxHandle> found = SelectableEntities(block, layer);
    items.insert(items.end(), found.begin(), found.end());
    if (select)
        SelectInBlock(true);
}

void cSelect::SetBlock(KxHandle newBlock)
{
    block = newBlock;
    EngineApi::kxBlockSelectEnt(block, nullptr, 0);
}

void cSelect::SelectInBlock(bool on)
{
    // Without a bound block there is nothing to select in, so the call does nothing.
    if (!block)
        return;
    for (KxHandle e : items)
        EngineApi::kxBlockSelectEnt(block, e, on ? 1 : 0);
}

void cSelect::SetStateFlag(bool on)
{
    // The members stay in this list; the mark takes effect at the next load, where IsSelectable
    // turns them down.
    for (KxHandle e : items)
        cEnt(e).SetExcluded(on);
}

void cSelect::SetPointStyleOver(bool on)
{
    for (KxHandle e : items)
        if (EntityTypeOf(e) == kxEntPoint) {
            PutBool(e, kxPropPointStyleOverride, on);
            EngineApi::kxEntUpdate(e);
        }
}

void cSelect::SetColorRgb(int rgb)
{
    for (KxHandle e : items)
        SetColorRgbThroughBlocks(e, rgb);
}

void cSelect::ToPolylines()
{
    // The loop variable is a reference, so the new polyline's handle replaces the old one in the
    // same slot and the order holds.
    for (KxHandle& member : items) {
        if (EntityTypeOf(member) == kxEntPolyline)
            continue;
        int type = 0;
        const std::unique_ptr<cEnt> wrapper(CreateEntityWrapper(member, type));
        if (!wrapper || !wrapper->GetHandle())
            continue;
        member = wrapper->ToPolyline();
        EngineApi::kxEntUpdate(member);
    }
}

KxHandle cSelect::MakeBlock(KxHandle drawing, const std::u16string& name, double x, double y)
{
    if (items.empty())
        return nullptr;
    cTable layers;
    layers.InitLayers();
    // Layer "0" is chosen before the block is added, since the new block is to lie on it.
    layers.SelectByName(drawing, u"0");
    const KxHandle made = EngineApi::kxDrwAddBlock(drawing, name.c_str(), x, y);
    // The new block receives clones, so the list goes on naming the original entities.
    for (KxHandle e : items)
        EngineApi::kxBlockAddClone(made, e);
    return made;
}

KxHandle cSelect::MakeBlockFromSelection(KxHandle selectionBlock, const std::u16string& name, double x, double y)
{
    // Members already in the list stay and go into the new block too; call Clear first for the
    // selection alone.
    LoadSelected(selectionBlock);
    return MakeBlock(PropHandle(selectionBlock, kxPropRecordDrawing), name, x, y);
}
