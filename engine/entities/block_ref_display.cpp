// How a block reference shows itself: the block's entities through its insertion step, then its
// attributes, all in the reference's group.
#include "entities/block_ref.h"

#include "database/block.h"
#include "entities/attrib.h"

#include <cmath>

namespace kx {

void KxDbBlockRef::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int mode)
{
    if (!inserted_)
        return;
    CGeInsertXform step = InsertStep(chain);
    // The block's entities resolve their by-block colours through the reference that shows them.
    const KxDbEntity*& shown = ShownReference();
    const KxDbEntity* enclosing = shown;
    shown = this;
    inserted_->RegenDisplay(view, &step, mode);
    if (ShowsAttributes()) {
        // A mirrored reference does not mirror its attribute texts along X.
        step.scaleX = std::fabs(step.scaleX);
        for (KxDbAttrib* attribute = FirstAttribute(); attribute;
             attribute = static_cast<KxDbAttrib*>(attribute->Next())) {
            if (!attribute->IsShownByLayer())
                continue;
            attribute->RefreshGeometry();
            attribute->SetFlagBits(kEntFlagInReference, true);
            attribute->BuildDisplay(view, &step, mode);
        }
    }
    shown = enclosing;
}

} // namespace kx
