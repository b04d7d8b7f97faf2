#pragma once
// A clean headless window system on a test clock, for tests that open dialogs through scripts.
#include "platform/core/clock.h"
#include "platform/core/service_slot.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

#include "foundation/engine_context.h"

#include <gtest/gtest.h>

class WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetWindowSystem();
        kx::ResetEngineContext();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::PendingDialogScripts(), 0) << "a scripted dialog never opened";
        platform::ResetDialogScripts();
        platform::ResetWindowSystem();
    }

    platform::ManualClock clock;
    platform::ScopedService<platform::ManualClock> useClock{clock};
};
