// The player's friend state (GameData.friendData) and the player summaries the friend lists show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/net/MongoDBDateTimeConverter.hpp"
#include "game/net/push/ProtoMessages.hpp"

namespace game {

// Lists of player uids. The client never clears the point lists: fresh ones come with the game data.
struct FriendData {
    std::vector<std::string> friendIds;       // the player's friends
    std::vector<std::string> blacklistIds;    // players this player blocked
    std::vector<std::string> requestIds;      // requests waiting for this player's answer
    std::vector<std::string> FPSentIds;       // friends this player sent a point today
    std::vector<std::string> FPToReceiveIds;  // friends whose points wait to be received
    std::vector<std::string> FPReceivedIds;   // friends whose points were received today

    static constexpr int BLACKLIST_CAPACITY = 50;
};
BOOST_DESCRIBE_STRUCT(FriendData, (), (friendIds, blacklistIds, requestIds, FPSentIds, FPToReceiveIds, FPReceivedIds))

enum class StrangerCellType : std::int32_t { BlackList = 0, RequestList = 1, Search = 2 };
BOOST_DESCRIBE_ENUM(StrangerCellType, BlackList, RequestList, Search)

// One friend as the backend summarises them.
struct FriendCellData {
    Proto::UserInfo userInfo;
    int commanderLevel = 0;
    bool onlineStatus = false;
    DateTimeOffset lastOnlineTime{};
    FriendData friendData;
};
BOOST_DESCRIBE_STRUCT(FriendCellData, (), (userInfo, commanderLevel, onlineStatus, lastOnlineTime, friendData))

// A player shown outside the friend list; `cellType` is set by the list that shows it.
struct StrangerCellData {
    Proto::UserInfo userInfo;
    int commanderLevel = 0;
    bool onlineStatus = false;
    DateTimeOffset lastOnlineTime{};
    FriendData friendData;
    StrangerCellType cellType = StrangerCellType::BlackList;
};
BOOST_DESCRIBE_STRUCT(StrangerCellData, (),
                      (userInfo, commanderLevel, onlineStatus, lastOnlineTime, friendData, cellType))

}  // namespace game
