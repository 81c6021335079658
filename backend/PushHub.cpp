#include "backend/PushHub.hpp"

#include <functional>

#include <boost/asio/buffer.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include "backend/PushClient.hpp"

namespace backend {

namespace {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
}  // namespace

asio::awaitable<void> PushHub::Serve(beast::tcp_stream stream, beast::http::request<beast::http::string_body> request,
                                     std::string uid) {
    auto client = std::make_shared<Client>(std::move(stream));
    client->uid = std::move(uid);
    beast::get_lowest_layer(client->ws).expires_never();
    client->ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    // The bound is kept below, by the reads; the library's own bound would end a larger frame with
    // a reset instead of reading it away after the close.
    client->ws.read_message_max(0);
    client->ws.control_callback([this](websocket::frame_type kind, beast::string_view) {
        if (kind != websocket::frame_type::pong) return;
        std::lock_guard lock(m_Mutex);
        ++m_Pongs;
    });
    co_await client->AcceptAsync(request);
    {
        std::lock_guard lock(m_Mutex);
        std::erase_if(m_Clients, [](auto& w) { return w.expired(); });
        m_Clients.push_back(client);
    }
    beast::flat_buffer buffer;
    for (;;) {
        // A message past the bound is answered with a close (1009) that reads and drops the rest of
        // it, so the client sees the close instead of a reset connection.
        do {
            co_await client->ws.async_read_some(buffer, m_MaxMessageBytes + 1 - buffer.size(), asio::use_awaitable);
        } while (!client->ws.is_message_done() && buffer.size() <= m_MaxMessageBytes);
        if (buffer.size() > m_MaxMessageBytes) {
            buffer.clear();
            buffer.shrink_to_fit();
            boost::system::error_code ignored;
            co_await client->ws.async_close(websocket::close_code::too_big,
                                            asio::redirect_error(asio::use_awaitable, ignored));
            co_return;
        }
        auto bytes = buffer.data();
        auto* p = static_cast<const std::uint8_t*>(bytes.data());
        PushedFrame frame{client->uid, client->ws.got_binary(), {p, p + bytes.size()}};
        buffer.consume(buffer.size());
        if (buffer.capacity() > 4096) buffer.shrink_to_fit();
        std::function<void(const PushedFrame&)> receiver;
        {
            std::lock_guard lock(m_Mutex);
            receiver = m_Receiver;
            if (receiver) m_Received.push_back(frame);
            else m_Received.push_back(std::move(frame));
            if (m_Received.size() > m_MaxKeptFrames)
                m_Received.erase(m_Received.begin(),
                                 m_Received.begin() + static_cast<std::ptrdiff_t>(m_Received.size() - m_MaxKeptFrames));
        }
        if (receiver) receiver(frame);
    }
}

// Runs on the I/O thread, where the clients' streams live.
void PushHub::SendToAll(const std::string& uid, Outgoing out) {
    asio::post(m_Io, [this, uid, out = std::move(out)] {
        std::vector<std::shared_ptr<Client>> targets;
        {
            std::lock_guard lock(m_Mutex);
            for (auto& w : m_Clients)
                if (auto c = w.lock(); c && (uid.empty() || c->uid == uid)) targets.push_back(c);
        }
        for (auto& c : targets) {
            if (out.kind == Outgoing::Kind::Drop) {
                boost::system::error_code ignored;
                beast::get_lowest_layer(c->ws).socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
                beast::get_lowest_layer(c->ws).socket().close(ignored);
            } else {
                Send(c, out);
            }
        }
    });
}

void PushHub::SetLimits(std::size_t maxMessageBytes, std::size_t maxKeptFrames) {
    std::lock_guard lock(m_Mutex);
    m_MaxMessageBytes = maxMessageBytes;
    m_MaxKeptFrames = maxKeptFrames;
}

int PushHub::ClientCount() const {
    std::lock_guard lock(m_Mutex);
    int n = 0;
    for (auto& w : m_Clients) n += !w.expired();
    return n;
}

void PushHub::Push(const std::string& uid, std::vector<std::vector<std::uint8_t>> fragments, bool binary) {
    Outgoing out;
    out.binary = binary;
    for (auto& f : fragments) out.parts.emplace_back(f.begin(), f.end());
    SendToAll(uid, std::move(out));
}

void PushHub::Ping(const std::string& payload) {
    Outgoing out;
    out.kind = Outgoing::Kind::Ping;
    out.reason = payload.substr(0, 125);
    SendToAll("", std::move(out));
}

void PushHub::Close(int code, const std::string& reason) {
    Outgoing out;
    out.kind = Outgoing::Kind::Close;
    out.code = code;
    out.reason = reason;
    SendToAll("", std::move(out));
}

void PushHub::Drop() {
    Outgoing out;
    out.kind = Outgoing::Kind::Drop;
    SendToAll("", std::move(out));
}

std::vector<PushedFrame> PushHub::Received() const {
    std::lock_guard lock(m_Mutex);
    return m_Received;
}

void PushHub::SetReceiver(std::function<void(const PushedFrame&)> receiver) {
    std::lock_guard lock(m_Mutex);
    m_Receiver = std::move(receiver);
}

int PushHub::Pongs() const {
    std::lock_guard lock(m_Mutex);
    return m_Pongs;
}

}  // namespace backend
