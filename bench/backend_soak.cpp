// A soak of the local backend as the client hosts it: the entry service over the fixtures, a
// database file, eight signed-in players on kept-alive connections sending state-changing commands
// (battle speed, wave rewards and their claim, the online check) in turn for SOAK_SECONDS (180 by
// default). Reported: requests a second, the latency's p50 and p99, and the process's resident
// memory at the start and the end, which stays flat: no record grows with the calls.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/LocalBackend.hpp"
#include "bench/RawRequest.hpp"

namespace {

namespace json = boost::json;

// Hosts the backend in this process, signs eight players in and sends their requests one at a time
// from a single thread until the time is up. Latencies go into a histogram of fixed size, from
// which the percentiles are read afterwards, so the measuring itself does not grow with the number
// of requests. ResidentMegabytes is read just before and just after the request loop, while server
// and connections are alive; since both ends share the process, it covers the client side too.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The fields are counted in pages, the total size first and the resident part second: 25,600
    // resident pages of 4,096 bytes make 100 MB. An unreadable file leaves 0.
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_BackendSoak(benchmark::State& state) {
    const char* secondsText = std::getenv("SOAK_SECONDS");
    // Text that is not a number gives 0 from atoi and is raised to one second.
    const int seconds = secondsText ? std::max(1, std::atoi(secondsText)) : 180;
    // The process id keeps runs at the same time from sharing a database file.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("backend-soak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    namespace asio = boost::asio;
    namespace http = boost::beast::http;
    for (auto _ : state) {
        std::optional<backend::LocalBackend> server;
        server.emplace(backend::BackendOptions{.databasePath = (dir / "soak.sqlite").string(),
                                               .fixtureDir = "assets/Backend",
                                               .decoder = backend::PlainEnvelopeDecoder()});
        std::optional<backend::EntryService> entry;
        // The fixture path is relative, so the benchmark has to be started from the folder that
        // holds assets.
        entry.emplace(*server, "assets/Backend");
        const std::string env = entry->Servers().at(0).envId;
        struct Player {
            std::string token;
            // A socket cannot be built without its io_context, hence the optional, filled once the
            // vector exists. The buffer stays with its connection because a read may take in bytes
            // beyond the current reply.
            std::optional<asio::ip::tcp::socket> socket;
            boost::beast::flat_buffer buffer;
        };
        asio::io_context io;
        std::vector<Player> players(8);
        for (std::size_t i = 0; i < players.size(); ++i) {
            // Signing in bypasses the network: a ticket issued directly is exchanged for the
            // access token that the player's later requests carry.
            const auto reply = server->HandleInProcess(
                "POST", "/v1/env/" + env + "/auth/signin", "", "application/json",
                R"({"ticket":")" + server->IssueTicket(env, "soak" + std::to_string(i)) + "\"}");
            players[i].token = std::string(json::parse(reply.body).at("data").at("accessToken").as_string());
            players[i].socket.emplace(io);
            players[i].socket->connect({asio::ip::make_address("127.0.0.1"), server->Port()});
            players[i].socket->set_option(asio::ip::tcp::no_delay(true));
        }
        const std::vector<std::pair<std::string, std::string>> commands{
            {"battle", R"({"command":"changeBattleSpeed","speed":2})"},
            {"battle", R"({"command":"calculateRewards","scene":0,"isInBattle":true,"commanderEnergyOnly":false,"battleFieldType":0})"},
            {"battle", R"({"command":"receiveBattleRewards"})"},
            {"data", R"({"command":"userInfo","operation":"checkDeviceId","deviceId":"soak-device"})"},
        };
        // Latencies in buckets of 10 us up to 2 s (the last holds the rest), written before the first
        // memory reading so that they add nothing to the growth.
        constexpr std::size_t BUCKETS = 200'000;
        std::vector<std::uint64_t> histogram(BUCKETS, 0);
        const double rssStart = ResidentMegabytes();
        std::size_t errors = 0;
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::seconds(seconds);
        std::size_t n = 0;
        while (std::chrono::steady_clock::now() < end) {
            // The player changes with each request and the command after a full round of eight:
            // request 13 is player 5 with command 1. Every player thus sends the four commands in
            // their listed order, the reward calculation before its claim, and the pattern repeats
            // after 32 requests.
            Player& p = players[n % players.size()];
            const auto& [function, params] = commands[(n / players.size()) % commands.size()];
            // The parameters travel as a string inside the JSON body, so serialize escapes their
            // quotes.
            auto req = bench::FunctionRequest(server->Endpoint(), function, p.token,
                                              json::serialize(json::object{{"data", params}}));
            // Replaces the path FunctionRequest wrote, which names the environment "game".
            req.target("/v1/env/" + env + "/functions/" + function);
            req.keep_alive(true);
            const auto sent = std::chrono::steady_clock::now();
            http::write(*p.socket, req);
            http::response<http::string_body> res;
            http::read(*p.socket, p.buffer, res);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
            // A latency of 0.237 ms falls in bucket 23, which percentile reports by its upper
            // edge, 0.24 ms.
            ++histogram[std::min(BUCKETS - 1, static_cast<std::size_t>(ms * 100.0))];
            if (res.result_int() != 200 || res.body().find("\"code\":\"\"") == std::string::npos) ++errors;
            ++n;
        }
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double rssEnd = ResidentMegabytes();
        auto percentile = [&histogram, n](double q) {
            // Finds the first bucket where the running count exceeds the wanted rank: for 1,000
            // requests and q = 0.50, the one holding the 501st smallest latency. A result of 2,000
            // ms means 2 s or more.
            const auto wanted = static_cast<std::uint64_t>(q * static_cast<double>(n));
            std::uint64_t seen = 0;
            for (std::size_t b = 0; b < histogram.size(); ++b)
                if ((seen += histogram[b]) > wanted) return static_cast<double>(b + 1) / 100.0;
            return static_cast<double>(histogram.size()) / 100.0;
        };
        // Divides by the measured time, as the last request may end after the deadline.
        state.counters["requests_per_s"] = static_cast<double>(n) / elapsed;
        state.counters["p50_ms"] = percentile(0.50);
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["rss_start_mb"] = rssStart;
        state.counters["rss_end_mb"] = rssEnd;
        state.counters["errors"] = static_cast<double>(errors);
        // The entry service goes before the server it was built on, and both before the folder
        // with their database is removed.
        entry.reset();
        server.reset();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BackendSoak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
