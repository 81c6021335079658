// What the boss pages' statics are made of: an item reward, and the context of a fixed member level.
#pragma once

#include <memory>

#include "game/data/AttributeOverrideData.hpp"
#include "game/data/reward/Reward.hpp"

namespace game {

inline Reward ItemReward(int itemId, int count) {
    Reward reward;
    reward.rewardType = RewardType::物品;
    reward.itemId = itemId;
    reward.count = count;
    return reward;
}

// Every member counted as `level`, nothing else overridden.
inline std::shared_ptr<AttributeOverrideData> MemberLevelOverride(int level) {
    auto data = std::make_shared<AttributeOverrideData>();
    data->memberLevel = level;
    return data;
}

}  // namespace game
