// The privilege hub of the "BT" edition (GameData.cheatEngineData).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held in the game data; of the hub's state only what the daily welfare reads so far.
struct CheatEngineData {
    int dailyWelfareReceivedCount = 0;  // the daily-welfare claims in use, 0 to 6
};
BOOST_DESCRIBE_STRUCT(CheatEngineData, (), (dailyWelfareReceivedCount))

}  // namespace game
