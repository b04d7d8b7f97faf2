/*
 * Fetches one body over HTTP after making sure its address lies on the allowed server. HttpGet
 * first has OnSameServer compare the parts that libcurl's URL parser finds in both addresses, and
 * then runs a blocking transfer. During it Collect gathers the pieces in a Body up to the cap.
 * Every failure yields an empty optional, without telling which it was.
 */
#include "app/kml/http_download.h"

#include <curl/curl.h>
#include <memory>

namespace http_download_detail {

struct UrlParts {
    std::string scheme, host, port;
};

std::optional<UrlParts> PartsOf(const std::string& address)
{
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    UrlParts parts;
    for (auto [part, text] : {std::pair{CURLUPART_SCHEME, &parts.scheme}, std::pair{CURLUPART_HOST, &parts.host},
                              std::pair{CURLUPART_PORT, &parts.port}}) {
        char* value = nullptr;
        // With the default filled in, an http address without a port gives 80 and matches one that
        // writes the port out.
        const unsigned flags = part == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0;
        if (curl_url_get(url.get(), part, &value, flags) != CURLUE_OK)
            return std::nullopt;
        *text = value;
        curl_free(value);
    }
    return parts;
}

struct Body {
    std::string bytes;
    size_t maxBytes;
    bool tooLarge = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user)
{
    auto* body = static_cast<Body*>(user);
    const size_t length = size * count;
    // Tested before appending, so the cap is never exceeded: with 90 bytes held and a cap of 100,
    // a piece of 10 is taken and one of 11 ends the transfer.
    if (body->bytes.size() + length > body->maxBytes) {
        body->tooLarge = true;
        return 0; // ends the transfer
    }
    body->bytes.append(data, length);
    return length;
}

} // namespace http_download_detail

bool OnSameServer(const std::string& address, const std::string& server)
{
    using http_download_detail::PartsOf;
    const auto a = PartsOf(address), b = PartsOf(server);
    // Testing the scheme of one address is enough, as the other must equal it.
    return a && b && (a->scheme == "http" || a->scheme == "https") && a->scheme == b->scheme && a->host == b->host &&
        a->port == b->port;
}

std::optional<std::string> HttpGet(const std::string& address, const std::string& allowedServer,
                                   const HttpLimits& limits)
{
    using namespace http_download_detail;
    if (!OnSameServer(address, allowedServer))
        return std::nullopt;
    curl_global_init(CURL_GLOBAL_DEFAULT); // counted: the first call does the work
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        curl_global_cleanup();
        return std::nullopt;
    }
    Body body{{}, limits.maxBytes};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // The server check covered this address alone; a redirection could lead elsewhere, so it ends
    // as a status outside 2xx.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.timeoutMilliseconds);
    // Turns down a body whose announced length is over the cap; Collect counts what really
    // arrives, which also covers answers that announce none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    const CURLcode result = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // The handle has to go before the global cleanup; left to its destructor, it would be released
    // after it.
    curl.reset();
    curl_global_cleanup();
    if (result != CURLE_OK || body.tooLarge || status < 200 || status > 299)
        return std::nullopt;
    return std::move(body.bytes);
}
