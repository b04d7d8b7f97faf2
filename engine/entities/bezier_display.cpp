// How the Bezier curve shows itself: a chain of its points, neither filled nor bordered.
#include "entities/bezier.h"

#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "display/display_list.h"
#include "foundation/engine_options.h"
#include "foundation/ge_angle.h"
#include "foundation/ge_insert_chain.h"

#include <algorithm>

namespace kx {

namespace bezier_display_detail {

constexpr int kMostPoints = 100;

} // namespace bezier_display_detail

void KxDbBezier2::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    using bezier_display_detail::kMostPoints;
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    // The setting is bounded before doubling, so a huge one from the profile cannot overflow.
    int count = std::min(int(CurrentOptions().splineSegments), kMostPoints);
    if (includedAngle < kHalfPi)
        count = std::min(2 * count, kMostPoints);
    std::vector<CGePoint> points = GetPoints(count);
    for (CGePoint& point : points)
        TransformByInsertChainInPlace(chain, point);
    const int size = int(points.size());
    if (CDispShape* shape = DispAddShape(*list, this, size, 1, false, 1, nullptr, false))
        shape->SetVertices(points, std::span<const int>(&size, 1));
}

} // namespace kx
