/*
 * Ends TLS on a loopback port and passes the plain bytes on to a local server, so tests can put a
 * chosen certificate in front of it. One thread runs all coroutines: Accept starts a Serve for
 * each client, and Serve, after the handshake and the connection to the target, starts two Pumps,
 * one for each direction. The server name a client asks for is kept under a mutex, because the
 * test reads it from another thread.
 */
#include "tests/support/TlsProxy.hpp"

#include <array>
#include <mutex>
#include <string>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

namespace testsupport {

namespace {
namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using TlsSocket = asio::ssl::stream<tcp::socket>;

// Bytes from `from` to `to` until either side ends; then both are closed.
template <class From, class To>
asio::awaitable<void> Pump(std::shared_ptr<From> from, std::shared_ptr<To> to, std::shared_ptr<tcp::socket> plain) {
    // Each piece is written out in full before the next read, so the order holds and a slow
    // receiver slows the sender.
    std::array<char, 16384> buffer;
    for (;;) {
        boost::system::error_code ec;
        const std::size_t n =
            co_await from->async_read_some(asio::buffer(buffer), asio::redirect_error(asio::use_awaitable, ec));
        if (ec) break;
        co_await asio::async_write(*to, asio::buffer(buffer.data(), n), asio::redirect_error(asio::use_awaitable, ec));
        if (ec) break;
    }
    boost::system::error_code ignored;
    // Shutting down the receiving side makes the opposite Pump's read fail, so it stops too; the
    // sockets close when the last shared pointer goes.
    plain->shutdown(tcp::socket::shutdown_both, ignored);
}
}  // namespace

struct TlsProxy::Impl {
    mutable std::mutex mutex;
    std::string lastServerName;
    // The acceptor below is built from this context, so io has to be declared before it.
    asio::io_context io{1};
    asio::ssl::context tls{asio::ssl::context::tls_server};
    // Port 0 asks for any free port. It is bound during construction, so Port() can answer as soon
    // as the proxy exists.
    tcp::acceptor acceptor{io, {asio::ip::make_address("127.0.0.1"), 0}};
    std::uint16_t target;
    std::thread thread;

    asio::awaitable<void> Serve(tcp::socket client) {
        auto secure = std::make_shared<TlsSocket>(std::move(client), tls);
        boost::system::error_code ec;
        co_await secure->async_handshake(asio::ssl::stream_base::server, asio::redirect_error(asio::use_awaitable, ec));
        if (ec) co_return;  // the client refused the certificate, as a test may want
        auto backend = std::make_shared<tcp::socket>(io);
        co_await backend->async_connect({asio::ip::make_address("127.0.0.1"), target},
                                        asio::redirect_error(asio::use_awaitable, ec));
        if (ec) co_return;
        // Points at the TCP socket inside the TLS stream but shares ownership of the whole stream,
        // so the socket cannot go while a Pump holds it.
        auto lowest = std::shared_ptr<tcp::socket>(secure, &secure->next_layer());
        asio::co_spawn(io, Pump(secure, backend, backend), asio::detached);
        asio::co_spawn(io, Pump(backend, secure, lowest), asio::detached);
    }

    asio::awaitable<void> Accept() {
        for (;;) {
            boost::system::error_code ec;
            tcp::socket client = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, ec));
            if (ec) co_return;
            // Started on its own, so a client that is slow in its handshake does not hold up the
            // next one.
            asio::co_spawn(io, Serve(std::move(client)), asio::detached);
        }
    }
};

TlsProxy::TlsProxy(const CertificateFiles& certificate, std::uint16_t targetPort) : m_Impl(std::make_unique<Impl>()) {
    m_Impl->target = targetPort;
    m_Impl->tls.use_certificate_chain_file(certificate.certificate);
    m_Impl->tls.use_private_key_file(certificate.key, asio::ssl::context::pem);
    // What the two servername macros expand to, without their C-style casts.
    using NameCallback = int (*)(SSL*, int*, void*);
    // Runs during the handshake on the proxy's thread. A client that sends no name stores an empty
    // text, replacing the name of an earlier connection.
    const NameCallback onName = [](SSL* ssl, int*, void* arg) {
        auto* impl = static_cast<Impl*>(arg);
        const char* name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name);
        std::lock_guard lock(impl->mutex);
        impl->lastServerName = name ? name : "";
        return SSL_TLSEXT_ERR_OK;
    };
    SSL_CTX_ctrl(m_Impl->tls.native_handle(), SSL_CTRL_SET_TLSEXT_SERVERNAME_ARG, 0, m_Impl.get());
    SSL_CTX_callback_ctrl(m_Impl->tls.native_handle(), SSL_CTRL_SET_TLSEXT_SERVERNAME_CB,
                          reinterpret_cast<void (*)()>(onName));
    // Accept is queued before the thread starts, because run() returns at once when there is no
    // work.
    asio::co_spawn(m_Impl->io, m_Impl->Accept(), asio::detached);
    m_Impl->thread = std::thread([impl = m_Impl.get()] { impl->io.run(); });
}

TlsProxy::~TlsProxy() {
    // Stopping makes run() return without waiting for open connections. The join must come before
    // Impl is destroyed, as the thread works on it through a raw pointer.
    m_Impl->io.stop();
    m_Impl->thread.join();
}

std::uint16_t TlsProxy::Port() const { return m_Impl->acceptor.local_endpoint().port(); }

std::string TlsProxy::LastServerName() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->lastServerName;
}

}  // namespace testsupport
