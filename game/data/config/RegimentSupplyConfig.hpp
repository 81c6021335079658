// The supply tables: the orders (an order's id is its reward's item id) and the warehouse rows (a
// row's position is what an exchange sends; `index` equals it and names the row in the log).
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/reward/Reward.hpp"

namespace game {

struct RegimentSupplyOrderConfig {
    int index = 0;
    std::vector<int> trophyIds;  // three, in slot order
    Reward reward;
};
BOOST_DESCRIBE_STRUCT(RegimentSupplyOrderConfig, (), (index, trophyIds, reward))

struct RegimentSupplyWarehouseConfig {
    int index = 0;
    Reward goods;    // given per exchange
    int price = 0;   // regiment coins
    bool limited = false;  // has a regiment-wide stock
};
BOOST_DESCRIBE_STRUCT(RegimentSupplyWarehouseConfig, (), (index, goods, price, limited))

}  // namespace game
