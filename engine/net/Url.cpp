/*
 * Splits http, https, ws and wss addresses into a Url and turns query strings into pairs and back.
 * ParseUrl refuses bad input with nullopt and fills in a missing port and target, so the Url
 * members build on complete parts. AppendQuery encodes through UrlEncode and ParseQuery decodes
 * through UrlDecode. Nothing here keeps state between calls.
 */
#include "engine/net/Url.hpp"

#include <cctype>

#include <boost/asio/ip/address.hpp>

namespace engine::net {

std::optional<Url> ParseUrl(std::string_view text) {
    auto sep = text.find("://");
    if (sep == std::string_view::npos) return std::nullopt;
    Url url;
    for (char c : text.substr(0, sep)) url.scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (url.scheme != "http" && url.scheme != "https" && url.scheme != "ws" && url.scheme != "wss") return std::nullopt;
    std::string_view rest = text.substr(sep + 3);
    auto slash = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, slash);
    url.target = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    if (url.target.front() == '?') url.target.insert(url.target.begin(), '/');
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view portText;
    if (authority.front() == '[') {
        // An IPv6 literal: "[::1]" or "[::1]:8080".
        auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        url.host = std::string(authority.substr(1, close - 1));
        boost::system::error_code ec;
        boost::asio::ip::make_address_v6(url.host, ec);
        if (ec || url.host.empty()) return std::nullopt;
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
            if (portText.empty()) return std::nullopt;
        }
    } else {
        // The last colon splits off the port: "a:b:80" leaves the host "a:b", which the colon
        // check below refuses.
        auto colon = authority.rfind(':');
        url.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) return std::nullopt;
        }
        if (url.host.find(':') != std::string::npos) return std::nullopt;  // an IPv6 literal needs brackets
    }
    if (!portText.empty()) {
        // Five digits at most keep the sum within int; 99999 still fits and falls to the range
        // check.
        if (portText.size() > 5) return std::nullopt;
        int port = 0;
        for (char c : portText) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) return std::nullopt;
        // Written back from the number, "0080" becomes "80", so DefaultPort and Origin can compare
        // ports as text.
        url.port = std::to_string(port);
    } else {
        url.port = url.Secure() ? "443" : "80";
    }
    if (url.host.empty()) return std::nullopt;
    return url;
}

bool Url::IpLiteral() const {
    boost::system::error_code ec;
    boost::asio::ip::make_address(host, ec);
    return !ec;
}

std::string Url::HostHeader() const {
    std::string out = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (!DefaultPort()) out += ":" + port;
    return out;
}

std::string Url::Origin() const {
    return scheme + "://" + (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + port;
}

std::string UrlEncode(std::string_view text) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // A signed char would make bytes from 128 up negative, which suits neither isalnum nor the HEX
    // index; as unsigned, 0xC3 gives "%C3".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

// A '+' becomes a space, and a '%' without two hex digits after it stays as it is: "%41+%4" gives
// "A %4".
std::string UrlDecode(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string AppendQuery(std::string url, const QueryParams& params) {
    for (const auto& [key, value] : params) {
        // Looked up again for each pair: "/p" with a=1 and b=2 turns into "/p?a=1", then
        // "/p?a=1&b=2".
        url += url.find('?') == std::string::npos ? '?' : '&';
        url += UrlEncode(key);
        url += '=';
        url += UrlEncode(value);
    }
    return url;
}

QueryParams ParseQuery(std::string_view query) {
    QueryParams out;
    while (!query.empty()) {
        auto amp = query.find('&');
        // Split before decoding, so an encoded "%26" or "%3D" stays inside its key or value.
        // "a=1&&b" gives ("a", "1") and ("b", ""); the empty part is skipped.
        std::string_view part = query.substr(0, amp);
        auto eq = part.find('=');
        if (!part.empty())
            out.emplace_back(UrlDecode(part.substr(0, eq)),
                             eq == std::string_view::npos ? std::string() : UrlDecode(part.substr(eq + 1)));
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return out;
}

}  // namespace engine::net
