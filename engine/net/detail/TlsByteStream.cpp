#include <openssl/err.h>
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
    explicit TlsTransport(std::unique_ptr<TlsStream> stream) : m_Stream(std::move(stream)) {}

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
    void Close() override {
        boost::system::error_code ignored;
        beast::get_lowest_layer(*m_Stream).socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(*m_Stream).socket().close(ignored);
    }
    void ExpiresAfter(std::chrono::milliseconds timeout) override {
        if (timeout.count() > 0) beast::get_lowest_layer(*m_Stream).expires_after(timeout);
        else beast::get_lowest_layer(*m_Stream).expires_never();
    }

private:
    std::unique_ptr<TlsStream> m_Stream;
};
}  // namespace

asio::awaitable<ByteStream> ConnectTlsAsync(const Url& url, std::chrono::milliseconds timeout) {
    auto executor = co_await asio::this_coro::executor;
    auto stream = std::make_unique<TlsStream>(co_await ConnectTcpAsync(url, timeout), NetService::Get().Tls());
    if (!SetServerName(stream->native_handle(), url.host))
        throw boost::system::system_error(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category());
    stream->set_verify_callback(asio::ssl::host_name_verification(url.host));
    co_await stream->async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
    co_return ByteStream(executor, std::make_unique<TlsTransport>(std::move(stream)));
}

}  // namespace engine::net::detail
