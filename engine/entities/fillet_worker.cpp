/*
 * Rounds a corner, either inside one polyline or between two separate lines. The polyline case
 * reshapes the entity in place, while the line case builds new pieces and erases the sources, so
 * each pushes its own kind of undo step. In both, whatever can refuse the fillet runs before an
 * undo step is pushed, and the steps are gathered only when the block asks for them.
 */
#include "entities/fillet_worker.h"

#include "database/block.h"
#include "database/undo_steps.h"
#include "entities/arc.h"
#include "entities/derived_entity.h"
#include "entities/entity_creation.h"
#include "entities/line.h"
#include "entities/polyline.h"
#include "foundation/ge_arc_construct.h"
#include "foundation/ge_segment_fillet.h"

#include <memory>
#include <vector>

namespace kx {

bool FilletPolylineVertexAt(KxDbEntity& entity, bool& vertexHit, const CGePoint& point, double tolerance, double radius)
{
    // Cleared first so that each early return leaves a definite answer.
    vertexHit = false;
    if (entity.TypeCode() == kEntLine)
        return true;
    auto* polyline = entity.TypeCode() == kEntPolyline ? static_cast<KxDbPolyline*>(&entity) : nullptr;
    if (!polyline || polyline->fitType != kPlineFitBulge)
        return false;
    KxVertex* vertex = polyline->FindVertexAt(point, tolerance);
    if (!vertex)
        return true;
    vertexHit = true;
    // Written as a negation so that a radius that is not a number also counts as nothing to do.
    if (!(radius > 0))
        return true;
    KxDbBlock* block = polyline->Block();
    // The step is made before the corner changes and pushed only after success; on failure the
    // pointer simply frees it. A polyline without a block gets no step.
    std::unique_ptr<KxUndoReshape> step =
        block && block->GathersUndo() ? std::make_unique<KxUndoReshape>(std::vector<KxDbEntity*>{polyline}) : nullptr;
    if (!polyline->FilletCorner(*vertex, radius))
        return false;
    if (step)
        block->UndoStack().Push(std::move(step));
    return true;
}

bool FilletEntities(KxDbEntity& first, KxDbEntity& second, KxDbBlock& block, double radius)
{
    if (first.TypeCode() != kEntLine || second.TypeCode() != kEntLine)
        return false;
    return FilletTwoLines(static_cast<KxDbLine&>(first), block, static_cast<KxDbLine&>(second), radius);
}

bool FilletTwoLines(KxDbLine& first, KxDbBlock& block, KxDbLine& second, double radius)
{
    CGeSegmentFillet fillet;
    if (!fillet.SetLines(first, second) || !fillet.Run(radius, 0, 0))
        return false;
    // Points 0 and 1 bound the first line's piece, 1 to 3 run along the arc with 2 between its
    // ends, and 3 and 4 bound the second's.
    CGePoint p[5];
    for (int i = 0; i < 5; ++i)
        fillet.GetPoint(i, p[i]);
    CGeArc arc;
    // The arc is solved before anything is added to the block, so a failure here leaves the
    // drawing as it was.
    if (radius > 0 && !ArcFrom3Points(p[1], p[2], p[3], arc))
        return false;
    std::vector<KxDbEntity*> pieces;
    const auto made = [&pieces](KxDbEntity* piece, const KxDbEntity& source) {
        if (!piece)
            return;
        TakeSourceProperties(*piece, source);
        pieces.push_back(piece);
    };
    made(AddLinePts(block, p[0], p[1]), first);
    if (radius > 0)
        made(AddArcCenter(block, arc.center, arc.radius, arc.startAngle, arc.sweep), first);
    made(AddLinePts(block, p[3], p[4]), second);
    first.Erase(true);
    second.Erase(true);
    if (block.GathersUndo())
        block.UndoStack().Push(std::make_unique<KxUndoReplace>(std::vector<KxDbEntity*>{&first, &second}, pieces));
    return true;
}

} // namespace kx
