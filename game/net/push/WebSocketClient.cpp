/*
 * Drives a WebSocket through coroutines that share one current-socket pointer. A successful
 * connect starts the receive loop, which hands finished messages to listeners; a receive failure
 * drops the socket, counts the break and may start a reconnect, which runs through the same
 * connect path. A close raises a counter that pending connects and reconnects compare with their
 * own snapshot after waiting, so stale attempts end quietly. Sends go through a queue drained by
 * one pump, in call order. Several paths hold a life token and test it after invoking listeners,
 * because a listener may destroy the client.
 */
#include "game/net/push/WebSocketClient.hpp"

#include "engine/core/Time.hpp"

#include <utility>

#include <cassert>
#include <optional>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/Url.hpp"
#include "engine/text/Utf.hpp"
#include "game/net/push/EngineWebSocket.hpp"

namespace game {

namespace {
const char* const ALREADY_CONNECTED = "连接已建立";
const char* const NETWORK_ERROR = "网络异常";

const char* StateName(WebSocketState state) {
    switch (state) {
        case WebSocketState::None:
            return "None";
        case WebSocketState::Connecting:
            return "Connecting";
        case WebSocketState::Open:
            return "Open";
        case WebSocketState::CloseReceived:
            return "CloseReceived";
        case WebSocketState::Closed:
            return "Closed";
        case WebSocketState::Aborted:
            return "Aborted";
    }
    // Reached only for a value outside the enumerators, since every named state has returned
    // above.
    return "?";
}

// An exception_ptr can only be looked into by rethrowing it. The pointer must not be null, so
// callers test it first.
std::string What(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

std::string WebSocketHost(const std::string& url) {
    std::optional<engine::net::Url> parsed = engine::net::ParseUrl(url);
    // An address that does not parse gives a fixed text, never the address itself, which would
    // carry its query into the log.
    return parsed ? parsed->host : std::string("(malformed address)");
}

WebSocketClient::WebSocketClient(WebSocketFactory factory)
    : m_Factory(factory ? std::move(factory) : EngineWebSocketFactory()) {}

WebSocketClient::~WebSocketClient() {
    m_Life.End();  // before the abort, which may complete what its tasks wait for
    if (m_WebSocket) m_WebSocket->Abort();
}

// A socket that is still connecting counts as not connected, so a second ConnectAsync may replace
// a pending one.
bool WebSocketClient::isConnected() const { return m_WebSocket && m_WebSocket->State() == WebSocketState::Open; }

// With a maximum of 3, counts 0, 1 and 2 allow another attempt and 3 refuses it. A maximum of 0
// refuses from the start.
bool WebSocketClient::CheckCanAutoReconnect() const {
    return autoReconnect && (maxAutoReconnectTimes < 0 || m_AutoReconnectTimes < maxAutoReconnectTimes);
}

void WebSocketClient::SetKeepAliveInterval(float seconds) {
    // Kept as well as applied, because each later connect makes a new socket and sets this value
    // on it.
    m_KeepAliveInterval = seconds;
    if (m_WebSocket) m_WebSocket->SetKeepAliveInterval(seconds);
}

engine::Task<std::pair<bool, std::string>> WebSocketClient::ConnectAsync(std::string websocketUrl) {
    if (isConnected()) co_return std::pair<bool, std::string>{false, ALREADY_CONNECTED};
    engine::LifeToken life = Life();
    // Stored before the outcome is known: ReconnectAsync reads the address from here.
    m_LastWsUrl = websocketUrl;
    const std::uint64_t closes = m_CloseCount;
    std::shared_ptr<IWebSocket> socket = m_Factory();
    socket->SetKeepAliveInterval(m_KeepAliveInterval);
    // Published before the first wait, so that Close can find the connecting socket and a newer
    // connect can displace it. The local pointer keeps this socket alive in both cases.
    m_WebSocket = socket;

    std::exception_ptr error;
    try {
        engine::net::Headers headers;
        if (handshakeHeaders) headers = handshakeHeaders();
        auto connect = socket->ConnectAsync(websocketUrl, std::move(headers));
        co_await connect;
        if (socket->State() != WebSocketState::Open) {
            engine::Log::Error(std::string("WebSocket not open after connect: ") + StateName(socket->State()));
            // The condition captures the socket itself, so polling it touches no member of the
            // client.
            engine::Task<void> open =
                engine::WaitUntilAsync([socket] { return socket->State() == WebSocketState::Open; });
            co_await engine::TimeoutAsync(open, OPEN_TIMEOUT_SECONDS, engine::TimeKind::Unscaled);
        }
    } catch (...) {
        // Only stored here: the check for a cancelled attempt has to come first, for success and
        // failure alike.
        error = std::current_exception();
    }

    // A Close or a newer connect came while this one was pending: it must not bring the socket back.
    if (m_WebSocket != socket || m_CloseCount != closes) {
        // Still the current socket when a Close found it in a state other than Connecting. A newer
        // connect's socket is left in place.
        if (m_WebSocket == socket) m_WebSocket = nullptr;
        socket->Abort();
        // Returns ahead of OnConnectFailed, so a cancelled attempt counts no failure and starts no
        // retry.
        co_return std::pair<bool, std::string>{false, "connect cancelled"};
    }

    if (!error) {
        // CountBreak reads both values when this connection breaks. The flag is copied before
        // m_IsReconnecting is cleared below.
        m_OpenedAt = engine::Time::UnscaledTime();
        m_OpenedByReconnect = m_IsReconnecting;
        if (m_IsReconnecting) {
            // The count of failures goes back to 0 only once this connection has proved stable.
            m_IsReconnecting = false;
            OnReconnected.Invoke(true);
        } else {
            OnConnected.Invoke();
            m_IsClosed = false;
            m_AutoReconnectTimes = 0;  // counts failures since the last success
        }
        // Receiving starts after the event, so a handler attached in OnConnected or OnReconnected
        // gets the first message too.
        StartReceive();
        co_return std::pair<bool, std::string>{true, std::string()};
    }

    // The failed socket goes first, because OnConnectFailed may start the attempt that installs
    // the next one.
    Release(socket);
    OnConnectFailed();
    if (life.Ended()) co_return std::pair<bool, std::string>{false, NETWORK_ERROR};
    engine::Log::Error("WebSocket connect to " + WebSocketHost(websocketUrl) + " failed: " + What(error));
    try {
        // Rethrown to sort by type: transport failures and timeouts share one general text, while
        // another exception, such as one thrown by handshakeHeaders, returns its own message.
        std::rethrow_exception(error);
    } catch (const WebSocketException&) {
        co_return std::pair<bool, std::string>{false, NETWORK_ERROR};
    } catch (const engine::TimeoutException&) {
        co_return std::pair<bool, std::string>{false, NETWORK_ERROR};
    } catch (...) {
        co_return std::pair<bool, std::string>{false, What(error)};
    }
}

// With a maximum of 3, the first and second failed reconnects raise the count to 1 and 2 and start
// another; the third makes it 3, fires OnAutoReconnectFailed, and the last check refuses. A failed
// plain connect is not counted, but it may still ask for a reconnect.
void WebSocketClient::OnConnectFailed() {
    if (m_IsReconnecting) {
        OnReconnected.Invoke(false);
        m_IsReconnecting = false;
        if (autoReconnect) ++m_AutoReconnectTimes;
        if (maxAutoReconnectTimes >= 1 && m_AutoReconnectTimes >= maxAutoReconnectTimes) OnAutoReconnectFailed.Invoke();
    }
    if (CheckCanAutoReconnect()) Reconnect();
}

void WebSocketClient::CountBreak() {
    // Cleared while read, so one opening is judged by one break only.
    const bool reconnected = std::exchange(m_OpenedByReconnect, false);
    // A reconnected connection that breaks after 2 seconds raises a count of 0 to 1, so the next
    // attempt waits; after 6 seconds the count is 0 and the next attempt goes at once. A break of
    // a plain connect resets the count however early it comes.
    if (!reconnected || engine::Time::UnscaledTime() - m_OpenedAt >= STABLE_SECONDS) {
        m_AutoReconnectTimes = 0;
        return;
    }
    if (!autoReconnect) return;
    ++m_AutoReconnectTimes;
    if (maxAutoReconnectTimes >= 1 && m_AutoReconnectTimes >= maxAutoReconnectTimes) OnAutoReconnectFailed.Invoke();
}

void WebSocketClient::Reconnect() { ReconnectAsync().Forget(); }

engine::Task<void> WebSocketClient::ReconnectAsync() {
    if (isConnected()) co_return;
    engine::LifeToken life = Life();
    const std::uint64_t closes = m_CloseCount;
    // 0 means the first attempt after a break, which skips the delay.
    if (m_AutoReconnectTimes >= 1) {
        co_await engine::DelayUnscaledAsync(RECONNECT_DELAY_SECONDS);
        // A Close during the wait ends the chain, even when a new connect followed it.
        if (m_CloseCount != closes || isConnected()) co_return;
    }
    // m_IsClosed starts true and only a successful plain connect clears it, so a first connect
    // that fails, or one that fails after a Close, gets no automatic retry.
    if (m_IsClosed) co_return;
    // Makes ConnectAsync report through OnReconnected and OnConnectFailed count a failure.
    m_IsReconnecting = true;
    OnReconnecting.Invoke();
    // An OnReconnecting listener may have destroyed the client, and m_LastWsUrl is a member.
    if (life.Ended()) co_return;
    co_await ConnectAsync(m_LastWsUrl);
}

// ConnectAsync calls this for each connection it opens. One loop per socket is the rule, since
// loops write to the shared m_ReceiveBuffer.
void WebSocketClient::StartReceive() {
    if (m_WebSocket) ReceiveLoopAsync(m_WebSocket).Forget();
}

// Ends by itself once its socket is no longer the current one. For fragments of 1000 and 500
// bytes, the first leaves length and writeOffset at 1000, the second is written from byte 1000 on,
// and Dispatch gets 1500.
engine::Task<void> WebSocketClient::ReceiveLoopAsync(std::shared_ptr<IWebSocket> socket) {
    engine::LifeToken life = Life();
    std::int32_t writeOffset = 0;
    std::int32_t length = 0;
    while (m_WebSocket == socket && socket->State() == WebSocketState::Open) {
        std::exception_ptr handlerError;
        try {
            // Never empty: an unfinished message that fills the buffer is refused below, so
            // writeOffset stays under the buffer size.
            std::span<std::uint8_t> room =
                std::span<std::uint8_t>(m_ReceiveBuffer).subspan(static_cast<std::size_t>(writeOffset));
            WebSocketReceiveResult result = co_await socket->ReceiveAsync(room);
            if (result.messageType == WebSocketMessageType::Close) {
                // Copied before the event, so closeStatus() already agrees with what the listeners
                // are told. m_WebSocket stays set, and a later Close still works on this socket.
                m_CloseStatus = socket->CloseStatus();
                m_CloseStatusDescription = socket->CloseStatusDescription();
                OnServerClose.Invoke(m_CloseStatus, m_CloseStatusDescription);
                break;
            }
            if (result.count < 0 || static_cast<std::size_t>(result.count) > room.size())
                throw WebSocketException(WebSocketError::Faulted, "transport wrote past the receive range");
            length += result.count;
            // Exactly 65536 bytes pass when the last fragment carries the end flag; the same bytes
            // without it are refused.
            if (!result.endOfMessage) {
                // A full buffer with the message still going: no room to receive into, so end
                // the connection rather than spin or write past the buffer.
                if (length >= static_cast<std::int32_t>(m_ReceiveBuffer.size())) {
                    // Not awaited: the throw takes the failure path at once, and OnReceiveFailed
                    // skips the abort for MessageTooBig.
                    socket->CloseAsync(1009, "message too big").Forget();
                    throw WebSocketException(
                        WebSocketError::MessageTooBig,
                        "message larger than " + std::to_string(m_ReceiveBuffer.size()) + " bytes");
                }
                writeOffset = length;
                continue;
            }
            std::int32_t messageLength = length;
            writeOffset = length = 0;
            Dispatch(result.messageType, messageLength);
        } catch (const WebSocketException& e) {
            // A handler that throws WebSocketException lands here as well and ends the connection
            // like a transport failure.
            if (life.Ended()) co_return;
            OnReceiveFailed(socket, e);
            co_return;
        } catch (...) {
            handlerError = std::current_exception();
        }
        if (life.Ended()) co_return;
        writeOffset = length = 0;
        // Any other handler error leaves the connection up: it is reported and the next receive
        // begins.
        if (!handlerError) continue;
        try {
            std::rethrow_exception(handlerError);
        } catch (const std::exception& e) {
            OnError.Invoke(e);
            engine::Log::Error(std::string("WebSocket message handler failed: ") + e.what());
        } catch (...) {
            // Only logged, because OnError can carry nothing but a std::exception.
            engine::Log::Error("WebSocket message handler failed");
        }
        if (life.Ended()) co_return;
    }
}

// Binary data is handed on as a view of the buffer; text is decoded only when someone listens.
// Close never gets here, as the loop handles it.
void WebSocketClient::Dispatch(WebSocketMessageType type, std::int32_t length) {
    auto bytes = std::span<const std::uint8_t>(m_ReceiveBuffer).first(static_cast<std::size_t>(length));
    if (type == WebSocketMessageType::Binary) {
        OnDataReceived.Invoke(bytes);
    } else if (type == WebSocketMessageType::Text && OnMessageReceived.HasListeners()) {
        // Decoded as UTF-8 text: ill-formed bytes become U+FFFD, never raw bytes in a text.
        OnMessageReceived.Invoke(
            engine::text::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }
}

void WebSocketClient::OnReceiveFailed(const std::shared_ptr<IWebSocket>& socket, const WebSocketException& error) {
    if (error.ErrorCode() != WebSocketError::MessageTooBig) Release(socket);  // keeps the close frame going
    else if (m_WebSocket == socket) m_WebSocket = nullptr;
    engine::LifeToken life = Life();
    // May fire OnAutoReconnectFailed, hence the life check after it. The count must be settled
    // before CheckCanAutoReconnect reads it.
    CountBreak();
    if (life.Ended()) return;
    if (CheckCanAutoReconnect()) Reconnect();
    if (life.Ended()) return;
    // A connection lost without a handshake is told as a server shutdown, with neither OnError nor
    // an error log.
    if (error.ErrorCode() == WebSocketError::ConnectionClosedPrematurely) {
        OnClosed.Invoke(CloseReason::ServerShutdown);
        return;
    }
    OnError.Invoke(error);
    engine::Log::Error(std::string("WebSocket receive failed: ") + error.what());
}

void WebSocketClient::Release(const std::shared_ptr<IWebSocket>& socket) {
    // Compared first, so a late release by an old attempt cannot drop a newer socket. Cleared
    // before the abort, so whatever the abort sets off finds no current socket.
    if (m_WebSocket == socket) m_WebSocket = nullptr;
    socket->Abort();
}

void WebSocketClient::Close() { CloseAsync().Forget(); }

engine::Task<void> WebSocketClient::CloseAsync() {
    // All four changes come before the null check: during a reconnect delay there is no socket,
    // yet the waiting attempt must still see the Close.
    m_AutoReconnectTimes = 0;
    m_IsReconnecting = false;
    m_IsClosed = true;
    ++m_CloseCount;
    std::shared_ptr<IWebSocket> socket = m_WebSocket;
    if (!socket) co_return;
    if (socket->State() == WebSocketState::Connecting) {
        // The pending connect sees the Close and releases the socket when it completes.
        m_WebSocket = nullptr;
        co_return;
    }
    engine::LifeToken life = Life();
    bool closed = false;
    try {
        const std::string noReason;
        co_await socket->CloseAsync(1005, noReason);
        closed = true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("WebSocket close failed: ") + e.what());
    }
    // Fired only when the close completed, and outside the try, so a listener's exception is not
    // logged as a failed close.
    if (closed) OnClosed.Invoke(CloseReason::Normal);
    if (life.Ended()) co_return;
    Release(socket);
}

void WebSocketClient::Send(const std::string& message) {
    Enqueue(WebSocketMessageType::Text,
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()));
}

void WebSocketClient::Send(std::span<const std::uint8_t> data) { Enqueue(WebSocketMessageType::Binary, data); }

void WebSocketClient::Send(std::span<const std::uint8_t> buffer, std::int32_t offset, std::int32_t count) {
    // Checked only in builds with asserts enabled; callers must keep the range inside the buffer.
    // Both values are widened before adding, so the sum cannot overflow.
    assert(offset >= 0 && count >= 0 &&
           static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) <= buffer.size());
    Enqueue(WebSocketMessageType::Binary,
            buffer.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count)));
}

void WebSocketClient::Enqueue(WebSocketMessageType type, std::span<const std::uint8_t> bytes) {
    // Without a socket the message is dropped, not kept for the next connection.
    if (!m_WebSocket) return;
    // Copied, because the caller's bytes may be gone by the time the pump sends them.
    m_SendQueue.push_back({type, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    if (!m_Sending) PumpSendsAsync().Forget();
}

engine::Task<void> WebSocketClient::PumpSendsAsync() {
    // Set before the first wait, so an Enqueue meanwhile only appends and this loop picks the
    // entry up.
    m_Sending = true;
    while (!m_SendQueue.empty()) {
        Outgoing next = std::move(m_SendQueue.front());
        m_SendQueue.pop_front();
        // Looked up for each message: entries still queued when a reconnect replaces the socket go
        // out on the new one, and with no socket they are discarded.
        std::shared_ptr<IWebSocket> socket = m_WebSocket;
        if (!socket) continue;
        std::string failure;
        try {
            co_await socket->SendAsync(std::move(next.data), next.type, true);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // A failed message is not retried; the pump goes on with the next.
        if (!failure.empty()) engine::Log::Error("WebSocket send failed: " + failure);
    }
    m_Sending = false;
}

}  // namespace game
