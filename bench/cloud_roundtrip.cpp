// Full function-call round trips over loopback: client, network thread, local backend and back, the
// main thread sleeping between frames until the reply is posted;
// beside them the same request written by hand on one kept-alive connection and on a new
// connection each time, the floors the client's call is measured against.
#include <benchmark/benchmark.h>

#include "backend/LocalBackend.hpp"
#include "bench/FrameWait.hpp"
#include "bench/RawRequest.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/core/Engine.hpp"

namespace {

template <class OpPtr>
bool Wait(const OpPtr& op) {
    return bench::WaitBetweenFrames([&op] { return op->IsDone(); });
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
    Loopback loop;
    if (!loop.Start()) return state.SkipWithError("sign-in failed");
    bench::RunRawRequests(state, loop.server.Port(),
                          bench::FunctionRequest(loop.server.Endpoint(), "data", loop.app->AccessToken(), PARAMS),
                          keepAlive);
}
BENCHMARK_CAPTURE(BM_RawRequest, KeptAlive, true)->UseRealTime();
BENCHMARK_CAPTURE(BM_RawRequest, NewConnection, false)->UseRealTime();

}  // namespace
