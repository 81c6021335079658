// The floor a client call is measured against: the same request and reply written by hand with
// Beast, blocking, on the benchmark's thread, on one kept-alive connection or on a new one each time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

namespace bench {

// The request the client sends for the function `name` of the environment "game", written by hand
// with the client's header fields in the client's order.
inline boost::beast::http::request<boost::beast::http::string_body> FunctionRequest(const std::string& endpoint,
                                                                                    const std::string& name,
                                                                                    const std::string& token,
                                                                                    const std::string& body) {
    namespace http = boost::beast::http;
    http::request<http::string_body> req{http::verb::post, "/v1/env/game/functions/" + name, 11};
    req.set(http::field::host, endpoint);
    req.set(http::field::user_agent, "engine-net");
    req.set(http::field::authorization, "Bearer " + token);
    req.set(http::field::content_type, "application/json");
    req.body() = body;
    req.prepare_payload();
    return req;
}

inline void RunRawRequests(benchmark::State& state, std::uint16_t port,
                           boost::beast::http::request<boost::beast::http::string_body> req, bool keepAlive) {
    namespace asio = boost::asio;
    namespace http = boost::beast::http;
    asio::io_context io;
    req.keep_alive(keepAlive);
    std::optional<asio::ip::tcp::socket> socket;
    boost::beast::flat_buffer buffer;
    for (auto _ : state) {
        if (!socket || !keepAlive) {
            socket.emplace(io);
            socket->connect({asio::ip::make_address("127.0.0.1"), port});
            socket->set_option(asio::ip::tcp::no_delay(true));
            buffer.clear();
        }
        http::write(*socket, req);
        http::response<http::string_body> res;
        http::read(*socket, buffer, res);
        if (res.result_int() != 200) {
            state.SkipWithError("raw request failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace bench
