// The connection under HTTP and WebSocket, plain TCP or TLS, behind one type. Beast's HTTP and
// WebSocket operations are then instantiated once, for this type, instead of once per transport:
// they made the net sources the slowest files of the build. Included only by engine/net sources.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <boost/asio/any_completion_handler.hpp>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/system/error_code.hpp>

#include "engine/net/Url.hpp"

struct ssl_st;

namespace engine::net::detail {

using IoHandler = boost::asio::any_completion_handler<void(boost::system::error_code, std::size_t)>;
using DoneHandler = boost::asio::any_completion_handler<void(boost::system::error_code)>;

// One transport: reads and writes of one buffer at a time (a partial read or write is what
// read_some and write_some may do anyway), the orderly end of a WebSocket, and closing.
class Transport {
public:
    virtual ~Transport() = default;
    virtual void ReadSome(boost::asio::mutable_buffer buffer, IoHandler handler) = 0;
    virtual void WriteSome(boost::asio::const_buffer buffer, IoHandler handler) = 0;
    // The end of a WebSocket connection after its close frames: TLS close-notify, then the socket.
    virtual void Teardown(boost::beast::role_type role, DoneHandler handler) = 0;
    virtual void Close() = 0;
    // Time limit of the operations from now on; zero for none.
    virtual void ExpiresAfter(std::chrono::milliseconds timeout) = 0;
    // For a kept connection before reuse: nothing arrived and the peer has not closed it.
    virtual bool IdleOpen() = 0;
    // Writes what it can of `buffers` at once, without waiting, on the calling thread, which must own
    // the connection while no operation of it is under way. Plain TCP only: the others write nothing.
    virtual std::size_t WriteNow(const boost::asio::const_buffer* buffers, std::size_t count,
                                 boost::system::error_code& ec) {
        (void)buffers;
        (void)count;
        ec = boost::asio::error::operation_not_supported;
        return 0;
    }
    // The TLS connection under a secure transport; null for plain TCP.
    virtual ::ssl_st* NativeTls() { return nullptr; }
};

// An asynchronous stream over a Transport, as Beast's operations take it.
class ByteStream {
public:
    using executor_type = boost::asio::any_io_executor;

    ByteStream(executor_type executor, std::unique_ptr<Transport> transport)
        : m_Executor(std::move(executor)), m_Transport(std::move(transport)) {}

    executor_type get_executor() const noexcept { return m_Executor; }
    Transport& GetTransport() { return *m_Transport; }

    template <class Buffers, class Token>
    auto async_read_some(const Buffers& buffers, Token&& token) {
        return boost::asio::async_initiate<Token, void(boost::system::error_code, std::size_t)>(
            [this](auto handler, boost::asio::mutable_buffer first) {
                m_Transport->ReadSome(first, IoHandler(std::move(handler)));
            },
            token, FirstBuffer<boost::asio::mutable_buffer>(buffers));
    }

    // A sequence of several small buffers (an HTTP header and its body, say) goes out in one write,
    // so the peer gets the request in one segment instead of one per buffer.
    template <class Buffers, class Token>
    auto async_write_some(const Buffers& buffers, Token&& token) {
        return boost::asio::async_initiate<Token, void(boost::system::error_code, std::size_t)>(
            [this](auto handler, boost::asio::const_buffer out) {
                m_Transport->WriteSome(out, IoHandler(std::move(handler)));
            },
            token, Gathered(buffers));
    }

private:
    static constexpr std::size_t GATHER_LIMIT = 64 * 1024;

    // The buffers copied into one when there are several and they are small; else the first.
    // Only one write of a stream is under way at a time, so one scratch buffer serves.
    template <class Buffers>
    boost::asio::const_buffer Gathered(const Buffers& buffers) {
        auto end = boost::asio::buffer_sequence_end(buffers);
        std::size_t count = 0, total = 0;
        for (auto it = boost::asio::buffer_sequence_begin(buffers); it != end; ++it) {
            boost::asio::const_buffer b(*it);
            if (b.size() == 0) continue;
            ++count;
            total += b.size();
        }
        if (count < 2 || total > GATHER_LIMIT) return FirstBuffer<boost::asio::const_buffer>(buffers);
        m_Scratch.resize(total);
        boost::asio::buffer_copy(boost::asio::buffer(m_Scratch), buffers);
        return boost::asio::buffer(m_Scratch);
    }

    // The first non-empty buffer of the sequence (an empty one when all are).
    template <class Buffer, class Buffers>
    static Buffer FirstBuffer(const Buffers& buffers) {
        auto end = boost::asio::buffer_sequence_end(buffers);
        for (auto it = boost::asio::buffer_sequence_begin(buffers); it != end; ++it) {
            Buffer b(*it);
            if (b.size() > 0) return b;
        }
        return Buffer();
    }

    executor_type m_Executor;
    std::unique_ptr<Transport> m_Transport;
    std::vector<char> m_Scratch;
};

// What Beast looks up for the lowest layer of a WebSocket stream.
inline void beast_close_socket(ByteStream& stream) { stream.GetTransport().Close(); }

template <class Handler>
void async_teardown(boost::beast::role_type role, ByteStream& stream, Handler&& handler) {
    stream.GetTransport().Teardown(role, DoneHandler(std::forward<Handler>(handler)));
}

inline void teardown(boost::beast::role_type, ByteStream& stream, boost::system::error_code& ec) {
    stream.GetTransport().Close();
    ec = {};
}

// Whether the socket has nothing to read and no end of stream pending, without waiting.
bool SocketIdleOpen(int fd);

// Resolves and connects to `url` within `timeout` (the name lookup included), with the TLS
// handshake for a secure URL. The time limit stays on the stream until changed.
boost::asio::awaitable<ByteStream> ConnectAsync(const Url& url, std::chrono::milliseconds timeout);

// The TLS half of ConnectAsync, in a source of its own.
boost::asio::awaitable<ByteStream> ConnectTlsAsync(const Url& url, std::chrono::milliseconds timeout);

}  // namespace engine::net::detail
