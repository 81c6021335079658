// A member consumed by a promotion.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct PromoteConsumeData {
    int id = 0;  // character id
    int rarity = 0;
};
BOOST_DESCRIBE_STRUCT(PromoteConsumeData, (), (id, rarity))

}  // namespace game
