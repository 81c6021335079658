// Growth of a member's five base stats by rarity.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct RarityGrowth {
    int rarity = 0;
    float growth = 0;
};
BOOST_DESCRIBE_STRUCT(RarityGrowth, (), (rarity, growth))

}  // namespace game
