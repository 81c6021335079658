// The TCP connection both transports start from. Included only by engine/net sources.
#pragma once

#include <chrono>

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include "engine/net/Url.hpp"

namespace engine::net::detail {

// Resolves and connects within `timeout`; the time limit stays on the stream.
boost::asio::awaitable<boost::beast::tcp_stream> ConnectTcpAsync(const Url& url, std::chrono::milliseconds timeout);

}  // namespace engine::net::detail
