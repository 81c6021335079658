#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/websocket.hpp>

#include "backend/PushClient.hpp"

namespace backend {

boost::asio::awaitable<void> PushHub::Client::AcceptAsync(
    const boost::beast::http::request<boost::beast::http::string_body>& request) {
    co_await ws.async_accept(request, boost::asio::use_awaitable);
}

}  // namespace backend
