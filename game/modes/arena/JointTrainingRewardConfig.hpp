// The rewards of a ranking range of joint training.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/config/ConfigAttributes.hpp"
#include "game/data/reward/Reward.hpp"

namespace game {

struct JointTrainingRankingRange {
    int x = 0;  // first ranking
    int y = 0;  // last ranking; -1 for no upper bound
};
BOOST_DESCRIBE_STRUCT(JointTrainingRankingRange, (), (x, y))

struct JointTrainingRewardConfig {
    static constexpr ConfiguableAttribute CONFIGUABLE{};
    static constexpr ExportOptionAttribute EXPORT_OPTION{ExportTarget::Client};

    JointTrainingRankingRange rankingRange;
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(JointTrainingRewardConfig, (), (rankingRange, rewards))

}  // namespace game
