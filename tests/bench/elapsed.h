#pragma once
// The clock the side-by-side benchmarks time their passes with, and its readings in milliseconds.
// Passes that only compute can be timed on the thread's own processor time instead: on a machine
// shared with other work, the wall clock also counts the time the thread waited for a processor,
// which varies severalfold from run to run and from one side of a ratio to the other. Work that may
// run on several threads is timed on the whole process's processor time.
#include <chrono>
#include <ctime>

namespace bench {

using Clock = std::chrono::steady_clock;

template <clockid_t kClock>
struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClock>;
    static constexpr bool is_steady = true;

    static time_point now()
    {
        timespec spent{};
        clock_gettime(kClock, &spent);
        return time_point(std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec));
    }
};
using ThreadCpuClock = CpuClock<CLOCK_THREAD_CPUTIME_ID>;
using ProcessCpuClock = CpuClock<CLOCK_PROCESS_CPUTIME_ID>;

template <class Duration>
double Milliseconds(Duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

} // namespace bench
