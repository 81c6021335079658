// Growth of a member's five base stats by level.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct LevelGrowth {
    int level = 0;
    float growth = 0;
};
BOOST_DESCRIBE_STRUCT(LevelGrowth, (), (level, growth))

}  // namespace game
