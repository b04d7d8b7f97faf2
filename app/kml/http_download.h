#pragma once
// Downloads over HTTP through libcurl, bounded in time and size, from one server only.
#include <optional>
#include <string>

struct HttpLimits {
    long timeoutMilliseconds = 15000; // the whole transfer, connection included
    size_t maxBytes = 4 << 20;
};

// The body of a successful (2xx) answer. Nothing when the address is not on the allowed server
// (same scheme, host and port, "http" or "https" only), the transfer fails or takes too long,
// the body grows past the cap, or the answer is an error or a redirection (never followed).
std::optional<std::string> HttpGet(const std::string& address, const std::string& allowedServer,
                                   const HttpLimits& limits);

// True when both addresses parse and name the same scheme ("http" or "https"), host and port.
bool OnSameServer(const std::string& address, const std::string& server);
