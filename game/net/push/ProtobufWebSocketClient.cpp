/*
 * Turns received push frames into message objects and messages into frames. One static table ties
 * a message's name to its hashed id, C++ type and factory: receiving goes from id to factory,
 * sending from type to id. Frames from the socket arrive through the listener set in the
 * constructor and are read in place through m_ReceiveStream. EncodeFrame and both Decode forms
 * share m_EncodeStream, so each such call overwrites the bytes of the one before.
 */
#include "game/net/push/ProtobufWebSocketClient.hpp"

#include <array>
#include <string>
#include <unordered_map>

#include "engine/core/Log.hpp"
#include "game/net/push/InvalidProtocolBufferException.hpp"
#include "game/net/push/ProtoMessages.hpp"

namespace game {

namespace {
using Type = ProtobufWebSocketClient::MessageType;

// Returns the base pointer so that the address of every instance fits MessageType::create.
template <class T>
std::unique_ptr<IMessage> Create() {
    return std::make_unique<T>();
}

// The name is part of the protocol: renaming an entry changes its id, and the other side would no
// longer know it.
std::uint16_t IdOf(std::string_view name) {
    std::u16string key = u"Proto.";
    key.append(name.begin(), name.end());  // names are ASCII
    return ProtobufWebSocketClient::StringToHash(key);
}

template <class T>
Type Entry(std::string_view name) {
    return Type{name, IdOf(name), typeid(T), &Create<T>};
}

const std::array<Type, 11>& Table() {
    // Built on the first call and kept until the program ends, so pointers and spans into it stay
    // valid.
    static const std::array<Type, 11> table = {
        Entry<Proto::ChatMsg>("ChatMsg"),
        Entry<Proto::UserInfo>("UserInfo"),
        Entry<Proto::Offline>("Offline"),
        Entry<Proto::Mail>("Mail"),
        Entry<Proto::STSDamageInfo>("STSDamageInfo"),
        Entry<Proto::Silent>("Silent"),
        Entry<Proto::RegimentMemberInfo>("RegimentMemberInfo"),
        Entry<Proto::RegimentMsg>("RegimentMsg"),
        Entry<Proto::MAFReceiveData>("MAFReceiveData"),
        Entry<Proto::FriendMsg>("FriendMsg"),
        Entry<Proto::CommonMsg>("CommonMsg"),
    };
    return table;
}

const std::unordered_map<std::type_index, std::uint16_t>& MsgIdDict() {
    static const std::unordered_map<std::type_index, std::uint16_t> s_MsgIdDict = [] {
        std::unordered_map<std::type_index, std::uint16_t> dict;
        // Filled from the table, so the two directions can't disagree.
        for (const Type& t : Table()) dict.emplace(t.type, t.id);
        return dict;
    }();
    return s_MsgIdDict;
}

std::string WrongTypeText(std::uint16_t id) { return "消息类型错误，消息ID：" + std::to_string(id); }

void LogDropped(std::uint16_t id, const std::exception& e) {
    engine::Log::Error("push frame of message id " + std::to_string(id) + " dropped: " + e.what());
}
}  // namespace

ProtobufWebSocketClient::ProtobufWebSocketClient(WebSocketFactory factory) : WebSocketClient(std::move(factory)) {
    // The result is ignored because ReceiveFrame has already logged any failure.
    m_FrameReceived = OnDataReceived.AddListener([this](std::span<const std::uint8_t> frame) { ReceiveFrame(frame); });
}

void ProtobufWebSocketClient::Send(const IMessage& msg) { WebSocketClient::Send(EncodeFrame(msg)); }

ProtobufWebSocketClient& ProtobufWebSocketClient::main() {
    static ProtobufWebSocketClient instance;
    return instance;
}

std::uint16_t ProtobufWebSocketClient::StringToHash(std::u16string_view str) {
    std::uint16_t h = 0;
    // The cast keeps the low 16 bits at each step. "AB" gives 65 * 129 = 8385, then 8385 * 33 + 66
    // * 129 = 285219, which wraps to 23075.
    for (char16_t c : str) h = static_cast<std::uint16_t>(h * 33 + c * 129);
    return h;
}

std::span<const ProtobufWebSocketClient::MessageType> ProtobufWebSocketClient::MessageTypes() { return Table(); }

const ProtobufWebSocketClient::MessageType* ProtobufWebSocketClient::GetMessageType(std::uint16_t msgId) {
    for (const Type& t : Table())
        if (t.id == msgId) return &t;
    return nullptr;
}

std::uint16_t ProtobufWebSocketClient::GetMessageID(std::type_index messageType) {
    auto it = MsgIdDict().find(messageType);
    // 0 stands for a type that is not in the table.
    return it == MsgIdDict().end() ? 0 : it->second;
}

bool ProtobufWebSocketClient::ReceiveFrame(std::span<const std::uint8_t> frame) {
    std::shared_ptr<IMessage> message;
    // Declared outside the try so the handlers can log it; it is still 0 if the frame ended before
    // the id.
    std::uint16_t id = 0;
    try {
        m_ReceiveStream.Wrap(frame);
        // The write position marks the end of the readable bytes, here the whole frame.
        m_ReceiveStream.SetWritePos(static_cast<std::int32_t>(frame.size()));
        id = m_ReceiveStream.ReadUInt16();  // a frame shorter than the id fails here
        const MessageType* type = GetMessageType(id);
        if (type == nullptr) {
            engine::Log::Error(WrongTypeText(id));
            return false;
        }
        message = type->create();
        message->MergeFrom(m_ReceiveStream);
    } catch (const InvalidProtocolBufferException& e) {
        LogDropped(id, e);
        OnError.Invoke(e);
        return false;
    } catch (const InvalidOperationException& e) {  // a group wire type in the body
        LogDropped(id, e);
        OnError.Invoke(e);
        return false;
    }
    // Raised after the try, so an exception from a listener is not taken for a bad frame.
    OnProtobufMessageReceived.Invoke(std::move(message));
    return true;
}

std::span<const std::uint8_t> ProtobufWebSocketClient::EncodeFrame(const IMessage& msg) {
    m_EncodeStream.SetWritePos(0);
    // typeid of the reference gives the message's actual class, not IMessage.
    m_EncodeStream.Write(GetMessageID(typeid(msg)));
    msg.WriteTo(m_EncodeStream);
    // Taken last, when the buffer has its final place and length.
    return m_EncodeStream.Buffer().first(static_cast<std::size_t>(m_EncodeStream.WritePos()));
}

std::uint16_t ProtobufWebSocketClient::BeginDecode(std::span<const std::uint8_t> data) {
    m_EncodeStream.SetWritePos(0);
    m_EncodeStream.Write(data);
    m_EncodeStream.SetReadPos(0);
    // Leaves the read position at 2, where the body starts.
    return m_EncodeStream.ReadUInt16();
}

std::unique_ptr<IMessage> ProtobufWebSocketClient::Decode(std::span<const std::uint8_t> data) {
    std::uint16_t id = BeginDecode(data);
    const MessageType* type = GetMessageType(id);
    // Unlike ReceiveFrame, failures here are thrown to the caller, including those from MergeFrom
    // below.
    if (type == nullptr) throw InvalidProtocolBufferException(WrongTypeText(id));
    std::unique_ptr<IMessage> message = type->create();
    message->MergeFrom(m_EncodeStream);
    return message;
}

}  // namespace game
