/*
 * Finishes an entity made from another one: it copies the source's properties, turns points into a
 * polyline in the source's block and hands the result back through optional pointers.
 */
#include "entities/derived_entity.h"

#include "database/entity.h"
#include "entities/entity_creation.h"
#include "entities/polyline.h"
#include "foundation/engine_options.h"

#include <algorithm>

namespace kx {

void TakeSourceProperties(KxDbEntity& made, const KxDbEntity& source)
{
    KxDbEntity::CopyProps(made, source, true);
    // Has to follow CopyProps, which brings the source's flags along.
    made.SetFlagBits(kEntFlagHasXData, false);
}

bool AnswerOneMade(KxDbEntity& made, int* count, KxDbEntity** out)
{
    if (count)
        *count = 1;
    if (out)
        *out = &made;
    return true;
}

int ExplodeStepsPerQuarter()
{
    // A setting of 1 gives 2 steps and 80 gives 50.
    return std::clamp(int(CurrentOptions().splineSegments), 2, kMaxExplodeStepsPerQuarter);
}

bool ExplodeToPolyline(const KxDbEntity& source, bool closed, const CGePoint* points, int pointCount, int* count,
                       KxDbEntity** out)
{
    KxDbPolyline* polyline = source.Block() ? NewPolyline(*source.Block()) : nullptr;
    if (!polyline)
        return false;
    polyline->SetFitType(kPlineFitBulge);
    polyline->SetClosed(closed);
    polyline->SetFilled(false);
    // Comes after SetFilled(false) so that the source's filled flag has the last word.
    TakeSourceProperties(*polyline, source);
    for (int k = 0; k < pointCount; ++k)
        polyline->AddVertex(points[k], 0, 0, 0);
    return AnswerOneMade(*polyline, count, out);
}

} // namespace kx
