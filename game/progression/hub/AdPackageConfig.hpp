// The free packages of the main view's two ad buttons: the kinds and one table row per package.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

enum class AdPackageType : int { 徽章礼包 = 0, 碎片礼包 = 1 };
BOOST_DESCRIBE_ENUM(AdPackageType, 徽章礼包, 碎片礼包)

// Rows of a type come in ascending `index`, so the last one's index is the size of the series.
struct AdPackageConfig {
    AdPackageType type{};
    int index = 0;  // place in the series, from 1
    std::vector<Reward> rewards;  // the first one's count is shown on the button
    int cooldownMinutes = 0;  // the wait after this package before the next
};
BOOST_DESCRIBE_STRUCT(AdPackageConfig, (), (type, index, rewards, cooldownMinutes))

}  // namespace game
