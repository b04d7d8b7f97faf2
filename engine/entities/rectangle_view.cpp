// What the rectangle shows: its outline in the display list, and its snap points.
#include "database/snap_query.h"
#include "display/disp_shape.h"
#include "display/display_builders.h"
#include "display/display_list.h"
#include "entities/rectangle.h"
#include "entities/snap_candidates.h"
#include "foundation/engine_options.h"
#include "foundation/ge_insert_chain.h"
#include "foundation/ge_vertex_list.h"

namespace kx {

namespace rectangle_view_detail {

// Segments per corner of the outline that snaps measure against.
constexpr int kSnapSegments = 50;

} // namespace rectangle_view_detail

bool KxDbRect::HitTest(KxSnapQuery& query)
{
    SnapCandidates candidates(query);
    // Even entries are the corners and odd ones the midpoints, hence the loop below that starts at
    // 0 or 1 and steps by 2.
    const std::array<CGePoint, 8> keys = GetKeyPoints();
    if (query.modes & kSnapCenter)
        candidates.Offer(kSnapCenter, centre);
    // The sharp corners, also when they are rounded or cut.
    for (uint32_t snapMode : {kSnapEndpoint, kSnapMidpoint})
        if (query.modes & snapMode)
            for (size_t k = snapMode == kSnapEndpoint ? 0 : 1; k < keys.size(); k += 2)
                candidates.Offer(snapMode, keys[k]);
    // The outline is sampled only when one of these two modes asks for it; the other snaps need
    // just the centre and key points.
    if (query.modes & (kSnapNearest | kSnapPerpendicular)) {
        CGeVertexList outline;
        GetGeOutline(outline, rectangle_view_detail::kSnapSegments);
        CGePoint on;
        if (query.modes & kSnapNearest) {
            outline.NearestPoint(query.point, &on, nullptr);
            candidates.Offer(kSnapNearest, on);
        }
        // A perpendicular needs a reference point to be dropped from, so without one this snap is
        // not offered.
        if ((query.modes & kSnapPerpendicular) && query.hasReference &&
            outline.NearestSegment(query.reference, query.point, query.tolerance, on))
            candidates.Offer(kSnapPerpendicular, on);
    }
    return candidates.Answer(query);
}

void KxDbRect::BuildDisplay(KxViewState& view, const CGeInsertXform* chain, int /*mode*/)
{
    CDispList* list = DisplayListOf(view);
    if (!list)
        return;
    // The -1 takes the segment count from the engine options, so a rebuild follows a changed
    // setting.
    const std::vector<CGePoint> outline = GetOutlinePoints(false, -1);
    const bool filled = HasFlag(kEntFlagFilled);
    // Includes the repeated first point: a sharp rectangle gives five vertices.
    const int count = int(outline.size());
    CDispShape* shape = DispAddShape(*list, this, count, 1, HasFlag(kEntFlagBorder), 1, nullptr, filled);
    if (!shape)
        return;
    // The outline is in the coordinates of the rectangle's block; the chain of inserts carries
    // each vertex on from there.
    for (int i = 0; i < count; ++i)
        shape->SetVertex(TransformByInsertChain(outline[size_t(i)], chain), i);
    // Picking by the interior needs both a fill and the engine option.
    shape->interiorPick = filled && CurrentOptions().selectInsidePolygons;
}

} // namespace kx
