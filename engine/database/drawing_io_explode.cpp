// The "exploded" copy of a drawing: only what any reader can draw (points, lines, arcs, circles)
// from the model space of the source, on layers of the same names.
#include "database/drawing.h"

#include "database/block.h"
#include "database/exploded_copy.h"
#include "database/layer.h"
#include "database/layer_table.h"
#include "database/view.h"
#include "database/view_table.h"
#include "foundation/host_events.h"

namespace kx {

bool KxDbDrawing::SaveExploded(const KxDbDrawing& source, KxDbDrawing& target)
{
    // The copy is the engine's own until it is saved: its making tells the host nothing.
    ScopedEventsOff eventsOff;
    target.InitDefaults();
    const auto* sourceZero = static_cast<const KxDbLayer*>(source.layers_->FindByName(u"0"));
    if (auto* targetZero = static_cast<KxDbLayer*>(target.layers_->FindByName(u"0")); sourceZero && targetZero)
        targetZero->SetColor(sourceZero->Color());
    if (source.ModelSpace() && target.ModelSpace())
        KxExplodedCopy(*target.ModelSpace()).ExplodeBlock(*source.ModelSpace(), nullptr);
    const auto* sourceView = static_cast<const KxDbView*>(source.views_->Active());
    if (auto* targetView = static_cast<KxDbView*>(target.views_->Active()); sourceView && targetView)
        targetView->State().SetWindowRect(sourceView->State().requestedWindow);
    return true;
}

} // namespace kx
