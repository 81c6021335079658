/*
 * Derives extra values of a career record on demand: icon names from enumeration names, follow-up
 * careers from the character factory's table and default weapons from the weapon table. Each
 * result is stored in the record, so changing its source fields after the first call has no
 * effect.
 */
#include "game/data/config/CareerConfig.hpp"

#include "game/battle/CharacterFactory.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/ConfigLoader.hpp"

namespace game {

namespace {
const char* const ICON_FORMAT_PREFIX = "Icon_Career_Class_";

std::shared_ptr<WeaponData> DefaultWeapon(WeaponType filter) {
    if (filter == static_cast<WeaponType>(-1)) return nullptr;
    for (const auto& weapon : ConfigLoader::weaponConfigs()) {
        if (weapon->weaponType == filter && weapon->rank == 1) {
            // Table rows are shared, so the attribute is loaded into a clone; loading it into the
            // row would change it for every later caller.
            std::shared_ptr<WeaponData> copy = weapon->Clone();
            copy->LoadBaseAttribute();
            return copy;
        }
    }
    return nullptr;
}
}  // namespace

const std::string& CareerConfig::iconPath() const {
    if (!m_IconPath) m_IconPath = ICON_FORMAT_PREFIX + EnumName(career);
    return *m_IconPath;
}

const std::string& CareerConfig::classIconPath() const {
    if (!m_ClassIconPath) m_ClassIconPath = ICON_FORMAT_PREFIX + EnumName(baseCareer);
    return *m_ClassIconPath;
}

const std::vector<Career>& CareerConfig::nextCareers() const {
    if (!m_NextCareers) {
        // Creating the list before the scan marks an empty result as computed too.
        m_NextCareers.emplace();
        for (const auto& row : CharacterFactory::careerConfigs())
            if (row->preCareer == career) m_NextCareers->push_back(row->career);
    }
    return *m_NextCareers;
}

const std::shared_ptr<WeaponData>& CareerConfig::defaultPrimaryWeaponData() const {
    // The outer optional records that the search ran, so a null weapon is also kept and not
    // searched for again.
    if (!m_DefaultPrimaryWeaponData) m_DefaultPrimaryWeaponData = DefaultWeapon(primaryWeaponFilter);
    return *m_DefaultPrimaryWeaponData;
}

const std::shared_ptr<WeaponData>& CareerConfig::defaultSecondaryWeaponData() const {
    if (!m_DefaultSecondaryWeaponData) m_DefaultSecondaryWeaponData = DefaultWeapon(secondaryWeaponFilter);
    return *m_DefaultSecondaryWeaponData;
}

}  // namespace game
