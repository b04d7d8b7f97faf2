/*
 * Checks the hand-moved clock, the scoped replacement of the current clock, and the system clock's
 * basic promises.
 */
#include "platform/core/clock.h"
#include "platform/core/service_slot.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(Clock, ManualClockMovesOnlyWhenAdvancedAndKeepsDateAndTicksTogether)
{
    platform::ManualClock clock;
    auto start = clock.Now();
    EXPECT_EQ(clock.TickCountMs(), 0u);
    clock.Advance(1500ms);
    clock.Advance(-20ms); // a clock never goes back
    EXPECT_EQ(clock.TickCountMs(), 1500u);
    EXPECT_EQ(clock.Now() - start, 1500ms);

    auto noon = std::chrono::sys_days{std::chrono::year{2023} / 6 / 15} + 12h;
    // Setting the date leaves the ticks alone: they stay at 1500 and the next advance brings them
    // to 1750.
    clock.SetNow(noon);
    clock.Advance(250ms);
    EXPECT_EQ(clock.Now(), noon + 250ms);
    EXPECT_EQ(clock.TickCountMs(), 1750u);
}

TEST(Clock, InstalledClockIsCurrentForItsScopeOnly)
{
    platform::ManualClock outer;
    platform::ManualClock inner;
    // The 42 ms tell the inner clock from the outer one, which stays at 0.
    inner.Advance(42ms);
    platform::Clock* system = &platform::CurrentClock();
    {
        platform::ScopedService useOuter(outer);
        {
            platform::ScopedService useInner(inner);
            EXPECT_EQ(platform::CurrentClock().TickCountMs(), 42u);
        }
        EXPECT_EQ(&platform::CurrentClock(), &outer);
    }
    EXPECT_EQ(&platform::CurrentClock(), system);
}

TEST(Clock, SystemClockIsMonotonic)
{
    auto& clock = platform::CurrentClock();
    auto first = clock.TickCountMs();
    // Equality is allowed, since both readings can fall within the same millisecond.
    EXPECT_GE(clock.TickCountMs(), first);
    EXPECT_GT(clock.Now().time_since_epoch().count(), 0);
}
