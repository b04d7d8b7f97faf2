#include "app/model/handle_argument.h"

#include <cstdint>
#include <map>

namespace handle_argument_detail {

struct Lent {
    std::map<int, KxHandle> handles;
    int lastTicket = 0;
};

Lent& Tickets()
{
    static Lent lent;
    return lent;
}

} // namespace handle_argument_detail

using handle_argument_detail::Tickets;

HandleArgument::HandleArgument(KxHandle handle)
{
    // Tickets never repeat while one is lent, and 0 stays "no argument".
    int& last = Tickets().lastTicket;
    last = last == INT32_MAX ? 1 : last + 1;
    ticket_ = last;
    Tickets().handles[ticket_] = handle;
}

HandleArgument::~HandleArgument()
{
    Tickets().handles.erase(ticket_);
}

KxHandle HandleArgument::Redeem(int ticket)
{
    const auto it = Tickets().handles.find(ticket);
    return it != Tickets().handles.end() ? it->second : nullptr;
}
