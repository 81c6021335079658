// A stackable prop record, and a row of the prop table.
#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigAttributes.hpp"

namespace game {

// What a use of the prop yields; the prop table gives each prop its kind.
enum class PropType : int {
    通用角色情报 = 0,  // recruited members, 60 props a member
    指定角色情报 = 1,
    金币 = 2,
    训练书 = 3,
    装备材料箱 = 4,
    随机装备 = 5,  // equipment made at the player's manufacture level
    职业证明箱 = 6,
    角色自选箱 = 7,  // one member the player picks from `useParams`
    未净化的时空结晶 = 8,
    专属装备箱 = 9,
    物资箱 = 10,  // rewards
    套装箱 = 11,
};

struct PropData : ItemDataBase {
    static constexpr ConfiguableAttribute CONFIGUABLE{"5 道具"};

    ItemType type() const override { return ItemType::道具; }
    // A shallow copy of all fields.
    std::shared_ptr<PropData> Clone() const { return std::make_shared<PropData>(*this); }

    PropType propType{};
    std::vector<int> useParams;

protected:
    void FillDefaultsFrom(const ItemDataBase& row) override { FillDefaults(*this, row); }
};
BOOST_DESCRIBE_STRUCT(PropData, (ItemDataBase), (propType, useParams))
ENGINE_JSON_FIELDS(PropData, engine::json::Ignore(&PropData::propType), engine::json::Ignore(&PropData::useParams))

}  // namespace game
