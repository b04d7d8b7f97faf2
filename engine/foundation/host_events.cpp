/*
 * Reads and sets the shared event state, with a scope guard that switches events off.
 */
#include "foundation/host_events.h"

namespace kx {

void SetEventsEnabled(bool on)
{
    HostEvents().enabled = on;
}

bool EventsEnabled()
{
    return HostEvents().enabled;
}

int32_t SetEventReturnCode(int32_t value)
{
    HostEvents().returnCode = value;
    return value;
}

bool GripRebuildEnabled()
{
    return HostEvents().gripRebuild;
}

ScopedEventsOff::ScopedEventsOff() : wasOn_(EventsEnabled())
{
    SetEventsEnabled(false);
}

ScopedEventsOff::~ScopedEventsOff()
{
    // Putting back the saved value, rather than true, keeps events off when an inner scope ends
    // inside an outer one.
    SetEventsEnabled(wasOn_);
}

} // namespace kx
