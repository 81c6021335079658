// Arbitrary bytes as the whole answer of a WebSocket server to the engine client's handshake
// ("{accept}" stands for the right Sec-WebSocket-Accept value): only a 101 answer that passes the
// checks opens the socket; a refused handshake fails the connect with a reason and raises no close;
// an opened socket ends with one close event.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/net/WebSocket.hpp"
#include "fuzz/Loopback.hpp"
#include "fuzz/Require.hpp"

using fuzzsupport::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzsupport::ReplyServer server;
    fuzzsupport::ReadyEngine();
    const std::string reply(reinterpret_cast<const char*>(data), size);
    server.SetReply(reply, false);

    auto socket = engine::net::WebSocket::Create();
    int closes = 0;
    engine::Subscription onClosed = socket->closed.AddListener([&](const engine::net::WsClosed&) { ++closes; });
    auto connect = socket->ConnectAsync("ws://127.0.0.1:" + std::to_string(server.Port()) + "/push?x=1",
                                        {.timeoutMs = 3000, .keepAliveSeconds = 0});
    Require(fuzzsupport::StepUntil([&] { return connect->IsDone() && (!connect->Result().Ok() || closes > 0); }));
    if (connect->Result().Ok()) {
        Require(reply.rfind("HTTP/1.1 101", 0) == 0);
        Require(closes == 1);
    } else {
        Require(!connect->Result().error.empty() && closes == 0);
    }
    Require(socket->State() == engine::net::WsState::Closed);
    return 0;
}
