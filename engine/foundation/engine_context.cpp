/*
 * Keeps the areas' reset callbacks and runs them in the order of registration.
 */
#include "foundation/engine_context.h"

#include <vector>

namespace kx {

namespace {
std::vector<void (*)()>& AreaResets()
{
    // Built on first use, so areas may register during static initialisation.
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

void RegisterEngineAreaReset(void (*reset)())
{
    AreaResets().push_back(reset);
}

void ResetEngineContext()
{
    for (auto reset : AreaResets())
        reset();
}

} // namespace kx
