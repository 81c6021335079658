/*
 * Opens the connection for a URL within one time budget and wraps it in the transport that
 * ByteStream drives. ConnectAsync hands secure URLs to the TLS path; for the others
 * ConnectTcpAsync first resolves the host, then spends what is left of the budget on connecting.
 * Looked-up names sit in a static map without a lock, so these coroutines must all run on one
 * thread. Failures and time-outs leave as boost::system::system_error.
 */
#include "engine/net/detail/ByteStream.hpp"

#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/teardown.hpp>

#include "engine/net/detail/TcpConnect.hpp"

namespace engine::net::detail {

namespace {
namespace asio = boost::asio;
namespace beast = boost::beast;

// Handlers are bound to the stream's executor: the erased handler's own one cannot post.
class TcpTransport final : public Transport {
public:
    explicit TcpTransport(beast::tcp_stream stream) : m_Stream(std::move(stream)) {}

    void ReadSome(asio::mutable_buffer buffer, IoHandler handler) override {
        m_Stream.async_read_some(buffer, asio::bind_executor(m_Stream.get_executor(), std::move(handler)));
    }
    void WriteSome(asio::const_buffer buffer, IoHandler handler) override {
        m_Stream.async_write_some(buffer, asio::bind_executor(m_Stream.get_executor(), std::move(handler)));
    }
    void Teardown(beast::role_type role, DoneHandler handler) override {
        using beast::websocket::async_teardown;
        async_teardown(role, m_Stream.socket(), asio::bind_executor(m_Stream.get_executor(), std::move(handler)));
    }
    void Close() override {
        // Errors are dropped so that closing a socket the peer has already disconnected does not
        // throw.
        boost::system::error_code ignored;
        m_Stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        m_Stream.socket().close(ignored);
    }
    void ExpiresAfter(std::chrono::milliseconds timeout) override {
        // Zero or less removes the limit instead of expiring at once.
        if (timeout.count() > 0) m_Stream.expires_after(timeout);
        else m_Stream.expires_never();
    }
    bool IdleOpen() override {
        return m_Stream.socket().is_open() && SocketIdleOpen(m_Stream.socket().native_handle());
    }
    std::size_t WriteNow(const asio::const_buffer* buffers, std::size_t count, boost::system::error_code& ec) override {
        // At most four non-empty buffers go out per call; sizes 10, 0 and 20 fill two entries. The
        // rest is left out without an error, so the caller must continue from the returned count.
        std::array<iovec, 4> parts{};
        msghdr message{};
        message.msg_iov = parts.data();
        for (std::size_t i = 0; i < count && message.msg_iovlen < parts.size(); ++i) {
            if (buffers[i].size() == 0) continue;
            parts[message.msg_iovlen++] = {const_cast<void*>(buffers[i].data()), buffers[i].size()};
        }
        // Never blocks and never raises SIGPIPE: a peer that closed gives an error instead.
        const ssize_t n = ::sendmsg(m_Stream.socket().native_handle(), &message, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n >= 0) {
            ec = {};
            return static_cast<std::size_t>(n);
        }
        // A full send buffer becomes would_block, which a caller can tell from a broken
        // connection; both return 0.
        ec = errno == EAGAIN || errno == EWOULDBLOCK
                 ? make_error_code(asio::error::would_block)
                 : boost::system::error_code(errno, asio::error::get_system_category());
        return 0;
    }

private:
    beast::tcp_stream m_Stream;
};
}  // namespace

bool SocketIdleOpen(int fd) {
    char byte;
    // MSG_PEEK leaves a waiting byte in place for the next reader. The result is 1 when data waits
    // and 0 when the peer has closed, so only "would block" means idle and open.
    const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

namespace {
using Clock = std::chrono::steady_clock;
using Endpoints = std::vector<asio::ip::tcp::endpoint>;

// Names looked up lately, on the network thread only: a call does not wait for the resolver's
// thread again for a minute.
struct CachedName {
    Endpoints endpoints;
    // On the steady clock, so a change of the system time neither prolongs nor ends an entry.
    Clock::time_point until;
};
std::map<std::string, CachedName>& NameCache() {
    static std::map<std::string, CachedName> cache;
    return cache;
}
constexpr std::chrono::seconds NAME_LIFETIME{60};

// The addresses of the URL's host: a literal at once, a name from the cache or the resolver,
// which is cancelled when `timeout` passes first.
asio::awaitable<Endpoints> ResolveAsync(const Url& url, std::chrono::milliseconds timeout) {
    boost::system::error_code ec;
    const auto port = static_cast<unsigned short>(std::stoi(url.port));
    // An error here only means that the host is a name, not a literal address.
    const auto address = asio::ip::make_address(url.host, ec);
    if (!ec) co_return Endpoints{{address, port}};
    // The port is part of the key because the stored endpoints contain it.
    const std::string key = url.host + ":" + url.port;
    auto& cache = NameCache();
    if (auto it = cache.find(key); it != cache.end()) {
        if (Clock::now() < it->second.until) co_return it->second.endpoints;
        cache.erase(it);
    }
    auto executor = co_await asio::this_coro::executor;
    asio::ip::tcp::resolver resolver(executor);
    asio::steady_timer timer(executor, timeout);
    bool timedOut = false;
    timer.async_wait([&resolver, &timedOut](const boost::system::error_code& waitError) {
        // Cancelling the timer also runs this handler, with an error; that is not a time-out.
        if (waitError) return;
        timedOut = true;
        resolver.cancel();
    });
    // The error goes to ec instead of being thrown, so the timer is cancelled on failure too.
    auto results = co_await resolver.async_resolve(url.host, url.port, asio::redirect_error(asio::use_awaitable, ec));
    timer.cancel();
    // Checked before ec, because a lookup cancelled by the timer also sets ec and would be
    // reported as aborted.
    if (timedOut) throw boost::system::system_error(beast::error::timeout);
    if (ec) throw boost::system::system_error(ec);
    Endpoints endpoints;
    for (const auto& entry : results) endpoints.push_back(entry.endpoint());
    // Emptied as a whole rather than by age: the map grows to 257 entries, and the next new name
    // starts it afresh. Failed lookups have thrown by now and are never stored.
    if (cache.size() > 256) cache.clear();
    cache[key] = {endpoints, Clock::now() + NAME_LIFETIME};
    co_return endpoints;
}
}  // namespace

asio::awaitable<beast::tcp_stream> ConnectTcpAsync(const Url& url, std::chrono::milliseconds timeout) {
    auto executor = co_await asio::this_coro::executor;
    const auto start = Clock::now();
    Endpoints endpoints = co_await ResolveAsync(url, timeout);
    // With a timeout of 5000 ms and a lookup that took 1200 ms, 3800 ms remain for connecting.
    const auto left = timeout - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    // A timeout of zero ends here as well; it does not mean "no limit".
    if (left.count() <= 0) throw boost::system::system_error(beast::error::timeout);
    beast::tcp_stream stream(executor);
    stream.expires_after(left);
    // Tries the endpoints in turn until one accepts; the one limit covers all attempts together.
    co_await stream.async_connect(endpoints, asio::use_awaitable);
    // Turns off Nagle's algorithm, so small messages are not held back while earlier data awaits
    // acknowledgement.
    stream.socket().set_option(asio::ip::tcp::no_delay(true));
    co_return stream;
}

asio::awaitable<ByteStream> ConnectAsync(const Url& url, std::chrono::milliseconds timeout) {
    if (url.Secure()) co_return co_await ConnectTlsAsync(url, timeout);
    auto executor = co_await asio::this_coro::executor;
    beast::tcp_stream stream = co_await ConnectTcpAsync(url, timeout);
    co_return ByteStream(executor, std::make_unique<TcpTransport>(std::move(stream)));
}

}  // namespace engine::net::detail
