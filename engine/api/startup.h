#pragma once
// Library start-up and shut-down: what the engine does when the library is mapped, when the host
// starts it (kxInitialize) and when the host stops it (kxUninitialize).
#include <cstdint>

namespace kx {

// How many start-ups are not yet matched by a shut-down.
uint32_t StartupCount();

// The engine library's module handle (its load address), under which its resources are kept.
const void* EngineModule();

// The library's own state once mapped: its folder and the folders below it, the default hatch
// pattern and linetype files.
void AttachEngine();

} // namespace kx
