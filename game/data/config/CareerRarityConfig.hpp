// A career star level: what buying it asks and the hit-point bonus it gives. The row at index i is
// star level i + 1; the row count is the highest star.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct CareerRarityConfig {
    int level = 0;
    int careerAdditionLevel = 0;  // addition level of the career needed to buy this star
    int cost = 0;                 // career manuals paid
    float hpAddition = 0;         // hit-point bonus in percent at this star
};
BOOST_DESCRIBE_STRUCT(CareerRarityConfig, (), (level, careerAdditionLevel, cost, hpAddition))

}  // namespace game
