#pragma once
// What the parts of the program above the view do when a view's drawing is replaced or an entity
// added. The view cannot reach them: the workspace and its panels register their callbacks in the
// program's context before the workspace makes its first view.
#include "app/model/program_context.h"

#include "engine/api/Kadrix.h"

namespace view_hooks {

using DrawingCallback = void (*)(KxHandle drawing);
using Callback = void (*)();
using EntityCallback = void (*)(KxHandle drawing, KxHandle block, KxHandle entity);

// What a view's drawing leaves behind when it goes (a new drawing, one read from a file, the view
// closing): each callback once, called in the order registered.
void OnDrawingForgotten(ProgramContext& program, DrawingCallback forget);
void ForgetDrawing(ProgramContext& program, KxHandle drawing);

// What must show a new drawing once a view has started one: each callback once.
void OnDrawingStarted(ProgramContext& program, Callback started);
void DrawingStarted(ProgramContext& program);

// How an entity the program added itself is announced to the listeners of its view.
void SetEntityAnnouncer(ProgramContext& program, EntityCallback announce);
void AnnounceAddedEntity(ProgramContext& program, KxHandle drawing, KxHandle block, KxHandle entity);

} // namespace view_hooks
