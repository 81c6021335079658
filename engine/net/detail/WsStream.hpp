// The WebSocket stream of engine::net::WebSocket over either transport, and its handshake, which
// is defined in a source of its own (it instantiates Beast's HTTP machinery). Included only by
// engine/net sources.
#pragma once

#include <string>

#include <boost/asio/awaitable.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "engine/net/detail/ByteStream.hpp"

namespace engine::net::detail {

using WsStream = boost::beast::websocket::stream<ByteStream>;

// The client's handshake; `host` is the Host header, `target` the path with the query.
boost::asio::awaitable<void> HandshakeAsync(WsStream& stream, const std::string& host, const std::string& target);

}  // namespace engine::net::detail
