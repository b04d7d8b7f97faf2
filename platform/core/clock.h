#pragma once
// The clock every timed behaviour reads. Stands in for the Windows tick count (GetTickCount) and
// the local date and time. Tests install a ManualClock and advance it, so no test waits on real time.
#include <chrono>
#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; never goes backwards.
    virtual std::uint64_t TickCountMs() const = 0;
    // The current date and time.
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

// The installed clock, or the system clock when none is installed.
Clock& CurrentClock();
// Installs a clock (none: back to the system clock) and returns the one it replaces.
Clock* InstallService(Clock* clock);

// A clock that moves only when told to. Starts at tick 0 and at 2024-01-01 00:00:00 UTC.
class ManualClock : public Clock {
public:
    std::uint64_t TickCountMs() const override { return ticks_; }
    std::chrono::system_clock::time_point Now() const override;
    void Advance(std::chrono::milliseconds step);
    void SetNow(std::chrono::system_clock::time_point now);

private:
    std::uint64_t ticks_ = 0;
    std::chrono::system_clock::time_point start_ = std::chrono::sys_days{std::chrono::year{2024} / 1 / 1};
};

} // namespace platform
