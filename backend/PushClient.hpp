// A connection of the push hub and what waits to go out on it. Its handshake and writes are
// defined apart from the hub's reads: each instantiates its own share of the WebSocket stream's
// operations, and together they made one slow file.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "backend/PushHub.hpp"

namespace backend {

struct PushHub::Outgoing {
    enum class Kind { Message, Ping, Close, Drop };
    Kind kind = Kind::Message;  // a drop ends without a close frame
    bool binary = true;
    std::vector<std::string> parts;
    int code = 1000;
    std::string reason;
};

struct PushHub::Client {
    explicit Client(boost::beast::tcp_stream stream) : ws(std::move(stream)) {}
    // The server's side of the WebSocket handshake of `request`.
    boost::asio::awaitable<void> AcceptAsync(
        const boost::beast::http::request<boost::beast::http::string_body>& request);

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws;
    std::string uid;
    std::deque<Outgoing> queue;
    bool writing = false;
};

}  // namespace backend
