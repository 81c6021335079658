// The player's joint-training record (GameData::jointTrainingData).
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/modes/ArenaPlayerData.hpp"

namespace game {

struct JointTrainingData {
    int refreshCount = 0;
    int challengeCount = 0;
    std::vector<ArenaPlayerData> opponents;  // in server order
};
BOOST_DESCRIBE_STRUCT(JointTrainingData, (), (refreshCount, challengeCount, opponents))

}  // namespace game
