#include "engine/net/detail/ByteStream.hpp"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/ip/tcp.hpp>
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
        boost::system::error_code ignored;
        m_Stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        m_Stream.socket().close(ignored);
    }
    void ExpiresAfter(std::chrono::milliseconds timeout) override {
        if (timeout.count() > 0) m_Stream.expires_after(timeout);
        else m_Stream.expires_never();
    }

private:
    beast::tcp_stream m_Stream;
};
}  // namespace

asio::awaitable<beast::tcp_stream> ConnectTcpAsync(const Url& url, std::chrono::milliseconds timeout) {
    auto executor = co_await asio::this_coro::executor;
    asio::ip::tcp::resolver resolver(executor);
    auto endpoints = co_await resolver.async_resolve(url.host, url.port, asio::use_awaitable);
    beast::tcp_stream stream(executor);
    stream.expires_after(timeout);
    co_await stream.async_connect(endpoints, asio::use_awaitable);
    co_return stream;
}

asio::awaitable<ByteStream> ConnectAsync(const Url& url, std::chrono::milliseconds timeout) {
    if (url.Secure()) co_return co_await ConnectTlsAsync(url, timeout);
    auto executor = co_await asio::this_coro::executor;
    beast::tcp_stream stream = co_await ConnectTcpAsync(url, timeout);
    co_return ByteStream(executor, std::make_unique<TcpTransport>(std::move(stream)));
}

}  // namespace engine::net::detail
