#include "app/commands/rotation_command.h"

#include "app/model/engine_properties.h"
#include "app/model/plane_geometry.h"
#include "app/model/selection_set.h"
#include "app/model/table_cursor.h"

#include <numbers>

namespace rotation_command_detail {

// The engine erases entities one by one, and an erased reference still holds its block: the
// entity goes to a fresh layer of its own, which is cleared from the block (deleting it) and
// deleted in turn.
void DeleteEntity(KxHandle drawing, KxHandle block, KxHandle entity)
{
    // An empty name lets the engine choose one no layer has.
    const KxHandle scratch = EngineApi::kxDrwAddLayer(drawing, u"", u"", nullptr, 0);
    if (!scratch) {
        EngineApi::kxEntErase(entity, 1);
        return;
    }
    PutHandle(entity, kxPropEntLayer, scratch);
    EngineApi::kxBlockClear(block, scratch);
    EngineApi::kxDrwDeleteObject(drawing, scratch);
}

} // namespace rotation_command_detail

using namespace rotation_command_detail;

KxHandle ccRotation::ViewBlock() const
{
    return PropHandle(ViewWindow(), kxPropWindowBlock);
}

int ccRotation::Start(int)
{
    selection->Clear();
    selection->LoadSelected(ViewBlock());
    EngineApi::kxWndSetFocus(ViewWindow());
    state = 1;
    Prompt(u"Centre de la rotation");
    return 0;
}

void ccRotation::RemovePreview()
{
    const KxHandle drawing = ViewDrawing();
    if (reference)
        DeleteEntity(drawing, ViewBlock(), reference);
    if (tempBlock) {
        EngineApi::kxBlockClear(tempBlock, nullptr);
        EngineApi::kxDrwDeleteObject(drawing, tempBlock);
    }
    reference = nullptr;
    tempBlock = nullptr;
    turned = 0;
}

void ccRotation::MouseDown(int, int, int, int, double x, double y)
{
    if (state != 1)
        return;
    RemovePreview();
    centreX = x;
    centreY = y;
    const KxHandle viewBlock = ViewBlock();
    tempBlock = selection->MakeBlockFromSelection(viewBlock, u"TEMP", x, y);
    if (!tempBlock)
        return;
    reference = EngineApi::kxBlockAddBlockRef(viewBlock, tempBlock, x, y, 1, 0);
    EngineApi::kxCmdRegen(handle, reference);
}

void ccRotation::MouseMove(KxHandle, int, int, int, double x, double y)
{
    if (!reference)
        return;
    // The engine adds a rotation to the reference's angle: only the change since the last move.
    // The engine also calls here after the repaint a redraw causes, when nothing has changed.
    const double angle = GradBearingEps(y - centreY, x - centreX) * std::numbers::pi * 0.005;
    if (angle == turned)
        return;
    EngineApi::kxEntRotate(reference, centreX, centreY, angle - turned);
    turned = angle;
    EngineApi::kxCmdRedraw(handle);
}

void ccRotation::Finish()
{
    cTable layers;
    layers.InitLayers();
    layers.SelectByName(ViewDrawing(), u"0");
    if (reference)
        EngineApi::kxEntExplode(reference, 0);
    RemovePreview();
    RedrawView();
}
