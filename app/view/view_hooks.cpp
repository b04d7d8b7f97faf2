/*
 * Keeps the callbacks that other parts register in the program context and calls them when a
 * drawing goes, a drawing starts or an entity is added. Forgetters and starters are lists; the
 * announcer is a single slot.
 */
#include "app/view/view_hooks.h"

#include <algorithm>
#include <vector>

namespace view_hooks {

namespace view_hooks_detail {

// A workspace made again registers the same callbacks: each is kept once.
template <class Callback>
void AddOnce(std::vector<Callback>& callbacks, Callback callback)
{
    // A null callback is ignored; registering f, g, f leaves f, g.
    if (callback && std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end())
        callbacks.push_back(callback);
}

} // namespace view_hooks_detail

using namespace view_hooks_detail;

void OnDrawingForgotten(ProgramContext& program, DrawingCallback forget)
{
    AddOnce(program.drawingForgetters, forget);
}

void ForgetDrawing(ProgramContext& program, KxHandle drawing)
{
    // A callback must not register another forgetter: growing the vector would invalidate this
    // loop.
    for (DrawingCallback forget : program.drawingForgetters)
        forget(drawing);
}

void OnDrawingStarted(ProgramContext& program, Callback started)
{
    AddOnce(program.drawingStarters, started);
}

void DrawingStarted(ProgramContext& program)
{
    for (Callback started : program.drawingStarters)
        started();
}

void SetEntityAnnouncer(ProgramContext& program, EntityCallback announce)
{
    // Replaces the earlier announcer; null turns announcing off.
    program.announceAddedEntity = announce;
}

void AnnounceAddedEntity(ProgramContext& program, KxHandle drawing, KxHandle block, KxHandle entity)
{
    if (program.announceAddedEntity)
        program.announceAddedEntity(drawing, block, entity);
}

} // namespace view_hooks
