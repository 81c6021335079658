// Parsing of http(s) and ws(s) addresses and query encoding.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

struct Url {
    std::string scheme;  // lower case: http, https, ws, wss
    std::string host;    // an IPv6 literal without its brackets
    std::string port;    // defaulted from the scheme when absent
    std::string target;  // path and query, at least "/"

    bool Secure() const { return scheme == "https" || scheme == "wss"; }
    bool DefaultPort() const { return port == (Secure() ? "443" : "80"); }
    // An IPv4 or IPv6 address rather than a name.
    bool IpLiteral() const;
    // The Host header: the host (an IPv6 literal in brackets) and the port unless it is the scheme's own.
    std::string HostHeader() const;
    // "scheme://host:port": connections to one origin are interchangeable.
    std::string Origin() const;
};

using QueryParams = std::vector<std::pair<std::string, std::string>>;

std::optional<Url> ParseUrl(std::string_view text);
// Percent-encodes everything but unreserved characters (RFC 3986).
std::string UrlEncode(std::string_view text);
std::string UrlDecode(std::string_view text);
// Appends "?k=v&..." (or "&..." when the url already has a query), keys and values encoded.
std::string AppendQuery(std::string url, const QueryParams& params);
// Splits "a=1&b=2" into decoded pairs.
QueryParams ParseQuery(std::string_view query);

}  // namespace engine::net
