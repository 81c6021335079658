// One friend of the TA04 friend view as the backend sends it; of its TA04 record only
// `receivedSupportIds` (who supported that friend) is read.
#pragma once

#include <boost/describe/class.hpp>

#include "engine/json/DateTimeJson.hpp"
#include "engine/text/Time.hpp"
#include "game/events/core/TA04Data.hpp"
#include "game/net/push/ProtoMessages.hpp"

namespace game {

struct TA04TravelFriendCellData {
    Proto::UserInfo userInfo;
    int commanderLevel = 0;
    bool onlineStatus = false;
    engine::text::DateTime lastOnlineTime{};
    ::game::TA04Data TA04Data{};
};
BOOST_DESCRIBE_STRUCT(TA04TravelFriendCellData, (), (userInfo, commanderLevel, onlineStatus, lastOnlineTime, TA04Data))

}  // namespace game
