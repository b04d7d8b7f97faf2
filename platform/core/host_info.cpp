/*
 * Answers questions about the local host's name, a host's IPv4 address and whether the network is
 * connected, using the system's resolver and interface list. The connected state is split in two:
 * NetworkInterfaces gathers the facts and AnyInterfaceConnected judges them, so the rule can be
 * applied to any list of states.
 */
#include "platform/core/host_info.h"

#include "platform/core/utf.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>

namespace platform {

std::u16string LocalHostName()
{
    char name[256] = {};
    // The last byte stays zero, so a name cut to fit is still terminated.
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return Utf8ToUtf16(name);
}

std::u16string FirstIpv4Address(std::u16string_view hostName)
{
    if (hostName.empty())
        return {};
    addrinfo hints{};
    // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(Utf16ToUtf8(hostName).c_str(), nullptr, &hints, &found) != 0 || !found)
        return {};
    char dotted[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    bool ok = inet_ntop(AF_INET, &address->sin_addr, dotted, sizeof dotted) != nullptr;
    freeaddrinfo(found);
    return ok ? Utf8ToUtf16(dotted) : std::u16string();
}

bool AnyInterfaceConnected(const std::vector<NetworkInterfaceState>& interfaces)
{
    return std::any_of(interfaces.begin(), interfaces.end(),
                       [](const NetworkInterfaceState& i) { return i.up && i.running && !i.loopback && i.hasAddress; });
}

std::vector<NetworkInterfaceState> NetworkInterfaces()
{
    std::vector<NetworkInterfaceState> interfaces;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return interfaces;
    // One entry per address: gather them by interface name.
    std::map<std::string, NetworkInterfaceState> byName;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        std::string name = entry->ifa_name ? entry->ifa_name : "";
        // An interface with a link-layer, an IPv4 and an IPv6 entry becomes one state. Its flags
        // are simply set again, but hasAddress accumulates, so a later entry of another family
        // cannot clear it.
        auto& state = byName[name];
        state.name = name;
        state.up = entry->ifa_flags & IFF_UP;
        state.running = entry->ifa_flags & IFF_RUNNING;
        state.loopback = entry->ifa_flags & IFF_LOOPBACK;
        // An interface without an address has a null ifa_addr.
        int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        state.hasAddress = state.hasAddress || family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    // The map's order gives the result its sorting by name.
    for (auto& [name, state] : byName)
        interfaces.push_back(std::move(state));
    return interfaces;
}

bool IsNetworkConnected()
{
    return AnyInterfaceConnected(NetworkInterfaces());
}

} // namespace platform
