// Arbitrary bytes as the frames a WebSocket server sends after the handshake, read by the engine's
// WebSocket client: whole messages are raised, and the connection always ends with one close event.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/WebSocket.hpp"
#include "fuzz/Loopback.hpp"

namespace {
void Require(bool ok) {
    if (!ok) std::abort();
}

// The client's limit on one message.
constexpr std::size_t MAX_MESSAGE_BYTES = 16 << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzsupport::ReplyServer server;
    fuzzsupport::ReadyEngine();
    server.SetReply(std::string(reinterpret_cast<const char*>(data), size), true);

    auto socket = engine::net::WebSocket::Create();
    int closes = 0;
    std::size_t bytes = 0;
    engine::Subscription onMessage =
        socket->messageReceived.AddListener([&](const engine::net::WsMessage& m) { bytes += m.data.size(); });
    engine::Subscription onClosed = socket->closed.AddListener([&](const engine::net::WsClosed&) { ++closes; });
    auto connect = socket->ConnectAsync("ws://127.0.0.1:" + std::to_string(server.Port()) + "/push",
                                        {.timeoutMs = 3000, .keepAliveSeconds = 0});
    Require(fuzzsupport::StepUntil([&] { return connect->IsDone() && (!connect->Result().Ok() || closes > 0); }));
    Require(closes <= 1);
    Require(bytes <= size && bytes <= MAX_MESSAGE_BYTES);
    Require(socket->State() == engine::net::WsState::Closed);
    return 0;
}
