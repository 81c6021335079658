/*
 * Runs one ranged attack as a coroutine: cast, shot, bullet flight, damage, debuff, closing wait.
 * RefreshValues fills the numbers from the skill's config, and both GetDescription and OnExecute
 * read them from there. OnExecute picks its target before the cast and keeps it to the end, and a
 * flight that reports false skips the damage and the debuff.
 */
#include "game/battle/skills/WeakPointShot.hpp"

#include <memory>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr float WEAK_POINT_SHOT_USE_DESPAWN = 0.5f;
constexpr float WEAK_POINT_SHOT_EXPLOSION_DESPAWN = 1;
// Waited twice per arriving shot, before and after the damage, so with the closing wait the pauses
// come to 200 + 200 + 100 = 500 ms.
constexpr int WEAK_POINT_SHOT_HIT_WAIT_MS = 200;
constexpr int WEAK_POINT_SHOT_CLOSING_WAIT_MS = 100;
}  // namespace

void 弱点射击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    // Without a config the values of the last refresh stay.
    if (!config) return;
    using skill_steps::Additions;
    m_EDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
    const int buffValue = skill_steps::Leveled(*config, 1, skillLevel, Additions::Both, 1);
    m_BuffValue = buffValue < 0 ? -buffValue : buffValue;
    m_Round = skill_steps::Leveled(*config, 2, skillLevel, Additions::None);
}

std::string 弱点射击::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(TYPE)),
                                             skill_steps::ColoredPercent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR),
                                             skill_steps::ColoredPercent(m_BuffValue, ColorDefine::ENERGY_DAMAGE_COLOR));
}

engine::Task<void> 弱点射击::OnExecute(BattleUnit* user) {
    // Copied before the first co_await, so a refresh during the cast cannot change a shot already
    // under way; m_EDP is fixed the same way in record.
    const int buffValue = m_BuffValue;
    const int round = m_Round;
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    const SkillExtraInfo record = SkillExtraInfo::Create(0, static_cast<float>(m_EDP), damageType());
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;

    // Read once before the shot: the bullet and the explosion go to where the target stood then,
    // even if it moves.
    const engine::Vector3 hitPos = target->GetHitPosition();
    user->AimAndShoot(target);
    if (user->animator) {
        auto shot = user->animator->WaitForShoot(user->battleExecuter ? &user->battleExecuter->Simulation() : nullptr);
        co_await shot;
    }
    skill_steps::Spawn(*user, user->effects().use, user->GetMuzzlePosition(), WEAK_POINT_SHOT_USE_DESPAWN);
    auto flight = skill_steps::Fly(*user, m_BulletFX, user->GetMuzzlePosition(), hitPos, BULLET_SPEED);
    if (co_await flight) {
        skill_steps::Spawn(*user, m_WeakExplosionFX, hitPos, WEAK_POINT_SHOT_EXPLOSION_DESPAWN);
        const DamageInfo actualDamage = BattleExecuter::CalculateDamage(record, user, target, DamageProperty::无);
        auto settle = skill_steps::Wait(*user, WEAK_POINT_SHOT_HIT_WAIT_MS);
        co_await settle;
        skill_steps::Shake(*user, 0.2f, 5, 15);
        auto hit = target->ApplyDamage(actualDamage);
        co_await hit;
        auto after = skill_steps::Wait(*user, WEAK_POINT_SHOT_HIT_WAIT_MS);
        co_await after;
        // Added after the damage, so the weakening does not raise this shot's own number.
        if (actualDamage.isHit)
            target->AddBuff(BuffType::能量防御削弱, round, buffValue, false, false, 0).Forget();
    }
    auto closing = skill_steps::Wait(*user, WEAK_POINT_SHOT_CLOSING_WAIT_MS);
    co_await closing;
}

}  // namespace game
