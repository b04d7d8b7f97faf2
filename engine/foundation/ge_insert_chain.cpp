/*
 * Carries points through a linked chain of block insertions, from the innermost outwards, and
 * measures what the whole chain does to size and shape. The in-place walk holds the arithmetic;
 * the copying form runs it on the kernel's shared working point, and ChainShape runs it on three
 * probe points. ChainScale reads the factors directly.
 */
#include "foundation/ge_insert_chain.h"

#include "foundation/engine_context.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace ge_insert_chain_detail {
// The chain's working point is process-wide state of the kernel; callers receive a copy.
struct InsertChainWork {
    CGePoint point;
};
} // namespace ge_insert_chain_detail

void TransformByInsertChainInPlace(const CGeInsertXform* chain, CGePoint& point)
{
    for (const CGeInsertXform* step = chain; step; step = step->next) {
        // Both u and v are taken before Set overwrites the point. With base (1, 0), scales 2, a
        // quarter turn and insertion (10, 5), point (2, 0) gives u = 2, v = 0 and lands on (10,
        // 7).
        double u = (point.x - step->basePoint.x) * step->scaleX;
        double v = (point.y - step->basePoint.y) * step->scaleY;
        point.Set(step->insertionPoint.x + u * step->cosAngle - v * step->sinAngle,
                  step->insertionPoint.y + u * step->sinAngle + v * step->cosAngle);
    }
}

CGePoint TransformByInsertChain(const CGePoint& point, const CGeInsertXform* chain)
{
    CGePoint& work = EngineArea<ge_insert_chain_detail::InsertChainWork>().point;
    work = point;
    TransformByInsertChainInPlace(chain, work);
    return work;
}

CGeChainShape ChainShape(const CGeInsertXform* chain)
{
    CGePoint origin, alongX(1, 0), alongY(0, 1);
    TransformByInsertChainInPlace(chain, origin);
    TransformByInsertChainInPlace(chain, alongX);
    TransformByInsertChainInPlace(chain, alongY);
    const CGePoint u(alongX.x - origin.x, alongX.y - origin.y);
    const CGePoint v(alongY.x - origin.x, alongY.y - origin.y);
    const double lengthU = std::hypot(u.x, u.y), lengthV = std::hypot(v.x, v.y);
    CGeChainShape shape;
    shape.keepsCircles = RadiiAgree(lengthU, lengthV) && std::fabs(u.x * v.x + u.y * v.y) <= lengthU * lengthV / 1000;
    // A negative cross product of the mapped axes means a mirror: scales (1, -1) give -1, and a
    // second mirroring cancels it.
    shape.mirrors = u.x * v.y - u.y * v.x < 0;
    return shape;
}

double ChainScale(const CGeInsertXform* chain)
{
    double scaleX = 1, scaleY = 1;
    // Factors multiply per axis without their signs: (2, -3) followed by (2, 1) gives 4 and 3, so
    // the answer is 4.
    for (; chain; chain = chain->next) {
        scaleX *= std::fabs(chain->scaleX);
        scaleY *= std::fabs(chain->scaleY);
    }
    return std::max(scaleX, scaleY);
}

} // namespace kx
