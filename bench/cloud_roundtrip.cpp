// Full function-call round trips over loopback: client, network thread, local backend and back;
// beside them the same request written by hand on one kept-alive connection and on a new
// connection each time, the floors the client's call is measured against.
#include <benchmark/benchmark.h>

#include <optional>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "backend/LocalBackend.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/core/Engine.hpp"

namespace {

template <class OpPtr>
bool Wait(const OpPtr& op) {
    for (int i = 0; i < 2000000 && !op->IsDone(); ++i) engine::Engine::Step(0);
    return op->IsDone();
}

const std::string PARAMS = R"({"data":"{\"command\":\"ping\"}"})";

// A signed-in client of a local backend whose "data" function answers at once.
struct Loopback {
    backend::LocalBackend server{{.decoder = backend::PlainEnvelopeDecoder()}};
    engine::cloud::CloudApp::Ptr app;

    bool Start() {
        engine::Engine::Reset();
        server.AddEnvironment("game");
        server.Register("data", "",
                        [](const backend::CallContext&) { return std::string(R"({"code":1,"msg":"","data":1})"); });
        engine::cloud::Settings settings;
        settings.backendEndpoint = server.Endpoint();
        engine::cloud::Settings::SetCurrent(settings);
        app = engine::cloud::CloudApp::Create("game", 5000);
        auto signIn = app->SignInWithTicketAsync(server.IssueTicket("game", "bench"));
        return Wait(signIn) && signIn->Result().Ok();
    }
    ~Loopback() { engine::Engine::Reset(); }

    // The request the client sends for a call, written by hand.
    boost::beast::http::request<boost::beast::http::string_body> RawRequest() const {
        namespace http = boost::beast::http;
        http::request<http::string_body> req{http::verb::post, "/v1/env/game/functions/data", 11};
        req.set(http::field::host, server.Endpoint());
        req.set(http::field::content_type, "application/json");
        req.set(http::field::authorization, "Bearer " + app->AccessToken());
        req.body() = PARAMS;
        req.prepare_payload();
        return req;
    }
};

void BM_FunctionCallRoundTrip(benchmark::State& state) {
    Loopback loop;
    if (!loop.Start()) return state.SkipWithError("sign-in failed");
    auto& app = loop.app;
    const std::string& params = PARAMS;
    for (auto _ : state) {
        auto op = app->CallFunctionAsync("data", params);
        if (!Wait(op) || !op->Result().Ok()) {
            state.SkipWithError("call failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["connections"] = loop.server.OpenConnectionCount();
}
BENCHMARK(BM_FunctionCallRoundTrip)->UseRealTime();

// The floors: the same request and reply written by hand, blocking, on this thread, on one
// kept-alive connection or on a new connection each time (as the client did before it kept them).
void BM_RawRequest(benchmark::State& state, bool keepAlive) {
    namespace asio = boost::asio;
    namespace http = boost::beast::http;
    Loopback loop;
    if (!loop.Start()) return state.SkipWithError("sign-in failed");
    asio::io_context io;
    auto req = loop.RawRequest();
    req.keep_alive(keepAlive);
    std::optional<asio::ip::tcp::socket> socket;
    boost::beast::flat_buffer buffer;
    for (auto _ : state) {
        if (!socket || !keepAlive) {
            socket.emplace(io);
            socket->connect({asio::ip::make_address("127.0.0.1"), loop.server.Port()});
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
BENCHMARK_CAPTURE(BM_RawRequest, KeptAlive, true)->UseRealTime();
BENCHMARK_CAPTURE(BM_RawRequest, NewConnection, false)->UseRealTime();

}  // namespace
