/*
 * Checks the query that asks whether certain input is waiting for a window. Scripted events are
 * pushed into a probe, which is installed as the current one for the length of the test. Asking
 * must leave the events in place.
 */
#include "platform/core/input_probe.h"
#include "platform/core/service_slot.h"

#include <gtest/gtest.h>

using platform::PendingInput;
using platform::PendingInputKind;
using platform::PendingInputQuery;

TEST(InputProbe, FindsOnlyTheInputTheQueryCountsForItsWindow)
{
    // These made-up addresses serve only to tell two windows apart and must never be dereferenced.
    auto* view = reinterpret_cast<platform::Window*>(0x1000);
    auto* other = reinterpret_cast<platform::Window*>(0x2000);
    const std::uint16_t left = 0x25, keyA = 'A', keyB = 'B';
    const PendingInputQuery wheelAndKeys{false, true, {left, keyA}};
    const PendingInputQuery withMouseMoves{true, true, {left, keyA}};

    platform::ScriptedInputProbe probe;
    platform::ScopedService use(probe);
    auto waiting = [&](const PendingInputQuery& q) { return platform::CurrentInputProbe().IsInputWaiting(view, q); };

    EXPECT_FALSE(waiting(withMouseMoves));
    probe.Push({view, PendingInputKind::MouseMove});
    probe.Push({view, PendingInputKind::KeyDown, keyB});
    probe.Push({other, PendingInputKind::MouseWheel});
    // None of the three events counts: mouse moves are not asked for, B is not among the keys, and
    // the wheel event belongs to the other window.
    EXPECT_FALSE(waiting(wheelAndKeys));
    EXPECT_TRUE(waiting(withMouseMoves));
    EXPECT_TRUE(waiting(withMouseMoves)); // looking removes nothing

    probe.Clear();
    probe.Push({view, PendingInputKind::KeyDown, keyA});
    EXPECT_TRUE(waiting(wheelAndKeys));
}

TEST(InputProbe, WithoutAnInstalledProbeNothingWaits)
{
    PendingInputQuery everything{true, true, {0x25}};
    EXPECT_FALSE(platform::CurrentInputProbe().IsInputWaiting(nullptr, everything));
}
