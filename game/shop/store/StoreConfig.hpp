// The store's goods slots: one row per slot, one generation entry per store stage.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/shop/StoreItemData.hpp"

namespace game {

struct StoreItemGenerateInfo {
    int id = 0;  // 0: a random manufacturable equipment, its id supplied by the client
    int count = 0;
    std::vector<int> discountRange;  // tenths
};
BOOST_DESCRIBE_STRUCT(StoreItemGenerateInfo, (), (id, count, discountRange))

struct StoreConfig {
    int index = 0;
    std::vector<StoreItemGenerateInfo> generateInfos;  // entry stage - 1
    StorePaymentType paymentType = StorePaymentType::金币;
};
BOOST_DESCRIBE_STRUCT(StoreConfig, (), (index, generateInfos, paymentType))

}  // namespace game
