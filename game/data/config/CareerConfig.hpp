// A career: its line and tier, the gear it can hold and its base stats.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/battle/UnitAttribute.hpp"
#include "game/data/config/Career.hpp"
#include "game/data/config/ConfigAttributes.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct WeaponData;

struct CareerConfig {
    static constexpr ConfiguableAttribute CONFIGUABLE{"角色职业配置", {}, true};

    // Computed on first use and kept.
    const std::string& iconPath() const;
    const std::string& classIconPath() const;
    // Careers of the character factory's table promoted from this one, in table order.
    const std::vector<Career>& nextCareers() const;
    // A rank-1 copy of the first weapon of the filter's type, with its base attribute; null without a filter.
    const std::shared_ptr<WeaponData>& defaultPrimaryWeaponData() const;
    const std::shared_ptr<WeaponData>& defaultSecondaryWeaponData() const;

    Career career{};
    int stage = 0;
    Career preCareer = static_cast<Career>(-1);  // -1: none
    Career baseCareer{};
    DamageType damageType{};  // 混合 selects the mixed combat-power formula
    WeaponType primaryWeaponFilter = static_cast<WeaponType>(-1);
    WeaponType secondaryWeaponFilter = static_cast<WeaponType>(-1);
    ArmorType armorFilter{};
    ArmorType helmetFilter{};
    OrnamentType ornamentFilter{};
    UnitAttribute baseAttribute;

private:
    mutable std::optional<std::string> m_IconPath;
    mutable std::optional<std::string> m_ClassIconPath;
    mutable std::optional<std::vector<Career>> m_NextCareers;
    mutable std::optional<std::shared_ptr<WeaponData>> m_DefaultPrimaryWeaponData;
    mutable std::optional<std::shared_ptr<WeaponData>> m_DefaultSecondaryWeaponData;
};
BOOST_DESCRIBE_STRUCT(CareerConfig, (),
                      (career, stage, preCareer, baseCareer, damageType, primaryWeaponFilter, secondaryWeaponFilter,
                       armorFilter, helmetFilter, ornamentFilter, baseAttribute))

}  // namespace game
