// The local backend's server state, shared by its sources: LocalBackend.cpp (the public calls),
// LocalBackendRoutes.cpp (the routing of one request), LocalBackendAccept.cpp and
// LocalBackendSession.cpp (the accept loop and the connections, on the I/O thread).
#pragma once

#include "backend/LocalBackend.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "backend/Documents.hpp"
#include "backend/Functions.hpp"
#include "backend/PushHub.hpp"
#include "backend/SignIn.hpp"

namespace backend {
// Names the server's sources share; this header is included by those sources only.
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

// Bound of a request's line and header fields together.
inline constexpr std::uint32_t MAX_HEADER_BYTES = 8 << 10;

// The bearer token of a request's authorization header; empty without one.
std::string_view Bearer(const Request& req);

// The server: the listening socket, the I/O thread, the routing of requests to sign-in,
// functions, documents and the push hub, injected faults and the network time.
struct LocalBackend::Impl {
    explicit Impl(BackendOptions o)
        : options(std::move(o)),
          signIn({options.ticketSeconds, options.accessTokenSeconds, options.refreshTokenSeconds},
                 options.signInClock),
          functions(options.fixtureDir, options.decoder),
          documents(options.databasePath, options.collectionAccess) {
        push.SetLimits(options.maxPushMessageBytes, options.maxKeptPushFrames);
    }

    BackendOptions options;

    // An open connection, as the choice of which gives way at the bound sees it. I/O thread only;
    // declared before the I/O context, whose end destroys the sessions that erase their entries.
    struct Connection {
        beast::tcp_stream* waiting = nullptr;           // while it waits for a request, idle or half-sent
        std::chrono::steady_clock::time_point since{};  // when it began waiting for the request
        bool evicted = false;
    };
    std::list<Connection> connections;
    int evicting = 0;       // connections told to give way that have not ended yet
    bool refusing = false;  // at the connection bound
    std::atomic<int> openConnections{0};

    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    std::thread thread;
    std::uint16_t port = 0;
    std::atomic<int> requestCounter{0};
    std::atomic<int> acceptFailures{0};  // injected: the next accepts fail

    SignIn signIn;
    Functions functions;
    Documents documents;
    PushHub push{io};

    mutable std::mutex mutex;  // guards everything below
    std::vector<std::string> envs;
    std::map<std::string, GetHandler> getHandlers;  // plain GET routes by path
    std::vector<Fault> faults;
    std::function<std::int64_t()> clock = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };

    std::string NextRequestId() { return "req-" + std::to_string(++requestCounter); }

    bool HasEnv(const std::string& env) {
        std::lock_guard lock(mutex);
        return std::find(envs.begin(), envs.end(), env) != envs.end();
    }

    std::optional<Fault> TakeFault(const std::string& path) {
        std::lock_guard lock(mutex);
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            if (path.rfind(it->pathPrefix, 0) != 0) continue;
            Fault f = *it;
            if (--it->count <= 0) faults.erase(it);
            return f;
        }
        return std::nullopt;
    }

    std::string NetworkTime();

    // The reply of a route under /v1/env/<env>/ that needs a signed-in user.
    std::string UserRoute(const std::string& env, const std::vector<std::string>& parts, const Request& req,
                          const std::string& requestId);

    Response Handle(const Request& req);

    // Handle, with any exception a route lets through answered 500 and logged, not sent.
    Response Guarded(const Request& req);

    // The user of a push upgrade request, or nothing with the reason in `code`.
    std::optional<std::string> PushUser(const Request& req, const std::vector<std::string>& parts, std::string& code);

    // Answers an injected fault; false when the connection is to end.
    asio::awaitable<bool> ServeFault(beast::tcp_stream& stream, const Request& req, const Fault& fault, bool upgrade);

    struct Refusal {
        http::status status;
        std::string why;
    };
    // The answer to a request read up to a bound, from the reader's error and what it read.
    std::optional<Refusal> RefusalOf(const boost::system::error_code& readError, const Request& partial) const;

    // Answers a request it will not serve and ends the connection. What the client still sends is
    // read away first, within the request time-out: a close on unread bytes resets the connection,
    // and the reset can overtake the answer.
    asio::awaitable<void> RefuseAsync(beast::tcp_stream& stream, Connection& self, Refusal refusal, unsigned version);

    // At the bound the connection that has waited longest for a request (idle, or with its header
    // unfinished) is closed to make room; false when every connection is busy or a push channel.
    bool MakeRoom();

    // One connection: requests in turn until the client closes, a time-out passes or the push
    // channel takes the connection over. Waiting for a request's first byte is bounded by the
    // idle time-out; the rest of the request, and the reply, by the request time-out.
    asio::awaitable<void> Session(tcp::socket socket, std::list<Connection>::iterator entry);

    // An accept error (descriptors run out, say) must not end the loop: it is logged and retried
    // after a back-off that doubles up to a second, so the server serves again once it can.
    asio::awaitable<void> Accept();
};

}  // namespace backend
