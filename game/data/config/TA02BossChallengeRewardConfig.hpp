// A boss challenge reward; not a table, never filled by the client.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct TA02BossChallengeRewardConfig {
    int monsterLevel = 0;
    int rewardCount = 0;
};
BOOST_DESCRIBE_STRUCT(TA02BossChallengeRewardConfig, (), (monsterLevel, rewardCount))

}  // namespace game
