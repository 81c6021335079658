// The links of the settings screen that pay a one-time reward; the player flags list the claimed ones.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class SettingRewardType : int { QQ = 0, WeiBo = 1, Rating = 2, Facebook = 3, Twitter = 4 };
BOOST_DESCRIBE_ENUM(SettingRewardType, QQ, WeiBo, Rating, Facebook, Twitter)

}  // namespace game
