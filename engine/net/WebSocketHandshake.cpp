/*
 * Runs the client side of the WebSocket upgrade, then holds the server's answer against the
 * subprotocols and extensions the caller says it offered. The lists come in as header text, so
 * both sides are cut into bare tokens before they are compared. A mismatch leaves the coroutine as
 * std::runtime_error, after Beast has already accepted the upgrade.
 */
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/field.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/net/detail/WsStream.hpp"

namespace engine::net::detail {

namespace {

// The comma-separated tokens of a header value, each without its blanks and, for an extension,
// without its parameters (after ';').
std::vector<std::string> Tokens(std::string_view value) {
    std::vector<std::string> out;
    // For "a;x=1, b" the comma is at 5: the item "a;x=1" is cut to "a", and the rest " b" yields
    // "b" on the next pass.
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        std::string_view item = value.substr(0, comma);
        item = item.substr(0, item.find(';'));
        const std::size_t first = item.find_first_not_of(" \t");
        // Empty or blank items, as in "a,,b", add no token.
        if (first != std::string_view::npos) out.emplace_back(item.substr(first, item.find_last_not_of(" \t") - first + 1));
        // Must come before the removal: npos + 1 wraps to 0, which would remove nothing and loop
        // forever.
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return out;
}

// The match is exact, letter case included.
bool Offered(const std::vector<std::string>& offered, const std::string& name) {
    for (const std::string& o : offered)
        if (o == name) return true;
    return false;
}

}  // namespace

boost::asio::awaitable<void> HandshakeAsync(WsStream& stream, const std::string& host, const std::string& target,
                                            const std::string& offeredProtocols, const std::string& offeredExtensions) {
    namespace http = boost::beast::http;
    boost::beast::websocket::response_type answer;
    co_await stream.async_handshake(answer, host, target, boost::asio::use_awaitable);
    // The answer may only pick what the request offered: one subprotocol, and extensions of those.
    if (answer.count(http::field::sec_websocket_protocol) > 0) {
        const std::string chosen(answer[http::field::sec_websocket_protocol]);
        const std::vector<std::string> picked = Tokens(chosen);
        // A repeated header, a list such as "a, b" and a blank value all fail here; picked[0] is
        // read only once the size is known to be 1.
        if (answer.count(http::field::sec_websocket_protocol) != 1 || picked.size() != 1 ||
            !Offered(Tokens(offeredProtocols), picked[0]))
            throw std::runtime_error("WebSocket handshake: the server chose a subprotocol not offered: " + chosen);
    }
    const std::vector<std::string> extensions = Tokens(offeredExtensions);
    // Beast keeps fields of the same name next to each other, so walking on from the first match
    // covers a repeated header. With nothing offered, any extension named throws.
    for (auto it = answer.find(http::field::sec_websocket_extensions);
         it != answer.end() && it->name() == http::field::sec_websocket_extensions; ++it)
        for (const std::string& name : Tokens(it->value()))
            if (!Offered(extensions, name))
                throw std::runtime_error("WebSocket handshake: the server chose an extension not offered: " + name);
}

}  // namespace engine::net::detail
