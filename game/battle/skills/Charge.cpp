/*
 * Runs three melee skills on one course: find the nearest enemy, cast, run up, strike, go back and
 * close. 冲锋 works out one hit and reuses it, multiplied, for the unit behind the target; 无畏三连
 * works out a fresh hit for each of its blows; 盾击 lands a single one. MayStun serves 冲锋 and 盾击
 * after their hits. Each OnExecute copies the configured values it needs before the first wait,
 * and ends before the cast when no enemy is found.
 */
#include "game/battle/skills/Charge.hpp"

#include <memory>

#include "engine/core/Transform.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/MeleeSkillSteps.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/ui/ColorDefine.hpp"

namespace game {

namespace {
using Steps = MeleeSkillSteps;
constexpr float CHARGE_AHEAD = 0.5f;
constexpr float HIT_FX_DESPAWN = 1;
constexpr int SINGLE_HIT_WAIT_MS = 300;
constexpr int SECOND_HIT_WAIT_MS = 200;
constexpr int BEFORE_RUN_MS = 100;
constexpr int HIT_WAIT_MS = 100;
constexpr float SHIELD_FX_DESPAWN = 1;

// A landed hit on a unit still alive stuns it when the roll succeeds.
engine::Task<void> MayStun(BattleUnit* user, BattleUnit* unit, const DamageInfo& damage, int chance, int rounds) {
    // The roll comes last, so a miss or a dead unit ends here without one.
    if (!damage.isHit || unit->isDead() || !Steps::Roll(user, chance)) co_return;
    auto stun = Steps::Stun(unit, rounds);
    co_await stun;
}
}  // namespace

// ---- 冲锋 ----

void 冲锋::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_PDP = Steps::Leveled(*config, 0, 0, skillLevel);
    m_StunPercent = Steps::Leveled(*config, 1, 1, skillLevel);
    // Read without skillLevel, unlike the damage and the stun chance above.
    m_StunRound = Steps::Value(*config, 2);
}

engine::Task<void> 冲锋::OnExecute(BattleUnit* user) {
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    int stunPercent = m_StunPercent;
    const int stunRound = m_StunRound;
    // The unit behind takes twice the physical damage, or three times with a positive exclusive
    // value: a hit of 150 becomes 300 or 450.
    std::uint64_t multiplyValue = 2;
    if (const float exclusive = Steps::ExclusiveValue(user); exclusive > 0) {
        // The raise holds for both units: a chance of 30 with an exclusive value of 15 gives 45.
        stunPercent += engine::SaturatingToInt(exclusive);
        multiplyValue = 3;
    }
    const SkillExtraInfo attack = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, damageType());
    const std::string use = user->effects().use;
    // Looked up before the run, while the user still stands at its starting place; null leads to
    // the single-hit ending below.
    BattleUnit* secondTarget = Steps::UnitBehind(user, target);

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    engine::Transform* facing = target->directionalTransform();
    const engine::Vector3 right = facing ? facing->Right() : engine::Vector3::Right();
    // The stop point lies half a unit along the target's right axis, shifted by the user's attack
    // offset. Without a directional transform the world's right axis stands in.
    const engine::Vector3 destination =
        target->moveableTransform()->Position() + right * CHARGE_AHEAD + user->GetAttackOffset();
    auto walk = user->MoveTo(destination, Steps::MOVE_SPEED);
    co_await walk;
    auto strike = Steps::Strike(user);
    co_await strike;
    Steps::Spawn(user, use, user->GetAttackPosition(), Steps::USE_FX_DESPAWN);

    const DamageInfo damage = BattleExecuter::CalculateDamage(attack, user, target, DamageProperty::无);
    if (damage.isHit) Steps::Spawn(user, ASSULT_HIT_FX, target->moveableTransform()->Position(), HIT_FX_DESPAWN);
    Steps::Shake(user, 0.3f, 10, 10, 90);
    // Not awaited, so the stun and the blow on the second unit do not wait for this hit to finish.
    target->ApplyDamage(damage).Forget();
    auto stunTarget = MayStun(user, target, damage, stunPercent, stunRound);
    co_await stunTarget;
    if (secondTarget) {
        // The same hit, so the unit behind is hit and critically hit exactly when the target is; an
        // amount too large for the multiple stops at the largest.
        DamageInfo slam = damage;
        // Multiplying the physical part is enough, since the attack was created with an energy
        // rate of 0.
        slam.physicalDamage = SaturatingMultiply(damage.physicalDamage, multiplyValue);
        if (damage.isHit)
            Steps::Spawn(user, ASSULT_HIT_FX, secondTarget->moveableTransform()->Position(), HIT_FX_DESPAWN);
        secondTarget->ApplyDamage(slam).Forget();
        // Passes the first hit, whose isHit slam shares, but rolls the chance anew for this unit.
        auto stunSecond = MayStun(user, secondTarget, damage, stunPercent, stunRound);
        co_await stunSecond;
        auto after = Steps::Delay(user, SECOND_HIT_WAIT_MS);
        co_await after;
    } else {
        auto after = Steps::Delay(user, SINGLE_HIT_WAIT_MS);
        co_await after;
    }
    auto finish = Steps::ReturnAndClose(user);
    co_await finish;
}

std::string 冲锋::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                           Steps::Percent(m_StunPercent, ColorDefine::SKILL_COLOR),
                           StringExtensions::Colorful(std::to_string(m_StunRound), ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

// ---- 无畏三连 ----

void 无畏三连::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_PDP = Steps::Leveled(*config, 0, 0, skillLevel);
    m_BuffValue = Steps::Value(*config, 1);
    m_Round = Steps::Value(*config, 2);
}

engine::Task<void> 无畏三连::OnExecute(BattleUnit* user) {
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    int pdp = m_PDP;
    const int buffValue = m_BuffValue;
    const int round = m_Round;
    const float exclusiveValue = Steps::ExclusiveValue(user);
    // An exclusive value of 30 turns 120 into 150, and it also spares the user the two weakenings
    // after the return.
    if (exclusiveValue > 0) pdp += engine::SaturatingToInt(exclusiveValue);
    const SkillExtraInfo attack = SkillExtraInfo::Create(static_cast<float>(pdp), 0, damageType());
    const std::string use = user->effects().use;
    const std::string attackFX = m_AttackFX;

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto ready = Steps::Delay(user, BEFORE_RUN_MS);
    co_await ready;
    auto walk = user->MoveTo(target, Steps::MOVE_SPEED);
    co_await walk;
    for (int i = 0; i < HIT_COUNT; ++i) {
        auto strike = Steps::Strike(user);
        co_await strike;
        // Taken anew for each blow and shared by both effects, so they face the same way.
        const std::optional<engine::Quaternion> rotation = Steps::Facing(user);
        Steps::Spawn(user, attackFX, target->GetHitPosition(), rotation, HIT_FX_DESPAWN);
        Steps::Spawn(user, use, user->GetAttackPosition(), rotation, Steps::USE_FX_DESPAWN);
        // Each hit rolls its own hit and critical hit; only the last may kill.
        DamageInfo damage = BattleExecuter::CalculateDamage(attack, user, target, DamageProperty::无);
        // With a HIT_COUNT of 3, i = 0 and i = 1 set the flag and i = 2 clears it.
        damage.skipDead = i + 1 < HIT_COUNT;
        Steps::Shake(user, 0.2f, 15, 30, 90);
        // Awaited, so one blow is finished before the pause and the next strike begin.
        auto hit = target->ApplyDamage(damage);
        co_await hit;
        auto pause = Steps::Delay(user, HIT_WAIT_MS);
        co_await pause;
    }
    auto back = user->Return(Steps::MOVE_SPEED);
    co_await back;
    // With an exclusive value of 0 the user itself pays with both defence weakenings, put on one
    // after the other once it is back in place.
    if (exclusiveValue == 0) {
        for (BuffType weakening : {BuffType::物理防御削弱, BuffType::能量防御削弱}) {
            auto debuff = user->AddBuff(weakening, round, buffValue, true, false, 0);
            co_await debuff;
        }
    }
    auto closing = Steps::Closing(user);
    co_await closing;
}

std::string 无畏三连::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

// ---- 盾击 ----

void 盾击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_PDP = Steps::Leveled(*config, 0, 0, skillLevel);
    // Neither the stun chance nor its duration depends on skillLevel here; the damage does.
    m_StunPercent = Steps::Value(*config, 1);
    m_StunRound = Steps::Value(*config, 2);
}

engine::Task<void> 盾击::OnExecute(BattleUnit* user) {
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    const int stunPercent = m_StunPercent;
    const int stunRound = m_StunRound;
    const SkillExtraInfo attack = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, damageType());

    auto approach = Steps::CastAndApproach(user, target);
    co_await approach;
    auto strike = Steps::Strike(user);
    co_await strike;
    // Spawned before the hit is worked out, so the shield effect shows on a miss too.
    Steps::Spawn(user, SHIELD_ATTACK_EFFECT, user->GetAttackPosition(), Steps::Facing(user), SHIELD_FX_DESPAWN);
    const DamageInfo damage = BattleExecuter::CalculateDamage(attack, user, target, DamageProperty::无);
    Steps::Shake(user, 0.4f, 10, 10, 90);
    auto hit = target->ApplyDamage(damage);
    // Unlike in 冲锋, the hit is awaited first, so MayStun checks for a dead target after the damage
    // has been applied.
    co_await hit;
    auto stun = MayStun(user, target, damage, stunPercent, stunRound);
    co_await stun;
    auto finish = Steps::ReturnAndClose(user);
    co_await finish;
}

std::string 盾击::GetDescription() const {
    // The stun chance and duration are not passed to the text, unlike in 冲锋.
    return Steps::Describe(TYPE, Steps::Percent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

}  // namespace game
