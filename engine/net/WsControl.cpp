/*
 * Sends the control frames of a WebSocket: a ping is awaited as a coroutine, while a close reports
 * through a callback, so it can be started from code that is not a coroutine.
 */
#include <algorithm>
#include <utility>

#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/net/detail/WsStream.hpp"

namespace engine::net::detail {

boost::asio::awaitable<void> PingAsync(WsStream& stream, const std::string& payload) {
    boost::beast::websocket::ping_data data;
    // A control frame carries at most 125 bytes, so a longer payload is cut.
    data.assign(payload.data(), std::min<std::size_t>(payload.size(), data.max_size()));
    co_await stream.async_ping(data, boost::asio::use_awaitable);
}

void SendCloseFrame(WsStream& stream, const boost::beast::websocket::close_reason& why,
                    std::function<void(boost::system::error_code)> done) {
    stream.async_close(why, std::move(done));
}

}  // namespace engine::net::detail
