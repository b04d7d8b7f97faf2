#pragma once
// The clock the side-by-side benchmarks time their passes with, and its readings in milliseconds.
#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

} // namespace bench
