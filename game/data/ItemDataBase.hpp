// The base of every item record: a row of the item tables and an entry of the warehouse.
#pragma once

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include "engine/json/BigInteger.hpp"
#include "engine/json/Json.hpp"

namespace game {

enum class ItemType : int { 武器 = 1, 防具 = 2, 配饰 = 3, 材料 = 4, 道具 = 5, 专属 = 6 };
BOOST_DESCRIBE_ENUM(ItemType, 武器, 防具, 配饰, 材料, 道具, 专属)

struct ItemDataBase {
    virtual ~ItemDataBase() = default;
    virtual ItemType type() const = 0;

    int id = 0;  // its item type is id / 100000
    int count = 1;
    std::string name;  // name key; a table column the backend omits
    int rarity = 0;
    boost::multiprecision::cpp_int buyPriceGold = 0;
    int buyPriceBadge = 0;
};
BOOST_DESCRIBE_STRUCT(ItemDataBase, (), (id, count, name, rarity, buyPriceGold, buyPriceBadge))
// Table columns that the backend's warehouse records leave out.
ENGINE_JSON_FIELDS(ItemDataBase, engine::json::Ignore(&ItemDataBase::name),
                   engine::json::Ignore(&ItemDataBase::buyPriceGold),
                   engine::json::Ignore(&ItemDataBase::buyPriceBadge))

}  // namespace game
