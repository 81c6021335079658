// The state of the current space-time storm boss.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct STSBossInfo {
    int aliveDays = 0;
};
BOOST_DESCRIBE_STRUCT(STSBossInfo, (), (aliveDays))

}  // namespace game
