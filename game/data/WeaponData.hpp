// An equipment record of item type 武器, and a row of its item table.
#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "game/data/EquipmentDataBase.hpp"
#include "game/data/config/ConfigAttributes.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct WeaponData : EquipmentDataBase {
    static constexpr ConfiguableAttribute CONFIGUABLE{"1 武器"};

    ItemType type() const override { return ItemType::武器; }
    // The first rank row with the same weaponType and rank.
    void LoadBaseAttribute() override;
    // A shallow copy of all fields.
    std::shared_ptr<WeaponData> Clone() const { return std::make_shared<WeaponData>(*this); }

    std::string spritePath;
    WeaponType weaponType{};
};
BOOST_DESCRIBE_STRUCT(WeaponData, (EquipmentDataBase), (spritePath, weaponType))
ENGINE_JSON_FIELDS(WeaponData, engine::json::Ignore(&WeaponData::spritePath),
                   engine::json::Ignore(&WeaponData::weaponType))

}  // namespace game
