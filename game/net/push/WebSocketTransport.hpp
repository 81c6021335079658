// The socket operations WebSocketClient needs of a WebSocket transport, and its errors.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/net/HttpClient.hpp"

namespace game {

enum class WebSocketState { None, Connecting, Open, CloseReceived, Closed, Aborted };

enum class WebSocketMessageType { Text, Binary, Close };

// One received fragment: `count` bytes were written at the start of the given range.
struct WebSocketReceiveResult {
    std::int32_t count = 0;
    bool endOfMessage = true;
    WebSocketMessageType messageType = WebSocketMessageType::Binary;
};

enum class WebSocketError {
    Faulted,                      // any other transport failure
    ConnectionClosedPrematurely,  // the connection ended without a close handshake
    MessageTooBig,                // a message did not fit the receive buffer
    InvalidState,                 // the operation does not fit the socket's state
    Aborted,                      // the socket was released while the operation was pending
};

class WebSocketException : public std::runtime_error {
public:
    WebSocketException(WebSocketError code, const std::string& message) : std::runtime_error(message), m_Code(code) {}
    WebSocketError ErrorCode() const { return m_Code; }

private:
    WebSocketError m_Code;
};

// One connection. Operations complete on the main thread and fail with WebSocketException.
class IWebSocket {
public:
    virtual ~IWebSocket() = default;

    virtual WebSocketState State() const = 0;
    virtual void SetKeepAliveInterval(float seconds) = 0;
    // `headers` go into the opening handshake.
    virtual engine::Task<void> ConnectAsync(const std::string& url, engine::net::Headers headers) = 0;
    // Writes at most buffer.size() bytes; a longer message arrives as several fragments.
    virtual engine::Task<WebSocketReceiveResult> ReceiveAsync(std::span<std::uint8_t> buffer) = 0;
    virtual engine::Task<void> SendAsync(std::vector<std::uint8_t> data, WebSocketMessageType type,
                                         bool endOfMessage) = 0;
    // Status 1005 sends a close frame without a status; a status a client may not send (below
    // 1000, 1004, 1006, 1015, 1016 to 2999, 5000 and above) fails with InvalidState.
    virtual engine::Task<void> CloseAsync(std::int32_t status, const std::string& description) = 0;
    // After a close from the server: its status (1005 when it gave none) and reason.
    virtual std::int32_t CloseStatus() const = 0;
    virtual std::string CloseStatusDescription() const = 0;
    // Ends the connection without a handshake. Pending operations fail with Aborted from a later
    // frame, and no receive buffer is written any more.
    virtual void Abort() = 0;
};

using WebSocketFactory = std::function<std::shared_ptr<IWebSocket>()>;

}  // namespace game
