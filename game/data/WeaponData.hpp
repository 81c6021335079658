// An equipment record of item type 武器, and a row of its item table.
#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "game/battle/AnimationType.hpp"
#include "game/battle/AttackEffects.hpp"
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
    // The animation of the weapon type's normal attack; Idle for an unknown type.
    AnimationType attackAnimation() const;
    // Heavy guns are carried in both hands: their entries count twice.
    bool isDual() const { return weaponType == WeaponType::重炮 || weaponType == WeaponType::重型枪; }

    std::string spritePath;
    WeaponType weaponType{};
    std::string skeletonPoint;  // the point attachment on the unit's skeleton it attacks from
    AttackEffects effects;

protected:
    void FillDefaultsFrom(const ItemDataBase& row) override { FillDefaults(*this, row); }
    std::optional<float> ExtraEntryRate() const override;
};
BOOST_DESCRIBE_STRUCT(WeaponData, (EquipmentDataBase), (spritePath, weaponType, skeletonPoint, effects))
ENGINE_JSON_FIELDS(WeaponData, engine::json::Ignore(&WeaponData::spritePath),
                   engine::json::Ignore(&WeaponData::weaponType), engine::json::Ignore(&WeaponData::skeletonPoint),
                   engine::json::Ignore(&WeaponData::effects))

}  // namespace game
