/*
 * Answers whether input of a wanted kind waits for a window, through one process-wide slot that
 * falls back to a scripted probe with an empty list.
 */
#include "platform/core/input_probe.h"

#include "platform/core/service_slot.h"

#include <algorithm>

namespace platform {

namespace input_probe_detail {
ScriptedInputProbe nothingWaits;
// The slot is built over the fallback, so nothingWaits has to be defined first.
ServiceSlot<InputProbe> slot(nothingWaits);
} // namespace input_probe_detail

bool PendingInputQuery::Matches(const PendingInput& input) const
{
    switch (input.kind) {
    case PendingInputKind::MouseMove:
        return mouseMove;
    case PendingInputKind::MouseWheel:
        return mouseWheel;
    case PendingInputKind::KeyDown:
        // An empty keysDown list matches no key-down at all.
        return std::find(keysDown.begin(), keysDown.end(), input.virtualKey) != keysDown.end();
    }
    return false;
}

InputProbe& CurrentInputProbe()
{
    return input_probe_detail::slot.Current();
}

InputProbe* InstallService(InputProbe* probe)
{
    return input_probe_detail::slot.Install(probe);
}

bool ScriptedInputProbe::IsInputWaiting(const Window* window, const PendingInputQuery& query) const
{
    // Entries stay in pending_, so asking again gives the same answer until Clear.
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const PendingInput& input) { return input.window == window && query.Matches(input); });
}

} // namespace platform
