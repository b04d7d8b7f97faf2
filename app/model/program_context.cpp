#include "app/model/program_context.h"

#include <stdexcept>

ProgramContext* FindProgram()
{
    platform::Window* main = platform::forms::MainFormWindow();
    auto* owner = main ? dynamic_cast<ProgramContextOwner*>(platform::forms::Control::FromHandle(main)) : nullptr;
    return owner ? &owner->Context() : nullptr;
}

ProgramContext& Program()
{
    if (ProgramContext* context = FindProgram())
        return *context;
    throw std::logic_error("no main form holds the program's context");
}
