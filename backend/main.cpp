// Standalone local backend: backend <port> [fixture folder]. Serves until interrupted.
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "backend/LocalBackend.hpp"
#include "engine/cloud/Settings.hpp"

namespace {
volatile std::sig_atomic_t s_Stop = 0;

const char* USAGE =
    "usage: backend <port> [fixture folder]\n"
    "  port            0 to 65535 on 127.0.0.1 (0 picks a free one)\n"
    "  fixture folder  answers function calls from <folder>/<function>/<command>.json\n"
    "The wire protocol, the environments and how to sign in are in backend/README.md.\n";

int Fail(const std::string& message) {
    std::cerr << "backend: " << message << "\n" << USAGE;
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << USAGE;
        return 0;
    }
    if (argc < 2 || argc > 3) return Fail("expected a port and at most a fixture folder");
    const std::string portText = argv[1];
    unsigned port = 0;
    auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (portText.empty() || ec != std::errc() || end != portText.data() + portText.size() || port > 65535)
        return Fail("the port must be a number from 0 to 65535, not \"" + portText + "\"");

    backend::BackendOptions options;
    options.port = static_cast<std::uint16_t>(port);
    if (argc > 2) {
        std::error_code fsError;
        if (!std::filesystem::is_directory(argv[2], fsError))
            return Fail(std::string("the fixture folder \"") + argv[2] + "\" does not exist");
        options.fixtureDir = argv[2];
    }
    options.decoder = backend::XxteaEnvelopeDecoder(engine::cloud::Settings::Current().salt);
    std::unique_ptr<backend::LocalBackend> server;
    try {
        server = std::make_unique<backend::LocalBackend>(options);
    } catch (const std::exception& e) {
        std::cerr << "backend: cannot listen on 127.0.0.1:" << port << ": " << e.what() << "\n";
        return 1;
    }
    server->AddEnvironment(engine::cloud::Settings{}.accountEnvId);
    std::signal(SIGINT, [](int) { s_Stop = 1; });
    std::signal(SIGTERM, [](int) { s_Stop = 1; });
    std::cout << "backend listening on " << server->Endpoint() << std::endl;
    while (!s_Stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
