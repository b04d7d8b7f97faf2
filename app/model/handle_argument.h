#pragma once
// The engine hands a command's start argument through as an int, which cannot hold a handle on a
// 64-bit system. A caller that starts a command on a handle lends the handle for the call and passes
// the ticket it gets instead; the command redeems the ticket when it starts. The program's context
// keeps the lent handles.
#include "app/model/program_context.h"

class HandleArgument {
public:
    HandleArgument(ProgramContext& program, KxHandle handle);
    // The ticket is withdrawn: a later start with it finds nothing.
    ~HandleArgument();
    HandleArgument(const HandleArgument&) = delete;
    HandleArgument& operator=(const HandleArgument&) = delete;

    int Ticket() const { return ticket_; }
    // The handle lent under the ticket; null for 0, a ticket that is not lent, or without a program.
    static KxHandle Redeem(int ticket);

private:
    ProgramContext& program_;
    int ticket_;
};
