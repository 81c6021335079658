// A scripted in-memory socket for WebSocketClient tests: the test opens or fails connects, feeds
// fragments, drops the connection and holds sends.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "game/net/push/WebSocketTransport.hpp"

namespace testsupport {

// Holds at most one pending receive and a queue of incoming fragments; whichever comes second
// triggers the delivery. Results are set inside the test's own call, so the code waiting on them
// may run, and call back into the socket, before that call returns.
class FakeWebSocket : public game::IWebSocket, public std::enable_shared_from_this<FakeWebSocket> {
public:
    enum class ConnectMode { Succeed, Fail, Hold, NotOpen };  // NotOpen: completes, state stays Connecting
    struct Sent {
        game::WebSocketMessageType type;
        std::vector<std::uint8_t> data;
    };
    struct Fragment {
        game::WebSocketMessageType type;
        std::vector<std::uint8_t> data;
        bool end;
    };

    explicit FakeWebSocket(ConnectMode mode) : m_Mode(mode) {}

    game::WebSocketState State() const override { return state; }
    void SetKeepAliveInterval(float seconds) override { keepAlive = seconds; }

    // The address and headers are stored before the mode is looked at, so a failed connect can be
    // inspected too. Fail and NotOpen both leave the state at Connecting.
    engine::Task<void> ConnectAsync(const std::string& u, engine::net::Headers h) override {
        url = u;
        headers = std::move(h);
        state = game::WebSocketState::Connecting;
        if (m_Mode == ConnectMode::Succeed) {
            state = game::WebSocketState::Open;
            return engine::Task<void>::Completed();
        }
        if (m_Mode == ConnectMode::Fail) return Failed();
        if (m_Mode == ConnectMode::NotOpen) return engine::Task<void>::Completed();
        return m_Connect.GetTask();
    }
    // Completes a held connect.
    void FinishConnect(bool ok) {
        // The state is set before the task completes, because code resumed by the completion may
        // read it at once.
        if (ok) {
            state = game::WebSocketState::Open;
            m_Connect.TrySetResult();
        } else {
            state = game::WebSocketState::Closed;
            m_Connect.TrySetException(
                std::make_exception_ptr(game::WebSocketException(game::WebSocketError::Faulted, "refused")));
        }
    }

    engine::Task<game::WebSocketReceiveResult> ReceiveAsync(std::span<std::uint8_t> buffer) override {
        receiveRanges.push_back(buffer.size());
        m_Pending.emplace();
        m_Range = buffer;
        // The task is taken before Deliver, which empties m_Pending when a fragment is already
        // queued. In that case the returned task is already complete.
        engine::Task<game::WebSocketReceiveResult> task = m_Pending->GetTask();
        Deliver();
        return task;
    }
    engine::Task<void> SendAsync(std::vector<std::uint8_t> data, game::WebSocketMessageType type, bool end) override {
        // Recorded when the send starts, even if it is held, so tests can count how many sends are
        // under way.
        sent.push_back({type, std::move(data)});
        sentWithEnd += end ? 1 : 0;
        if (!holdSends) return engine::Task<void>::Completed();
        m_Sends.emplace_back();
        return m_Sends.back().GetTask();
    }
    void FinishSend() {
        // Needs a held send. Completing it may start the next send, which appends to m_Sends; a
        // deque keeps the front element in place meanwhile, and pop_front still removes the
        // finished one.
        m_Sends.front().TrySetResult();
        m_Sends.pop_front();
    }
    // Also completes a pending receive with a Close message, so a receive loop is not left
    // waiting. The status goes to closeStatus, apart from the one the server sent.
    engine::Task<void> CloseAsync(std::int32_t status, const std::string&) override {
        closeStatus = status;
        state = game::WebSocketState::Closed;
        Complete({0, true, game::WebSocketMessageType::Close});
        return engine::Task<void>::Completed();
    }
    std::int32_t CloseStatus() const override { return serverCloseStatus; }
    std::string CloseStatusDescription() const override { return serverCloseReason; }
    void Abort() override {
        aborted = true;
        state = game::WebSocketState::Aborted;
        if (auto p = std::exchange(m_Pending, std::nullopt)) {
            // The failure is posted so that the receiver does not resume inside Abort. The lambda
            // owns its copy of the completion source and does not need the socket. A held connect
            // is not touched and still has to be ended with FinishConnect.
            engine::Engine::Post([p]() mutable {
                p->TrySetException(
                    std::make_exception_ptr(game::WebSocketException(game::WebSocketError::Aborted, "aborted")));
            });
        }
    }

    // Server side.
    void Push(game::WebSocketMessageType type, std::vector<std::uint8_t> data, bool end = true) {
        m_Incoming.push_back({type, std::move(data), end});
        Deliver();
    }
    void ServerClose(std::int32_t status = 1005, std::string reason = {}) {
        // Status and reason are in place before delivery, since the receiver may read them as soon
        // as it sees the Close message. That message queues behind earlier fragments, while the
        // state changes immediately.
        serverCloseStatus = status;
        serverCloseReason = std::move(reason);
        state = game::WebSocketState::CloseReceived;
        m_Incoming.push_back({game::WebSocketMessageType::Close, {}, true});
        Deliver();
    }
    // A transport failure other than a drop.
    void Fail(const std::string& error) {
        state = game::WebSocketState::Aborted;
        if (auto p = std::exchange(m_Pending, std::nullopt))
            p->TrySetException(std::make_exception_ptr(game::WebSocketException(game::WebSocketError::Faulted, error)));
    }
    // Differs from Fail only in the error code, which lets tests tell a lost connection from other
    // transport errors. With no receive pending, just the state changes.
    void Drop() {
        state = game::WebSocketState::Aborted;
        if (auto p = std::exchange(m_Pending, std::nullopt))
            p->TrySetException(std::make_exception_ptr(
                game::WebSocketException(game::WebSocketError::ConnectionClosedPrematurely, "closed prematurely")));
    }

    game::WebSocketState state = game::WebSocketState::None;
    std::int32_t serverCloseStatus = 1005;
    std::string serverCloseReason;
    std::string url;
    engine::net::Headers headers;  // of the last connect
    float keepAlive = -1;
    std::vector<Sent> sent;
    int sentWithEnd = 0;
    bool holdSends = false;
    std::optional<std::int32_t> closeStatus;
    bool aborted = false;
    std::vector<std::size_t> receiveRanges;  // size of every range handed to ReceiveAsync

private:
    static engine::Task<void> Failed() {
        return engine::Task<void>::FromException(
            std::make_exception_ptr(game::WebSocketException(game::WebSocketError::Faulted, "refused")));
    }
    // Copies as much of the next fragment as fits; the rest stays for the next receive.
    void Deliver() {
        if (!m_Pending || m_Incoming.empty()) return;
        Fragment& f = m_Incoming.front();
        std::size_t n = std::min(f.data.size(), m_Range.size());
        // An empty fragment, such as a close, may have a null data pointer, so nothing is copied
        // for it.
        if (n) std::memcpy(m_Range.data(), f.data.data(), n);
        bool whole = n == f.data.size();
        // The end flag is passed on only with the last piece. 70000 bytes pushed into a range of
        // 65536 give one full piece without the flag and leave 4464 bytes queued.
        game::WebSocketReceiveResult r{static_cast<std::int32_t>(n), whole && f.end, f.type};
        if (whole) m_Incoming.pop_front();
        else f.data.erase(f.data.begin(), f.data.begin() + static_cast<std::ptrdiff_t>(n));
        // Comes last because the receiver may ask for more from inside this call, which enters
        // Deliver again; the queue must already have moved on.
        Complete(r);
    }
    void Complete(game::WebSocketReceiveResult r) {
        // m_Pending is emptied before the result is set, so a new receive started by the
        // completion is kept. Without a pending receive the result is discarded.
        if (auto p = std::exchange(m_Pending, std::nullopt)) p->TrySetResult(r);
    }

    ConnectMode m_Mode;
    engine::TaskCompletionSource<void> m_Connect;
    std::optional<engine::TaskCompletionSource<game::WebSocketReceiveResult>> m_Pending;
    // The caller's memory, not a copy: it must stay alive until the receive completes.
    std::span<std::uint8_t> m_Range;
    std::deque<Fragment> m_Incoming;
    std::deque<engine::TaskCompletionSource<void>> m_Sends;
};

// Makes the client's sockets; each new one takes the next scripted connect mode.
struct FakeNetwork {
    game::WebSocketFactory Factory() {
        // The factory refers to this object, so the network has to outlive every client that may
        // still connect.
        return [this]() -> std::shared_ptr<game::IWebSocket> {
            auto s = std::make_shared<FakeWebSocket>(nextModes.empty() ? mode : nextModes.front());
            if (!nextModes.empty()) nextModes.pop_front();
            // Sockets are kept here even after the client lets go of them, so tests can still
            // inspect old ones.
            sockets.push_back(s);
            return s;
        };
    }
    // Needs at least one socket. After a reconnect it gives the new one, while a reference taken
    // earlier still refers to the old one.
    FakeWebSocket& Last() { return *sockets.back(); }

    FakeWebSocket::ConnectMode mode = FakeWebSocket::ConnectMode::Succeed;
    std::deque<FakeWebSocket::ConnectMode> nextModes;
    std::vector<std::shared_ptr<FakeWebSocket>> sockets;
};

}  // namespace testsupport
