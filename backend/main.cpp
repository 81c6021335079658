// Standalone local backend: backend <port> [fixture folder] [--data FILE] [--seed N]. Serves the
// game's functions until interrupted, as the client's own process serves them.
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/json.hpp>

#include "backend/DocumentStore.hpp"
#include "backend/EntryService.hpp"
#include "backend/LocalBackend.hpp"
#include "backend/MatchService.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/core/SafeFile.hpp"
#include "engine/crypto/Random.hpp"

namespace {
// Parses the command line, builds a LocalBackend on the chosen port and, when a fixture folder is
// known, adds the game's functions to it through EntryService, VisitorLogin and the match service.
// Bad arguments leave through Fail with status 2 before anything listens; a failed start returns
// 1. The main thread then sleeps and polls s_Stop, which the signal handlers set: volatile
// sig_atomic_t is a type the language lets a handler write. The server has to exist before
// EntryService and VisitorLogin, which are given a reference to it.
volatile std::sig_atomic_t s_Stop = 0;

const char* USAGE =
    "usage: backend <port> [fixture folder] [--data FILE] [--seed N]\n"
    "  port            0 to 65535 on 127.0.0.1 (0 picks a free one)\n"
    "  fixture folder  the game's fixtures (by default the assets/Backend found beside the program):\n"
    "                  the game's functions are served over them, other calls answered from\n"
    "                  <folder>/<function>/<command>.json\n"
    "  --data FILE     keep the documents and every player's state in FILE (SQLite; by default in memory)\n"
    "  --seed N        start the random draws from N\n"
    "Point a client at it with GAME_BACKEND=127.0.0.1:<port>. The wire protocol, the environments\n"
    "and how to sign in are in backend/README.md.\n";

int Fail(const std::string& message) {
    std::cerr << "backend: " << message << "\n" << USAGE;
    return 2;
}

// The assets/Backend folder of the tree the program was built in, if any.
std::string FindFixtures(const char* argv0) {
    namespace fs = std::filesystem;
    // The error_code overloads keep a failed lookup from throwing: where /proc is absent, the path
    // falls back to argv0 made absolute against the working directory.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    // Climbs from the program's own folder, nearest match first: for /work/build/bin/backend it
    // tries /work/build/bin, /work/build, /work and /. The root is its own parent, so without the
    // break the loop would not end.
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "assets" / "Backend", ec)) return (dir / "assets" / "Backend").string();
        if (dir == dir.parent_path()) break;
    }
    return {};
}

// from_chars takes no leading blank or plus sign and, for the unsigned types used here, no minus;
// a value too large for T comes back as an error. Comparing end with the end of the text rejects
// trailing characters, so "80x" fails although 80 was read.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// The visitor sign-in of the game's login screen: a visitor id this backend gave out signs in again,
// anything else gets a new one. The ids handed out are kept in the store.
backend::FunctionHandler VisitorLogin(backend::LocalBackend& server, std::string envId) {
    return [&server, envId](const backend::CallContext& c) {
        namespace json = boost::json;
        std::string uid = c.Param("uid");
        backend::DocumentStore& store = server.Store();
        // An unknown id is no error: it is replaced, and the new one is stored before the reply so
        // that the next sign-in finds it. What counts here is its presence as a key; the stored {}
        // is not read.
        if (uid.empty() || !store.States("visitor").contains(uid)) {
            uid = "visitor-" + engine::crypto::RandomHex(8);
            store.PutState("visitor", uid, "{}");
        }
        const std::string ticket = server.IssueTicket(envId, uid);
        return json::serialize(
            json::object{{"code", 1}, {"msg", ""}, {"data", json::object{{"uid", uid}, {"ticket", ticket}}}});
    };
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << USAGE;
        return 0;
    }
    backend::BackendOptions options;
    // Stays unset without --seed, which keeps --seed 0 distinct from no seed at all.
    std::optional<std::uint64_t> seed;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data" || args[i] == "--seed") {
            if (i + 1 >= args.size()) return Fail(args[i] + " needs a value");
            const std::string& value = args[++i];
            // The index now stands on the value, so the option's name is one back. A repeated
            // option overrides the earlier one.
            if (args[i - 1] == "--data") {
                options.databasePath = value;
            } else {
                std::uint64_t n = 0;
                if (!ParseWhole(value, n)) return Fail("--seed needs a whole number, not \"" + value + "\"");
                seed = n;
            }
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.empty() || positional.size() > 2) return Fail("expected a port and at most a fixture folder");
    const std::string& portText = positional[0];
    unsigned port = 0;
    // Parsed as unsigned, wider than 16 bits, so 70000 is read whole and refused here instead of
    // wrapping to 4464 in the cast below.
    if (!ParseWhole(portText, port) || port > 65535)
        return Fail("the port must be a number from 0 to 65535, not \"" + portText + "\"");
    options.port = static_cast<std::uint16_t>(port);
    if (positional.size() > 1) {
        std::error_code fsError;
        if (!std::filesystem::is_directory(positional[1], fsError))
            return Fail("the fixture folder \"" + positional[1] + "\" does not exist");
        options.fixtureDir = positional[1];
    } else {
        options.fixtureDir = FindFixtures(argv[0]);
    }
    const engine::cloud::Settings settings;
    options.decoder = backend::XxteaEnvelopeDecoder(settings.salt);
    std::unique_ptr<backend::LocalBackend> server;
    try {
        server = std::make_unique<backend::LocalBackend>(options);
    } catch (const std::exception& e) {
        std::cerr << "backend: cannot listen on 127.0.0.1:" << port << ": " << e.what() << "\n";
        return 1;
    }
    server->AddEnvironment(settings.accountEnvId);
    // Declared after the server so that it is destroyed first, while the server it was built on
    // still exists.
    std::unique_ptr<backend::EntryService> entry;
    if (!options.fixtureDir.empty()) {
        try {
            entry = std::make_unique<backend::EntryService>(*server, options.fixtureDir, std::string(), seed);
        } catch (const std::exception& e) {
            std::cerr << "backend: the fixtures in " << options.fixtureDir << " serve no game: " << e.what() << "\n";
            return 1;
        }
        server->Register("account", "loginAsVisitor", VisitorLogin(*server, settings.accountEnvId), backend::Right::Public);
        // The word list beside the fixtures, for the client's name and chat checks.
        std::vector<std::string> words;
        if (engine::FileText list = engine::ReadRegularFile(options.fixtureDir + "/../IllegalWords.txt", 1 << 20)) {
            std::string line;
            // The added newline ends a last line that has none. A CRLF pair ends a line twice, and
            // the empty second one is dropped.
            for (char ch : list.text + "\n") {
                if (ch == '\n' || ch == '\r') {
                    if (!line.empty()) words.push_back(line);
                    line.clear();
                } else {
                    line += ch;
                }
            }
        }
        server->RegisterGet(backend::MATCH_SERVICE_PATH, backend::MakeMatchService(settings.sensitiveWordSecret, words));
    }
    std::signal(SIGINT, [](int) { s_Stop = 1; });
    std::signal(SIGTERM, [](int) { s_Stop = 1; });
    // Prints the server's endpoint and not the argument, since port 0 leaves the choice to the
    // system; endl flushes, so a program reading through a pipe sees it at once.
    std::cout << "backend listening on " << server->Endpoint() << std::endl;
    while (!s_Stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
