#pragma once
// The engine's command window and property window, one of each for the whole run, each hosted in a
// panel of the workspace that owns it: the engine handle (null when none) and the host window.
#include "engine/api/Kadrix.h"
#include "platform/ui/message.h"

struct EnginePane {
    KxHandle handle = nullptr;
    platform::Window* host = nullptr;

    KxHandle CreateCommandWindow(platform::Window* hostWindow, int x, int y, int width, int height);
    KxHandle CreatePropertyWindow(platform::Window* hostWindow, int x, int y, int width, int height);
    int ResizeCommandWindow(int x, int y, int width, int height);
    // Nothing while there is no property window.
    int ResizePropertyWindow(int x, int y, int width, int height);
    int Update(int flag);
};
