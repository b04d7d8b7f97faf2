#pragma once
// The program on a private X server with scripted message boxes, and a new drawing shown in it whose
// engine window the server has painted, ready for clicks sent with xdotool.
#include "engine_drawing_window.h"
#include "xvfb_fixture.h"

#include "app/model/engine_api.h"
#include "app/shell/main_form.h"
#include "app/shell/workspace_form.h"

#include "platform/core/scripted_message_boxes.h"
#include "platform/ui/dialog.h"

#include <gtest/gtest.h>

namespace shell_test {

class ProgramX11Test : public xvfb_test::XvfbTest {
protected:
    void SetUp() override
    {
        xvfb_test::XvfbTest::SetUp();
        boxes.OnFailure([](const std::string& why) { ADD_FAILURE() << why; });
        previous = platform::InstallService(&boxes);
    }
    void TearDown() override
    {
        platform::InstallService(previous);
        platform::ResetDialogScripts();
        xvfb_test::XvfbTest::TearDown();
    }

    // Shows the form with a new drawing and waits until the server shows its engine window painted
    // (white at its centre); none when it does not come.
    platform::Window* ShowNewDrawing(TMainForm& form)
    {
        form.Show(true);
        const bool shown = true;
        RunUntil(shown);
        G->FindAction(u"fNew").Execute();
        RunUntil(shown);
        platform::Window* drawingWindow = EngineDrawingWindow();
        if (!drawingWindow)
            return nullptr;
        const platform::Rect client = platform::GetClientRect(drawingWindow);
        const platform::Point centre =
            platform::ClientToScreen(drawingWindow, {client.Width() / 2, client.Height() / 2});
        const bool painted = RunUntil([&] {
            xvfb_test::XwdImage screen;
            if (!screen.Read("xwd -root -silent -display " + name))
                return false;
            for (int dx = 0; dx < 5; ++dx) // a grid dot may sit on the centre
                if (screen.Rgb(centre.x + dx, centre.y) == std::array<int, 3>{255, 255, 255})
                    return true;
            return false;
        });
        return painted ? drawingWindow : nullptr;
    }

    platform::ScriptedMessageBoxes boxes;
    platform::MessageBoxes* previous = nullptr;
};

} // namespace shell_test
