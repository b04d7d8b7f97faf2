#pragma once
// Engine event routing: the program registers one handler for each of the engine's 35 events,
// finds the view the event concerns, does its own work for the event and passes the event on to the
// listeners that parts of the program registered, handing the sum of their answers back to the
// engine where the event takes an answer.
#include "app/view/bulk_work.h"
#include "app/view/listeners.h"

struct ProgramContext;

// The AddEntity handling for an entity the program added itself, so that listeners hear of it.
void HandleProgramAddedEntity(KxHandle drawing, KxHandle block, KxHandle entity);

// Registers what the workspace's panels do when a view's drawing goes (the references and the layer
// manager's windows go with it) or a new one starts (the layer tree shows it).
void RegisterDrawingHooks(ProgramContext& program);

// Registers the 35 handlers with the engine (process-wide slots; each view registers them again).
// Those of the entity events whose only work is to pass them to listeners are registered while a
// listener of a view hears them, and that of drawing changes as the layer panel needs it
// (FollowListenedEvents).
void RegisterEventHandlers();
// Registers the handlers of those entity events that a listener hears and takes the others' away:
// they come for every change of an entity (two for each vertex of a polyline built one at a time),
// and with no handler the engine calls nothing. Drawing changes, as many, are handled whole unless
// the layer panel already waits to follow the drawing and no listener hears them: then only a new
// name of the drawing is. Called whenever the listeners change and whenever the panel's follow comes
// to wait or runs.
void FollowListenedEvents();
