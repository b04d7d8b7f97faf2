#include "app/model/engine_events.h"

#include "app/model/engine_api.h"

namespace engine_events_detail {

// The engine's switch is the loaded engine's, not a program's: its mirror lives as long as the engine.
bool& Switch()
{
    static bool on = true; // the engine starts with its events on
    return on;
}

} // namespace engine_events_detail

void SwitchEngineEvents(bool on)
{
    engine_events_detail::Switch() = on;
    EngineApi::kxEventsEnable(on ? 1 : 0);
}

bool EngineEventsOn()
{
    return engine_events_detail::Switch();
}
