// How the construction line shows itself: a display item that reaches the view's borders.
#include "entities/xline.h"

#include "display/display_builders.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_insert_chain.h"

namespace kx {

void KxDbXline::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    // The direction goes through the references as a second point, so that their scaling, mirroring
    // and rotation all turn it.
    const CGePoint base = TransformByInsertChain(basePoint, chain);
    const CGePoint second = TransformByInsertChain(SecondPoint(), chain);
    if (base.x == second.x && base.y == second.y)
        return;
    DispAddXline(*list, this, base, AngleFromPoints(second, base), ray);
}

} // namespace kx
