#pragma once
// Window timers on the platform clock: our stand-in for the timers of the Windows design. A due
// timer puts a Timer message in the queue as it runs dry, once for every interval that elapsed, so a
// 500 ms timer fires twice when the clock moves on by a second.
#include "platform/ui/message.h"
#include "platform/ui/message_queue.h"

#include <cstdint>

namespace platform {

// Starts or restarts the window's timer with that id; false for a dead window or a 0 interval.
bool SetTimer(Window* window, std::uintptr_t id, std::uint32_t intervalMs);
bool KillTimer(Window* window, std::uintptr_t id);

namespace ui_detail {
void RemoveWindowTimers(Window* window);
// The earliest due timer that matches, as a Timer message; with remove its next time is set.
bool TakeDueTimer(const MessageFilter& filter, bool remove, Message& out);
// Milliseconds until the next timer is due (0 when one is), -1 without timers.
std::int64_t MsUntilNextTimer();
} // namespace ui_detail

} // namespace platform
