// The WebSocket stream of engine::net::WebSocket over either transport, and its handshake, which
// is defined in a source of its own (it instantiates Beast's HTTP machinery). Included only by
// engine/net sources.
#pragma once

#include <functional>
#include <string>

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "engine/net/detail/ByteStream.hpp"

namespace engine::net::detail {

using WsStream = boost::beast::websocket::stream<ByteStream>;

// The client's handshake; `host` is the Host header, `target` the path with the query. The
// offered subprotocols and extensions are the request's header values (empty when none); an
// answer that picks anything else fails the handshake.
boost::asio::awaitable<void> HandshakeAsync(WsStream& stream, const std::string& host, const std::string& target,
                                            const std::string& offeredProtocols, const std::string& offeredExtensions);

// Beast's stream operations, each a large instantiation, in sources of their own (WsReadWrite.cpp,
// WsControl.cpp). The payloads must stay until the operation completes.
// The next whole message into `buffer`.
boost::asio::awaitable<void> ReadAsync(WsStream& stream, boost::beast::flat_buffer& buffer);
boost::asio::awaitable<void> WriteAsync(WsStream& stream, bool text, const std::string& payload);
// At most the first 125 bytes of `payload` go out.
boost::asio::awaitable<void> PingAsync(WsStream& stream, const std::string& payload);
// Sends the close frame; `done` runs on the network thread with the result.
void SendCloseFrame(WsStream& stream, const boost::beast::websocket::close_reason& why,
                    std::function<void(boost::system::error_code)> done);

}  // namespace engine::net::detail
