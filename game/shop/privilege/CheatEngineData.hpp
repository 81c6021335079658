// The privilege hub of the "BT" edition (GameData.cheatEngineData).
#pragma once

#include <boost/describe/class.hpp>

#include "game/net/MongoDBDateTimeConverter.hpp"

namespace game {

// Filled from the game data; the client sets the two claim flags after a successful claim only.
struct CheatEngineData {
    bool goldReceived = false;
    bool expReceived = false;
    int hireCount = 0;                  // free ten-pull recruitments used, out of ten
    int dailyWelfareReceivedCount = 0;  // the daily-welfare claims in use, 0 to 6
    DateTimeOffset dailywelfareLastRecoverTime{};  // the backend's; not read here
};
BOOST_DESCRIBE_STRUCT(CheatEngineData, (),
                      (goldReceived, expReceived, hireCount, dailyWelfareReceivedCount, dailywelfareLastRecoverTime))

}  // namespace game
