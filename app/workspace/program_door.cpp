#include "app/workspace/program_door.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace program_door_detail {

// Newest last; an entry goes with the door that put it.
std::vector<ProgramContext*>& Registered()
{
    static std::vector<ProgramContext*> registered;
    return registered;
}

} // namespace program_door_detail

ProgramDoor::ProgramDoor(ProgramContext& program) : program_(program)
{
    program_door_detail::Registered().push_back(&program_);
}

ProgramDoor::~ProgramDoor()
{
    std::vector<ProgramContext*>& registered = program_door_detail::Registered();
    // The newest entry of this context is this door's; other doors of the same context keep theirs.
    const auto mine = std::find(registered.rbegin(), registered.rend(), &program_);
    if (mine != registered.rend())
        registered.erase(std::next(mine).base());
}

ProgramContext* FindProgram()
{
    const std::vector<ProgramContext*>& registered = program_door_detail::Registered();
    return registered.empty() ? nullptr : registered.back();
}

ProgramContext& Program()
{
    if (ProgramContext* context = FindProgram())
        return *context;
    throw std::logic_error("no workspace has registered the program's context");
}
