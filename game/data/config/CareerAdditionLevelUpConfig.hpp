// The price of one career addition level: the row at index i raises a career from level i to
// i + 1; the row count is the highest level.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct CareerAdditionLevelUpConfig {
    int level = 0;
    int manualCost = 0;  // career manuals paid
    int proofCost = 0;   // proof items of the career paid
};
BOOST_DESCRIBE_STRUCT(CareerAdditionLevelUpConfig, (), (level, manualCost, proofCost))

}  // namespace game
