// One row of the mall's package table: its group, number, claim method, contents and limit.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"
#include "game/shop/mall/MallPackageType.hpp"

namespace game {

struct MallPackageConfig {
    MallPackageType type{};
    int index = 0;
    MallPackagePurchaseMethod purchaseMethod{};
    std::vector<Reward> rewards;
    int limitCount = 0;  // below 1: unlimited
};
BOOST_DESCRIBE_STRUCT(MallPackageConfig, (), (type, index, purchaseMethod, rewards, limitCount))

}  // namespace game
