// The engine's configuration file from outside, as applied to the settings: any bytes parsed and
// applied over the defaults. Whatever was taken writes a file that, applied again, gives the same
// file: no value is taken that the settings cannot hold and give back.
#include "engine/api/config_file.h"
#include "foundation/engine_context.h"
#include "foundation/vy_profile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kx::ResetEngineContext();
    kx::CVyProfile store;
    if (!store.Parse(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    kx::ApplyConfig(store);
    const std::string written = kx::ConfigText();

    kx::ResetEngineContext();
    kx::CVyProfile again;
    if (!again.Parse(written))
        std::abort();
    kx::ApplyConfig(again);
    if (kx::ConfigText() != written)
        std::abort();
    return 0;
}
