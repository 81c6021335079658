// A stackable material record, and a row of the material table.
#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigAttributes.hpp"

namespace game {

// Only the materials the shared lookups name; the table supplies the others by number.
enum class MaterialType : int { 能量石 = 2, 金属 = 3, 晶石 = 4, 布料 = 5 };
BOOST_DESCRIBE_ENUM(MaterialType, 能量石, 金属, 晶石, 布料)

struct MaterialData : ItemDataBase {
    static constexpr ConfiguableAttribute CONFIGUABLE{"4 材料"};
    static constexpr int CERTIFICATE_BATTLE_ID = 409007;
    static constexpr int CERTIFICATE_TECH_ID = 409008;
    static constexpr int CERTIFICATE_STRATEGY_ID = 409009;

    ItemType type() const override { return ItemType::材料; }

    MaterialType materialType{};
};
BOOST_DESCRIBE_STRUCT(MaterialData, (ItemDataBase), (materialType))
ENGINE_JSON_FIELDS(MaterialData, engine::json::Ignore(&MaterialData::materialType))

}  // namespace game
