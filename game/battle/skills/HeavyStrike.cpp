/*
 * Runs one melee blow as a coroutine: find a target, fix the damage, cast and run up, strike, then
 * apply the damage and go back. The percentage comes from RefreshValues, which must have run
 * before OnExecute or GetDescription reads it. Each step is awaited before the next starts, so the
 * damage lands 200 ms after the effect appears.
 */
#include "game/battle/skills/HeavyStrike.hpp"

#include <memory>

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
constexpr float HEAVY_ATTACK_DESPAWN = 0.8f;
constexpr int BEFORE_BLOW_MS = 200;
}  // namespace

void 重击::RefreshValues() {
    // Without a config the previous percentage stays, which is 0 on a fresh skill.
    if (const std::shared_ptr<SkillConfig> config = skillConfig()) m_PDP = Steps::Leveled(*config, 0, 0, skillLevel);
}

engine::Task<void> 重击::OnExecute(BattleUnit* user) {
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    // Copied before the first co_await, so no code after a suspension reads a member of the skill.
    const std::string heavyAttackFX = m_HeavyAttackFX;
    // Settled now: what changes on either side during the approach does not change the blow.
    const DamageInfo damage = BattleExecuter::CalculateDamage(
        SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, damageType()), user, target, DamageProperty::无);

    auto approach = Steps::CastAndApproach(user, target);
    co_await approach;
    auto strike = Steps::Strike(user);
    co_await strike;
    Steps::Spawn(user, heavyAttackFX, user->GetAttackPosition(), Steps::Facing(user), HEAVY_ATTACK_DESPAWN);
    auto windUp = Steps::Delay(user, BEFORE_BLOW_MS);
    co_await windUp;
    Steps::Shake(user, 0.2f, 5, 15, 90);
    auto blow = target->ApplyDamage(damage);
    co_await blow;
    auto finish = Steps::ReturnAndClose(user);
    co_await finish;
}

std::string 重击::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR));
}

}  // namespace game
