// The hand-written push codec against Google's protobuf library built from push_messages.proto.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "game/net/push/MessageStream.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "push_messages.pb.h"

namespace our = game::Proto;
namespace gp = ::Proto;
using google::protobuf::util::MessageDifferencer;

namespace {
// Checks that the hand-written messages and Google's generated ones agree on the wire in both
// directions. The ToGoogle overloads copy a message field by field into its generated twin, which
// then serves as the reference. CrossCheck takes a list of values and, for each, compares message
// id, bytes, size and decoded values, using OurBody to encode and OurDecode to decode. The tests
// supply the values: defaults, partly filled messages and numbers at the edges of their ranges.
gp::UserInfo ToGoogle(const our::UserInfo& v) {
    gp::UserInfo g;
    g.set_uid(v.uid);
    g.set_username(v.username);
    g.set_avatar(v.avatar);
    // Empty entries are added too, since an element of a repeated field is written even when it is
    // empty.
    for (const auto& n : v.renameHistory) g.add_renamehistory(n);
    return g;
}
gp::ChatMsg ToGoogle(const our::ChatMsg& v) {
    // Calling mutable_user marks the field as present even if the user is empty, so a default
    // ChatMsg still encodes as 0A 00. Our encoder has to write that empty nested message as well
    // for the bytes to match.
    gp::ChatMsg g;
    *g.mutable_user() = ToGoogle(v.user);
    g.set_msg(v.msg);
    // The cast carries the number over unchanged, including values such as -1 and 99 that the
    // ChatMsg test uses.
    g.set_channel(static_cast<gp::ChatChannel>(v.channel));
    g.set_timestamp(v.timestamp);
    g.set_targetuid(v.targetUid);
    g.set_extradata(v.extraData);
    return g;
}
gp::Offline ToGoogle(const our::Offline& v) {
    gp::Offline g;
    g.set_reason(v.reason);
    return g;
}
gp::Mail ToGoogle(const our::Mail& v) {
    gp::Mail g;
    g.set_data(v.data);
    return g;
}
gp::STSDamageInfo ToGoogle(const our::STSDamageInfo& v) {
    gp::STSDamageInfo g;
    *g.mutable_source() = ToGoogle(v.source);
    for (auto d : v.damages) g.add_damages(d);
    g.set_revivetimestamp(v.reviveTimestamp);
    return g;
}
gp::Silent ToGoogle(const our::Silent& v) {
    gp::Silent g;
    g.set_silenttimestamp(v.silentTimestamp);
    return g;
}
gp::RegimentMemberInfo ToGoogle(const our::RegimentMemberInfo& v) {
    gp::RegimentMemberInfo g;
    g.set_uid(v.uid);
    g.set_role(static_cast<gp::RegimentRole>(v.role));
    *g.mutable_userinfo() = ToGoogle(v.userInfo);
    g.set_commanderlevel(v.commanderLevel);
    g.set_activity(v.activity);
    g.set_onlinestatus(v.onlineStatus);
    return g;
}
gp::RegimentMsg ToGoogle(const our::RegimentMsg& v) {
    gp::RegimentMsg g;
    g.set_command(v.command);
    g.set_data(v.data);
    return g;
}
gp::MAFReceiveData ToGoogle(const our::MAFReceiveData& v) {
    gp::MAFReceiveData g;
    g.set_username(v.username);
    g.set_mooncakeid(v.moonCakeId);
    return g;
}
gp::FriendMsg ToGoogle(const our::FriendMsg& v) {
    gp::FriendMsg g;
    g.set_command(v.command);
    g.set_data(v.data);
    return g;
}
gp::CommonMsg ToGoogle(const our::CommonMsg& v) {
    gp::CommonMsg g;
    g.set_command(v.command);
    g.set_operation(v.operation);
    g.set_data(v.data);
    return g;
}

// Mixes characters of one, two, three and four UTF-8 bytes, so a length counted in characters
// instead of bytes would not match.
const std::string UNICODE = "张三 · Ünïcödé · 🎉";
const std::string LONG(300, 'x');  // a two-byte length
// A negative int32 is sign-extended to 64 bits on the wire and takes ten bytes, while I32_MAX
// takes five.
constexpr auto I32_MIN = std::numeric_limits<std::int32_t>::min();
constexpr auto I32_MAX = std::numeric_limits<std::int32_t>::max();
constexpr auto I64_MIN = std::numeric_limits<std::int64_t>::min();
constexpr auto I64_MAX = std::numeric_limits<std::int64_t>::max();

our::UserInfo User(std::string uid, std::string name, std::string avatar, std::vector<std::string> history) {
    our::UserInfo u;
    u.uid = std::move(uid);
    u.username = std::move(name);
    u.avatar = std::move(avatar);
    u.renameHistory = std::move(history);
    return u;
}

// Fields 100 to 103 of the four skippable wire types, as the bytes Google writes for them.
void AddUnknownFields(google::protobuf::Message& g) {
    auto* unknown = g.GetReflection()->MutableUnknownFields(&g);
    // Field 100 with wire type 0 has tag 800, written as A0 06, so these fields also exercise tags
    // longer than one byte. The value needs 41 bits and takes six bytes.
    unknown->AddVarint(100, 1ull << 40);
    unknown->AddFixed64(101, 0x0102030405060708ull);
    unknown->AddLengthDelimited(102, UNICODE);
    unknown->AddFixed32(103, 0xDEADBEEF);
}

std::string OurBody(const game::IMessage& m) {
    game::MessageStream s(0);
    m.WriteTo(s);
    // The buffer can be larger than what was written, because the stream grows ahead of need. Only
    // the bytes up to WritePos belong to the message.
    return {reinterpret_cast<const char*>(s.Buffer().data()), static_cast<std::size_t>(s.WritePos())};
}

template <class T>
T OurDecode(const std::string& body) {
    game::ProtobufWebSocketClient client;
    // Decode takes a frame whose body starts after two bytes. Their value does not matter here
    // because T selects the message type. An empty body is valid and leaves a frame of just these
    // two bytes.
    std::vector<std::uint8_t> frame = {0, 0};
    frame.insert(frame.end(), body.begin(), body.end());
    return client.Decode<T>(frame);
}

template <class T>
void CrossCheck(const std::vector<T>& values) {
    int index = 0;
    for (const T& v : values) {
        SCOPED_TRACE(testing::Message() << typeid(T).name() << " value " << index++);
        auto expected = ToGoogle(v);
        const std::string& fullName = expected.GetDescriptor()->full_name();
        // The id is derived from the full name in the .proto schema, so a differing package or
        // message name fails here. Widening char by char to UTF-16 is correct because protobuf
        // names are ASCII.
        EXPECT_EQ(game::ProtobufWebSocketClient::StringToHash(std::u16string(fullName.begin(), fullName.end())),
                  game::ProtobufWebSocketClient::GetMessageID<T>());

        // Ours to Google: the same bytes, and Google reads back the same values.
        std::string ours = OurBody(v);
        // Equal bytes also pin down the field order and which default values are left out, which
        // comparing parsed values would not show.
        EXPECT_EQ(ours, expected.SerializeAsString());
        EXPECT_EQ(v.CalculateSize(), static_cast<std::int32_t>(ours.size()));
        decltype(expected) parsed;
        // A failure here returns from CrossCheck, so the remaining values of this type are not
        // checked.
        ASSERT_TRUE(parsed.ParseFromString(ours));
        EXPECT_TRUE(MessageDifferencer::Equals(parsed, expected)) << parsed.DebugString();

        // Google to ours, also with fields this client does not know, before and after the known ones.
        EXPECT_EQ(OurDecode<T>(expected.SerializeAsString()), v);
        // Works on a copy, so that expected keeps only the known fields.
        auto withUnknown = expected;
        AddUnknownFields(withUnknown);
        std::string unknownBytes = withUnknown.SerializeAsString();
        EXPECT_EQ(OurDecode<T>(unknownBytes), v);
        // Google writes unknown fields after the known ones, so cutting off the known part leaves
        // just the unknown fields. The cut at ours.size() relies on both encodings having the same
        // length, as compared above.
        std::string unknownOnly = unknownBytes.substr(ours.size());
        EXPECT_EQ(OurDecode<T>(unknownOnly + ours), v);
    }
}
// A message with some fields set: messages are not aggregates, so no designated initialisers.
template <class T, class F>
T With(F set) {
    T m;
    set(m);
    return m;
}
}  // namespace

TEST(GoogleCrossCheckTest, UserInfo) {
    // T is named explicitly because it cannot be deduced from a braced list. The first value, {},
    // is the default message.
    CrossCheck<our::UserInfo>({
        {},
        User("u1", "Alice", "avatar_3", {}),
        User(UNICODE, UNICODE, LONG, {"old", "", UNICODE, LONG}),
    });
}

TEST(GoogleCrossCheckTest, ChatMsg) {
    our::ChatMsg full;
    full.user = User("u1", UNICODE, "a", {"x"});
    full.msg = UNICODE;
    full.channel = our::ChatChannel::Private;
    full.timestamp = 1700000000123;
    full.targetUid = "u2";
    full.extraData = R"({"type":"hero","id":12})";
    our::ChatMsg negative;
    // A negative enum value is sign-extended like an int32, so -1 takes ten bytes.
    negative.channel = static_cast<our::ChatChannel>(-1);
    negative.timestamp = I64_MIN;
    negative.msg = LONG;
    our::ChatMsg unknownChannel;
    // The number must come back as 99, not be dropped or replaced by a default.
    unknownChannel.channel = static_cast<our::ChatChannel>(99);
    unknownChannel.timestamp = I64_MAX;
    CrossCheck<our::ChatMsg>({{}, full, negative, unknownChannel});
}

TEST(GoogleCrossCheckTest, StringMessages) {
    using O = our::Offline;
    CrossCheck<O>({{}, With<O>([](O& m) { m.reason = UNICODE; }), With<O>([](O& m) { m.reason = LONG; })});
    using M = our::Mail;
    CrossCheck<M>({{}, With<M>([](M& m) { m.data = R"({"id":"m1","title":"标题"})"; })});
    using R = our::RegimentMsg;
    // The last value sets only data, so the empty command must be left out while data keeps its
    // own field number.
    CrossCheck<R>({{},
                   With<R>([](R& m) {
                       m.command = "changeRole";
                       m.data = UNICODE;
                   }),
                   With<R>([](R& m) { m.data = "7"; })});
    using F = our::FriendMsg;
    CrossCheck<F>({{},
                   With<F>([](F& m) {
                       m.command = "sendRequest";
                       m.data = "u9";
                   }),
                   With<F>([](F& m) { m.command = LONG; })});
    using C = our::CommonMsg;
    CrossCheck<C>({{},
                   With<C>([](C& m) {
                       m.command = "c";
                       m.operation = UNICODE;
                       m.data = LONG;
                   }),
                   With<C>([](C& m) { m.operation = "only"; })});
}

TEST(GoogleCrossCheckTest, NumberMessages) {
    using S = our::Silent;
    // 1700000000000 needs 41 bits and takes six bytes; -1 and I64_MIN both take the full ten.
    CrossCheck<S>({{},
                   With<S>([](S& m) { m.silentTimestamp = 1700000000000; }),
                   With<S>([](S& m) { m.silentTimestamp = -1; }),
                   With<S>([](S& m) { m.silentTimestamp = I64_MIN; })});
    using G = our::MAFReceiveData;
    CrossCheck<G>({{},
                   With<G>([](G& m) {
                       m.username = UNICODE;
                       m.moonCakeId = 3;
                   }),
                   With<G>([](G& m) { m.moonCakeId = -1; }),
                   With<G>([](G& m) {
                       m.username = "a";
                       m.moonCakeId = I32_MIN;
                   })});

    our::STSDamageInfo damage;
    damage.source = User("boss-hitter", UNICODE, "", {});
    // These sit on both sides of varint length steps: 1, 1, 1, 2, 2, 6 and 10 bytes, 23 in the
    // packed field. The leading 0 must be written, as a packed list keeps its zero elements.
    damage.damages = {0, 1, 127, 128, 300, 1ull << 35, ~0ull};
    damage.reviveTimestamp = 1700000000000;
    our::STSDamageInfo onlyDamages;
    // Each element takes six bytes, so the 200 of them make 1200, whose length is written as B0
    // 09.
    onlyDamages.damages = std::vector<std::uint64_t>(200, 1ull << 40);  // a two-byte packed length
    onlyDamages.reviveTimestamp = -5;
    CrossCheck<our::STSDamageInfo>({{}, damage, onlyDamages});

    our::RegimentMemberInfo member;
    member.uid = "u1";
    member.role = our::RegimentRole::ChiefCommander;
    member.userInfo = User("u1", UNICODE, "av", {"a", "b"});
    member.commanderLevel = 42;
    member.activity = I32_MAX;
    member.onlineStatus = 1;
    // uid and userInfo stay at their defaults: the empty uid is omitted, but userInfo is still
    // written with length zero. Each number set below is negative and takes ten bytes.
    our::RegimentMemberInfo negative;
    negative.role = static_cast<our::RegimentRole>(-3);
    negative.commanderLevel = -1;
    negative.activity = I32_MIN;
    negative.onlineStatus = -100;
    CrossCheck<our::RegimentMemberInfo>({{}, member, negative});
}
