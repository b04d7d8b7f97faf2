// The "exploded" copy of a drawing: only what any reader can draw (points, lines, arcs, circles)
// from the model space of the source, on layers of the same names.
#include "database/drawing.h"

#include "database/block.h"
#include "database/entity.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/view.h"
#include "database/view_table.h"

#include <vector>

namespace kx {

namespace drawing_io_explode_detail {

// The target's layer of the source layer's name (any case), made like it when missing: its colour,
// lineweight, lock and on switches, no linetype.
KxDbLayer* TargetLayer(KxDbLayerTable& layers, const KxDbLayer& source)
{
    if (auto* layer = static_cast<KxDbLayer*>(layers.FindByName(source.Name())))
        return layer;
    return layers.Add(source.Name(), source.Color(), nullptr, source.Lineweight(), !source.IsUnlocked(), source.IsOn());
}

bool IsExplodedKind(uint16_t code)
{
    return code == kEntLine || code == kEntCircle || code == kEntArc || code == kEntPoint;
}

// Every live entity on a printable layer becomes points, lines, arcs and circles in the target.
void ExplodeBlockInto(const KxDbBlock& source, KxDbBlock& target, KxDbDrawing& targetDrawing)
{
    std::vector<KxDbEntity*> made;
    for (KxDbEntity* entity = source.FirstEntity(); entity; entity = entity->NextEntity()) {
        const auto* layer = static_cast<const KxDbLayer*>(entity->Layer());
        if (entity->IsErased() || !layer || !layer->IsPrintable())
            continue;
        made.clear();
        if (IsExplodedKind(entity->TypeCode()))
            made.push_back(entity->Clone(&target));
        else
            entity->AddExplodedPieces(target, made);
        for (KxDbEntity* piece : made) {
            if (!piece)
                continue;
            piece->SetLayer(TargetLayer(targetDrawing.Layers(), *layer));
            piece->SetColor(entity->Color());
        }
    }
}

} // namespace drawing_io_explode_detail

bool KxDbDrawing::SaveExploded(const KxDbDrawing& source, KxDbDrawing& target)
{
    using namespace drawing_io_explode_detail;
    target.InitDefaults();
    const auto* sourceZero = static_cast<const KxDbLayer*>(source.layers_->FindByName(u"0"));
    if (auto* targetZero = static_cast<KxDbLayer*>(target.layers_->FindByName(u"0")); sourceZero && targetZero)
        targetZero->SetColor(sourceZero->Color());
    if (source.ModelSpace() && target.ModelSpace())
        ExplodeBlockInto(*source.ModelSpace(), *target.ModelSpace(), target);
    const auto* sourceView = static_cast<const KxDbView*>(source.views_->Active());
    if (auto* targetView = static_cast<KxDbView*>(target.views_->Active()); sourceView && targetView)
        targetView->State().SetWindowRect(sourceView->State().requestedWindow);
    return true;
}

} // namespace kx
