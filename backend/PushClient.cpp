#include <boost/asio/buffer.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/websocket.hpp>

#include "backend/PushClient.hpp"

namespace backend {

namespace {
namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;

asio::awaitable<void> WriteLoop(std::shared_ptr<PushHub::Client> client) {
    while (!client->queue.empty()) {
        PushHub::Outgoing out = std::move(client->queue.front());
        client->queue.pop_front();
        if (out.kind == PushHub::Outgoing::Kind::Ping) {
            co_await client->ws.async_ping(websocket::ping_data(out.reason), asio::use_awaitable);
        } else if (out.kind == PushHub::Outgoing::Kind::Close) {
            co_await client->ws.async_close(
                websocket::close_reason(static_cast<websocket::close_code>(out.code), out.reason), asio::use_awaitable);
        } else {
            client->ws.binary(out.binary);
            for (std::size_t i = 0; i < out.parts.size(); ++i)
                co_await client->ws.async_write_some(i + 1 == out.parts.size(), asio::buffer(out.parts[i]),
                                                     asio::use_awaitable);
        }
    }
}
}  // namespace

void PushHub::Send(const std::shared_ptr<Client>& client, const Outgoing& out) {
    client->queue.push_back(out);
    if (client->writing) return;
    client->writing = true;
    asio::co_spawn(m_Io, WriteLoop(client), [client](std::exception_ptr) {
        client->writing = false;
        client->queue.clear();
    });
}

}  // namespace backend
