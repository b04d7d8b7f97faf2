/*
 * Keeps every window timer in one list shared through Ui() and turns due ones into Timer messages
 * on demand; nothing here fires by itself. SetTimer and KillTimer find an entry by window and id
 * together, TakeDueTimer hands out one due timer a call, and MsUntilNextTimer tells how long there
 * is to wait.
 */
#include "platform/ui/timer.h"

#include "platform/core/clock.h"
#include "platform/ui/window_state.h"

#include <algorithm>

namespace platform {

using namespace ui_detail;

bool SetTimer(Window* window, std::uintptr_t id, std::uint32_t intervalMs)
{
    if (!IsWindow(window) || intervalMs == 0)
        return false;
    auto& timers = Ui().timers;
    const std::uint64_t due = CurrentClock().TickCountMs() + intervalMs;
    for (Timer& t : timers) {
        if (t.window == window && t.id == id) {
            t.interval = intervalMs;
            t.due = due;
            return true;
        }
    }
    timers.push_back({window, id, intervalMs, due});
    return true;
}

bool KillTimer(Window* window, std::uintptr_t id)
{
    auto& timers = Ui().timers;
    const auto end =
        std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window && t.id == id; });
    const bool found = end != timers.end();
    timers.erase(end, timers.end());
    return found;
}

namespace ui_detail {

void RemoveWindowTimers(Window* window)
{
    auto& timers = Ui().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window; }),
                 timers.end());
}

bool TakeDueTimer(const MessageFilter& filter, bool remove, Message& out)
{
    // A filter of 0 to 0 lets all message kinds through; another range must include Timer.
    if (filter.first != 0 || filter.last != 0)
        if (Message::Timer < filter.first || Message::Timer > filter.last)
            return false;
    const std::uint64_t now = CurrentClock().TickCountMs();
    Timer* earliest = nullptr;
    for (Timer& t : Ui().timers)
        if (t.due <= now && (!filter.window || filter.window == t.window) && (!earliest || t.due < earliest->due))
            earliest = &t;
    if (!earliest)
        return false;
    out = Message{earliest->window, Message::Timer, earliest->id, 0, now};
    // Steps on from the old due time, not from now, so missed intervals are still delivered one by
    // one: a 500 ms timer due at 1000 and taken at 2000 is next due at 1500, then 2000, then 2500.
    if (remove)
        earliest->due += earliest->interval;
    return true;
}

std::int64_t MsUntilNextTimer()
{
    const auto& timers = Ui().timers;
    if (timers.empty())
        return -1;
    const std::uint64_t now = CurrentClock().TickCountMs();
    std::uint64_t next = timers.front().due;
    for (const Timer& t : timers)
        next = std::min(next, t.due);
    // The subtraction is unsigned, so a due time already past must give 0 before it is reached.
    return next <= now ? 0 : static_cast<std::int64_t>(next - now);
}

} // namespace ui_detail
} // namespace platform
