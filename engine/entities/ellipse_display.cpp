// How the ellipse shows itself: always a chain of its points, closed and filled as a full ellipse or
// a filled sector.
#include "entities/ellipse.h"

#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "foundation/engine_options.h"
#include "foundation/ge_insert_chain.h"

#include <vector>

namespace kx {

void KxDbEllipse::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    const int count = PointCount(0);
    std::vector<CGePoint> points(static_cast<size_t>(count));
    ToPoints(count, points.data());
    if (IsFull())
        points.push_back(points.front());
    for (CGePoint& point : points)
        TransformByInsertChainInPlace(chain, point);
    const bool filled = HasFlag(kEntFlagFilled) && (IsFull() || sector);
    const int size = int(points.size());
    if (CDispShape* shape = DispAddShape(*list, this, size, 1, HasFlag(kEntFlagBorder), 1, nullptr, filled)) {
        shape->SetVertices(points, std::span<const int>(&size, 1));
        shape->interiorPick = filled && CurrentOptions().selectInsidePolygons;
    }
}

} // namespace kx
