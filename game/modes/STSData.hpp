// The player's space-time storm record (GameData::STSData) and the storm boss's state.
#pragma once

#include <cstdint>

namespace game {

struct STSData {
    std::uint64_t damage = 0;
    int challengeCount = 0;
    bool dailyRewardReceived = false;
};

struct STSBossInfo {
    int aliveDays = 0;
};

}  // namespace game
