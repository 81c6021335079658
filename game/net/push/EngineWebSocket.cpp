/*
 * Turns the engine socket's message and close events into awaitable receives. Incoming messages
 * wait in a queue; a receive registers its buffer and a completion source, and Deliver joins the
 * two from whichever side arrives last. One receive can be pending at a time, and the connection's
 * end is reported after the queued messages have been read. The recorded close also feeds the
 * reported state and close status. Abort drops the engine socket for good, so a later connect,
 * send or close throws.
 */
#include "game/net/push/EngineWebSocket.hpp"

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>

#include "engine/async/Task.hpp"
#include "engine/core/Engine.hpp"
#include "engine/net/WebSocket.hpp"

namespace game {

namespace {
namespace net = engine::net;

// Adapts the engine socket, which hands over whole messages, to receives into a caller's range.
class EngineWebSocket final : public IWebSocket, public std::enable_shared_from_this<EngineWebSocket> {
public:
    static std::shared_ptr<EngineWebSocket> Create() {
        auto self = std::make_shared<EngineWebSocket>();
        // The listeners hold a weak pointer because this object owns both the socket and the
        // subscriptions; a strong one would form a cycle that keeps the object alive.
        std::weak_ptr<EngineWebSocket> weak = self;
        self->m_MessageReceived = self->m_Socket->messageReceived.AddListener([weak](const net::WsMessage& m) {
            if (auto s = weak.lock()) s->OnMessage(m);
        });
        self->m_ClosedReceived = self->m_Socket->closed.AddListener([weak](const net::WsClosed& c) {
            if (auto s = weak.lock()) s->OnClosed(c);
        });
        return self;
    }

    WebSocketState State() const override {
        if (!m_Socket) return WebSocketState::Aborted;
        switch (m_Socket->State()) {
            case net::WsState::Connecting:
                return WebSocketState::Connecting;
            case net::WsState::Open:
                return WebSocketState::Open;
            case net::WsState::Closing:
                return WebSocketState::Closed;
            case net::WsState::Closed:
                break;
        }
        // With no close event recorded, the connect flag tells a finished connection from a socket
        // that never opened.
        if (!m_Closed) return m_Connected ? WebSocketState::Closed : WebSocketState::None;
        // As on the platform's socket, the server's end of the connection shows once a receive has
        // reported it: a connection that ends right after its handshake completes its connect open.
        if (m_Closed->kind != net::WsCloseKind::Normal && !m_EndReported) return WebSocketState::Open;
        // After the end is reported, a server close reads as CloseReceived and a dropped or failed
        // connection as Closed. A Normal close gets here without waiting for a receive.
        return m_Closed->kind == net::WsCloseKind::ServerClose ? WebSocketState::CloseReceived : WebSocketState::Closed;
    }

    // The engine socket takes its ping interval at connect.
    void SetKeepAliveInterval(float seconds) override { m_KeepAlive = seconds; }

    engine::Task<void> ConnectAsync(const std::string& url, engine::net::Headers headers) override {
        // Keeps this object alive while the coroutine is suspended, since m_Connected is written
        // after the await.
        auto self = shared_from_this();
        if (!m_Socket) throw WebSocketException(WebSocketError::InvalidState, "socket released");
        // A named value: GCC destroys a temporary with a destructor twice across a co_await.
        net::WsConnectOptions options{.headers = std::move(headers), .keepAliveSeconds = m_KeepAlive};
        auto connect = m_Socket->ConnectAsync(url, std::move(options));
        net::NetResult result = co_await connect;
        if (!result.Ok()) throw WebSocketException(WebSocketError::Faulted, result.error);
        m_Connected = true;
    }

    engine::Task<WebSocketReceiveResult> ReceiveAsync(std::span<std::uint8_t> buffer) override {
        // This is a plain function, not a coroutine, so the exception reaches the caller at the
        // call and not through the task.
        if (m_Pending) throw WebSocketException(WebSocketError::InvalidState, "a receive is already pending");
        m_Pending.emplace();
        // The range is kept, not copied: the caller's buffer must stay valid until the returned
        // task completes.
        m_Range = buffer;
        // The task is taken before Deliver runs, because a queued message or recorded close
        // completes the receive at once and empties m_Pending.
        engine::Task<WebSocketReceiveResult> task = m_Pending->GetTask();
        Deliver();
        return task;
    }

    engine::Task<void> SendAsync(std::vector<std::uint8_t> data, WebSocketMessageType type, bool) override {
        // The engine socket queues whole messages and writes them one at a time in call order.
        if (!m_Socket || !m_Socket->IsOpen()) throw WebSocketException(WebSocketError::InvalidState, "socket not open");
        if (type == WebSocketMessageType::Text) m_Socket->SendText(std::string(data.begin(), data.end()));
        else m_Socket->SendBinary(std::move(data));
        co_return;
    }

    engine::Task<void> CloseAsync(std::int32_t status, const std::string& description) override {
        auto self = shared_from_this();
        if (!m_Socket) throw WebSocketException(WebSocketError::InvalidState, "socket released");
        // 1005 is the WebSocket standard's code for "no status present". It is let through to the
        // engine socket without the check for sendable codes.
        if (status != 1005 && !net::IsSendableCloseCode(status))
            throw WebSocketException(WebSocketError::InvalidState,
                                     "close status " + std::to_string(status) + " may not be sent");
        net::NetResult result = co_await m_Socket->CloseAsync(status, description);
        if (!result.Ok()) throw WebSocketException(WebSocketError::Faulted, result.error);
    }

    // 1005 also stands for a connection whose close has not been recorded.
    std::int32_t CloseStatus() const override { return m_Closed ? m_Closed->code : 1005; }
    std::string CloseStatusDescription() const override { return m_Closed ? m_Closed->reason : std::string(); }

    void Abort() override {
        m_Socket.reset();  // the engine socket's destruction closes the connection
        m_Incoming.clear();
        // The pending receive is detached here but failed from a posted callback. The callback
        // holds its own completion source and does not touch this object, which may be gone by
        // then.
        if (auto p = std::exchange(m_Pending, std::nullopt)) {
            engine::Engine::Post([p]() mutable {
                p->TrySetException(
                    std::make_exception_ptr(WebSocketException(WebSocketError::Aborted, "socket released")));
            });
        }
    }

private:
    struct Incoming {
        WebSocketMessageType type;
        std::vector<std::uint8_t> data;
        // Bytes already handed to receives; the rest of the message starts here.
        std::size_t offset = 0;
    };

    void OnMessage(const net::WsMessage& m) {
        auto type = m.type == net::WsMessageType::Text ? WebSocketMessageType::Text : WebSocketMessageType::Binary;
        m_Incoming.push_back({type, m.data});
        Deliver();
    }
    void OnClosed(const net::WsClosed& c) {
        // Recorded before Deliver, which reads it to finish a waiting receive. With none waiting,
        // the next ReceiveAsync picks it up.
        m_Closed = c;
        Deliver();
    }

    // Hands the next fragment to a pending receive: as much of the oldest message as fits, and
    // after the last message the way the connection ended.
    void Deliver() {
        if (!m_Pending) return;
        if (!m_Incoming.empty()) {
            Incoming& in = m_Incoming.front();
            // A 10-byte message read into a 4-byte range arrives as 4, 4 and 2 bytes; the offset
            // goes 4, 8, 10 and the last piece has endOfMessage set. An empty message gives one
            // result of 0 bytes with endOfMessage set.
            std::size_t n = std::min(in.data.size() - in.offset, m_Range.size());
            if (n) std::memcpy(m_Range.data(), in.data.data() + in.offset, n);
            in.offset += n;
            WebSocketReceiveResult r{static_cast<std::int32_t>(n), in.offset == in.data.size(), in.type};
            if (r.endOfMessage) m_Incoming.pop_front();
            // m_Pending is emptied and the queue updated before the result is set, so code resumed
            // by it can start the next receive straight away.
            std::exchange(m_Pending, std::nullopt)->TrySetResult(r);
            return;
        }
        if (!m_Closed) return;
        // Set before the receive completes, so code resumed by it already sees the final state.
        m_EndReported = true;
        auto pending = *std::exchange(m_Pending, std::nullopt);
        switch (m_Closed->kind) {
            case net::WsCloseKind::Normal:
            case net::WsCloseKind::ServerClose:
                // An orderly end is a result of type Close with no bytes; the two cases below
                // surface as exceptions instead.
                pending.TrySetResult(WebSocketReceiveResult{0, true, WebSocketMessageType::Close});
                break;
            case net::WsCloseKind::Dropped:
                pending.TrySetException(std::make_exception_ptr(WebSocketException(
                    WebSocketError::ConnectionClosedPrematurely, "connection closed prematurely: " + m_Closed->error)));
                break;
            case net::WsCloseKind::Error:
                pending.TrySetException(
                    std::make_exception_ptr(WebSocketException(WebSocketError::Faulted, m_Closed->error)));
                break;
        }
    }

    net::WebSocket::Ptr m_Socket = net::WebSocket::Create();
    engine::Subscription m_MessageReceived;
    engine::Subscription m_ClosedReceived;
    // Seconds; passed on by ConnectAsync, so a change after that call has no effect on the
    // connection.
    float m_KeepAlive = 10;
    bool m_Connected = false;
    // Empty until the engine socket reports its close.
    std::optional<net::WsClosed> m_Closed;
    bool m_EndReported = false;  // a receive has reported how the connection ended
    std::deque<Incoming> m_Incoming;
    std::optional<engine::TaskCompletionSource<WebSocketReceiveResult>> m_Pending;
    // Meaningful while m_Pending is set; it belongs to the caller of ReceiveAsync.
    std::span<std::uint8_t> m_Range;
};
}  // namespace

WebSocketFactory EngineWebSocketFactory() {
    return [] { return std::shared_ptr<IWebSocket>(EngineWebSocket::Create()); };
}

}  // namespace game
