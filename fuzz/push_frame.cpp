// Push frames from the network: decode and raise, then check that what was raised re-encodes to a
// frame that decodes to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/net/push/InvalidProtocolBufferException.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"

using namespace game;

namespace {
void CheckRoundTrip(const std::shared_ptr<IMessage>& message) {
    static ProtobufWebSocketClient encoder;
    static ProtobufWebSocketClient decoder;
    auto first = encoder.EncodeFrame(*message);
    if (static_cast<std::int32_t>(first.size()) != message->CalculateSize() + 2) __builtin_trap();
    std::vector<std::uint8_t> frame(first.begin(), first.end());
    std::unique_ptr<IMessage> again = decoder.Decode(frame);
    auto second = encoder.EncodeFrame(*again);
    if (!std::equal(frame.begin(), frame.end(), second.begin(), second.end())) __builtin_trap();
}

ProtobufWebSocketClient& Client() {
    static ProtobufWebSocketClient client;
    static engine::Subscription roundTrip = [] {
        engine::Log::SetEcho(false);  // every rejected frame is logged
        return client.OnProtobufMessageReceived.AddListener(&CheckRoundTrip);
    }();
    return client;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that any read past the frame is caught by the sanitizer.
    std::vector<std::uint8_t> frame(data, data + size);
    Client().ReceiveFrame(frame);
    try {
        Client().Decode(frame);
    } catch (const InvalidProtocolBufferException&) {
    } catch (const InvalidOperationException&) {}
    return 0;
}
