// The payload of reward-granting calls: the rewards to show and apply, and the item records they changed.
#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/ItemDataBase.hpp"
#include "game/data/reward/Reward.hpp"

namespace game {

struct RewardResponse {
    std::vector<Reward> rewards;
    // As the backend now holds them; each names its record type under "$type".
    std::vector<std::shared_ptr<ItemDataBase>> itemDatas;
};
BOOST_DESCRIBE_STRUCT(RewardResponse, (), (rewards, itemDatas))

}  // namespace game
