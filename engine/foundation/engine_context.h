#pragma once
// Process-wide state of the engine. Each subsystem area keeps its state in one struct (with its
// defaults as member initialisers) reached through EngineArea<Area>(); ResetEngineContext() puts
// every area that has been used back to its defaults, which is what tests call between cases.

namespace kx {

void RegisterEngineAreaReset(void (*reset)());
void ResetEngineContext();

template <class Area>
Area& EngineArea()
{
    static Area* instance = [] {
        static Area area;
        RegisterEngineAreaReset([] { EngineArea<Area>() = Area{}; });
        return &area;
    }();
    return *instance;
}

} // namespace kx
