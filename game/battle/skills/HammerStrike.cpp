/*
 * Turns the skill's config row into four numbers and plays them out as a coroutine: the cast, a
 * series of walk, strike and damage rounds on one target, then the way back. RefreshValues fills
 * the members, and OnExecute copies them into locals before its first wait, so a running cast
 * keeps its numbers if the members are refreshed meanwhile. A stun can swap the target held by the
 * loop, which sends the next round to another unit.
 */
#include "game/battle/skills/HammerStrike.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/MeleeSkillSteps.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/ColorDefine.hpp"

namespace game {

namespace {
using Steps = MeleeSkillSteps;
constexpr float ATTACK_FX_DESPAWN = 1;
constexpr int AFTER_CAST_MS = 100;
constexpr int AFTER_BLOW_MS = 100;

// A living enemy other than `current` that is not stunned, at random; none without one.
BattleUnit* JumpTarget(BattleUnit* user, const BattleUnit* current) {
    std::vector<BattleUnit*> candidates;
    for (BattleUnit* unit : Steps::LivingEnemies(user))
        if (unit != current && !unit->HasBuff(BuffType::眩晕, false)) candidates.push_back(unit);
    RandomSource rng = DrawSource(*user);
    return CollectionExtensions::RandomElement(&candidates, rng);
}
}  // namespace

void 重锤出击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    // With no config attached, the previous values stay in force.
    if (!config) return;
    const int level = skillLevel;
    m_PDP = Steps::Leveled(*config, 0, 0, std::min(level, 1));
    m_AttackCount = skill_steps::Leveled(*config, 1, level, skill_steps::Additions::SecondOnly, 0);
    m_Prop = Steps::Leveled(*config, 2, 1, std::min(level, 1));
    m_Round = Steps::Value(*config, 3);
}

engine::Task<void> 重锤出击::OnExecute(BattleUnit* user) {
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    const float exclusive = Steps::ExclusiveValue(user);
    const int attackCount = m_AttackCount;
    const int round = m_Round;
    // The gear's value is cut to a whole number before it joins the stun chance: 20 with a gear
    // value of 15.7 gives 35.
    const int prop = m_Prop + (exclusive > 0 ? engine::SaturatingToInt(exclusive) : 0);
    const SkillExtraInfo attack = SkillExtraInfo::Create(static_cast<float>(m_PDP), 0, damageType());
    const std::string attackFX = m_AttackFX;
    const std::string use = user->effects().use;

    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto afterCast = Steps::Delay(user, AFTER_CAST_MS);
    co_await afterCast;
    for (int i = 0; i < attackCount; ++i) {
        auto walk = user->MoveTo(target, Steps::MOVE_SPEED);
        co_await walk;
        auto strike = Steps::Strike(user);
        co_await strike;
        Steps::Spawn(user, attackFX, target->GetHitPosition(), Steps::Facing(user), ATTACK_FX_DESPAWN);
        Steps::Spawn(user, use, user->GetAttackPosition(), Steps::Facing(user), Steps::USE_FX_DESPAWN);
        DamageInfo damage = BattleExecuter::CalculateDamage(attack, user, target, DamageProperty::无);
        // Death is held back until the last blow: with three blows, rounds 0 and 1 carry the flag
        // and round 2 does not.
        damage.skipDead = i < attackCount - 1;
        Steps::Shake(user, 0.2f, 15, 30, 90);
        auto blow = target->ApplyDamage(damage);
        co_await blow;
        // The roll comes after the damage has been applied, so a unit already dead is neither
        // stunned nor a reason to jump.
        if (Steps::Roll(user, prop) && !target->isDead()) {
            auto stun = Steps::Stun(target, round);
            co_await stun;
            // The swap takes effect at the next round's MoveTo. Without a candidate the remaining
            // blows stay on the current unit.
            if (exclusive > 0)
                if (BattleUnit* next = JumpTarget(user, target)) target = next;
        }
        auto afterBlow = Steps::Delay(user, AFTER_BLOW_MS);
        co_await afterBlow;
    }
    auto finish = Steps::ReturnAndClose(user);
    co_await finish;
}

std::string 重锤出击::GetDescription() const {
    return Steps::Describe(TYPE, engine::text::Format("{0}", m_AttackCount),
                           Steps::Percent(m_PDP, ColorDefine::PHYSICAL_DAMAGE_COLOR),
                           engine::text::Format("{0}%", m_Prop));
}

}  // namespace game
