#pragma once
// The tests look the running program's view in use up at the door, through its list of views, as the
// engine's callbacks do; the program's parts are handed it.
#include "app/view/open_drawings.h"
#include "app/workspace/program_door.h"

inline ccOrv* CurrentView()
{
    const WorkspaceParts* parts = FindWorkspaceParts();
    return parts && parts->views ? parts->views->Current() : nullptr;
}
