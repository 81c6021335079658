// The push channel's framing: a 16-bit message id, low byte first, then one protobuf message body.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/Event.hpp"
#include "game/net/push/IMessage.hpp"
#include "game/net/push/MessageStream.hpp"
#include "game/net/push/WebSocketClient.hpp"

namespace game {

// The push channel: decodes each received binary message into a message and raises it; encodes
// messages into frames and sends them.
class ProtobufWebSocketClient : public WebSocketClient {
public:
    // One message type of the channel: its id is StringToHash("Proto." + name).
    struct MessageType {
        std::string_view name;
        std::uint16_t id;
        std::type_index type;
        std::unique_ptr<IMessage> (*create)();
    };

    static constexpr std::int32_t ENCODE_STREAM_CAPACITY = 65536;

    explicit ProtobufWebSocketClient(WebSocketFactory factory = {});
    ProtobufWebSocketClient(const ProtobufWebSocketClient&) = delete;
    ProtobufWebSocketClient& operator=(const ProtobufWebSocketClient&) = delete;

    // The shared instance, created on first use.
    static ProtobufWebSocketClient& main();

    using WebSocketClient::Send;
    // Encodes one frame and sends it; dropped without a connection.
    void Send(const IMessage& msg);

    // Decodes one complete binary frame and raises OnProtobufMessageReceived with it. A frame with
    // an unknown id or a body the wire reader rejects is logged and dropped (false); a rejected body
    // also goes to OnError. Errors of the handlers pass to the caller.
    bool ReceiveFrame(std::span<const std::uint8_t> frame);
    // Encodes `msg` as one frame into the shared encode stream; valid until its next use.
    std::span<const std::uint8_t> EncodeFrame(const IMessage& msg);
    // The message named by a stored frame's id; an id outside the table fails.
    std::unique_ptr<IMessage> Decode(std::span<const std::uint8_t> data);
    // A new T from the bytes after the id, whatever the id says.
    template <class T>
    T Decode(std::span<const std::uint8_t> data);

    static const MessageType* GetMessageType(std::uint16_t msgId);
    static std::uint16_t GetMessageID(std::type_index messageType);
    template <class T>
    static std::uint16_t GetMessageID() {
        return GetMessageID(typeid(T));
    }
    static std::uint16_t StringToHash(std::u16string_view str);
    // Every message type of the channel, in table order.
    static std::span<const MessageType> MessageTypes();

    engine::Event<std::shared_ptr<IMessage>> OnProtobufMessageReceived;

private:
    // Copies a stored frame into the encode stream and reads its id; the body follows.
    std::uint16_t BeginDecode(std::span<const std::uint8_t> data);

    MessageStream m_ReceiveStream{std::span<const std::uint8_t>{}};  // laid over each received frame
    MessageStream m_EncodeStream{ENCODE_STREAM_CAPACITY};
    engine::Subscription m_FrameReceived;
};

template <class T>
T ProtobufWebSocketClient::Decode(std::span<const std::uint8_t> data) {
    static_assert(std::is_base_of_v<IMessage, T>);
    BeginDecode(data);
    T message;
    message.MergeFrom(m_EncodeStream);
    return message;
}

}  // namespace game
