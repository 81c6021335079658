/*
 * Runs two devices on the battle field: one shoots a whole enemy row and may stun, the other heals
 * the living units of its owner's side. Both gather their targets first, play an effect, and then
 * act on the targets together, waiting for the last one alone. Damage and stun are settled in
 * ShootAction, once per bullet, after the bullet has flown.
 */
#include "game/battle/actors/SupportDevices.hpp"

#include <vector>

#include "engine/core/Transform.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/actors/AttackDevices.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

namespace {
constexpr float SUPPORT_DEVICES_MUZZLE_FX_DESPAWN = 0.5f;
constexpr int CLOSING_WAIT_MS = 100;
constexpr float HEAL_NOVA_DESPAWN = 0.8f;
constexpr int HEAL_NOVA_WAIT_MS = 800;
constexpr float HEAL_FX_DESPAWN = 0.5f;
}  // namespace

// ---- 小美一号 ----

engine::Task<void> BE_小美一号::OnExecute() {
    const std::vector<BattleUnit*> enemies = LivingEnemiesOf(*this);
    std::vector<BattleUnit*> targets;
    // The back row is reached when no living enemy stands in front: with two in front and one
    // behind, the two are shot.
    for (RowType row : {RowType::Front, RowType::Back}) {
        for (BattleUnit* enemy : enemies)
            if (enemy->rowType() == row) targets.push_back(enemy);
        if (!targets.empty()) break;
    }
    if (targets.empty()) co_return;
    const SkillExtraInfo info = SkillExtraInfo::Create(static_cast<float>(pdp), 0, DamageType::物理);
    auto shot = m_Shooter.AimAndWaitForShoot(targets.front());
    co_await shot;
    // Looked up after the aiming wait, and the shot is dropped if there is no battle by then.
    BattleExecuter* battle = DeviceBattle(*this);
    if (!battle) co_return;
    const engine::Vector3 muzzle = GetMuzzlePosition();
    battle->SpawnEffect(DeviceShooter::MUZZLE_FX, muzzle, GetMuzzleRotation(), SUPPORT_DEVICES_MUZZLE_FX_DESPAWN);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        engine::Transform* bullet = battle->SpawnEffect(DeviceShooter::BULLET_FX, muzzle, 0);
        // With three targets the first two shots run on their own and the third is awaited, so the
        // bullets fly side by side instead of one after another.
        if (i + 1 < targets.size()) {
            ShootAction(owner(), targets[i], bullet, info).Forget();
            continue;
        }
        auto last = ShootAction(owner(), targets[i], bullet, info);
        co_await last;
    }
    battle->ShakeScreen(0.2f, 10, 12, 90, false);
    auto closing = battle->Delay(CLOSING_WAIT_MS);
    co_await closing;
}

engine::Task<void> BE_小美一号::ShootAction(BattleUnit* user, BattleUnit* target, engine::Transform* bullet,
                                           SkillExtraInfo extraInfo) {
    // The device's values are copied before Unbind, so the rest of the shot works from locals and
    // doesn't read the device once the bullet is flying.
    const int chance = prop;
    const int round = buffRound;
    const float timeScale = DeviceTimeScale(*this);
    RandomSource rng = DeviceRandom(*this);
    co_await engine::Unbind();
    auto flight = DeviceShooter::FlyBullet(bullet, target, timeScale);
    co_await flight;
    // Worked out on arrival, so changes to either unit during the flight count.
    DamageInfo hit = BattleExecuter::CalculateDamage(extraInfo, user, target, DamageProperty::无, rng);
    hit.effects = AttackEffects::commonShoot;
    // A miss never rolls for the stun. On a hit the stun is added and awaited before the damage is
    // applied.
    if (hit.isHit && CommonUtils::HitProbability(chance, 0, 100, rng)) {
        auto stun = target->AddBuff(BuffType::眩晕, round, 0, false, false, 0);
        co_await stun;
    }
    auto applied = target->ApplyDamage(hit);
    co_await applied;
}

// ---- 治疗装置 ----

std::uint64_t BE_治疗装置::HealAmount(const BattleUnit& owner, int healPercent) {
    // An owner without characterData, such as a monster, has 0 here, so the energy defence part
    // drops out and the heal comes from energy damage alone.
    const float exclusive = owner.characterData ? owner.characterData->GetExclusiveValue() : 0.0f;
    const UnitAttribute& attribute = owner.attribute();
    const std::uint64_t fromDamage = FloatToAmount(FormulaValueDefine::pointZeroOne * static_cast<float>(healPercent) *
                                                   AmountToFloat(attribute.energyDamage));
    const std::uint64_t fromDefence =
        FloatToAmount(exclusive * FormulaValueDefine::pointZeroOne * AmountToFloat(attribute.energyDef));
    // The two parts are converted to whole amounts separately, and the sum stops at the largest
    // value instead of wrapping.
    return SaturatingAdd(fromDamage, fromDefence);
}

engine::Task<void> BE_治疗装置::OnExecute() {
    BattleExecuter* battle = DeviceBattle(*this);
    BattleUnit* user = owner();
    if (!battle || !user) co_return;
    std::vector<BattleUnit*> targets;
    for (BattleUnit* unit : battle->allUnits())
        if (unit && unit->unitForce() == user->unitForce() && !unit->isDead()) targets.push_back(unit);
    if (targets.empty()) co_return;
    battle->SpawnEffect(m_HealNovaFX, GetTransform()->Position(), HEAL_NOVA_DESPAWN);
    auto nova = battle->Delay(HEAL_NOVA_WAIT_MS);
    co_await nova;
    // Targets are fixed before the nova's wait but the amount is read after it, so a change to the
    // owner's attributes meanwhile counts.
    const std::uint64_t amount = HealAmount(*user, healPercent);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        battle->SpawnEffect(m_HealFX, targets[i]->GetTransform()->Position(), HEAL_FX_DESPAWN);
        if (i + 1 < targets.size()) {
            targets[i]->ApplyHeal(user, amount, false).Forget();
            continue;
        }
        // Awaiting the last heal keeps the device's turn open until that one is done.
        auto last = targets[i]->ApplyHeal(user, amount, false);
        co_await last;
    }
}

}  // namespace game
