/*
 * Keeps each handle in the program context's lentHandles table from construction to destruction,
 * so a copied ticket number outlives neither the object nor the call it serves.
 */
#include "app/model/handle_argument.h"

#include <cstdint>

HandleArgument::HandleArgument(ProgramContext& program, KxHandle handle) : program_(program)
{
    // Tickets never repeat while one is lent, and 0 stays "no argument".
    int& last = program_.lastTicket;
    // Wrapping from INT32_MAX to 1 avoids signed overflow.
    last = last == INT32_MAX ? 1 : last + 1;
    ticket_ = last;
    program_.lentHandles[ticket_] = handle;
}

HandleArgument::~HandleArgument()
{
    program_.lentHandles.erase(ticket_);
}

KxHandle HandleArgument::Redeem(int ticket)
{
    const ProgramContext* program = FindProgram();
    if (!program)
        return nullptr;
    const auto it = program->lentHandles.find(ticket);
    return it != program->lentHandles.end() ? it->second : nullptr;
}
