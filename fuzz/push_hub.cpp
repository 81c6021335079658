// Arbitrary bytes as the frames a signed-in push client sends to the local backend: the hub keeps
// whole messages, ends the connection on a bad frame, and serves the next client as before.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "backend/LocalBackend.hpp"
#include "engine/core/Log.hpp"
#include "fuzz/BackendToken.hpp"
#include "fuzz/Loopback.hpp"

namespace {
void Require(bool ok) {
    if (!ok) std::abort();
}

constexpr const char* ENV = "env-fuzz";
constexpr std::size_t KEPT_FRAMES = 1000;  // the backend's default

// Opens a push connection; the socket after the 101 answer, or -1.
int OpenPush(const backend::LocalBackend& server, const std::string& token) {
    int fd = fuzzsupport::ConnectLoopback(server.Port());
    if (fd < 0) return -1;
    fuzzsupport::SendAll(fd, std::string("GET /v1/env/") + ENV + "/push?token=" + token +
                                 " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                 "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    auto head = fuzzsupport::ReadHead(fd);
    if (!head || head->rfind("HTTP/1.1 101", 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Waits (in real time: the backend runs its own thread) until no push client is left.
bool AllGone(const backend::LocalBackend& server) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.PushClientCount() > 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<backend::LocalBackend> server = [] {
        engine::Log::SetEcho(false);
        auto s = std::make_unique<backend::LocalBackend>();
        s->AddEnvironment(ENV);
        return s;
    }();
    static const std::string token = fuzzsupport::SignedInToken(*server, ENV, "u1");

    int fd = OpenPush(*server, token);
    Require(fd >= 0);
    fuzzsupport::SendAll(fd, std::string(reinterpret_cast<const char*>(data), size));
    ::shutdown(fd, SHUT_WR);
    fuzzsupport::Drain(fd);
    ::close(fd);
    Require(AllGone(*server));
    Require(server->ReceivedFromClients().size() <= KEPT_FRAMES);
    // Frames of earlier runs are kept too: each is one of this user's.
    for (const auto& frame : server->ReceivedFromClients()) Require(frame.uid == "u1");
    return 0;
}
