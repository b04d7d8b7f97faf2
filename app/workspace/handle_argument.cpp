/*
 * Keeps a process-wide table from int tickets to lent handles. The constructor adds an entry, the
 * destructor takes it out, and Redeem looks it up without removing it, so a ticket can be redeemed
 * repeatedly while its HandleArgument lives.
 */
#include "app/workspace/handle_argument.h"

#include <cstdint>
#include <map>

namespace handle_argument_detail {

std::map<int, KxHandle> lentHandles;
int lastTicket = 0;

} // namespace handle_argument_detail

HandleArgument::HandleArgument(KxHandle handle)
{
    using namespace handle_argument_detail;
    // Tickets never repeat while one is lent, and 0 stays "no argument".
    lastTicket = lastTicket == INT32_MAX ? 1 : lastTicket + 1;
    ticket_ = lastTicket;
    lentHandles[ticket_] = handle;
}

HandleArgument::~HandleArgument()
{
    handle_argument_detail::lentHandles.erase(ticket_);
}

KxHandle HandleArgument::Redeem(int ticket)
{
    const auto& lent = handle_argument_detail::lentHandles;
    const auto it = lent.find(ticket);
    return it != lent.end() ? it->second : nullptr;
}
