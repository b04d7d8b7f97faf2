// The vertex numbers of the one selected polyline, multiline or road plan, drawn over the view after
// its grips while vertex editing is on, with its current vertex outlined.
#include "commands/window.h"
#include "database/block.h"
#include "database/sel_set.h"
#include "database/vertex.h"
#include "database/view.h"
#include "display/pixel_markers.h"
#include "entities/mline.h"
#include "entities/polyline.h"
#include "foundation/engine_options.h"
#include "foundation/printf_text.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "terrain/road_plan.h"

#include <vector>

namespace kx {

namespace window_vertex_numbers_detail {

// Points in list order, so a point's index is the number drawn beside it. current stays -1 when
// the list is empty or holds no current vertex.
struct NumberedVertices {
    std::vector<CGePoint> points;
    int current = -1;
};

// The points of a vertex list in order, and the index of its current vertex.
template <class Vertex, class PointOf>
NumberedVertices Collect(Vertex* first, const Vertex* current, PointOf pointOf)
{
    NumberedVertices found;
    for (Vertex* vertex = first; vertex; vertex = vertex->NextVertex()) {
        // Taken before the point is stored, so the size is this vertex's index: with two points
        // stored, the third vertex gets 2.
        if (vertex == current)
            found.current = int(found.points.size());
        found.points.push_back(pointOf(*vertex));
    }
    return found;
}

NumberedVertices VerticesOf(KxDbEntity& entity)
{
    const auto point = [](const KxVertex& v) { return v.point; };
    switch (entity.GetType()) {
    case kEntPolyline: {
        auto& polyline = static_cast<KxDbPolyline&>(entity);
        return Collect(polyline.FirstVertex(), polyline.CurrentVertex(), point);
    }
    case kEntMline: {
        auto& mline = static_cast<KxDbMline&>(entity);
        return Collect(mline.FirstVertex(), mline.CurrentVertex(), point);
    }
    case kEntRPlan: {
        auto& plan = static_cast<KxDbRPlan&>(entity);
        return Collect(plan.FirstVertex(), plan.Current(), [](const KxRPlanRec& r) { return r.values.position; });
    }
    default:
        // Another kind of entity gives no points, and DrawVertexNumbers then draws nothing.
        return {};
    }
}

} // namespace window_vertex_numbers_detail

// Collects the vertices afresh on each drawing, so numbers and outline follow edits without any
// state of their own to keep up to date.
void KxWindow::DrawVertexNumbers(platform::Canvas& dc)
{
    using namespace window_vertex_numbers_detail;
    KxDbBlock* block = GetBlock();
    const EngineOptions& options = CurrentOptions();
    // The block and the count are tested before First is used below, which needs a selected
    // entity.
    if (!vertexEditing || !options.markPolylineVertices || !block || block->Selection().Count() != 1)
        return;
    const NumberedVertices vertices = VerticesOf(*block->Selection().First()->entity);
    const KxViewState& state = view_->State();
    dc.SelectPen({platform::PenStyle::Solid, 1, options.selectPenColor});
    dc.SelectBrush(platform::Brush::None());
    dc.SetTextColor(options.selectPenColor);
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.SelectFont(platform::Font::DefaultGui());
    // The former alignment is kept and put back at the end, since the canvas is the caller's.
    const unsigned align = dc.SetTextAlign(platform::text_align::kLeft | platform::text_align::kBaseline);
    const int grip = options.gripSize;
    for (int i = 0; i < int(vertices.points.size()); ++i) {
        // Vertices outside the visible window or on its edge are skipped, but i still counts them,
        // so a vertex keeps its number while the view is panned.
        if (!state.visibleWindow.ContainsStrict(vertices.points[i]))
            continue;
        const platform::Point at = state.WorldToPixel(vertices.points[i]);
        // Two pixels larger than the grip, so the outline stays visible around the grip already
        // drawn there.
        if (i == vertices.current)
            DrawSquareMark(dc, at, grip + 2, false);
        // Numbers start at 0. With a grip size of 5 the text begins 9 pixels right of the vertex
        // and 9 above it, clear of the grip and the outline.
        dc.TextOut({at.x + grip + 4, at.y - grip - 4}, FormatPrintf(u"%d", {i}));
    }
    dc.SetTextAlign(align);
}

} // namespace kx
