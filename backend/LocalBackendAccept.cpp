// The server's accept loop on the I/O thread, with the connection bound, injected faults and the
// refusal of requests past their bounds.
#include <sys/resource.h>

#include <algorithm>
#include <array>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http.hpp>

#include "backend/LocalBackendImpl.hpp"
#include "backend/Protocol.hpp"
#include "engine/core/Log.hpp"

namespace backend {

asio::awaitable<bool> LocalBackend::Impl::ServeFault(beast::tcp_stream& stream, const Request& req, const Fault& fault, bool upgrade) {
    if (fault.kind == FaultKind::Delay) {
        asio::steady_timer timer(io, std::chrono::milliseconds(fault.delayMs));
        co_await timer.async_wait(asio::use_awaitable);
        co_return true;
    }
    if (fault.kind == FaultKind::DropConnection) {
        boost::system::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        co_return false;
    }
    Response res{fault.kind == FaultKind::HttpStatus ? static_cast<http::status>(fault.status) : http::status::ok,
                 req.version()};
    res.body() = fault.kind == FaultKind::HttpStatus ? "injected fault" : "{\"code\": \"\", \"data\": {";
    res.prepare_payload();
    res.keep_alive(!upgrade && req.keep_alive());
    stream.expires_after(options.requestTimeout);
    co_await http::async_write(stream, res, asio::use_awaitable);
    co_return false;
}

std::optional<LocalBackend::Impl::Refusal> LocalBackend::Impl::RefusalOf(const boost::system::error_code& readError, const Request& partial) const {
    if (readError == http::error::body_limit)
        return Refusal{http::status::payload_too_large,
                       "request body over " + std::to_string(options.maxRequestBodyBytes) + " bytes"};
    if (readError != http::error::header_limit) return std::nullopt;
    // The request line was read whole when the parser has its target.
    if (partial.target().empty())
        return Refusal{http::status::uri_too_long,
                       "request line over " + std::to_string(MAX_HEADER_BYTES) + " bytes"};
    return Refusal{http::status::request_header_fields_too_large,
                   "request header over " + std::to_string(MAX_HEADER_BYTES) + " bytes"};
}

asio::awaitable<void> LocalBackend::Impl::RefuseAsync(beast::tcp_stream& stream, Connection& self, Refusal refusal, unsigned version) {
    Response res{refusal.status, version};
    res.set(http::field::content_type, "text/plain");
    res.body() = std::move(refusal.why);
    res.prepare_payload();
    res.keep_alive(false);
    boost::system::error_code ec;
    stream.expires_after(options.requestTimeout);
    co_await http::async_write(stream, res, asio::redirect_error(asio::use_awaitable, ec));
    if (ec) co_return;
    stream.socket().shutdown(tcp::socket::shutdown_send, ec);
    self.waiting = &stream;  // it serves nobody now: the first to give way
    self.since = {};
    std::array<char, 4096> scratch;
    while (!ec)
        co_await stream.async_read_some(asio::buffer(scratch), asio::redirect_error(asio::use_awaitable, ec));
}

bool LocalBackend::Impl::MakeRoom() {
    Connection* longest = nullptr;
    for (auto& c : connections)
        if (c.waiting && !c.evicted && (!longest || c.since < longest->since)) longest = &c;
    if (!longest) return false;
    longest->evicted = true;
    ++evicting;
    longest->waiting->close();  // its pending read ends, and with it the session
    return true;
}

namespace {

// Descriptors the process keeps for everything but connections: the database and its journal, the
// listening socket, the event loop, logs and the files of a client hosting the backend.
constexpr rlim_t DESCRIPTOR_RESERVE = 64;

// The connection bound fitted below the process's descriptor limit, so accepts keep a reserve.
int FittedConnectionBound(int configured) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return configured;
    const rlim_t room = limit.rlim_cur > DESCRIPTOR_RESERVE * 2 ? limit.rlim_cur - DESCRIPTOR_RESERVE : limit.rlim_cur / 2;
    return static_cast<int>(std::min<rlim_t>(static_cast<rlim_t>(configured), std::max<rlim_t>(room, 1)));
}

}  // namespace

asio::awaitable<void> LocalBackend::Impl::Accept() {
    constexpr std::chrono::milliseconds MAX_BACKOFF{1000};
    const std::chrono::milliseconds firstBackoff = options.acceptBackoff;
    auto backoff = firstBackoff;
    const int bound = FittedConnectionBound(options.maxConnections);
    if (bound < options.maxConnections)
        engine::Log::Info("backend: at most " + std::to_string(bound) + " connections (descriptor limit)");
    for (;;) {
        boost::system::error_code ec;
        tcp::socket socket(io);
        const bool injected = acceptFailures > 0;
        if (injected) {
            --acceptFailures;
            ec = asio::error::no_descriptors;
        } else {
            socket = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, ec));
        }
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) co_return;
        // Out of descriptors all the same: the connection idle the longest gives way at once.
        if (ec == asio::error::no_descriptors && !injected && MakeRoom()) {
            engine::Log::Warning("backend: accept failed (" + ec.message() + "), closed the connection idle the longest");
            continue;
        }
        if (ec) {
            engine::Log::Warning("backend: accept failed (" + ec.message() + "), retrying in " +
                                 std::to_string(backoff.count()) + " ms");
            asio::steady_timer timer(io, backoff);
            co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
            backoff = std::min(backoff * 2, MAX_BACKOFF);
            continue;
        }
        backoff = firstBackoff;
        // Past the bound, when no waiting connection can make room, a new one is closed at once,
        // so a flood of them costs no memory.
        const int open = static_cast<int>(connections.size()) - evicting;
        if (open >= bound && !MakeRoom()) {
            if (!refusing)
                engine::Log::Warning("backend: " + std::to_string(bound) +
                                     " connections open; closing new ones until some end");
            refusing = true;
            socket.close(ec);
            continue;
        }
        refusing = false;
        ++openConnections;
        // Counted from here: the session starts later.
        auto entry = connections.emplace(connections.end());
        asio::co_spawn(io, Session(std::move(socket), entry), asio::detached);
    }
}

}  // namespace backend
