#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/net/detail/WsStream.hpp"

namespace engine::net::detail {

boost::asio::awaitable<void> HandshakeAsync(WsStream& stream, const std::string& host, const std::string& target) {
    co_await stream.async_handshake(host, target, boost::asio::use_awaitable);
}

}  // namespace engine::net::detail
