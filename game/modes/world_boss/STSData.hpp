// The player's space-time storm record (GameData::STSData).
#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

namespace game {

struct STSData {
    std::uint64_t damage = 0;  // the player's total damage
    int challengeCount = 0;    // challenges finished today
    bool dailyRewardReceived = false;
};
BOOST_DESCRIBE_STRUCT(STSData, (), (damage, challengeCount, dailyRewardReceived))

}  // namespace game
