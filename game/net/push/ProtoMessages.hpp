// The eleven messages of the push channel, each a plain record that encodes itself as protobuf.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/net/push/IMessage.hpp"

namespace game::Proto {

enum class ChatChannel : std::int32_t { Global = 0, Local = 1, System = 2, Private = 3, Regiment = 4 };
enum class RegimentRole : std::int32_t { Member = 0, DeputyCommander = 1, ChiefCommander = 2 };

// The three operations every message implements, and equality over the fields that Fields() ties.
#define GAME_PROTO_MESSAGE(Type)                       \
    void MergeFrom(IReadStream& input) override;       \
    void WriteTo(IWriteStream& output) const override; \
    std::int32_t CalculateSize() const override;       \
    template <class Stream>                            \
    void WriteFields(Stream& out) const;               \
    template <class Stream>                            \
    void ReadFields(Stream& in);                       \
    bool operator==(const Type& other) const { return Fields() == other.Fields(); }

// A player's public profile.
struct UserInfo final : IMessage {
    std::string uid;
    std::string username;
    std::string avatar;
    std::vector<std::string> renameHistory;  // earlier names, oldest first
    auto Fields() const { return std::tie(uid, username, avatar, renameHistory); }
    GAME_PROTO_MESSAGE(UserInfo)
};
// The profile is also a record of the game data's JSON.
BOOST_DESCRIBE_STRUCT(UserInfo, (), (uid, username, avatar, renameHistory))

// A chat line, pushed by the server and sent by the client.
struct ChatMsg final : IMessage {
    UserInfo user;
    std::string msg;
    ChatChannel channel = ChatChannel::Global;
    std::int64_t timestamp = 0;
    std::string targetUid;  // receiver on Private, regiment on Regiment
    std::string extraData;  // JSON of the attachment
    auto Fields() const { return std::tie(user, msg, channel, timestamp, targetUid, extraData); }
    GAME_PROTO_MESSAGE(ChatMsg)
};

// Forced logout with the text shown to the player.
struct Offline final : IMessage {
    std::string reason;
    auto Fields() const { return std::tie(reason); }
    GAME_PROTO_MESSAGE(Offline)
};

// A new mail: JSON of one mail record.
struct Mail final : IMessage {
    std::string data;
    auto Fields() const { return std::tie(data); }
    GAME_PROTO_MESSAGE(Mail)
};

// Damage dealt to the world boss by another player.
struct STSDamageInfo final : IMessage {
    UserInfo source;
    std::vector<std::uint64_t> damages;  // per boss part, packed on the wire
    std::int64_t reviveTimestamp = 0;    // ms since 1970 UTC when > 0
    auto Fields() const { return std::tie(source, damages, reviveTimestamp); }
    GAME_PROTO_MESSAGE(STSDamageInfo)
};
// The storm boss's recent log is also a record of its JSON.
BOOST_DESCRIBE_STRUCT(STSDamageInfo, (), (source, damages, reviveTimestamp))

// Chat silenced until the instant, ms since 1970 UTC.
struct Silent final : IMessage {
    std::int64_t silentTimestamp = 0;
    auto Fields() const { return std::tie(silentTimestamp); }
    GAME_PROTO_MESSAGE(Silent)
};

// One regiment member.
struct RegimentMemberInfo final : IMessage {
    std::string uid;
    RegimentRole role = RegimentRole::Member;
    UserInfo userInfo;
    std::int32_t commanderLevel = 0;
    std::int32_t activity = 0;
    std::int32_t onlineStatus = 0;
    auto Fields() const { return std::tie(uid, role, userInfo, commanderLevel, activity, onlineStatus); }
    GAME_PROTO_MESSAGE(RegimentMemberInfo)
};

// Regiment notice.
struct RegimentMsg final : IMessage {
    std::string command;
    std::string data;
    auto Fields() const { return std::tie(command, data); }
    GAME_PROTO_MESSAGE(RegimentMsg)
};

// A festival gift received from another player.
struct MAFReceiveData final : IMessage {
    std::string username;
    std::int32_t moonCakeId = 0;
    auto Fields() const { return std::tie(username, moonCakeId); }
    GAME_PROTO_MESSAGE(MAFReceiveData)
};
BOOST_DESCRIBE_STRUCT(MAFReceiveData, (), (username, moonCakeId))

// Friend notice; data is the other player's id.
struct FriendMsg final : IMessage {
    std::string command;
    std::string data;
    auto Fields() const { return std::tie(command, data); }
    GAME_PROTO_MESSAGE(FriendMsg)
};

// Generic command.
struct CommonMsg final : IMessage {
    std::string command;
    std::string operation;
    std::string data;
    auto Fields() const { return std::tie(command, operation, data); }
    GAME_PROTO_MESSAGE(CommonMsg)
};

#undef GAME_PROTO_MESSAGE

}  // namespace game::Proto
