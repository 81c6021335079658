// A stackable prop record, and a row of the prop table.
#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigAttributes.hpp"

namespace game {

// The values are given by the prop table.
enum class PropType : int {};

struct PropData : ItemDataBase {
    static constexpr ConfiguableAttribute CONFIGUABLE{"5 道具"};

    ItemType type() const override { return ItemType::道具; }

    PropType propType{};
    std::vector<int> useParams;
};
BOOST_DESCRIBE_STRUCT(PropData, (ItemDataBase), (propType, useParams))
ENGINE_JSON_FIELDS(PropData, engine::json::Ignore(&PropData::propType), engine::json::Ignore(&PropData::useParams))

}  // namespace game
