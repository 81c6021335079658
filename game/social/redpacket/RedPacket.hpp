// A red packet: badges the backend shares out among up to `receiverLimit` players, with those who
// took their part. Read from the backend's JSON (keys are the field names).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/net/push/ProtoMessages.hpp"

namespace game {

enum class RedPacketCategory : int { 普通 = 0, 氪金 = 1, 活动 = 2 };
BOOST_DESCRIBE_ENUM(RedPacketCategory, 普通, 氪金, 活动)

// The value's name is the packet's title key.
enum class RedPacketType : int {
    进阶红包 = 0,
    特殊招募红包 = 1,
    时空等级红包 = 2,
    后勤统筹红包 = 3,
    战略储备红包 = 4,
    雪狐通行证红包 = 5,
    辞牛迎新红包 = 6,
    金虎送福红包 = 7,
    雪狐通行证2红包 = 8,
};
BOOST_DESCRIBE_ENUM(RedPacketType, 进阶红包, 特殊招募红包, 时空等级红包, 后勤统筹红包, 战略储备红包, 雪狐通行证红包,
                    辞牛迎新红包, 金虎送福红包, 雪狐通行证2红包)

struct RedPacketReceiver {
    std::string uid;
    std::string username;
    int count = 0;
};
BOOST_DESCRIBE_STRUCT(RedPacketReceiver, (), (uid, username, count))

struct RedPacket {
    // Some receiver is the current player.
    bool isReceived() const;
    // The current player's entry among the receivers, or null.
    const RedPacketReceiver* SelfReceiver() const;
    // Below 0 when this packet is listed first: untaken first, then newer first.
    int CompareTo(const RedPacket& other) const;
    // The translated name of the type.
    std::string Title() const;
    static std::optional<RedPacket> Parse(const std::string& json);
    static std::optional<std::vector<RedPacket>> ParseList(const std::string& json);
    bool operator==(const RedPacket& other) const { return id == other.id; }

    std::string id;
    std::optional<Proto::UserInfo> sender;
    RedPacketCategory category = RedPacketCategory::普通;
    RedPacketType type = RedPacketType::进阶红包;
    int totalCount = 0;
    int receiverLimit = 0;
    std::vector<RedPacketReceiver> receivers;
    std::int64_t timestamp = 0;
    std::vector<std::string> extraParams;
};
BOOST_DESCRIBE_STRUCT(RedPacket, (),
                      (id, sender, category, type, totalCount, receiverLimit, receivers, timestamp, extraParams))

}  // namespace game
