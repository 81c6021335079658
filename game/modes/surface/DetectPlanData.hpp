// The run record of a detect-plan drive (also counts the crystals of a travel drive).
#pragma once

#include <vector>

#include "game/data/reward/Reward.hpp"

namespace game {

struct DetectPlanData {
    int levelCount = 0;  // connector blocks of the strip
    int USTCCount = 0;   // crystals picked since the last claim
    int rewardIndex = 0;
    std::vector<Reward> rewards;  // collected on this run

    void Reset() {
        levelCount = 0;
        USTCCount = 0;
        rewardIndex = 0;
        rewards.clear();
    }
    // The crystals join the count and the collected unpurified-crystal reward (made first when none).
    void AddUSTC(int count) {
        USTCCount += count;
        for (Reward& r : rewards)
            if (r.rewardType == RewardType::未净化的时空结晶) {
                r.count += count;
                return;
            }
        Reward r;
        r.rewardType = RewardType::未净化的时空结晶;
        r.count = count;
        rewards.insert(rewards.begin(), r);
    }
};

}  // namespace game
