/*
 * Gives the time from an installed clock or, failing one, from the system, both reached through
 * one slot. Ticks come from the steady clock, so setting the system date does not disturb them.
 */
#include "platform/core/clock.h"

#include "platform/core/service_slot.h"

namespace platform {

namespace clock_detail {

class SystemClock : public Clock {
public:
    std::uint64_t TickCountMs() const override
    {
        auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count();
    }
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
};

// Must stay above the slot, which takes it as its fallback: objects in one source file are built
// in order.
SystemClock systemClock;
ServiceSlot<Clock> slot(systemClock);

} // namespace clock_detail

Clock& CurrentClock()
{
    return clock_detail::slot.Current();
}

Clock* InstallService(Clock* clock)
{
    return clock_detail::slot.Install(clock);
}

std::chrono::system_clock::time_point ManualClock::Now() const
{
    return start_ + std::chrono::milliseconds(ticks_);
}

void ManualClock::Advance(std::chrono::milliseconds step)
{
    // A zero or negative step is ignored, so ticks never go backwards.
    if (step.count() > 0)
        ticks_ += static_cast<std::uint64_t>(step.count());
}

void ManualClock::SetNow(std::chrono::system_clock::time_point now)
{
    // Moves the start back by the ticks already counted: at tick 5000 it lies 5 s before the
    // requested time, so Now() returns that time and the tick count stays.
    start_ = now - std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::milliseconds(ticks_));
}

} // namespace platform
