// Standalone local backend: backend <port> [fixture folder]. Serves until killed.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "backend/LocalBackend.hpp"
#include "engine/cloud/Settings.hpp"

namespace {
volatile std::sig_atomic_t s_Stop = 0;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: backend <port> [fixture folder]\n";
        return 2;
    }
    int port = std::atoi(argv[1]);
    if (port < 0 || port > 65535) {
        std::cerr << "port out of range\n";
        return 2;
    }
    backend::BackendOptions options;
    options.port = static_cast<std::uint16_t>(port);
    if (argc > 2) options.fixtureDir = argv[2];
    // Parameters arrive as plain JSON until the envelope cipher is wired in.
    options.decoder = backend::PlainEnvelopeDecoder();
    backend::LocalBackend server(options);
    server.AddEnvironment(engine::cloud::Settings{}.accountEnvId);
    std::signal(SIGINT, [](int) { s_Stop = 1; });
    std::signal(SIGTERM, [](int) { s_Stop = 1; });
    std::cout << "backend listening on " << server.Endpoint() << std::endl;
    while (!s_Stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
