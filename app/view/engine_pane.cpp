/*
 * Creates the engine's command or property window in a host and passes later sizes and updates to
 * it. Creation comes first, as it stores the handle the other calls use; creating again overwrites
 * that handle.
 */
#include "app/view/engine_pane.h"

#include "app/model/engine_api.h"

KxHandle EnginePane::CreateCommandWindow(platform::Window* hostWindow, int x, int y, int width, int height)
{
    host = hostWindow;
    handle = EngineApi::kxCreateCmdwin(static_cast<KxHandle>(hostWindow), x, y, width, height);
    return handle;
}

KxHandle EnginePane::CreatePropertyWindow(platform::Window* hostWindow, int x, int y, int width, int height)
{
    host = hostWindow;
    handle = EngineApi::kxCreatePropwin(static_cast<KxHandle>(hostWindow), x, y, width, height);
    return handle;
}

int EnginePane::ResizeCommandWindow(int x, int y, int width, int height)
{
    return EngineApi::kxCmdwinResize(handle, x, y, width, height);
}

int EnginePane::ResizePropertyWindow(int x, int y, int width, int height)
{
    // Without a handle the engine is not called and the answer is 0, as in Update.
    return handle ? EngineApi::kxPropwinResize(handle, x, y, width, height) : 0;
}

int EnginePane::Update(int flag)
{
    return handle ? EngineApi::kxPropwinUpdate(handle, flag) : 0;
}
