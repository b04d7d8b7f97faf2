// The hatch family: a hatch added to a block, its pattern by file, by definition text or family by
// family, and its boundary given and read back point by point. Each export answers 0 (or null) when
// its first argument is no hatch.
#include "database/block.h"
#include "engine/api/export_frame.h"
#include "entities/entity_creation.h"
#include "entities/hatch.h"
#include "foundation/ge_point.h"
#include "foundation/property_cells.h"

#include <string_view>

using namespace kx;

namespace hatch_exports_detail {

// A null from AsEntity stays null through the cast, so callers need only the one test before they
// use the hatch.
KxDbHatch* AsHatch(KxHandle handle)
{
    return static_cast<KxDbHatch*>(AsEntity(handle, kEntHatch));
}

} // namespace hatch_exports_detail

extern "C" {

KxHandle kxBlockAddHatch(KxHandle block, const KxChar* patternFile, const KxChar* patternName, double scale,
                         double angle)
{
    using namespace hatch_exports_detail;
    KxDbBlock* owner = AsBlock(block);
    // AddHatch takes the pattern name early and the file last, while SetPattern takes the file
    // before the name; both are text, so a swap would compile unnoticed.
    return owner ? ToHandle(AddHatch(*owner, TextArg(patternName), scale, angle, TextArg(patternFile))) : nullptr;
}

int kxHatchSetPattern(KxHandle hatch, const KxChar* patternFile, const KxChar* patternName, double scale, double angle)
{
    using namespace hatch_exports_detail;
    KxDbHatch* target = AsHatch(hatch);
    return target && target->SetPattern(scale, angle, TextArg(patternFile), TextArg(patternName)) ? 1 : 0;
}

int kxHatchBoundStart(KxHandle hatch)
{
    return ApplyTo(hatch_exports_detail::AsHatch(hatch), [](KxDbHatch& h) { h.BoundaryStart(); });
}

int kxHatchBoundPoint(KxHandle hatch, double x, double y)
{
    KxDbHatch* target = hatch_exports_detail::AsHatch(hatch);
    return target && target->BoundaryPoint(CGePoint(x, y)) ? 1 : 0;
}

int kxHatchBoundEndLoop(KxHandle hatch)
{
    KxDbHatch* target = hatch_exports_detail::AsHatch(hatch);
    return target && target->BoundaryEndLoop() ? 1 : 0;
}

// The fill follows the new loops at once; points in no closed loop give none.
int kxHatchBoundEnd(KxHandle hatch)
{
    return ApplyTo(hatch_exports_detail::AsHatch(hatch), [](KxDbHatch& h) {
        h.BoundaryEnd();
        // Without a loop there is nothing to fill, so the update is skipped; BoundaryEnd has run
        // in either case.
        if (h.LoopCount() > 0)
            h.UpdateFill();
    });
}

int kxHatchGetLoopSize(KxHandle hatch, int loopIndex)
{
    KxDbHatch* target = hatch_exports_detail::AsHatch(hatch);
    // Loop indexes start at 0. The negative test must come before the cast to size_t below, which
    // would turn -1 into a huge index. With two loops, 0 and 1 pass and 2 answers 0.
    if (!target || loopIndex < 0 || loopIndex >= int(target->LoopSizes().size()))
        return 0;
    return target->LoopSizes()[size_t(loopIndex)];
}

int kxHatchGetPoint(KxHandle hatch, int pointIndex, double* pointerToX, double* pointerToY)
{
    KxDbHatch* target = hatch_exports_detail::AsHatch(hatch);
    // The index runs over the hatch's whole vertex list, not within one loop.
    if (!target || pointIndex < 0 || pointIndex >= int(target->Vertices().size()))
        return 0;
    const CGePoint& point = target->Vertices()[size_t(pointIndex)];
    // Either target may be null, so a host can ask for one coordinate alone; the answer is 1 all
    // the same.
    if (pointerToX)
        *pointerToX = point.x;
    if (pointerToY)
        *pointerToY = point.y;
    return 1;
}

int kxHatchPatStart(KxHandle hatch)
{
    return ApplyTo(hatch_exports_detail::AsHatch(hatch), [](KxDbHatch& h) { h.PatternStart(); });
}

int kxHatchPatLine(KxHandle hatch, double angle, double x0, double y0, double dx, double dy, int dashCount,
                   const double* dashes)
{
    KxDbHatch* target = hatch_exports_detail::AsHatch(hatch);
    if (!target)
        return 0;
    double lengths[kPatternDashes] = {};
    // The copy takes kPatternDashes values whatever dashCount says, so the host's array must be at
    // least that long.
    if (dashes)
        for (int k = 0; k < kPatternDashes; ++k)
            lengths[k] = dashes[k];
    // A null array makes the count 0 whatever dashCount was, so the zeros in lengths are not
    // counted as dashes.
    return target->PatternLine(lengths, angle, x0, y0, dx, dy, dashes ? dashCount : 0) ? 1 : 0;
}

int kxHatchPatEnd(KxHandle hatch)
{
    return ApplyTo(hatch_exports_detail::AsHatch(hatch), [](KxDbHatch& h) { h.PatternEnd(); });
}

} // extern "C"
