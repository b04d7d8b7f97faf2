/*
 * Looks up, walks and counts the records of one engine drawing through a single held handle,
 * following the engine's chain from the first record of a kind.
 */
#include "app/model/drawing_holder.h"

#include "app/model/engine_properties.h"

cDrw::cDrw() : drawing(EngineApi::kxCreateDrawing()) {}

KxHandle cDrw::CreateDrawing()
{
    drawing = EngineApi::kxCreateDrawing();
    return drawing;
}

KxHandle cDrw::NextObject(KxHandle record) const
{
    return EngineApi::kxDrwGetNextObject(drawing, record);
}

KxHandle cDrw::GetObjectAt(int n, int kind) const
{
    // A negative n gives the first record, since the loop then does not run.
    KxHandle record = EngineApi::kxDrwGetFirstObject(drawing, kind);
    for (int i = 0; record && i < n; ++i)
        record = NextObject(record);
    return record;
}

bool cDrw::HoldsBlock(KxHandle block) const
{
    for (KxHandle b = EngineApi::kxDrwGetFirstObject(drawing, kBlock); b; b = NextObject(b))
        if (b == block)
            return true;
    return false;
}

KxHandle cDrw::GetCurrentBlock() const
{
    return PropHandle(drawing, kxPropDrawingModelView);
}

void cDrw::RegenViews(KxHandle entity) const
{
    EngineApi::kxDrwRegenViews(drawing, entity);
}

int cDrw::CountAllEntities() const
{
    int count = 0;
    for (int n = 0;; ++n) {
        // Each lookup walks from the first block again, so the work grows with the square of the
        // block count.
        const KxHandle block = GetBlockAt(n);
        if (!block)
            return count;
        count += PropInt(block, kxPropBlockEntityCount);
    }
}
