// How the point shows itself: its mark, in its own mode and size or in the drawing's (mode -1: the
// painter reads the drawing's as it paints, so that changing them needs no regeneration).
#include "entities/point.h"

#include "display/display_builders.h"
#include "foundation/ge_insert_chain.h"

namespace kx {

void KxDbPoint::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    const CGePoint at = TransformByInsertChain(position_, chain);
    if (HasOwnStyle())
        DispAddPoint(*list, this, at, int(mode_), size_);
    else
        DispAddPoint(*list, this, at, -1, 0);
}

} // namespace kx
