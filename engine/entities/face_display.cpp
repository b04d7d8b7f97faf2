// How the 3D face shows itself: its visible edges seen from above.
#include "entities/face.h"

#include "display/display_builders.h"
#include "display/display_list.h"
#include "foundation/ge_insert_chain.h"

namespace kx {

void KxDbFace::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    CGePoint plan[4];
    for (int k = 0; k < 4; ++k) {
        plan[k].Set(vertices[size_t(k)].x, vertices[size_t(k)].y);
        TransformByInsertChainInPlace(chain, plan[k]);
    }
    const int corners = IsTriangle() ? 3 : 4;
    for (int edge = 0; edge < corners; ++edge)
        if (!EdgeHidden(edge))
            DispAddSegment(*list, this, plan[edge], plan[(edge + 1) % corners], false);
}

} // namespace kx
