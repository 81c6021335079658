// From process start to "Home" with --manual-clock, as processes: the client reads "wait 12",
// "screen" and "quit" from standard input, against its floor, this program run with --floor: the
// same libraries, started as the client starts them (the data folder locked, the local backend on
// its database and fixtures, its listening thread), reading the same script, printing the lines
// and exiting, without the game. Both run on data folders kept between runs, as a player's are;
// they alternate, and each figure is the median of its runs' wall times, and of their processor
// times (user and system), which a loaded machine disturbs less.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/EntryService.hpp"
#include "backend/LocalBackend.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "game/app/ClientOptions.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path SelfPath() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec);
}

// The checkout's assets folder, the first one up from this program.
fs::path AssetsFolder() {
    std::error_code ec;
    for (fs::path dir = SelfPath().parent_path(); !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path())
        if (fs::is_directory(dir / "assets" / "Backend", ec)) return dir / "assets";
    return "assets";
}

// The floor: what the client does before and after its game, with the same libraries.
int RunFloor() {
    engine::Engine::Reset(engine::EngineOptions{.manualClock = true, .echoLog = true});
    const std::string data = engine::Application::PersistentDataPath();
    if (std::string error; !game::LockDataFolder(data, error)) {
        std::fprintf(stderr, "floor: %s\n", error.c_str());
        return 1;
    }
    engine::Resources::SetBaseFolder(AssetsFolder().string());
    const engine::cloud::Settings settings =
        engine::cloud::Settings::LoadFile(engine::cloud::Settings::DefaultPath());
    backend::BackendOptions options;
    options.databasePath = data + "/local_backend.sqlite";
    options.fixtureDir = engine::Resources::BaseFolder() + "/Backend";
    options.decoder = backend::XxteaEnvelopeDecoder(settings.salt);
    auto server = std::make_unique<backend::LocalBackend>(options);
    server->AddEnvironment(settings.accountEnvId);
    backend::EntryService entry(*server, options.fixtureDir);
    for (std::string line; std::getline(std::cin, line) && line != "quit";) std::printf("%s\n", line.c_str());
    engine::Engine::Reset();
    return 0;
}

struct Times {
    double wall = -1;  // milliseconds; negative when the run failed
    double cpu = 0;    // user and system time of the process, milliseconds
};

// Runs `program` with `args`, the script on standard input and GAME_DATA_DIR set to `data`.
Times RunOnce(const fs::path& program, const std::vector<std::string>& args, const fs::path& script,
               const fs::path& data) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, script.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env{"GAME_DATA_DIR=" + data.string()};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 14) != "GAME_DATA_DIR=") env.emplace_back(*e);
    std::vector<char*> envp, argv{const_cast<char*>(program.c_str())};
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argsCopy = args;
    for (auto& a : argsCopy) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            ms(usage.ru_utime) + ms(usage.ru_stime)};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// START_TO_HOME_CLIENT names another client to measure; by default the one beside bench/.
void BM_StartToHome(benchmark::State& state) {
    const char* other = std::getenv("START_TO_HOME_CLIENT");
    const fs::path client = other ? fs::path(other) : SelfPath().parent_path().parent_path() / "client";
    const fs::path folder = fs::temp_directory_path() / ("bench_start_to_home_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path script = folder / "script.txt";
    std::ofstream(script) << "wait 12\nscreen\nquit\n";
    const std::vector<std::string> clientArgs{"--manual-clock"}, floorArgs{"--floor"};
    // A first run of each makes its data folder and database.
    if (RunOnce(client, clientArgs, script, folder / "client").wall < 0 ||
        RunOnce(SelfPath(), floorArgs, script, folder / "floor").wall < 0) {
        state.SkipWithError(("the client or the floor failed: " + client.string()).c_str());
        return;
    }
    std::vector<Times> clientRuns, floorRuns;
    for (auto _ : state) {
        const bool floorFirst = clientRuns.size() % 2 == 0;
        if (floorFirst) floorRuns.push_back(RunOnce(SelfPath(), floorArgs, script, folder / "floor"));
        clientRuns.push_back(RunOnce(client, clientArgs, script, folder / "client"));
        if (!floorFirst) floorRuns.push_back(RunOnce(SelfPath(), floorArgs, script, folder / "floor"));
        if (clientRuns.back().wall < 0 || floorRuns.back().wall < 0) {
            state.SkipWithError("a run failed");
            break;
        }
    }
    const auto median = [](const std::vector<Times>& runs, double Times::*field) {
        std::vector<double> v;
        for (const Times& t : runs) v.push_back(t.*field);
        return Median(std::move(v));
    };
    const double c = median(clientRuns, &Times::wall), f = median(floorRuns, &Times::wall);
    const double cc = median(clientRuns, &Times::cpu), fc = median(floorRuns, &Times::cpu);
    state.counters["client ms"] = c;
    state.counters["floor ms"] = f;
    state.counters["client/floor"] = f > 0 ? c / f : 0;
    state.counters["client cpu ms"] = cc;
    state.counters["floor cpu ms"] = fc;
    state.counters["cpu client/floor"] = fc > 0 ? cc / fc : 0;
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_StartToHome)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(31);

}  // namespace

// The benchmark's own main, so that the same program serves as the floor.
int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--floor") return RunFloor();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
