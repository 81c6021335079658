/*
 * Opens a TLS client connection and wraps it as the transport of a ByteStream. ConnectTlsAsync
 * connects over TCP, sets server name, host verification and an earlier session, and only then
 * shakes hands, since these must be in place before the first TLS message. TlsTransport then owns
 * the stream together with its context and forwards reads, writes, teardown and time limits to it.
 * Failures leave the coroutine as exceptions.
 */
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <memory>
#include <string>

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/teardown.hpp>

#include "engine/net/detail/ByteStream.hpp"
#include "engine/net/detail/NetService.hpp"
#include "engine/net/detail/TcpConnect.hpp"

namespace engine::net::detail {

namespace {
namespace asio = boost::asio;
namespace beast = boost::beast;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// Handlers are bound to the stream's executor: the erased handler's own one cannot post.
class TlsTransport final : public Transport {
public:
    TlsTransport(std::shared_ptr<asio::ssl::context> context, std::unique_ptr<TlsStream> stream)
        : m_Context(std::move(context)), m_Stream(std::move(stream)) {}

    void ReadSome(asio::mutable_buffer buffer, IoHandler handler) override {
        m_Stream->async_read_some(buffer, asio::bind_executor(m_Stream->get_executor(), std::move(handler)));
    }
    void WriteSome(asio::const_buffer buffer, IoHandler handler) override {
        m_Stream->async_write_some(buffer, asio::bind_executor(m_Stream->get_executor(), std::move(handler)));
    }
    void Teardown(beast::role_type role, DoneHandler handler) override {
        using beast::websocket::async_teardown;
        async_teardown(role, *m_Stream, asio::bind_executor(m_Stream->get_executor(), std::move(handler)));
    }
    // Shuts the socket under the TLS layer without a closing TLS message, so it neither waits for
    // the peer nor fails; errors, as on a socket already closed, are dropped.
    void Close() override {
        boost::system::error_code ignored;
        beast::get_lowest_layer(*m_Stream).socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(*m_Stream).socket().close(ignored);
    }
    void ExpiresAfter(std::chrono::milliseconds timeout) override {
        // Zero or less means no limit. Handed to expires_after, zero would expire at once.
        if (timeout.count() > 0) beast::get_lowest_layer(*m_Stream).expires_after(timeout);
        else beast::get_lowest_layer(*m_Stream).expires_never();
    }

    bool IdleOpen() override {
        auto& socket = beast::get_lowest_layer(*m_Stream).socket();
        // The local check comes first because a closed socket has no valid native handle to probe.
        return socket.is_open() && SocketIdleOpen(socket.native_handle());
    }
    ::ssl_st* NativeTls() override { return m_Stream->native_handle(); }

private:
    std::shared_ptr<asio::ssl::context> m_Context;  // outlives the stream made from it
    std::unique_ptr<TlsStream> m_Stream;
};
}  // namespace

asio::awaitable<ByteStream> ConnectTlsAsync(const Url& url, std::chrono::milliseconds timeout) {
    auto executor = co_await asio::this_coro::executor;
    auto& service = NetService::Get();
    auto context = service.Tls();
    // The limit set while connecting stays on the TCP stream, so it bounds the handshake below as
    // well.
    auto stream = std::make_unique<TlsStream>(co_await ConnectTcpAsync(url, timeout), *context);
    // Server names only: an address never goes in the name indication.
    if (!url.IpLiteral() && !SetServerName(stream->native_handle(), url.host))
        throw boost::system::system_error(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category());
    // The certificate must name the host (a name, or an address in its address entries).
    stream->set_verify_callback(asio::ssl::host_name_verification(url.host));
    const std::string origin = url.Origin();
    // Offers the origin's last session for resumption; OpenSSL takes its own reference. A server
    // that declines it gets a full handshake instead.
    if (SSL_SESSION* session = service.Session(origin)) SSL_set_session(stream->native_handle(), session);
    co_await stream->async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
    ByteStream out(executor, std::make_unique<TlsTransport>(std::move(context), std::move(stream)));
    // Reached only after a successful handshake, as a failed one throws above. The session is read
    // through `out` because `stream` has been moved from.
    service.KeepSession(origin, out.GetTransport().NativeTls());
    co_return out;
}

}  // namespace engine::net::detail
