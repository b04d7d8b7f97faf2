/*
 * Reaches the program's context through the newest main form; with no such owner FindProgram
 * answers null and Program throws.
 */
#include "app/model/program_context.h"

#include <stdexcept>

ProgramContext* FindProgram()
{
    auto* owner = dynamic_cast<ProgramContextOwner*>(platform::forms::NewestMainForm());
    return owner ? &owner->Context() : nullptr;
}

ProgramContext& Program()
{
    if (ProgramContext* context = FindProgram())
        return *context;
    throw std::logic_error("no main form holds the program's context");
}
