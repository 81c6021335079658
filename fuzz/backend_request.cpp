// Arbitrary requests to the local backend, answered in-process: paths, bodies, query conditions and
// the function envelope. Every answer is a status with a JSON body (or none), never a crash, and no
// route lets an exception through to the generic 500.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "backend/Envelope.hpp"
#include "backend/LocalBackend.hpp"
#include "backend/Protocol.hpp"
#include "engine/core/Log.hpp"
#include "fuzz/BackendToken.hpp"

namespace {
void Require(bool ok) {
    if (!ok) std::abort();
}

constexpr const char* ENV = "env-fuzz";
constexpr const char* SALT = "fuzz-salt";
// A fresh backend now and then, so documents and tokens do not pile up over a long run.
constexpr int RUNS_PER_BACKEND = 2000;

std::unique_ptr<backend::LocalBackend> MakeBackend() {
    auto server = std::make_unique<backend::LocalBackend>();
    server->AddEnvironment(ENV);
    server->Register("echo", "", [](const backend::CallContext& ctx) { return ctx.params; });
    server->Register(
        "pub", "", [](const backend::CallContext&) { return std::string(R"({"code":1,"msg":"","data":null})"); },
        backend::Right::Public);
    server->Register(
        "admin", "", [](const backend::CallContext&) { return std::string(R"({"code":1})"); }, backend::Right::Admin);
    server->Register("throws", "", [](const backend::CallContext&) -> std::string { throw std::runtime_error("x"); });
    server->RegisterGet("/test/get.do", [](const auto& query) {
        return backend::GetReply{200, "{\"n\":" + std::to_string(query.size()) + "}"};
    });
    server->AddDocument(ENV, "server_list", R"({"name":"s1","id":1,"open":true})");
    return server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<backend::LocalBackend> server;
    static int runs = 0;
    if (!server || ++runs % RUNS_PER_BACKEND == 0) {
        engine::Log::SetEcho(false);  // refused requests are logged
        server.reset();
        server = MakeBackend();
    }
    if (size == 0) return 0;
    // Byte 0: bits 0-1 the method, bit 2 a valid token, bit 3 the real envelope, bit 4 an administrator.
    // Then the target up to the first line break, and the body.
    const std::uint8_t flags = data[0];
    static constexpr const char* METHODS[] = {"GET", "POST", "POST", "DELETE"};
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = rest.find('\n');
    const std::string target(rest.substr(0, cut));
    const std::string body(cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1));

    server->SetDecoder((flags & 8) != 0 ? backend::XxteaEnvelopeDecoder(SALT) : backend::PlainEnvelopeDecoder());
    server->SetAdmin("u1", (flags & 16) != 0);
    const std::string authorization =
        (flags & 4) != 0 ? "Bearer " + fuzzsupport::SignedInToken(*server, ENV, "u1") : std::string();
    const backend::GetReply reply =
        server->HandleInProcess(METHODS[flags & 3], target, authorization, "application/json", body);

    Require(reply.status != 500);
    if (!reply.body.empty()) Require(backend::CompactJson(reply.body).has_value());
    return 0;
}
