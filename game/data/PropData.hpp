// A stackable prop record, and a row of the prop table.
#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigAttributes.hpp"

namespace game {

// The values are given by the prop table; the named ones are those the client tests for.
enum class PropType : int { 通用角色情报 = 0, 指定角色情报 = 1, 角色自选箱 = 7 };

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
