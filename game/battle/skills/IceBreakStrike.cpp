/*
 * Runs two melee skills as coroutines that share one frame: choose the nearest enemy, copy the
 * skill's numbers, move in, strike, apply damage and return. 破冰击 works out its own standing point
 * from the target's facing and sends its hits through IceHit, which does not wait for the damage
 * to finish. 电磁锤 uses the common approach and waits for its single hit before it adds the slow. In
 * both, the damage is calculated at the moment of the hit, not before the run.
 */
#include "game/battle/skills/IceBreakStrike.hpp"

#include <memory>

#include "engine/core/Transform.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/skills/MeleeSkillSteps.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/ui/ColorDefine.hpp"

namespace game {

namespace {
using Steps = MeleeSkillSteps;
constexpr float ICE_START_AHEAD = 0.5f;
constexpr float ICE_END_BEHIND = -3;
constexpr float ICE_SLIDE_SECONDS = 1;
constexpr float ICE_BREAK_STRIKE_HIT_FX_DESPAWN = 1;
constexpr float ICE_DESPAWN = 0.5f;
constexpr int ICE_BREAK_STRIKE_SECOND_HIT_WAIT_MS = 200;
constexpr int ICE_BREAK_STRIKE_SINGLE_HIT_WAIT_MS = 300;
constexpr float LIGHTNING_DESPAWN = 1;
constexpr int LIGHTNING_WAIT_MS = 500;

// One ice hit: the hit effect when it lands; the damage is left running.
bool IceHit(BattleUnit* user, BattleUnit* unit, const SkillExtraInfo& attack) {
    const DamageInfo damage = BattleExecuter::CalculateDamage(attack, user, unit, DamageProperty::无);
    if (damage.isHit)
        Steps::Spawn(user, 破冰击::ICE_BREAK_HIT_FX, unit->moveableTransform()->Position(), ICE_BREAK_STRIKE_HIT_FX_DESPAWN);
    // A miss is passed on as well; the result returned lets the caller tie its own reaction to a
    // landed hit.
    unit->ApplyDamage(damage).Forget();
    return damage.isHit;
}
}  // namespace

// ---- 破冰击 ----

void 破冰击::RefreshValues() {
    if (const std::shared_ptr<SkillConfig> config = skillConfig()) m_PDP = Steps::Leveled(*config, 0, 0, skillLevel);
}

engine::Task<void> 破冰击::OnExecute(BattleUnit* user) {
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    const SkillExtraInfo attack = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, damageType());
    const std::string use = user->effects().use;
    // Chosen before the cast, and null when there is no unit to strike behind the target, which
    // selects the shorter ending below.
    BattleUnit* secondTarget = Steps::UnitBehind(user, target);

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    engine::Transform* movable = target->moveableTransform();
    engine::Transform* facing = target->directionalTransform();
    // Ahead and behind are measured along the target's own right axis; a target without a
    // directional transform falls back to the world's right.
    const engine::Vector3 right = facing ? facing->Right() : engine::Vector3::Right();
    // With the target at x = 10 and right pointing along +x, the ice starts at 10.5 and slides to
    // 7, so it passes through the target. The user stands at the start point plus its attack
    // offset.
    const engine::Vector3 iceStart = movable->Position() + right * ICE_START_AHEAD;
    auto walk = user->MoveTo(iceStart + user->GetAttackOffset(), Steps::MOVE_SPEED);
    co_await walk;
    auto strike = Steps::Strike(user);
    co_await strike;

    Steps::Spawn(user, use, user->GetAttackPosition(), Steps::USE_FX_DESPAWN);
    // A despawn time of 0 is passed because the ice has to last through the hits; the Despawn call
    // near the end takes it away.
    engine::Transform* ice = Steps::Spawn(user, ICE_BREAK_FX, iceStart, 0);
    // The slide is not awaited: it runs for one second while the hits below are dealt. The end is
    // measured from the target's position now, after the walk.
    Steps::Slide(user, ice, movable->Position() + right * ICE_END_BEHIND, ICE_SLIDE_SECONDS);
    // Only a landed first hit shakes the view; the second hit's result is not used.
    if (IceHit(user, target, attack)) Steps::Shake(user, 0.3f, 10, 10, 90);
    if (secondTarget) {
        // With a second target the hits are 200 ms apart and another 200 ms follow, 400 ms in all;
        // a single hit is followed by 300 ms.
        auto before = Steps::Delay(user, ICE_BREAK_STRIKE_SECOND_HIT_WAIT_MS);
        co_await before;
        IceHit(user, secondTarget, attack);
        auto after = Steps::Delay(user, ICE_BREAK_STRIKE_SECOND_HIT_WAIT_MS);
        co_await after;
    } else {
        auto after = Steps::Delay(user, ICE_BREAK_STRIKE_SINGLE_HIT_WAIT_MS);
        co_await after;
    }
    // The ice pointer can be null, so it is tested before it is handed to the factory.
    if (ice) EffectFactory::Despawn(ice, ICE_DESPAWN);
    auto finish = Steps::ReturnAndClose(user);
    co_await finish;
}

std::string 破冰击::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

// ---- 电磁锤 ----

void 电磁锤::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    // Only the damage percentage depends on the skill level; the slow's strength and its rounds
    // are plain config values.
    m_PDP = Steps::Leveled(*config, 0, 0, skillLevel);
    m_BuffValue = Steps::Value(*config, 1);
    m_Round = Steps::Value(*config, 2);
}

engine::Task<void> 电磁锤::OnExecute(BattleUnit* user) {
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    const SkillExtraInfo attack = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, damageType());
    // These copies are made before the first co_await, so a later RefreshValues does not alter a
    // strike already under way.
    const int buffValue = m_BuffValue;
    const int round = m_Round;
    const std::string lightning = m_LightningAttackFX;

    auto approach = Steps::CastAndApproach(user, target);
    co_await approach;
    // Read after the approach and before the blow, so the lightning appears where the target stood
    // when the strike began.
    const engine::Vector3 hitPosition = target->GetHitPosition();
    auto strike = Steps::Strike(user);
    co_await strike;
    Steps::Spawn(user, lightning, hitPosition, LIGHTNING_DESPAWN);
    auto charge = Steps::Delay(user, LIGHTNING_WAIT_MS);
    co_await charge;
    // Calculated after the 500 ms charge, so it uses the state both units have when the lightning
    // hits.
    const DamageInfo damage = BattleExecuter::CalculateDamage(attack, user, target, DamageProperty::无);
    Steps::Shake(user, 0.2f, 7, 15, 90);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
    // Added after the damage has been fully applied, so the slow cannot influence the hit that
    // brings it.
    if (damage.isHit) target->AddBuff(BuffType::速度下降, round, buffValue, false, false, 0).Forget();
    auto back = user->Return(Steps::MOVE_SPEED);
    co_await back;
}

std::string 电磁锤::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

}  // namespace game
