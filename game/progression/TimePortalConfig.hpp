// A space-time level of the time portal: the experience to rise to it and its bonus.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct TimePortalConfig {
    int level = 0;
    int exp = 0;   // from the level below to this one
    int rate = 0;  // gold and training-book bonus in percent; a tenth of it is the crystal bonus
};
BOOST_DESCRIBE_STRUCT(TimePortalConfig, (), (level, exp, rate))

}  // namespace game
