/*
 * Derives a weapon's base stats, attack animation and extra entry rate from its weaponType. The
 * stats also depend on the rank and come from the rank rows; the other two need no table.
 */
#include "game/data/WeaponData.hpp"

#include "game/data/FormulaValueDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/WeaponRankAttributeConfig.hpp"

namespace game {

void WeaponData::LoadBaseAttribute() {
    // Both fields must be set before this search. Without a matching row, m_BaseAttribute is left
    // as it was.
    for (const auto& row : ConfigLoader::weaponRankAttributeConfigs())
        if (row->weaponType == weaponType && row->rank == rank) {
            m_BaseAttribute = row->baseAttribute;
            return;
        }
}

AnimationType WeaponData::attackAnimation() const {
    // 重炮 and 重型枪 share Shoot with 步枪, although isDual sets them apart for the entry rate. A new
    // weapon type needs a case here, or it falls through to Idle.
    switch (weaponType) {
        case WeaponType::机械剑:
        case WeaponType::医疗器:
        case WeaponType::通讯器:
        case WeaponType::工程器械:
            return AnimationType::Attack;
        case WeaponType::步枪:
        case WeaponType::重炮:
        case WeaponType::重型枪:
            return AnimationType::Shoot;
        case WeaponType::能量剑:
            return AnimationType::DoubleAttack;
        case WeaponType::发射器:
            return AnimationType::DoubleShoot;
        default:
            return AnimationType::Idle;
    }
}

std::optional<float> WeaponData::ExtraEntryRate() const {
    // Only the types that isDual names give a rate; the others return nullopt, which is distinct
    // from a rate of 0.
    if (isDual()) return static_cast<float>(FormulaValueDefine::two);
    return std::nullopt;
}

}  // namespace game
