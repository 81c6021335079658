// The parameters of one attack, as a skill, a normal attack or a device describes it.
#pragma once

#include <cstdint>

#include "game/data/config/ConfigEnums.hpp"

namespace game {

// A value record; percentages are plain numbers where 100 means 100 %.
struct SkillExtraInfo {
    // The two damage percentages and the type; the uuid is the current Unix time in milliseconds.
    static SkillExtraInfo Create(float pdp, float edp, DamageType damageType);

    std::int64_t uuid = 0;
    bool isNormalAttack = false;
    float physicalDamagePercentage = 0;
    float energyDamagePercentage = 0;
    float physicalPenetration = 0;
    float energyPenetration = 0;
    float hit = 0;
    DamageType damageType = DamageType::物理;
    bool ignoreDef = false;
};

}  // namespace game
