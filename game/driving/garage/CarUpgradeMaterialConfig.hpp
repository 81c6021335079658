// A row of the car upgrade materials: an item and the experience one unit gives. Table order is
// display order.
#pragma once

#include <boost/describe/class.hpp>

namespace game {

struct CarUpgradeMaterialConfig {
    int itemId = 0;
    int exp = 0;
};
BOOST_DESCRIBE_STRUCT(CarUpgradeMaterialConfig, (), (itemId, exp))

}  // namespace game
