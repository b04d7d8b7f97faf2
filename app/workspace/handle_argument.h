#pragma once
// The engine hands a command's start argument through as an int, which cannot hold a handle on a
// 64-bit system. A caller that starts a command on a handle lends the handle for the call and passes
// the ticket it gets instead; the command, handed Redeem by the workspace, redeems the ticket when the
// engine's start event reaches it. The engine's commands are the process's, so the lent handles are
// kept for the whole process, beside the door the engine's callbacks find the program at.
#include "engine/api/Kadrix.h"

class HandleArgument {
public:
    explicit HandleArgument(KxHandle handle);
    // The ticket is withdrawn: a later start with it finds nothing.
    ~HandleArgument();
    HandleArgument(const HandleArgument&) = delete;
    HandleArgument& operator=(const HandleArgument&) = delete;

    int Ticket() const { return ticket_; }
    // The handle lent under the ticket; null for 0 or a ticket that is not lent.
    static KxHandle Redeem(int ticket);

private:
    int ticket_;
};
