/*
 * Fills a new attack record with the caller's percentages and type, leaving penetration, hit and
 * flags at their defaults.
 */
#include "game/battle/skills/SkillExtraInfo.hpp"

#include "engine/core/Time.hpp"

namespace game {

SkillExtraInfo SkillExtraInfo::Create(float pdp, float edp, DamageType damageType) {
    SkillExtraInfo info;
    info.uuid = engine::Clock::UtcNowMilliseconds();
    info.physicalDamagePercentage = pdp;
    info.energyDamagePercentage = edp;
    info.damageType = damageType;
    return info;
}

}  // namespace game
