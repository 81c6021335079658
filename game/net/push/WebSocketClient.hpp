// One WebSocket connection kept open: connect, whole messages assembled in one buffer, ordered
// sends, automatic reconnects after a break, and close on request.
#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/net/push/WebSocketTransport.hpp"

namespace game {

enum class CloseReason { Normal = 0, ServerShutdown = 1, ClientError = 2 };

class WebSocketClient {
public:
    // Every message is assembled in one buffer of this size. A longer one ends the connection with
    // close status 1009 and OnError, like any other broken connection; the buffer never grows.
    static constexpr std::int32_t DEFAULT_BUFFER_SIZE = 65536;
    // Attempts after the first one of a break wait this long (frame time).
    static constexpr float RECONNECT_DELAY_SECONDS = 3;
    // How long a finished connect may take to report the open state.
    static constexpr float OPEN_TIMEOUT_SECONDS = 5;
    // A reconnected connection that breaks sooner than this after opening counts as a failed
    // attempt: the next one waits RECONNECT_DELAY_SECONDS and the bound applies, so a server that
    // drops every connection at once is not hammered.
    static constexpr double STABLE_SECONDS = 5;

    // `factory` makes each new socket; empty means the engine's transport.
    explicit WebSocketClient(WebSocketFactory factory = {});
    virtual ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // (true, "") on success; (false, "连接已建立"), (false, "网络异常") or (false, an error text).
    engine::Task<std::pair<bool, std::string>> ConnectAsync(std::string websocketUrl);
    // The opening handshake's extra headers, asked at every connect and reconnect (so a token
    // refreshed since the first connect is the one sent); empty sends none.
    std::function<engine::net::Headers()> handshakeHeaders;
    void Reconnect();
    bool CheckCanAutoReconnect() const;
    void Close();
    void Send(const std::string& message);
    void Send(std::span<const std::uint8_t> data);
    void Send(std::span<const std::uint8_t> buffer, std::int32_t offset, std::int32_t count);
    void StartReceive();

    bool isConnected() const;
    float keepAliveInterval() const { return m_KeepAliveInterval; }
    void SetKeepAliveInterval(float seconds);
    // Ends when the client is destroyed; the client's own tasks are bound to it.
    engine::LifeToken Life() const { return m_Life.Token(); }

    bool autoReconnect = true;
    std::int32_t maxAutoReconnectTimes = -1;  // negative: unlimited

    engine::Event<> OnConnected;
    engine::Event<> OnReconnecting;
    engine::Event<bool> OnReconnected;
    engine::Event<> OnAutoReconnectFailed;
    engine::Event<CloseReason> OnClosed;
    engine::Event<const std::exception&> OnError;
    engine::Event<const std::string&> OnMessageReceived;
    // The bytes lie in the receive buffer and are valid only while the handlers run.
    engine::Event<std::span<const std::uint8_t>> OnDataReceived;
    // The server closed the connection with this status (1005 for none) and reason; the receive
    // loop has ended and no reconnect starts.
    engine::Event<std::int32_t, const std::string&> OnServerClose;
    // The last server close of this client: its status and reason.
    std::int32_t closeStatus() const { return m_CloseStatus; }
    const std::string& closeStatusDescription() const { return m_CloseStatusDescription; }

private:
    struct Outgoing {
        WebSocketMessageType type;
        std::vector<std::uint8_t> data;
    };

    engine::Task<void> ReconnectAsync();
    engine::Task<void> ReceiveLoopAsync(std::shared_ptr<IWebSocket> socket);
    engine::Task<void> CloseAsync();
    engine::Task<void> PumpSendsAsync();
    void Enqueue(WebSocketMessageType type, std::span<const std::uint8_t> bytes);
    // Counts a failed reconnect, gives up at the bound, or schedules the next attempt.
    void OnConnectFailed();
    // A broken connection: counts as a failed attempt when it broke soon after opening.
    void CountBreak();
    // Receiving failed: the socket goes, a reconnect may start, and the error is reported.
    void OnReceiveFailed(const std::shared_ptr<IWebSocket>& socket, const WebSocketException& error);
    void Dispatch(WebSocketMessageType type, std::int32_t length);
    void Release(const std::shared_ptr<IWebSocket>& socket);

    WebSocketFactory m_Factory;
    std::shared_ptr<IWebSocket> m_WebSocket;
    std::vector<std::uint8_t> m_ReceiveBuffer = std::vector<std::uint8_t>(DEFAULT_BUFFER_SIZE);
    float m_KeepAliveInterval = 10;
    std::string m_LastWsUrl;  // holds the user's id and tokens: never logged
    bool m_IsReconnecting = false;
    bool m_IsClosed = true;
    std::int32_t m_AutoReconnectTimes = 0;
    double m_OpenedAt = 0;  // unscaled time of the last successful connect
    bool m_OpenedByReconnect = false;
    std::int32_t m_CloseStatus = 1005;
    std::string m_CloseStatusDescription;
    std::uint64_t m_CloseCount = 0;  // a connect or reconnect begun before a Close must not complete it
    std::deque<Outgoing> m_SendQueue;
    bool m_Sending = false;
    engine::Lifetime m_Life;  // ends the member tasks, which never resume on a destroyed client
};

// The host of a ws:// or wss:// address, the only part of it that may be logged: the path and
// query carry the user's id and tokens.
std::string WebSocketHost(const std::string& url);

}  // namespace game
