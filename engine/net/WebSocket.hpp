// WebSocket transport over the network thread: connect with a time-out and query parameters,
// whole text and binary messages, ping and pong, close codes, ws and wss.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Operation.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/Result.hpp"
#include "engine/net/Url.hpp"

namespace engine::net {

enum class WsMessageType { Text, Binary };

struct WsMessage {
    WsMessageType type = WsMessageType::Binary;
    std::vector<std::uint8_t> data;  // fragments already joined

    std::string Text() const { return {data.begin(), data.end()}; }
};

enum class WsState { Closed, Connecting, Open, Closing };

// Why the connection ended: our own close, a close frame from the server, a connection that
// ended without a close frame (dropped prematurely), or another transport error.
enum class WsCloseKind { Normal, ServerClose, Dropped, Error };

struct WsClosed {
    WsCloseKind kind = WsCloseKind::Normal;
    int code = 1005;  // close status; 1005 when the frame carried none
    std::string reason;
    std::string error;
};

// Close codes an endpoint may put in a close frame: 1000 to 1003, 1007 to 1014 and 3000 to 4999
// (1004, 1005, 1006 and 1015 are reserved and never sent).
bool IsSendableCloseCode(int code);

struct WsConnectOptions {
    QueryParams query{};
    Headers headers{};
    int timeoutMs = 5000;
    float keepAliveSeconds = 10;  // ping interval while idle; 0 turns it off
};

class WebSocket : public std::enable_shared_from_this<WebSocket> {
public:
    using Ptr = std::shared_ptr<WebSocket>;
    static Ptr Create();
    // Connects whose result has not completed on the main thread yet, and those of them whose
    // result is not even posted to the main thread.
    static int HandshakesInFlight();
    static int HandshakesUnanswered();

    // Fails at once while not closed. Completes on the main thread.
    Operation<NetResult>::Ptr ConnectAsync(const std::string& url, WsConnectOptions options = {});
    // Sends go out one at a time in call order; dropped when not open.
    void SendText(std::string text);
    void SendBinary(std::vector<std::uint8_t> data);
    void Ping(std::string payload = {});
    // Code 1005 sends a close frame without a status. A code a client may not send fails the
    // operation and leaves the connection open.
    Operation<NetResult>::Ptr CloseAsync(int code = 1005, std::string reason = {});
    WsState State() const;
    bool IsOpen() const { return State() == WsState::Open; }

    Event<const WsMessage&> messageReceived;
    Event<const std::string&> pongReceived;
    // Raised once per connection that was open, however it ended.
    Event<const WsClosed&> closed;

    struct Impl;
    explicit WebSocket(std::shared_ptr<Impl> impl);
    ~WebSocket();

private:
    std::shared_ptr<Impl> m_Impl;
};

}  // namespace engine::net
