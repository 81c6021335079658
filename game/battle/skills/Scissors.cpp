/*
 * Walks the user to the middle of the enemy side, plays one cut effect, then hits in turn each
 * enemy that was alive when the cast began. The loop compares one reading of the user's hp with
 * each target's hp just before its hit, to choose between extra damage and a share for the heal.
 * The heal is gathered over the whole loop and given once, after the user has walked back. The
 * shared value fields are copied into locals before the first wait, because another unit's refresh
 * can overwrite them during the cast.
 */
#include "game/battle/skills/Scissors.hpp"

#include <algorithm>
#include <memory>
#include <vector>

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
constexpr int SCISSORS_CAST_WAIT_MS = 600;
constexpr int CUT_WAIT_MS = 600;
constexpr float SCISSORS_SECONDS = 3;
}  // namespace

// Without a table row the fields keep what they held. The heal rate is read without the level, so
// a level up does not change it.
void 裁剪::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_EDP = Steps::Leveled(*config, 0, 0, skillLevel);
    m_HealRate = Steps::Value(*config, 1);
    m_MaxRate = Steps::Leveled(*config, 2, 1, skillLevel);
}

std::uint64_t 裁剪::WeakerBonus(std::uint64_t userHp, std::uint64_t targetHp, float rate) {
    if (userHp <= targetHp) return 0;
    // With 1000 hp against 700 at rate 20 the cap is 200, below the difference of 300, so 200 is
    // added; against 900 hp the difference of 100 is.
    const auto capped = static_cast<std::uint64_t>(engine::SaturatingToInt64(0.01f * static_cast<float>(userHp) * rate));
    return std::min(userHp - targetHp, capped);
}

engine::Task<void> 裁剪::OnExecute(BattleUnit* user) {
    const std::vector<BattleUnit*> targets = Steps::LivingEnemies(user);
    if (targets.empty()) co_return;
    const float healRate = static_cast<float>(m_HealRate);
    const float maxRate = static_cast<float>(m_MaxRate);
    // The exclusive value raises only the damage bonus; the heal cap below uses the plain rate.
    const float bonusRate = Steps::ExclusiveValue(user) + maxRate;
    const SkillExtraInfo attack = SkillExtraInfo::Create(0, static_cast<float>(m_EDP), damageType());

    auto walk = user->MoveTo(Steps::EnemyMiddle(user) + user->GetAttackOffset(), Steps::MOVE_SPEED);
    co_await walk;
    user->Cast(BattleUnit::DEFAULT_CAST_FX).Forget();
    auto castWait = Steps::Delay(user, SCISSORS_CAST_WAIT_MS);
    co_await castWait;
    // The lifetime shrinks as battle speed grows: 3 seconds become 1.5 at time scale 2.
    Steps::Spawn(user, SCISSORS_ATTACK_FX, user->GetAttackPosition(), SCISSORS_SECONDS / Steps::TimeScale(user));
    auto cutWait = Steps::Delay(user, CUT_WAIT_MS);
    co_await cutWait;
    Steps::Shake(user, 0.2f, 10, 40, 90);

    const std::uint64_t userHp = user->hp;
    // A stronger enemy that drops from 2000 to 1500 hp at heal rate 30 adds 150. If its hp went up
    // instead, the min makes the loss 0 and keeps the unsigned subtraction from wrapping.
    float heal = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        BattleUnit* target = targets[i];
        const std::uint64_t targetHp = target->hp;
        DamageInfo damage = BattleExecuter::CalculateDamage(attack, user, target, DamageProperty::无);
        // Added whether the roll hit or not: a miss is the hit's own rule.
        damage.energyDamage = SaturatingAdd(damage.energyDamage, WeakerBonus(userHp, targetHp, bonusRate));
        if (i + 1 < targets.size()) {
            target->ApplyDamage(damage).Forget();
        } else {
            auto last = target->ApplyDamage(damage);
            co_await last;
        }
        // The hp a stronger enemy lost feeds the heal.
        if (userHp < targetHp)
            heal += 0.01f * static_cast<float>(targetHp - std::min(target->hp, targetHp)) * healRate;
    }
    auto back = user->Return(Steps::MOVE_SPEED);
    co_await back;
    if (heal > 0) {
        heal = std::min(heal, 0.01f * static_cast<float>(userHp) * maxRate);
        user->ApplyHeal(static_cast<std::uint64_t>(engine::SaturatingToInt64(heal)), false, false).Forget();
    }
    auto closing = Steps::Closing(user);
    co_await closing;
}

std::string 裁剪::GetDescription() const {
    return Steps::Describe(TYPE, Steps::Percent(m_EDP, ColorDefine::MIX_DAMAGE_COLOR),
                           Steps::Percent(m_HealRate, ColorDefine::HEAL_COLOR),
                           Steps::Percent(m_MaxRate, ColorDefine::SKILL_COLOR));
}

}  // namespace game
