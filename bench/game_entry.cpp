// The client from process start to the scene "Main" against a local backend serving the fixtures of
// assets/Backend: splash, content check, "Home", sign-in, server list, identity check, account check
// with the server, game server connection, game data, push attempts and the load of "Main". Reports
// the wall time per entry and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "backend/EntryService.hpp"
#include "backend/LocalBackend.hpp"
#include "engine/android/AndroidJava.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/content/RemoteCatalog.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SystemInfo.hpp"
#include "game/account/AntiAddictionManager.hpp"
#include "game/account/AuthPanel.hpp"
#include "game/account/LoginEntryPanel.hpp"
#include "game/account/ServerListPanel.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/app/StartupContent.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/UIManager.hpp"

namespace {

using game::AuthPanel;
using game::SceneLoader;
using game::TcbUtil;

const char* ACCOUNT_ENV = "account-local";

// "assets" in the working folder or in a folder above the executable.
std::string FindAssets() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory("assets/Backend", ec)) return "assets";
    for (fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "assets" / "Backend", ec)) return (dir / "assets").string();
        if (dir == dir.parent_path()) break;
    }
    return "assets";
}

// Peak resident memory of the process in KiB (VmHWM), 0 when unknown.
double PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

void DefineHostActivity() {
    const char* activity = "bench.EntryActivity";
    engine::AndroidRuntime::DefineClass(activity);
    engine::AndroidRuntime::DefineMethod(
        activity, "setSplashSkippable",
        [](const engine::AndroidJavaObject&, const engine::JavaArgs&) { return engine::JavaValue{}; });
    engine::AndroidRuntime::DefineMethod(
        activity, "isSplashEnded",
        [](const engine::AndroidJavaObject&, const engine::JavaArgs&) { return engine::JavaValue{true}; });
    engine::AndroidRuntime::DefineClass(engine::AndroidJavaClass::PLAYER_CLASS);
    engine::AndroidRuntime::SetCurrentActivity(engine::AndroidRuntime::NewObject(activity));
}

// Frames of 1/60 s on the hand clock until `done`, for at most `wallSeconds` of real time.
template <class Done>
bool StepUntil(const Done& done, double wallSeconds = 20) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine::Engine::Step(1.0f / 60.0f);
    }
    return true;
}

// One whole entry; the reason it stopped, or empty on reaching "Main".
std::string EnterOnce(const std::string& assets, int round) {
    engine::Engine::Reset(engine::EngineOptions{.manualClock = true});
    // A fresh data folder: no sign-in kept from the previous round's backend.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("bench_game_entry_" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Application::SetPersistentDataPath(data.string());
    TcbUtil::Reset();
    engine::Resources::SetBaseFolder(assets);
    backend::LocalBackend server{
        {.fixtureDir = assets + "/Backend", .decoder = backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt)}};
    server.AddEnvironment(ACCOUNT_ENV);
    backend::EntryService entry(server, assets + "/Backend");
    engine::cloud::Settings settings;
    settings.backendEndpoint = server.Endpoint();
    settings.httpServiceHost = "http://" + server.Endpoint();
    engine::cloud::Settings::SetCurrent(settings);
    engine::SystemInfo::SetDeviceUniqueIdentifier("bench-device");
    DefineHostActivity();
    engine::RemoteCatalog::ScriptUpToDate();
    game::RegisterStartupContent();

    game::StartGame();
    AuthPanel* auth = nullptr;
    if (!StepUntil([&] {
            auth = game::UIManager::FindPanel<AuthPanel>();
            return SceneLoader::currentSceneName() == SceneLoader::HOME && auth && auth->IsShow();
        }))
        return "Home was not reached";
    // The owner of the backend hands the sign-in ticket a login way would obtain.
    auto signIn =
        TcbUtil::accountApp()->SignInWithTicketAsync(server.IssueTicket(ACCOUNT_ENV, "bench-" + std::to_string(round)));
    if (!StepUntil([&] { return signIn->IsDone(); }) || !signIn->Result().Ok()) return "sign-in failed";
    engine::Task<game::SimpleResponse> check = auth->CheckAuthAsync(false, 0);
    if (!StepUntil([&] { return check.IsDone(); }) || !check.Result().succeed()) return "account check failed";
    auth->HideSubPanel<game::LoginEntryPanel>();
    auth->OnLoginSucceed();
    if (!StepUntil([] { return AuthPanel::currentServerInfo.has_value(); })) return "no server chosen";
    auth->HideSubPanel<game::ServerListPanel>();
    engine::Task<game::SimpleResponse> identity =
        game::AntiAddictionManager::CertificateIdentityAsync("张三", "11010519491231002X");
    if (!StepUntil([&] { return identity.IsDone(); }) || !identity.Result().succeed()) return "identity check failed";
    // The player reads the screen a moment: the account calls refuse repeats within 200 ms.
    engine::Engine::RunFor(0.5, 1.0f / 60.0f);
    engine::Task<void> start = auth->OnStartGameButtonClick();
    if (!StepUntil([] {
            return SceneLoader::currentSceneName() == SceneLoader::MAIN && !SceneLoader::isLoading() &&
                   game::UIManager::IsPanelShow<game::MainViewPanel>();
        }))
        return "Main was not reached";
    TcbUtil::Reset();
    engine::Engine::Reset();
    return {};
}

void BM_ProcessStartToMain(benchmark::State& state) {
    const std::string assets = FindAssets();
    int round = 0;
    for (auto _ : state) {
        const std::string failure = EnterOnce(assets, ++round);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
    state.counters["peak_rss_KiB"] = PeakResidentKiB();
}
BENCHMARK(BM_ProcessStartToMain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
