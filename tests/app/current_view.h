#pragma once
// The tests look the running program's current view up at the door, as the engine's callbacks do;
// the program's parts are handed theirs.
#include "app/view/open_drawings.h"
#include "app/workspace/program_door.h"

inline ccOrv* CurrentView()
{
    ProgramContext* program = FindProgram();
    return program ? program->view : nullptr;
}
