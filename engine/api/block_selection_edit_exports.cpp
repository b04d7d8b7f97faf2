// The block family's edits of the selection: erase, move, scale, rotate, mirror, explode and join
// what is selected. Each hands the work to the block (or the join worker) and answers 1, or 0 when
// the first argument is no block.
#include "database/block.h"
#include "engine/api/export_frame.h"
#include "entities/polyline.h"
#include "entities/selection_join.h"
#include "foundation/ge_point.h"

using namespace kx;

extern "C" {

int kxBlockSelErase(KxHandle block)
{
    return ApplyTo(AsBlock(block), [](KxDbBlock& owner) { owner.SelErase(); });
}

int kxBlockSelMove(KxHandle block, double dx, double dy, int copyFlag, int selectResultFlag)
{
    return ApplyTo(AsBlock(block),
                   [&](KxDbBlock& owner) { owner.SelMove(CGePoint(dx, dy), copyFlag != 0, selectResultFlag != 0); });
}

int kxBlockSelScale(KxHandle block, double baseX, double baseY, double factor, int copyFlag, int selectResultFlag)
{
    return ApplyTo(AsBlock(block), [&](KxDbBlock& owner) {
        owner.SelScale(CGePoint(baseX, baseY), copyFlag != 0, selectResultFlag != 0, factor);
    });
}

int kxBlockSelRotate(KxHandle block, double baseX, double baseY, double angle, int copyFlag, int selectResultFlag)
{
    return ApplyTo(AsBlock(block), [&](KxDbBlock& owner) {
        owner.SelRotate(CGePoint(baseX, baseY), copyFlag != 0, selectResultFlag != 0, angle);
    });
}

int kxBlockSelMirror(KxHandle block, double x1, double y1, double x2, double y2, int copyFlag, int selectResultFlag)
{
    return ApplyTo(AsBlock(block), [&](KxDbBlock& owner) {
        owner.SelMirror(CGePoint(x1, y1), CGePoint(x2, y2), copyFlag != 0, selectResultFlag != 0);
    });
}

int kxBlockSelExplode(KxHandle block)
{
    return ApplyTo(AsBlock(block), [](KxDbBlock& owner) { owner.SelExplode(); });
}

KxHandle kxBlockSelJoin(KxHandle block, double tolerance)
{
    KxDbBlock* owner = AsBlock(block);
    KxDbPolyline* made = nullptr;
    if (!owner || !SelJoin(*owner, tolerance, &made))
        return nullptr;
    return ToHandle(made);
}

} // extern "C"
