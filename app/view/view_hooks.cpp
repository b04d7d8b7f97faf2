#include "app/view/view_hooks.h"

#include <algorithm>
#include <vector>

namespace view_hooks {

namespace view_hooks_detail {

ViewCallback eventRegistration = nullptr;
EntityCallback entityAnnouncer = nullptr;

std::vector<DrawingCallback>& Forgetters()
{
    static std::vector<DrawingCallback> callbacks;
    return callbacks;
}

std::vector<Callback>& Starters()
{
    static std::vector<Callback> callbacks;
    return callbacks;
}

// A workspace made again registers the same callbacks: each is kept once.
template <class Callback>
void AddOnce(std::vector<Callback>& callbacks, Callback callback)
{
    if (callback && std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end())
        callbacks.push_back(callback);
}

} // namespace view_hooks_detail

using namespace view_hooks_detail;

void SetEventHandlerRegistration(ViewCallback registration)
{
    eventRegistration = registration;
}

void RegisterEventHandlers(ccOrv& view)
{
    if (eventRegistration)
        eventRegistration(view);
}

void OnDrawingForgotten(DrawingCallback forget)
{
    AddOnce(Forgetters(), forget);
}

void ForgetDrawing(KxHandle drawing)
{
    for (DrawingCallback forget : Forgetters())
        forget(drawing);
}

void OnDrawingStarted(Callback started)
{
    AddOnce(Starters(), started);
}

void DrawingStarted()
{
    for (Callback started : Starters())
        started();
}

void SetEntityAnnouncer(EntityCallback announce)
{
    entityAnnouncer = announce;
}

void AnnounceAddedEntity(KxHandle drawing, KxHandle block, KxHandle entity)
{
    if (entityAnnouncer)
        entityAnnouncer(drawing, block, entity);
}

} // namespace view_hooks
