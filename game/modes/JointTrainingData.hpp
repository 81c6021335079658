// The player's joint-training record (GameData::jointTrainingData).
#pragma once

#include <string>
#include <vector>

namespace game {

// One player's arena card; its fields come with the arena.
struct ArenaPlayerData {
    std::string uid;
};

struct JointTrainingData {
    int refreshCount = 0;
    int challengeCount = 0;
    std::vector<ArenaPlayerData> opponents;  // in server order
};

}  // namespace game
