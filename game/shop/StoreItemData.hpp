// A goods row of the store pages (GameData.storeItems, MRDItems, arenaStoreItems).
#pragma once

#include <memory>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/data/ItemDataBase.hpp"

namespace game {

enum class StorePaymentType : int { 金币 = 0, 雪狐徽章 = 1, 人力资源点 = 2, 竞技币 = 3 };
BOOST_DESCRIBE_ENUM(StorePaymentType, 金币, 雪狐徽章, 人力资源点, 竞技币)

struct StoreItemData {
    std::shared_ptr<ItemDataBase> data;  // the goods, with their count
    StorePaymentType paymentType = StorePaymentType::金币;
    int discount = 0;  // in tenths off; 0 none
    bool sold = false;
};
BOOST_DESCRIBE_STRUCT(StoreItemData, (), (data, paymentType, discount, sold))

}  // namespace game
