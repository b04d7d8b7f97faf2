#pragma once
// The engine's drawing window inside the program's drawing panel.
#include "app/program_context_fixture.h"
#include "app/workspace/workspace_form.h"

#include "platform/forms/control.h"
#include "platform/ui/window.h"

namespace shell_test {

// The largest child of the drawing panel that is none of the program's controls (the others are its
// frame and tab strip); none before the engine made it.
inline platform::Window* EngineDrawingWindow()
{
    platform::Window* found = nullptr;
    int area = 0;
    for (platform::Window* child : platform::GetChildren(Workspace()->PanDessin.Handle()))
        if (const platform::Rect r = platform::GetWindowRect(child);
            !platform::forms::Control::FromHandle(child) && r.Width() * r.Height() > area) {
            found = child;
            area = r.Width() * r.Height();
        }
    return found;
}

} // namespace shell_test
