// The damage calculation: direct, indirect and reflected hits and the shared defence curve. Every
// formula runs in single precision in the order it is written; the build never contracts them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

namespace {

constexpr float PI = 3.1415927f;
constexpr float HUNDRED = 100.0f;
// A net of -100 makes the factor in ApplyAddition 1 - 1 = 0. Reductions can therefore wipe a part
// out but never turn it negative, which an unsigned amount could not hold.
constexpr float MIN_ADDITION = -100.0f;
constexpr float MAX_ADDITION = 2147483648.0f;

constexpr float pointZeroOne = FormulaValueDefine::pointZeroOne;
constexpr float one = FormulaValueDefine::one;

// The 攻防转换 suit turns part of the attacker's defences into energy attack; members only.
std::uint64_t AttackDefenceSuitBonus(const BattleUnit& attacker) {
    const auto& member = attacker.characterData;
    if (!member || !member->CheckSuitAvailable(EquipmentSuitName::攻防转换, EquipmentSuitBuffLevel::Level2)) return 0;
    const auto config = ConfigLoader::GetEquipmentSuitConfigByName(EquipmentSuitName::攻防转换);
    if (!config) return 0;
    // The suit's value is a percentage of both defences added together: value 20 with defences 300
    // and 200 gives 20 × 500 × 0.01 = 100 extra energy attack.
    const float value = config->GetSuitValueByRank(member->GetSuitRank(EquipmentSuitName::攻防转换));
    const UnitAttribute& a = attacker.attribute();
    return FloatToAmount(value * AmountToFloat(SaturatingAdd(a.physicalDef, a.energyDef)) * pointZeroOne);
}

// The suit bonus belongs to the attack itself, so it raises the base of an energy hit and also the
// attack that the defence curve weighs against the target's energy defence.
std::uint64_t EnergyAttack(const BattleUnit& attacker) {
    return SaturatingAdd(attacker.attribute().energyDamage, AttackDefenceSuitBonus(attacker));
}

// No attack and no defence at all is a rate of 0, not 1.
float DefRate(std::uint64_t attack, std::uint64_t def, float penetration, bool ignoreDef) {
    if (ignoreDef) return one;
    // CalculateDefRate would treat the zero attack as 1 and answer 1 here. Transferred and
    // reflected hits multiply the rate by a part that already exists, so a rate of 1 would pass
    // that part on in full.
    if (attack == 0 && def == 0) return 0;
    return BattleExecuter::CalculateDefRate(attack, def, penetration);
}

// The additions against the reductions, then the critical factor.
std::uint64_t ApplyAddition(std::uint64_t part, float addition, float reduce, float criticalFactor) {
    // Addition 50 against reduction 20 leaves 30, so a part of 1000 with a critical factor of 1.5
    // becomes 1.3 × 1000 × 1.5 = 1950. A negative reduction raises the damage.
    const float net = std::clamp(addition - reduce, MIN_ADDITION, MAX_ADDITION);
    return FloatToAmount((one + net * pointZeroOne) * AmountToFloat(part) * criticalFactor);
}

// criDamage is the whole critical factor in percent, not a bonus on top of 1: 150 multiplies by
// 1.5, and 100 changes nothing.
void ApplyAdditions(DamageInfo& info, const UnitAttribute& attacker, const UnitAttribute& target) {
    const float criticalFactor = info.isCri ? attacker.criDamage * pointZeroOne : one;
    info.physicalDamage = ApplyAddition(info.physicalDamage, attacker.physicalDamageAddition,
                                        target.physicalDamageReduce, criticalFactor);
    info.energyDamage =
        ApplyAddition(info.energyDamage, attacker.energyDamageAddition, target.energyDamageReduce, criticalFactor);
}

// share × (rate × part)
std::uint64_t Share(float share, float rate, std::uint64_t part) {
    return FloatToAmount(share * (rate * AmountToFloat(part)));
}

// Clamping at both ends means a negative reduction adds nothing here, unlike in ApplyAddition, and
// 100 or more leaves 0.
std::uint64_t Reduce(std::uint64_t part, float reduce) {
    return FloatToAmount((one - std::clamp(reduce, 0.0f, HUNDRED) * pointZeroOne) * AmountToFloat(part));
}

}  // namespace

// The rate is 1 - 2/π × atan(4 × def / attack) × (1 - penetration). With defence 250 against
// attack 1000, x is 1 and atan is π/4, so half the damage passes; a penetration of 50 raises that
// to 0.75. More defence lowers the rate towards 0 but never turns damage into healing.
float BattleExecuter::CalculateDefRate(std::uint64_t attack, std::uint64_t def, float penetration) {
    // A zero attack would divide by zero, giving infinity, or NaN when the defence is 0 too.
    if (attack == 0) attack = 1;
    const float defence = AmountToFloat(def);
    float x = (defence + defence) / AmountToFloat(attack);
    x = x + x;
    // This is the share of the defence that still works after penetration. The clamp stops
    // penetration above 100 from turning defence into a damage bonus.
    const float penetrated = one - std::clamp(penetration, 0.0f, HUNDRED) * pointZeroOne;
    return one + 2.0f * (std::atan(x) / -PI) * penetrated;
}

DamageInfo BattleExecuter::CalculateDamage(const SkillExtraInfo& skillExtraInfo, BattleUnit* source, BattleUnit* target,
                                           DamageProperty damageEffect) {
    RandomSource rng = source ? DrawSource(*source) : RandomSource(DefaultRandom()());
    return CalculateDamage(skillExtraInfo, source, target, damageEffect, rng);
}

// Both units must be non-null. The hit is rolled first and the critical second, and a miss returns
// before the critical roll, so swapping the two changes the outcome of a given random sequence.
DamageInfo BattleExecuter::CalculateDamage(const SkillExtraInfo& skillExtraInfo, BattleUnit* source, BattleUnit* target,
                                           DamageProperty damageEffect, RandomSource& rng) {
    DamageInfo info;
    info.uuid = skillExtraInfo.uuid;
    info.damageType = skillExtraInfo.damageType;
    info.isNormalAttack = skillExtraInfo.isNormalAttack;
    info.ignoreDef = skillExtraInfo.ignoreDef;
    info.damageEffect = damageEffect;
    info.damageSource = source;

    const UnitAttribute& a = source->attribute();
    const UnitAttribute& t = target->attribute();
    // 100 is the base chance: with no skill bonus, a unit hit of 20 against a dodge of 50 gives
    // 70.
    const float chance = std::clamp(skillExtraInfo.hit + HUNDRED + a.hit - t.dodge, 0.0f, HUNDRED);
    info.isHit = CommonUtils::HitProbability(chance, 0.0f, HUNDRED, rng);
    if (!info.isHit) return info;

    const std::uint64_t physicalAttack = a.physicalDamage;
    const std::uint64_t energyAttack = EnergyAttack(*source);
    info.isCri = CommonUtils::HitProbability(a.cri, 0.0f, HUNDRED, rng);

    // Unit and skill penetration are added before the clamp in CalculateDefRate, so 60 and 50
    // count as 100.
    const float physicalRate = DefRate(physicalAttack, t.physicalDef,
                                       a.physicalPenetration + skillExtraInfo.physicalPenetration, info.ignoreDef);
    // Attack 2000 at 150 % and a rate of 0.5 gives 1500. The part becomes a whole amount here,
    // before the additions are applied.
    info.physicalDamage = FloatToAmount(
        physicalRate * (skillExtraInfo.physicalDamagePercentage * pointZeroOne * AmountToFloat(physicalAttack)));
    const float energyRate =
        DefRate(energyAttack, t.energyDef, a.energyPenetration + skillExtraInfo.energyPenetration, info.ignoreDef);
    info.energyDamage = FloatToAmount(
        (skillExtraInfo.energyDamagePercentage * pointZeroOne * AmountToFloat(energyAttack)) * energyRate);

    ApplyAdditions(info, a, t);
    return info;
}

DamageInfo BattleExecuter::CalculateIndirectDamage(BattleUnit* source, BattleUnit* target, DamageInfo& damageInfo,
                                                   int damagePercent) {
    // The given hit is marked as transferred; its parts stay, since the carrier keeps its own share
    // of them (a share of the diverted share would be taken twice).
    damageInfo.isIndirect = true;
    // Copied after the flag is set, so the diverted hit is marked as indirect too.
    DamageInfo diverted = damageInfo;
    const float share = pointZeroOne * static_cast<float>(damagePercent);
    const UnitAttribute& a = source->attribute();
    const UnitAttribute& t = target->attribute();

    // The incoming part already went through one defence calculation; the source's attack against
    // this target's defence now scales it again. A share of 30 % of 1000 at a rate of 0.5 diverts
    // 150 before the additions.
    const float physicalRate = DefRate(a.physicalDamage, t.physicalDef, a.physicalPenetration, diverted.ignoreDef);
    diverted.physicalDamage = Share(share, physicalRate, diverted.physicalDamage);
    const float energyRate = DefRate(EnergyAttack(*source), t.energyDef, a.energyPenetration, diverted.ignoreDef);
    diverted.energyDamage = Share(share, energyRate, diverted.energyDamage);

    // A critical incoming hit is multiplied by the critical factor once more.
    ApplyAdditions(diverted, a, t);
    return diverted;
}

// One unit supplies both sides of the rate: its own attack is weighed against its own defence, and
// its own reductions apply. Reflecting 50 % of 1000 at a rate of 0.5 with a reduction of 20 gives
// 250, then 200. Damage additions and the critical factor are not applied again.
DamageInfo BattleExecuter::CalculateReflectionDamage(BattleUnit* source, const DamageInfo& damage, float damgePercent) {
    const float share = pointZeroOne * damgePercent;
    const UnitAttribute& a = source->attribute();
    const float physicalRate = DefRate(a.physicalDamage, a.physicalDef, a.physicalPenetration, false);
    const float energyRate = DefRate(EnergyAttack(*source), a.energyDef, a.energyPenetration, false);

    // The incoming hit stays untouched; the copy keeps its remaining fields, among them
    // damageSource and isCri.
    DamageInfo reflected = damage;
    reflected.physicalDamage = Reduce(Share(share, physicalRate, damage.physicalDamage), a.physicalDamageReduce);
    reflected.energyDamage = Reduce(Share(share, energyRate, damage.energyDamage), a.energyDamageReduce);
    reflected.isIndirect = true;
    reflected.skipDead = true;
    reflected.isReflection = true;
    return reflected;
}

}  // namespace game
