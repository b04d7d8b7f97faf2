/*
 * Keeps the last angle's cosine and sine in an engine-held entry, which a different angle
 * overwrites.
 */
#include "foundation/ge_trig_cache.h"

#include "foundation/engine_context.h"

#include <cmath>

namespace kx {

const GeTrigCache& CachedCosSin(double angle)
{
    GeTrigCache& cache = EngineArea<GeTrigCache>();
    if (cache.angle != angle)
        cache = {angle, std::cos(angle), std::sin(angle)};
    return cache;
}

} // namespace kx
