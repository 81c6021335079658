// Arbitrary bytes sent over one connection to the local backend: request lines, headers, bodies of a
// length or in chunks, pipelined requests past the limits, and push upgrade requests ("{token}" in the
// input stands for a signed-in user's access token). The backend answers each request it reads with
// a whole HTTP reply (never 500), or takes the connection for the push channel after a 101; it closes
// the connection once the client has finished, and serves the next client as before.
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "backend/LocalBackend.hpp"
#include "engine/core/Log.hpp"
#include "fuzz/BackendToken.hpp"
#include "fuzz/Loopback.hpp"
#include "fuzz/Require.hpp"

namespace {
using fuzzsupport::Require;

constexpr const char* ENV = "env-fuzz";
// A fresh backend now and then, so that tokens and documents do not pile up, and a sign-out in an
// input does not leave the later ones without a token.
constexpr int RUNS_PER_BACKEND = 2000;
// Limits small enough for inputs of a few kilobytes to pass them.
constexpr std::size_t MAX_BODY_BYTES = 1024;
constexpr std::size_t MAX_PUSH_MESSAGE_BYTES = 1024;

struct Server {
    std::unique_ptr<backend::LocalBackend> backend;
    std::string token;
};

Server MakeServer() {
    backend::BackendOptions options;
    options.maxRequestBodyBytes = MAX_BODY_BYTES;
    options.maxPushMessageBytes = MAX_PUSH_MESSAGE_BYTES;
    Server server{std::make_unique<backend::LocalBackend>(std::move(options)), {}};
    server.backend->AddEnvironment(ENV);
    server.backend->Register("echo", "", [](const backend::CallContext& ctx) { return ctx.params; });
    server.token = fuzzsupport::SignedInToken(*server.backend, ENV, "u1");
    return server;
}

std::string WithToken(std::string_view input, const std::string& token) {
    static constexpr std::string_view MARK = "{token}";
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t next = input.find(MARK, at);
        out.append(input.substr(at, next - at));
        if (next == std::string_view::npos) return out;
        out += token;
        at = next + MARK.size();
    }
}

// Everything the server sends until it closes; `reset` when the close was a reset (the server may
// close with bytes of ours unread). Aborts when the server keeps the connection past the wait.
std::string ReadToClose(int fd, bool& reset) {
    std::string bytes;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n > 0) {
            bytes.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        Require(n == 0 || errno == ECONNRESET);  // not a time-out: the server must end it
        reset = n < 0;
        return bytes;
    }
}

// Checks the replies at the start of `bytes` up to a 101 (frames follow it): each is a status line,
// headers and a body of the length they give, and none is 500. A reply cut short is allowed only when
// the connection ended in a reset.
void CheckReplies(const std::string& bytes, bool reset) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t headEnd = bytes.find("\r\n\r\n", at);
        if (headEnd == std::string::npos) return Require(reset);
        const std::string_view head(bytes.data() + at, headEnd - at);
        Require(head.rfind("HTTP/1.1 ", 0) == 0 || head.rfind("HTTP/1.0 ", 0) == 0);
        Require(head.size() >= 12);
        const int status = std::stoi(std::string(head.substr(9, 3)));
        Require(status >= 100 && status < 600 && status != 500);
        if (status == 101) return;
        static constexpr std::string_view LENGTH = "\r\nContent-Length: ";
        const std::size_t length = head.find(LENGTH);
        Require(length != std::string_view::npos);
        const std::size_t bodyBytes = std::stoul(std::string(head.substr(length + LENGTH.size(), 12)));
        at = headEnd + 4 + bodyBytes;
        if (at > bytes.size()) return Require(reset);
    }
}

// Waits (in real time: the backend runs its own thread) until no connection of the run is left.
bool AllClosed(const backend::LocalBackend& server) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.OpenConnectionCount() > 0 || server.PushClientCount() > 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

// One plain request on a fresh connection answers 200.
bool Serves(const backend::LocalBackend& server) {
    const int fd = fuzzsupport::ConnectLoopback(server.Port());
    if (fd < 0) return false;
    fuzzsupport::SendAll(fd, "GET /rest/api3.do?api=mtop.common.getTimestamp HTTP/1.1\r\nHost: x\r\n\r\n");
    ::shutdown(fd, SHUT_WR);
    bool reset = false;
    const std::string reply = ReadToClose(fd, reset);
    ::close(fd);
    return reply.rfind("HTTP/1.1 200 ", 0) == 0;
}
}  // namespace

// OpenSSL keeps the random generator of each thread in thread-specific data, which the leak check
// does not see on the backend's own thread (the generator ends with the thread; the asan tests,
// which end their backends, find no leak). Without frame pointers in libcrypto the stack of such
// an allocation ends in the library, so the library is what is named.
extern "C" const char* __lsan_default_suppressions() { return "leak:libcrypto.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Server server;
    static int runs = 0;
    if (!server.backend || ++runs % RUNS_PER_BACKEND == 0) {
        engine::Log::SetEcho(false);  // refused requests are logged
        server = {};
        server = MakeServer();
    }
    const int fd = fuzzsupport::ConnectLoopback(server.backend->Port());
    Require(fd >= 0);
    fuzzsupport::SetTimeouts(fd, 5000);
    fuzzsupport::SendAll(fd, WithToken(std::string_view(reinterpret_cast<const char*>(data), size), server.token));
    ::shutdown(fd, SHUT_WR);
    bool reset = false;
    const std::string reply = ReadToClose(fd, reset);
    ::close(fd);
    CheckReplies(reply, reset);
    Require(AllClosed(*server.backend));
    if (runs % 256 == 0) Require(Serves(*server.backend));
    return 0;
}
