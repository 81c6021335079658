/*
 * Checks the push wire format without a connection: a two-byte id, low byte first, then a protobuf
 * body. A templated helper compares each listed id with the hash of its name and with the bytes an
 * encoded frame starts with. The fixture records every message the client raises, so its tests
 * feed raw bytes to ReceiveFrame and look at the resulting type, log and error event.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/net/push/InvalidProtocolBufferException.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "tests/support/World.hpp"

using namespace game;
using Bytes = std::vector<std::uint8_t>;

namespace {
// The copy outlives the client's encode stream, which the next EncodeFrame overwrites.
Bytes ToBytes(std::span<const std::uint8_t> s) { return {s.begin(), s.end()}; }

class PushFrameTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        listeners.push_back(client.OnProtobufMessageReceived.AddListener(
            [this](std::shared_ptr<IMessage> m) { received.push_back(m); }));
    }
    ProtobufWebSocketClient client;
    std::vector<std::shared_ptr<IMessage>> received;
    std::vector<engine::Subscription> listeners;  // ended before the rest of the fixture
};

// A message type that is not in the id table, so the lookup by type has a miss to report.
struct NotAPushMessage final : IMessage {
    void MergeFrom(IReadStream&) override {}
    void WriteTo(IWriteStream&) const override {}
    std::int32_t CalculateSize() const override { return 0; }
};

// Ties four views of one id together: the type's id, the hash of "Proto." plus the name, the table
// entry and the first two bytes on the wire. For ChatMsg, 20361 is 0x4F89, so the frame opens with
// 0x89, 0x4F. A failed ASSERT leaves only this helper; the test goes on with the next type.
template <class T>
void ExpectId(const char* name, std::uint16_t id, Bytes wire) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ProtobufWebSocketClient::GetMessageID<T>(), id);
    std::u16string key = u"Proto.";
    for (const char* c = name; *c; ++c) key.push_back(static_cast<char16_t>(*c));
    EXPECT_EQ(ProtobufWebSocketClient::StringToHash(key), id);
    const auto* type = ProtobufWebSocketClient::GetMessageType(id);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, name);
    ProtobufWebSocketClient client;
    Bytes frame = ToBytes(client.EncodeFrame(T{}));
    ASSERT_GE(frame.size(), 2u);
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 2), wire);
}
}  // namespace

TEST(PushIdsTest, HashedIdsMatchTheTable) {
    ExpectId<Proto::ChatMsg>("ChatMsg", 20361, {0x89, 0x4F});
    ExpectId<Proto::UserInfo>("UserInfo", 37325, {0xCD, 0x91});
    ExpectId<Proto::Offline>("Offline", 17221, {0x45, 0x43});
    ExpectId<Proto::Mail>("Mail", 44293, {0x05, 0xAD});
    ExpectId<Proto::STSDamageInfo>("STSDamageInfo", 34087, {0x27, 0x85});
    ExpectId<Proto::Silent>("Silent", 13841, {0x11, 0x36});
    ExpectId<Proto::RegimentMemberInfo>("RegimentMemberInfo", 58401, {0x21, 0xE4});
    ExpectId<Proto::RegimentMsg>("RegimentMsg", 740, {0xE4, 0x02});
    ExpectId<Proto::MAFReceiveData>("MAFReceiveData", 59763, {0x73, 0xE9});
    ExpectId<Proto::FriendMsg>("FriendMsg", 2497, {0xC1, 0x09});
    ExpectId<Proto::CommonMsg>("CommonMsg", 23794, {0xF2, 0x5C});
    // The size matches the eleven calls above, so a type added to the table without a check here
    // fails.
    EXPECT_EQ(ProtobufWebSocketClient::MessageTypes().size(), 11u);
    // 0 stands for "no message": an unlisted type and an empty key both give it, and no table
    // entry has it.
    EXPECT_EQ(ProtobufWebSocketClient::GetMessageID<NotAPushMessage>(), 0);
    EXPECT_EQ(ProtobufWebSocketClient::StringToHash(u""), 0);
    EXPECT_EQ(ProtobufWebSocketClient::GetMessageType(0), nullptr);
}

TEST_F(PushFrameTest, ExampleFramesEncodeByteForByte) {
    Proto::ChatMsg chat;
    chat.msg = "hi";
    // The default user is still written, as field 1 with length 0 (0x0A, 0x00), while the other
    // unset fields add no bytes.
    EXPECT_EQ(ToBytes(client.EncodeFrame(chat)), (Bytes{0x89, 0x4F, 0x0A, 0x00, 0x12, 0x02, 0x68, 0x69}));

    Proto::STSDamageInfo damage;
    damage.damages = {1, 300};
    // The damages are packed behind one tag and their byte length, 3: 1 takes one byte and 300
    // takes two, 0xAC, 0x02, as 44 + 2 * 128.
    EXPECT_EQ(ToBytes(client.EncodeFrame(damage)), (Bytes{0x27, 0x85, 0x0A, 0x00, 0x12, 0x03, 0x01, 0xAC, 0x02}));
    // The encode stream is reused: a shorter frame after a longer one carries only its own bytes.
    EXPECT_EQ(ToBytes(client.EncodeFrame(Proto::Silent{})), (Bytes{0x11, 0x36}));
}

TEST_F(PushFrameTest, ReceivedFramesAreRaisedAsTheirMessageType) {
    // An id with no body is a complete frame, and the fields keep their defaults.
    ASSERT_TRUE(client.ReceiveFrame(Bytes{0x11, 0x36}));
    ASSERT_TRUE(client.ReceiveFrame(Bytes{0x89, 0x4F}));
    ASSERT_TRUE(client.ReceiveFrame(Bytes{0x27, 0x85, 0x0A, 0x02, 0x0A, 0x00, 0x12, 0x03, 0x01, 0xAC, 0x02}));
    ASSERT_EQ(received.size(), 3u);
    auto silent = std::dynamic_pointer_cast<Proto::Silent>(received[0]);
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->silentTimestamp, 0);
    auto chat = std::dynamic_pointer_cast<Proto::ChatMsg>(received[1]);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->user, Proto::UserInfo{});
    auto damage = std::dynamic_pointer_cast<Proto::STSDamageInfo>(received[2]);
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->damages, (std::vector<std::uint64_t>{1, 300}));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(PushFrameTest, BadFramesAreLoggedAndDroppedAndTheNextIsRead) {
    struct Case {
        const char* name;
        Bytes frame;
        std::string logged;
        int errorEvents;  // a body the reader rejects also goes to the client's error event
    };
    // The negative length is the varint 0xFFFFFFFF, which is -1 in 32 bits, and 0x0B is field 1
    // with wire type 3, a group start.
    const Case cases[] = {
        {"empty frame", {}, "negative size", 1},
        {"one byte", {0x89}, "negative size", 1},
        {"unknown id", {0x00, 0x00, 0x0A, 0x00}, "消息类型错误，消息ID：0", 0},
        {"length past the frame", {0x89, 0x4F, 0x12, 0x05, 'h', 'i'}, "negative size", 1},
        {"negative length", {0x45, 0x43, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, "negative size", 1},
        {"zero tag", {0x45, 0x43, 0x00}, "invalid tag", 1},
        {"group", {0x45, 0x43, 0x0B}, "StartGroup", 1},
    };
    int errorEvents = 0;
    auto listener = client.OnError.AddListener([&](const std::exception&) { ++errorEvents; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The good frame that ended the previous round left a message behind, and the counts below
        // are per case.
        log.Clear();
        received.clear();
        errorEvents = 0;
        EXPECT_FALSE(client.ReceiveFrame(c.frame));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_EQ(errorEvents, c.errorEvents);
        // The next frame is decoded on its own.
        EXPECT_TRUE(client.ReceiveFrame(Bytes{0x45, 0x43, 0x0A, 0x02, 'o', 'k'}));
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(std::dynamic_pointer_cast<Proto::Offline>(received[0])->reason, "ok");
    }
    listener.Dispose();
}

TEST_F(PushFrameTest, StoredFramesDecodeByTheirIdOrAsTheAskedType) {
    Proto::ChatMsg chat;
    chat.user.uid = "u1";
    chat.msg = "你好";
    chat.channel = Proto::ChatChannel::Regiment;
    // Too large for 32 bits, so a shortened timestamp would fail the comparison.
    chat.timestamp = 1700000000000;
    Bytes frame = ToBytes(client.EncodeFrame(chat));

    EXPECT_EQ(client.Decode<Proto::ChatMsg>(frame), chat);
    auto any = client.Decode(frame);
    ASSERT_NE(dynamic_cast<Proto::ChatMsg*>(any.get()), nullptr);
    EXPECT_EQ(*dynamic_cast<Proto::ChatMsg*>(any.get()), chat);

    // Decode<T> ignores the id: an Offline body read as Mail.
    EXPECT_EQ(client.Decode<Proto::Mail>(Bytes{0x45, 0x43, 0x0A, 0x01, 'A'}).data, "A");
    EXPECT_THROW(client.Decode(Bytes{0x00, 0x00}), InvalidProtocolBufferException);
    // Even the typed form needs both id bytes to be present before it can skip them.
    EXPECT_THROW(client.Decode<Proto::Mail>(Bytes{0x45}), InvalidProtocolBufferException);
}
