/*
 * Keeps the standing doors in a list and answers each lookup from its back. A door adds itself
 * when built and removes itself when destroyed, so once the newest goes, the one before it is
 * found again. With no door, Program throws where the two Find functions give null.
 */
#include "app/workspace/program_door.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace program_door_detail {

// Newest last; an entry goes with its door.
std::vector<ProgramDoor*>& Registered()
{
    static std::vector<ProgramDoor*> registered;
    return registered;
}

ProgramDoor* NewestDoor()
{
    const std::vector<ProgramDoor*>& registered = Registered();
    return registered.empty() ? nullptr : registered.back();
}

} // namespace program_door_detail

ProgramDoor::ProgramDoor(ProgramContext& program) : program_(program)
{
    program_door_detail::Registered().push_back(this);
}

ProgramDoor::~ProgramDoor()
{
    std::vector<ProgramDoor*>& registered = program_door_detail::Registered();
    // Removal goes by address, not from the back, so doors may close in any order.
    registered.erase(std::remove(registered.begin(), registered.end(), this), registered.end());
}

ProgramContext* FindProgram()
{
    ProgramDoor* door = program_door_detail::NewestDoor();
    return door ? &door->Context() : nullptr;
}

ProgramContext& Program()
{
    if (ProgramContext* context = FindProgram())
        return *context;
    throw std::logic_error("no workspace has registered the program's context");
}

WorkspaceParts* FindWorkspaceParts()
{
    ProgramDoor* door = program_door_detail::NewestDoor();
    return door ? &door->Parts() : nullptr;
}
