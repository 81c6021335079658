// The record of one hit: computed by the damage calculation, applied by BattleUnit::ApplyDamage.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include <boost/describe/enum.hpp>

#include "engine/core/Object.hpp"
#include "game/battle/AttackEffects.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

class BattleUnit;

// Extra property of a hit; 冰 raises the damage against a unit under 极寒.
enum class DamageProperty : int { 无 = 0, 冰 = 1 };
BOOST_DESCRIBE_ENUM(DamageProperty, 无, 冰)

// A value: copied on assignment and when passed.
struct DamageInfo {
    std::int64_t uuid = 0;  // identity of the attack: anger counts once per uuid
    DamageType damageType = DamageType::物理;
    DamageProperty damageEffect = DamageProperty::无;
    bool isNormalAttack = false;
    std::uint64_t physicalDamage = 0;
    std::uint64_t energyDamage = 0;
    bool isHit = false;
    bool isCri = false;
    bool ignoreDef = false;
    bool isIndirect = false;  // a derived hit is never transferred again
    // The attacker; a reflected hit keeps the attacker of the first hit.
    engine::Ref<BattleUnit> damageSource;
    bool skipDead = false;     // this hit's hit-point change never starts the death sequence
    bool isCommander = false;  // no hurt animation, no flash, no reflection
    bool isReflection = false;
    std::optional<AttackEffects> effects;  // none: the source unit's own set
};

// Sums and products of amounts stop at the largest amount instead of wrapping.
inline std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}
inline std::uint64_t SaturatingMultiply(std::uint64_t a, std::uint64_t b) {
    return b != 0 && a > std::numeric_limits<std::uint64_t>::max() / b ? std::numeric_limits<std::uint64_t>::max()
                                                                       : a * b;
}

}  // namespace game
