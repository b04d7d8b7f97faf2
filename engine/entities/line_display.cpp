// How the line shows itself: its segment on the display, and the crossings of its segment with a
// segment the display asks about.
#include "entities/line.h"

#include "display/display_builders.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_intersect.h"

namespace kx {

void KxDbLine::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    if (CDispList* list = DisplayListOf(view))
        DispAddSegment(*list, this, TransformByInsertChain(Start(), chain), TransformByInsertChain(End(), chain),
                       false);
}

int KxDbLine::IntersectSegment(const CGeLine& segment) const
{
    return GeIntersectSegSeg(*this, segment, 0);
}

} // namespace kx
