#pragma once
// Engine event routing: the program registers one handler for each of the engine's 35 events,
// finds the view the event concerns, does its own work for the event and passes the event on to the
// listeners that parts of the program registered, handing the sum of their answers back to the
// engine where the event takes an answer.
#include "app/view/listeners.h"

class ccOrv;

// The AddEntity handling for an entity the program added itself, so that listeners hear of it.
void HandleProgramAddedEntity(KxHandle drawing, KxHandle block, KxHandle entity);

// Registers the 35 handlers with the engine (process-wide slots; each view registers them again).
void RegisterEventHandlers(ccOrv& view);
