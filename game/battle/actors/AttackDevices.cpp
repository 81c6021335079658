/*
 * Carries out the shots of two devices. In both, the shot is awaited first and yields the damage,
 * which is then applied to the target and awaited in turn. The simple device is driven from
 * outside through Attack, with its damage and uuid set beforehand, while the other picks a random
 * living enemy each time it executes.
 */
#include "game/battle/actors/AttackDevices.hpp"

#include <optional>

#include "engine/core/Transform.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

namespace {
constexpr int FLASH_HIT_DOWN = 30;

// The level-2 value of a suit the owner wears, for its rank of the suit; none for a monster.
std::optional<float> WornSuitValue(const BattleUnit& owner, EquipmentSuitName suit) {
    const auto& member = owner.characterData;
    if (!member || !member->CheckSuitAvailable(suit, EquipmentSuitBuffLevel::Level2)) return std::nullopt;
    const auto config = ConfigLoader::GetEquipmentSuitConfigByName(suit);
    return config ? std::optional<float>(config->GetSuitValueByRank(member->GetSuitRank(suit))) : std::nullopt;
}
}  // namespace

// A snapshot of non-owning pointers, empty when the device has no battle or no owner; later deaths
// do not alter it.
std::vector<BattleUnit*> LivingEnemiesOf(const BattleEntityBase& device) {
    std::vector<BattleUnit*> living;
    BattleExecuter* battle = DeviceBattle(device);
    if (!battle || !device.owner()) return living;
    for (BattleUnit* unit : battle->allUnits())
        if (unit && unit->unitForce() != device.owner()->unitForce() && !unit->isDead()) living.push_back(unit);
    return living;
}

// ---- 简易攻击装置 ----

engine::Task<void> BE_简易攻击装置::OnSpawn() {
    UpdateAnchoredPosition();
    co_return;
}

int BE_简易攻击装置::AngerChance(const BattleUnit& owner) {
    const int level = owner.careerRarityPassiveLevel;
    int chance = level < 4 ? 30 : level == 4 ? 31 : 33;
    // Passive level 4 with a suit value of 12 gives 31 + 12 = 43.
    if (const std::optional<float> suit = WornSuitValue(owner, EquipmentSuitName::缩小装置))
        chance += engine::SaturatingToInt(*suit);
    return chance;
}

// The device must have an owner, and the target must not be null.
engine::Task<void> BE_简易攻击装置::Attack(BattleUnit* target, bool skipDead) {
    BattleUnit* user = owner();
    // For the mixed type the same amount is given to both damage parts.
    SkillExtraInfo info = SkillExtraInfo::Create(mdp, mdp, DamageType::混合);
    info.uuid = uuid;
    auto shot = m_Shooter.Shoot(target, info);
    DamageInfo hit = co_await shot;
    // One source serves both rolls, anger before the hit and flash after it; swapping them would
    // hand each the other's draw.
    RandomSource rng = DeviceRandom(*this);
    if (CommonUtils::HitProbability(AngerChance(*user), 0, 100, rng))
        if (BattleBehaviourRunner* runner = user->behaviourRunner()) runner->SetAnger(runner->anger() + ANGER_GAIN);
    // Set on the result of the shot, and before ApplyDamage, which has to see it.
    hit.skipDead = skipDead;
    auto applied = target->ApplyDamage(hit);
    co_await applied;
    // Rolled after the damage has been applied; the debuff lasts one round and is not waited for.
    if (const std::optional<float> flash = WornSuitValue(*user, EquipmentSuitName::闪光装置))
        if (CommonUtils::HitProbability(*flash, 0.0f, 100.0f, rng))
            target->AddBuff(BuffType::命中率下降, 1, FLASH_HIT_DOWN, false, false, 0).Forget();
}

// ---- 攻击装置 ----

engine::Task<void> BE_攻击装置::OnExecute() {
    const std::vector<BattleUnit*> candidates = LivingEnemiesOf(*this);
    // Leaves before the random draw, which needs at least one candidate.
    if (candidates.empty()) co_return;
    RandomSource rng = DeviceRandom(*this);
    BattleUnit* target = CollectionExtensions::RandomElement(&candidates, rng);
    const SkillExtraInfo info = SkillExtraInfo::Create(static_cast<float>(pdp), 0, DamageType::物理);
    auto shot = m_Shooter.Shoot(target, info);
    const DamageInfo hit = co_await shot;
    // The target was fixed before the shot; if it dies in the meantime, no other is picked.
    auto applied = target->ApplyDamage(hit);
    co_await applied;
}

}  // namespace game
