// How the hatch shows itself: its fill pieces marked as hatch lines, or its loops as one filled
// shape, or, while its boundary is dragged or when its pattern is too dense, its bare loops.
#include "entities/hatch.h"

#include "database/block.h"
#include "display/disp_line.h"
#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "display/display_list.h"
#include "foundation/ge_insert_chain.h"

#include <vector>

namespace kx {

namespace hatch_display_detail {

// Every loop closed by its first point again, carried through the insertion chain.
void AddLoops(CDispList& list, KxDbHatch& hatch, const CGeInsertXform* chain, bool filled)
{
    std::vector<CGePoint> points;
    std::vector<int> sizes;
    size_t first = 0;
    for (int size : hatch.LoopSizes()) {
        if (size < 1 || first + size_t(size) > hatch.Vertices().size())
            break;
        for (size_t k = 0; k <= size_t(size); ++k) {
            CGePoint point = hatch.Vertices()[first + (k == size_t(size) ? 0 : k)];
            TransformByInsertChainInPlace(chain, point);
            points.push_back(point);
        }
        sizes.push_back(size + 1);
        first += size_t(size);
    }
    if (sizes.empty())
        return;
    if (CDispShape* shape =
            DispAddShape(list, &hatch, int(points.size()), int(sizes.size()), false, 1, nullptr, filled))
        shape->SetVertices(points, sizes);
}

} // namespace hatch_display_detail

void KxDbHatch::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    if ((Block() && Block()->transformSwitch) || tooDense_) {
        hatch_display_detail::AddLoops(*list, *this, chain, false);
        return;
    }
    if (solid_ || fill_.empty()) {
        hatch_display_detail::AddLoops(*list, *this, chain, true);
        return;
    }
    for (const KxHatchDash& dash : fill_) {
        CGePoint start = dash.start;
        TransformByInsertChainInPlace(chain, start);
        CDispObj* piece = nullptr;
        if (dash.IsDot()) {
            piece = DispAddLine(*list, this, start);
        } else {
            CGePoint end = dash.end;
            TransformByInsertChainInPlace(chain, end);
            piece = DispAddSegment(*list, this, start, end, true);
        }
        if (piece)
            piece->hatch = 1;
    }
}

} // namespace kx
