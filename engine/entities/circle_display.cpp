// How the circle shows itself: its outline (filled and bordered as the entity says) on the display,
// and where a segment the display asks about crosses it.
#include "entities/circle.h"

#include "display/disp_circle.h"
#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "foundation/engine_options.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_intersect.h"

#include <array>

namespace kx {

namespace circle_display_detail {

// Sides of the ring a circle becomes when a reference stretches it unevenly.
constexpr int kRingSides = 120;

} // namespace circle_display_detail

void KxDbCircle::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    using namespace circle_display_detail;
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    const bool filled = HasFlag(kEntFlagFilled);
    const bool border = HasFlag(kEntFlagBorder);
    const bool interiorPick = filled && CurrentOptions().selectInsidePolygons;
    CGePoint centre = center;
    double shownRadius = radius;
    if (chain) {
        CGePoint corners[8];
        ToPolygon(corners, 8);
        centre = TransformByInsertChain(center, chain);
        shownRadius = centre.DistanceTo(TransformByInsertChain(corners[0], chain));
        if (!RadiiAgree(shownRadius, centre.DistanceTo(TransformByInsertChain(corners[1], chain)))) {
            std::array<CGePoint, kRingSides + 1> ring;
            ToPolygon(ring.data(), kRingSides);
            for (int i = 0; i < kRingSides; ++i)
                TransformByInsertChainInPlace(chain, ring[size_t(i)]);
            ring[kRingSides] = ring[0];
            const int size = kRingSides + 1;
            if (CDispShape* shape = DispAddShape(*list, this, size, 1, border, 1, nullptr, filled)) {
                shape->SetVertices(ring, std::span<const int>(&size, 1));
                shape->interiorPick = interiorPick;
            }
            return;
        }
    }
    if (CDispCircle* circle = DispAddCircle(*list, this, centre, shownRadius, filled, border))
        circle->interiorPick = interiorPick;
}

int KxDbCircle::IntersectSegment(const CGeLine& segment) const
{
    return GeIntersectCircleSeg(*this, segment, nullptr, 0);
}

} // namespace kx
