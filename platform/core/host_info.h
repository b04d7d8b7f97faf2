#pragma once
// The local host and the network. Stands in for gethostname, gethostbyname and inet_ntoa through
// Windows Sockets, and for the Internet functions' connected-state query.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The local host's name; empty when it cannot be read.
std::u16string LocalHostName();
// The first IPv4 address a host name resolves to, in dotted form; empty when it does not resolve.
std::u16string FirstIpv4Address(std::u16string_view hostName);

// What the connected-state query looks at of one network interface.
struct NetworkInterfaceState {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool hasAddress = false; // an IPv4 or IPv6 address
};
// Connected when an interface other than the loopback is up, running and has an address.
bool AnyInterfaceConnected(const std::vector<NetworkInterfaceState>& interfaces);
// The machine's interfaces, sorted by name.
std::vector<NetworkInterfaceState> NetworkInterfaces();
// AnyInterfaceConnected of the machine's interfaces.
bool IsNetworkConnected();

} // namespace platform
