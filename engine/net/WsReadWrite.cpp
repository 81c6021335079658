/*
 * Moves whole WebSocket messages: one coroutine appends the next message to the caller's buffer,
 * the other sends a payload.
 */
#include <boost/asio/buffer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/net/detail/WsStream.hpp"

namespace engine::net::detail {

boost::asio::awaitable<void> ReadAsync(WsStream& stream, boost::beast::flat_buffer& buffer) {
    co_await stream.async_read(buffer, boost::asio::use_awaitable);
}

// The text flag is stream state read when a message starts, so it is set before each write.
boost::asio::awaitable<void> WriteAsync(WsStream& stream, bool text, const std::string& payload) {
    stream.text(text);
    co_await stream.async_write(boost::asio::buffer(payload), boost::asio::use_awaitable);
}

}  // namespace engine::net::detail
