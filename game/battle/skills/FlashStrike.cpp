/*
 * Runs a melee combo on one target: cast, a series of dashes each ending in a strike, the way
 * back, and a dodge buff for the user. RefreshValues loads the numbers and OnExecute takes them
 * through the cast, awaiting each step before the next. The target is chosen once and kept for all
 * strikes.
 */
#include "game/battle/skills/FlashStrike.hpp"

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
constexpr int BEFORE_STRIKE_MS = 100;
}  // namespace

void 闪击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_EDP = Steps::Leveled(*config, 0, 0, skillLevel);
    m_AttackCount = Steps::Value(*config, 1);
    m_BuffValue = Steps::Leveled(*config, 2, 1, skillLevel);
    m_Round = Steps::Value(*config, 3);
}

engine::Task<void> 闪击::OnExecute(BattleUnit* user) {
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    // Taken before the first suspension, so a later RefreshValues cannot alter the number of
    // strikes or the buff halfway through the cast.
    const int attackCount = m_AttackCount;
    const int buffValue = m_BuffValue;
    const int round = m_Round;
    // One record: every strike of the cast shares its uuid.
    const SkillExtraInfo attack = SkillExtraInfo::Create(0, static_cast<float>(m_EDP), damageType());
    const std::string use = user->effects().use;

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    for (int i = 0; i < attackCount; ++i) {
        // Even strikes come from the front, odd ones from behind: a count of 3 gives front,
        // behind, front. A count of 0 skips the loop, yet the user still returns and gains the
        // dodge buff.
        auto dash = i % 2 == 0 ? user->MoveTo(target, DASH_SPEED) : user->MoveToBehind(target, DASH_SPEED);
        co_await dash;
        auto settle = Steps::Delay(user, BEFORE_STRIKE_MS);
        co_await settle;
        auto strike = Steps::Strike(user);
        co_await strike;
        Steps::Spawn(user, use, user->GetAttackPosition(), Steps::Facing(user), Steps::USE_FX_DESPAWN);
        DamageInfo damage = BattleExecuter::CalculateDamage(attack, user, target, DamageProperty::无);
        // Only the last strike may start the target's death.
        damage.skipDead = i != attackCount - 1;
        Steps::Shake(user, 0.3f, 8, 20, 90);
        auto hit = target->ApplyDamage(damage);
        co_await hit;
    }
    auto back = user->Return(Steps::MOVE_SPEED);
    co_await back;
    auto dodge = user->AddBuff(BuffType::闪避率上升, round, buffValue, true, false, 0);
    co_await dodge;
    auto closing = Steps::Closing(user);
    co_await closing;
}

std::string 闪击::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR),
                           Steps::Percent(m_BuffValue, ColorDefine::MIX_DAMAGE_COLOR));
}

}  // namespace game
