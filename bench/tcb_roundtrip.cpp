// Cloud-function calls over loopback: the whole client round trip, the transport alone, the same
// request written by hand on a kept-alive connection (the floor), and the client's own work per
// call (serialise, encrypt, encode, read the typed reply) without the network.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "backend/LocalBackend.hpp"
#include "bench/FrameWait.hpp"
#include "bench/RawRequest.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/core/Engine.hpp"
#include "game/net/TcbUtil.hpp"

namespace tcbbench {
struct Param {
    std::string command = "ping";
    int level = 12;
    std::string note = "round trip";
};
BOOST_DESCRIBE_STRUCT(Param, (), (command, level, note))
}  // namespace tcbbench

namespace {

using game::TcbUtil;

const char* REPLY = R"({"code":1,"msg":"","data":{"uid":"bench","level":12,"note":"round trip"}})";

template <class Done>
bool Wait(const Done& done) {
    return bench::WaitBetweenFrames(done);
}

// A signed-in game environment on a local backend that decrypts the envelope.
struct Loopback {
    backend::LocalBackend server{{.decoder = backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt)}};
    TcbUtil::App app;

    bool Start() {
        engine::Engine::Reset();
        TcbUtil::Reset();
        server.AddEnvironment("game");
        server.Register("data", "", [](const backend::CallContext&) { return std::string(REPLY); });
        engine::cloud::Settings settings;
        settings.backendEndpoint = server.Endpoint();
        engine::cloud::Settings::SetCurrent(settings);
        app = engine::cloud::CloudApp::Create("game", TcbUtil::TIME_OUT);
        auto signIn = app->SignInWithTicketAsync(server.IssueTicket("game", "bench"));
        if (!Wait([&] { return signIn->IsDone(); }) || !signIn->Result().Ok()) return false;
        TcbUtil::SetGameApp(app);
        return true;
    }
    ~Loopback() {
        TcbUtil::Reset();
        engine::Engine::Reset();
    }
};

void BM_CallFunctionRoundTrip(benchmark::State& state) {
    Loopback loop;
    if (!loop.Start()) return state.SkipWithError("sign-in failed");
    const tcbbench::Param param;
    for (auto _ : state) {
        auto task = TcbUtil::CallFunctionAsync<game::JsonTree>("data", param, false, false);
        if (!Wait([&] { return task.IsDone(); }) || !task.Result().succeed()) {
            state.SkipWithError("call failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CallFunctionRoundTrip)->UseRealTime();

// The same exchange with the envelope built once: what the transport and backend cost alone.
void BM_TransportOnly(benchmark::State& state) {
    Loopback loop;
    if (!loop.Start()) return state.SkipWithError("sign-in failed");
    const std::string param = TcbUtil::FunctionParam(TcbUtil::BuildEnvelope(TcbUtil::ParamJson(tcbbench::Param{})));
    for (auto _ : state) {
        auto op = loop.app->CallFunctionAsync("data", param);
        if (!Wait([&] { return op->IsDone(); }) || !op->Result().Ok()) {
            state.SkipWithError("call failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TransportOnly)->UseRealTime();

// The floor: the same request as the call's, written by hand on one kept-alive connection.
void BM_RawRequestKeptAlive(benchmark::State& state) {
    Loopback loop;
    if (!loop.Start()) return state.SkipWithError("sign-in failed");
    const std::string param = TcbUtil::FunctionParam(TcbUtil::BuildEnvelope(TcbUtil::ParamJson(tcbbench::Param{})));
    bench::RunRawRequests(state, loop.server.Port(),
                          bench::FunctionRequest(loop.server.Endpoint(), "data", loop.app->AccessToken(), param), true);
}
BENCHMARK(BM_RawRequestKeptAlive)->UseRealTime();

// The client's own share of one call, without the network.
void BM_ClientSideCost(benchmark::State& state) {
    TcbUtil::Reset();
    const tcbbench::Param param;
    for (auto _ : state) {
        std::string sent = TcbUtil::FunctionParam(TcbUtil::BuildEnvelope(TcbUtil::ParamJson(param)));
        benchmark::DoNotOptimize(sent);
        game::JsonResponse<game::JsonTree> reply;
        std::string error;
        bool ok = game::JsonResponse<game::JsonTree>::TryRead(REPLY, reply, error);
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClientSideCost);

}  // namespace
