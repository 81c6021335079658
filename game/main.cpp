// The client: starts the engine and runs the frame loop in real time; lines typed on standard
// input are executed on the main thread through the console's commands. With --manual-clock,
// time passes only when a command lets it (wait, hold). `client --help` lists the options.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/EntryService.hpp"
#include "backend/Envelope.hpp"
#include "backend/LocalBackend.hpp"
#include "backend/MatchService.hpp"
#include "engine/android/AndroidJava.hpp"
#include "engine/async/Task.hpp"
#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/console/Console.hpp"
#include "engine/content/RemoteCatalog.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/screen/Display.hpp"
#include "game/account/AuthPanel.hpp"
#include "game/account/IllegalWordDetection.hpp"
#include "game/account/LoginEntryPanel.hpp"
#include "game/app/BuildConstants.hpp"
#include "game/app/ClientOptions.hpp"
#include "game/app/ConsoleSession.hpp"
#include "game/app/StartupContent.hpp"
#include "game/debug/BattleConsoleCommands.hpp"
#include "game/debug/DrivingConsoleCommands.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StandInSprites.hpp"
#include "game/ui/UIManager.hpp"
#include "game/shop/ads/AdNetwork.hpp"

namespace {
// Main-thread state: lines wait here while a wait or hold runs in real time.
std::deque<std::string> s_Lines;
const bool s_Interactive = isatty(STDIN_FILENO) == 1;

void Prompt() {
    if (!s_Interactive) return;
    std::printf("> ");
    std::fflush(stdout);
}

void Print(const engine::CommandResult& r) {
    if (!r.output.empty()) std::printf("%s\n", r.output.c_str());
    std::fflush(stdout);
}

// The Android side of the host: an activity whose native splash has already ended, whose UI thread
// is the main thread, with a window that takes its attributes; it has no native player view (the
// keyboard is the headless one, without an input dialog of its own).
void DefineHostActivity() {
    const char* activityClass = "engine.android.HostActivity";
    const char* windowClass = "android.view.Window";
    engine::AndroidRuntime::DefineClass(activityClass);
    engine::AndroidRuntime::DefineMethod(
        activityClass, "runOnUiThread", [](const engine::AndroidJavaObject&, const engine::JavaArgs& args) {
            if (auto* runnable =
                    args.empty() ? nullptr : std::get_if<std::shared_ptr<engine::AndroidJavaProxy>>(&args[0]))
                (*runnable)->Invoke("run", {});
            return engine::JavaValue{};
        });
    engine::AndroidRuntime::DefineClass(windowClass);
    engine::AndroidRuntime::DefineClass("android.view.WindowManager$LayoutParams");
    engine::AndroidRuntime::DefineClass("android.graphics.Rect");
    engine::AndroidRuntime::DefineMethod(
        windowClass, "getAttributes", [](const engine::AndroidJavaObject& window, const engine::JavaArgs&) {
            engine::AndroidJavaObject attributes = window.Get<engine::AndroidJavaObject>("attributes");
            return engine::JavaValue(attributes.Instance());
        });
    engine::AndroidRuntime::DefineMethod(windowClass, "setAttributes",
                                         [](const engine::AndroidJavaObject& window, const engine::JavaArgs& args) {
                                             window.SetValue("attributes", args.at(0));
                                             return engine::JavaValue{};
                                         });
    engine::AndroidJavaObject window = engine::AndroidRuntime::NewObject(windowClass);
    window.Set("attributes", engine::AndroidRuntime::NewObject("android.view.WindowManager$LayoutParams"));
    engine::AndroidRuntime::DefineMethod(activityClass, "getWindow",
                                         [window](const engine::AndroidJavaObject&, const engine::JavaArgs&) {
                                             return engine::JavaValue(window.Instance());
                                         });
    engine::AndroidRuntime::DefineMethod(
        activityClass, "setSplashSkippable",
        [](const engine::AndroidJavaObject&, const engine::JavaArgs&) { return engine::JavaValue{}; });
    engine::AndroidRuntime::DefineMethod(
        activityClass, "isSplashEnded",
        [](const engine::AndroidJavaObject&, const engine::JavaArgs&) { return engine::JavaValue{true}; });
    engine::AndroidRuntime::DefineClass(engine::AndroidJavaClass::PLAYER_CLASS);
    engine::AndroidJavaObject activity = engine::AndroidRuntime::NewObject(activityClass);
    activity.Set("mPlayer", engine::AndroidJavaObject{});
    engine::AndroidRuntime::SetCurrentActivity(activity);
}

// The packaged content: "assets" beside the working folder, else the first "assets" found up from the
// executable's folder, so the client runs the same from any folder of the checkout.
std::string FindAssetsFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory("assets/Configs", ec)) return "assets";
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets";
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "assets" / "Configs", ec)) return (dir / "assets").string();
        if (dir == dir.parent_path()) break;
    }
    return "assets";
}

// The cloud backend this client talks to is the local stand-in, started in this process on a free
// loopback port; the settings file (cloud_settings.json in the data path) gives everything else.
// With the hand-driven clock the local backend's timed orders follow the client's clock: each frame
// publishes its time, which the backend's thread reads.
class BackendClockBridge final : public engine::FrameSystem {
public:
    static std::atomic<std::int64_t>& Milliseconds() {
        static std::atomic<std::int64_t> milliseconds{0};
        return milliseconds;
    }
    static void Publish() { Milliseconds().store(engine::Clock::UtcNowMilliseconds()); }
    void OnUpdate() override { Publish(); }
    void OnSkippedFrame() override { Publish(); }
    void BoundDue(engine::DueBounds&) const override {}
};
BackendClockBridge s_BackendClockBridge;

struct LocalServices {
    std::unique_ptr<backend::LocalBackend> server;
    std::unique_ptr<backend::EntryService> entry;
};

// Every service of the settings at the backend on `endpoint` (host:port), from now on.
void UseBackendAt(engine::cloud::Settings& settings, const std::string& endpoint) {
    settings.backendEndpoint = endpoint;
    settings.httpServiceHost = "http://" + endpoint;
    settings.timeServiceHost = endpoint;
    settings.sensitiveWordServiceHost = "http://" + endpoint;
    settings.pushUrl = "ws://" + endpoint + "/v1/env/" + settings.accountEnvId + "/push";
    engine::cloud::Settings::SetCurrent(settings);
    game::CommonUtils::SetNetworkTimeHost(settings.timeServiceHost);
}

// `seed` (the client's own, when it has one) starts the backend's draws too, so a scripted session
// replays its hires.
LocalServices StartLocalBackend(std::optional<std::uint32_t> seed) {
    engine::cloud::Settings settings = engine::cloud::Settings::LoadFile(engine::cloud::Settings::DefaultPath());
    // GAME_BACKEND=host:port: the backend runs apart (the standalone `backend`), none starts here.
    if (const char* external = std::getenv("GAME_BACKEND"); external && *external) {
        UseBackendAt(settings, external);
        engine::Log::Info(std::string("Backend at ") + external);
        return {};
    }
    backend::BackendOptions options;
    options.databasePath = engine::Application::PersistentDataPath() + "/local_backend.sqlite";
    options.fixtureDir = engine::Resources::BaseFolder() + "/Backend";
    options.decoder = backend::XxteaEnvelopeDecoder(settings.salt);
    std::unique_ptr<backend::LocalBackend> server;
    try {
        std::filesystem::create_directories(engine::Application::PersistentDataPath());
        server = std::make_unique<backend::LocalBackend>(options);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Local backend did not start: ") + e.what());
        return {};
    }
    // Its sessions live only as long as this process: sign-ins kept by an earlier run are void.
    std::error_code removeError;
    std::filesystem::remove_all(std::filesystem::path(engine::Application::PersistentDataPath()) / "cloud",
                                removeError);
    server->AddEnvironment(settings.accountEnvId);
    std::string endpoint = server->Endpoint();
    UseBackendAt(settings, endpoint);
    // The matching service signs with the settings' secret; without one the client uses its own list.
    std::vector<std::string> words;
    if (auto list = engine::Resources::LoadText(game::IllegalWordDetection::WORD_LIST_ADDRESS))
        words = game::IllegalWordDetection::SplitWordList(*list);
    server->RegisterGet(backend::MATCH_SERVICE_PATH, backend::MakeMatchService(settings.sensitiveWordSecret, words));
    engine::Log::Info("Local backend listening on " + endpoint);
    std::unique_ptr<backend::EntryService> entry;
    try {
        entry = std::make_unique<backend::EntryService>(*server, options.fixtureDir, std::string(), seed);
        if (engine::Clock::IsManual()) {
            BackendClockBridge::Publish();
            engine::Engine::AddSystem(&s_BackendClockBridge);
            entry->SetClock([] {
                return std::chrono::system_clock::time_point(
                    std::chrono::milliseconds(BackendClockBridge::Milliseconds().load()));
            });
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Local backend serves no game entry: ") + e.what());
    }
    return {std::move(server), std::move(entry)};
}

// The login screen goes on as after any login, or shows why the sign-in failed.
void EnterAfterSignIn(const game::SimpleResponse& reply) {
    if (!reply.succeed()) {
        game::HintMessagePanel::Error(reply.msg.value_or(""));
        return;
    }
    if (auto* panel = game::UIManager::FindPanel<game::AuthPanel>()) {
        panel->HideSubPanel<game::LoginEntryPanel>();
        panel->OnLoginSucceed();
    }
}

// The local player's sign-in: the process owns the local backend, so it hands itself the ticket
// that a login way would obtain, then the login screen goes on as after any login.
engine::Task<void> SignInLocalPlayerAsync(std::string ticket) {
    const game::TcbUtil::App& app = game::TcbUtil::accountApp();
    if (!app) co_return;
    auto operation = app->SignInWithTicketAsync(ticket);
    engine::cloud::CloudResult signIn = co_await operation;
    if (!signIn.Ok()) {
        game::HintMessagePanel::Error(signIn.message.empty() ? signIn.error : signIn.message);
        co_return;
    }
    auto check = game::TcbUtil::CheckAuthAsync(0);
    EnterAfterSignIn(co_await check);
}

// With a backend run apart, the local player signs in as the login screen's visitor does.
engine::Task<void> SignInVisitorAsync() {
    auto login = game::TcbUtil::LoginAsVisitorAsync();
    EnterAfterSignIn(co_await login);
}

void RegisterLoginCommand(engine::Console& console, backend::LocalBackend* server) {
    console.Register("login", "[name]",
                     "signs the local player in to the local backend (default name: player); with GAME_BACKEND, as a visitor",
                     [server](const std::vector<std::string>& args) {
                         if (!server && std::getenv("GAME_BACKEND") && *std::getenv("GAME_BACKEND")) {
                             SignInVisitorAsync().Forget();
                             return engine::CommandResult{true, "signing in as a visitor"};
                         }
                         if (!server) return engine::CommandResult{false, "no local backend"};
                         const std::string name = args.empty() ? "player" : args[0];
                         const bool plain = !name.empty() && name.size() <= 32 &&
                                            std::all_of(name.begin(), name.end(), [](unsigned char c) {
                                                return std::isalnum(c) || c == '_' || c == '-';
                                            });
                         if (!plain) return engine::CommandResult{false, "a name is 1 to 32 letters, digits, _ or -"};
                         const std::string ticket =
                             server->IssueTicket(engine::cloud::Settings::Current().accountEnvId, "local-" + name);
                         SignInLocalPlayerAsync(ticket).Forget();
                         return engine::CommandResult{true, "signing in as local-" + name};
                     });
}

// Between frames: at most one line a frame, once the client has settled from the line before.
void RunPendingLines(const engine::Console& console) {
    // A line typed during a real-time wait ends the wait, so "screen" or "quit" need not sit behind it.
    if (!s_Lines.empty() && engine::Display::InterruptWait()) std::printf("wait interrupted\n");
    if (s_Lines.empty() || engine::Display::Busy() || engine::Application::QuitRequested()) return;
    std::string note;
    if (!game::ConsoleSession::ReadyForLine(note)) return;
    std::string line = std::move(s_Lines.front());
    s_Lines.pop_front();
    if (!note.empty()) std::printf("%s\n", note.c_str());
    Print(console.Execute(line));
    game::ConsoleSession::LineRan();
    if (!engine::Display::Busy()) Prompt();
}

// With the hand-driven clock, time passes only through "wait" (and "hold"), which fast-forward: a
// scripted session runs as fast as its logic allows and always the same way. The network answers
// in real time while the clock stands.
void RunWithManualClock(const engine::Console& console) {
    constexpr float FRAME = 1.0f / 60.0f;
    game::ConsoleSession::HoldClockForNetwork();
    engine::Engine::Step(FRAME);
    Prompt();
    while (!engine::Application::QuitRequested()) {
        engine::Console::LineRead read = engine::Console::ReadLine(std::cin);
        if (read.kind == engine::Console::LineRead::Kind::End) break;
        if (read.kind == engine::Console::LineRead::Kind::TooLong) {
            Print({false, read.text});
        } else {
            if (auto reasons = game::ConsoleSession::SettleWithoutTime(); !reasons.empty())
                std::printf("%s\n", game::ConsoleSession::BoundNote(reasons).c_str());
            Print(console.Execute(read.text));
        }
        if (!engine::Application::QuitRequested()) Prompt();
    }
}
}  // namespace

int main(int argc, char** argv) {
    const game::ClientOptionsResult parsed = game::ParseClientOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) {
        std::fprintf(stderr, "client: %s\n%s", parsed.error.c_str(), game::ClientUsage().c_str());
        return 2;
    }
    const game::ClientOptions& options = parsed.options;
    if (options.help) {
        std::printf("%s", game::ClientUsage().c_str());
        return 0;
    }
    const bool manualClock = options.manualClock;
    engine::Engine::Reset(engine::EngineOptions{.manualClock = manualClock, .echoLog = true});
    if (std::string error; !game::LockDataFolder(engine::Application::PersistentDataPath(), error)) {
        std::fprintf(stderr, "client: %s\n", error.c_str());
        return 1;
    }
    if (auto seed = options.EffectiveSeed()) game::SeedDefaultRandom(*seed);
    engine::Resources::SetBaseFolder(FindAssetsFolder());
    engine::Application::SetVersion(game::BuildConstants::version);
    engine::Log::Info("Client " + std::string(game::BuildConstants::version) + " started");

    LocalServices localBackend = StartLocalBackend(options.EffectiveSeed());
    DefineHostActivity();
    game::adnetwork::RegisterStandIn();
    if (options.updateBytes > 0)
        engine::RemoteCatalog::ScriptUpdate({{"content", options.updateBytes, {"content"}}},
                                            options.updateBytesPerSecond);
    else engine::RemoteCatalog::ScriptUpToDate();
    game::RegisterStartupContent();
    game::StandInSprites::RegisterAvatars();  // the packaged avatar pictures
    game::StartGame();

    engine::Console& console = engine::Console::Main();  // the administrator console registers here too
    engine::RegisterScreenCommands(console);
    RegisterLoginCommand(console, localBackend.server.get());
    game::RegisterBattleCommands(console);
    game::RegisterDrivingCommands(console);

    if (manualClock) {
        RunWithManualClock(console);
        engine::Log::Info("Client stopped");
        return 0;
    }

    Prompt();
    std::atomic<bool> inputClosed{false};
    std::thread input([&] {
        for (;;) {
            engine::Console::LineRead read = engine::Console::ReadLine(std::cin);
            if (read.kind == engine::Console::LineRead::Kind::End) break;
            if (read.kind == engine::Console::LineRead::Kind::TooLong) {
                engine::Engine::Post([refusal = std::move(read.text)] { Print({false, refusal}); });
                continue;
            }
            const bool quit = read.text == "quit";
            engine::Engine::Post([line = std::move(read.text)] { s_Lines.push_back(line); });
            if (quit) break;
        }
        // Posted after the last line, so the main thread sees it only once every line is queued.
        engine::Engine::Post([&inputClosed] { inputClosed = true; });
    });
    input.detach();

    engine::Engine::RunRealtime(
        [&] {
            RunPendingLines(console);
            return !(inputClosed && s_Lines.empty() && !engine::Display::Busy());
        },
        60);
    engine::Log::Info("Client stopped");
    return 0;
}
