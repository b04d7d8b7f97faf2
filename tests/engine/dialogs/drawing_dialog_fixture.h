#pragma once
// A headless window system with the dialogs' texts, a drawing with its defaults and scripted message
// boxes, for the tests of the dialogs that work on a drawing's tables.
#include "database/drawing.h"
#include "dialogs/dialog_strings.h"
#include "engine/foundation/window_system_fixture.h"
#include "platform/core/scripted_message_boxes.h"

class DrawingDialogTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        kx::RegisterDialogStrings();
        drawing.InitDefaults();
        platform::InstallService(&boxes);
    }
    void TearDown() override
    {
        platform::InstallService(static_cast<platform::MessageBoxes*>(nullptr));
        WindowSystemTest::TearDown();
        kx::ResetEngineContext();
    }

    kx::KxDbDrawing drawing;
    platform::ScriptedMessageBoxes boxes;
};
