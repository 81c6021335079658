// Arbitrary bytes as the reply of an HTTP server on loopback, read by the engine's HTTP client: the
// request completes with a status, headers and body, or with an error, and always completes.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/HttpClient.hpp"
#include "fuzz/Loopback.hpp"

namespace {
void Require(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzsupport::ReplyServer server;
    fuzzsupport::ReadyEngine();
    if (size == 0) return 0;
    // Byte 0 picks the method; the rest is the reply.
    server.SetReply(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), false);
    const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/fuzz?x=1";
    auto op = (data[0] & 1) != 0 ? engine::net::HttpClient::PostAsync(url, "{}", "application/json", {}, 3000)
                                 : engine::net::HttpClient::GetAsync(url, {}, 3000);
    Require(fuzzsupport::StepUntil([&] { return op->IsDone(); }));  // the client's own time limit ends every exchange
    const engine::net::HttpResponse& reply = op->Result();
    if (reply.Ok()) Require(reply.Status() >= 100 && reply.Status() < 400);
    else Require(!reply.result.error.empty());
    return 0;
}
