// Full function-call round trips over loopback: client, network thread, local backend and back.
#include <benchmark/benchmark.h>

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

void BM_FunctionCallRoundTrip(benchmark::State& state) {
    engine::Engine::Reset();
    backend::LocalBackend server{{.decoder = backend::PlainEnvelopeDecoder()}};
    server.AddEnvironment("game");
    server.Register("data", "",
                    [](const backend::CallContext&) { return std::string(R"({"code":1,"msg":"","data":1})"); });
    engine::cloud::Settings settings;
    settings.backendEndpoint = server.Endpoint();
    engine::cloud::Settings::SetCurrent(settings);
    auto app = engine::cloud::CloudApp::Create("game", 5000);
    auto signIn = app->SignInWithTicketAsync(server.IssueTicket("game", "bench"));
    if (!Wait(signIn) || !signIn->Result().Ok()) {
        state.SkipWithError("sign-in failed");
        return;
    }
    const std::string params = R"({"data":"{\"command\":\"ping\"}"})";
    for (auto _ : state) {
        auto op = app->CallFunctionAsync("data", params);
        if (!Wait(op) || !op->Result().Ok()) {
            state.SkipWithError("call failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    engine::Engine::Reset();
}
BENCHMARK(BM_FunctionCallRoundTrip)->UseRealTime();

}  // namespace
