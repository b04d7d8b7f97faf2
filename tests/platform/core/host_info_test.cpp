/*
 * Checks host name lookup and the test for a network connection. Results that depend on the
 * machine are checked only for their form or for agreement with each other. The rule deciding what
 * counts as connected is tested on made-up interface lists, so it needs no real network.
 */
#include "platform/core/host_info.h"
#include "platform/core/utf.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <algorithm>

namespace {

// inet_pton returns 1 only for a full address of four decimal parts; shortened forms such as
// "127.1" are refused.
bool IsDottedIpv4(const std::u16string& text)
{
    in_addr parsed{};
    return inet_pton(AF_INET, platform::Utf16ToUtf8(text).c_str(), &parsed) == 1;
}

} // namespace

TEST(HostInfo, NamesAndAddressesOfHosts)
{
    auto name = platform::LocalHostName();
    ASSERT_FALSE(name.empty());
    auto own = platform::FirstIpv4Address(name);
    if (!own.empty()) { // a host whose own name does not resolve answers empty, as Windows does
        EXPECT_TRUE(IsDottedIpv4(own));
    }
    EXPECT_EQ(platform::FirstIpv4Address(u"localhost"), u"127.0.0.1");
    EXPECT_EQ(platform::FirstIpv4Address(u"192.0.2.7"), u"192.0.2.7");
    EXPECT_EQ(platform::FirstIpv4Address(u""), u"");
}

TEST(HostInfo, OnlyAnInterfaceBeyondTheLoopbackThatIsUpRunningAndAddressedCounts)
{
    using State = platform::NetworkInterfaceState;
    // The flags stand for up, running, loopback and has an address, in that order. An interface
    // counts only with the values true, true, false, true.
    const State loopback{"lo", true, true, true, true};
    const State ethernet{"eth0", true, true, false, true};
    struct Case {
        std::vector<State> interfaces;
        bool connected;
    };
    const Case cases[] = {
        {{}, false},
        {{loopback}, false},
        {{loopback, ethernet}, true},
        {{{"eth0", false, false, false, true}}, false}, // interface down
        {{{"eth0", true, false, false, true}}, false},  // up, no carrier
        {{{"eth0", true, true, false, false}}, false},  // no address yet
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::AnyInterfaceConnected(c.interfaces), c.connected);
}

TEST(HostInfo, TheMachinesInterfacesIncludeItsLoopback)
{
    auto interfaces = platform::NetworkInterfaces();
    auto lo = std::find_if(interfaces.begin(), interfaces.end(), [](const auto& i) { return i.loopback; });
    ASSERT_NE(lo, interfaces.end());
    EXPECT_TRUE(lo->up && lo->running && lo->hasAddress);
    EXPECT_FALSE(lo->name.empty());
    // Compares the live answer with the rule applied to the real list, so the test holds whether
    // or not the machine is online.
    EXPECT_EQ(platform::IsNetworkConnected(), platform::AnyInterfaceConnected(interfaces));
}
