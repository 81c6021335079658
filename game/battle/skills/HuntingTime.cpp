/*
 * Fires a chain of bullets from the user's magazine, where each shot is awaited before a chance
 * roll decides on the next. OnExecute reads the rates set by RefreshValues, hands each shot to
 * ShootAction and moves the runner's current bullet forward as the chain goes on. The runner is
 * shared state: once the chain ends, PreparedBullets counts from the position the chain left
 * behind. That count is stored in a buff, which the next cast takes off the user and turns into a
 * higher first roll.
 */
#include "game/battle/skills/HuntingTime.hpp"

#include <memory>

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillSteps.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr float HUNTING_FX_DESPAWN = 1.5f;
constexpr float HUNTING_TIME_USE_DESPAWN = 0.5f;
constexpr int HUNTING_TIME_CLOSING_WAIT_MS = 100;

BattleUnit* Nearest(BattleUnit* user) {
    return user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
}
}  // namespace

void 狩猎时刻::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    using skill_steps::Additions;
    // Only the energy rate takes additions; both chances are read as they stand in the config. A
    // null config returns above and leaves all three values as they were.
    m_EDP = skill_steps::Leveled(*config, 0, skillLevel, Additions::Both);
    m_Prop = static_cast<float>(skill_steps::Leveled(*config, 1, skillLevel, Additions::None));
    m_PropAdded = skill_steps::Leveled(*config, 2, skillLevel, Additions::None);
}

std::string 狩猎时刻::GetDescription() const {
    return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(TYPE)),
                                             skill_steps::ColoredPercent(m_EDP, ColorDefine::ENERGY_DAMAGE_COLOR),
                                             skill_steps::ColoredPercent(m_Prop, ColorDefine::SKILL_COLOR),
                                             skill_steps::ColoredPercent(m_PropAdded, ColorDefine::SKILL_COLOR));
}

int 狩猎时刻::PreparedBullets(const BattleBehaviourRunner& runner) {
    int count = 0;
    // With the current bullet at 1, six bullets and the special one at 4, this counts 2 and 3 and
    // gives 2. If the special bullet is at or before the current one, k never meets it and the
    // count runs to the end of the magazine, here 4.
    for (int k = runner.currentBulletIndex + 1; k < runner.totalBulletCount() && k != runner.specialBulletIndex; ++k)
        ++count;
    return count;
}

engine::Task<void> 狩猎时刻::OnExecute(BattleUnit* user) {
    int edp = m_EDP;
    float baseProp = m_Prop;
    const int propAdded = m_PropAdded;
    BattleUnit* target = Nearest(user);
    // Leaving here comes before the buff is removed, so a cast without a target does not use up
    // the preparation.
    if (!target) co_return;
    if (const float exclusive = skill_steps::ExclusiveValue(*user); exclusive > 0) baseProp += exclusive;
    float prop = baseProp;
    if (const BuffBase* preparation = user->FindBuff(BuffType::狩猎准备, false)) {
        // The bonus goes into prop and not baseProp, so it counts for the first roll alone. With
        // baseProp 40, propAdded 10 and a buff value of 2, the first roll uses 60 and later ones
        // 40.
        prop += static_cast<float>(propAdded * static_cast<int>(preparation->value));
        user->RemoveBuff(BuffType::狩猎准备, false);
    }
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;

    BattleBehaviourRunner* runner = user->behaviourRunner();
    int bulletIndex = runner ? runner->currentBulletIndex : 0;
    const int totalBulletCount = runner ? runner->totalBulletCount() : 0;
    const float timeScale = user->battleExecuter ? user->battleExecuter->timeScale : 1.0f;
    // A null runner gives a count of 0, so the body can use runner unchecked. From a current index
    // of 0 or more, bulletIndex reaches the magazine's end no later than i does, so the chain
    // leaves through the break and EndAim is called.
    for (int i = 0; i < totalBulletCount;) {
        auto aim = user->BeginAim(target);
        co_await aim;
        skill_steps::Spawn(*user, m_HuntingFX, user->GetHitPosition(), HUNTING_FX_DESPAWN);
        if (user->animator) {
            user->animator->Play(user->attackAnimation, timeScale);
            auto shot = user->animator->WaitForShoot(user->battleExecuter ? &user->battleExecuter->Simulation() : nullptr);
            co_await shot;
        }
        auto shooting = ShootAction(user, target, SkillExtraInfo::Create(0, static_cast<float>(edp), damageType()));
        co_await shooting;
        // The next shot may go to another enemy; with none left, target is null and the chain
        // ends.
        if (target->isDead()) target = Nearest(user);
        bulletIndex += 1;
        RandomSource rng = DrawSource(*user);
        // The roll stands last, so it is made only when a target and a further bullet exist.
        const bool goesOn =
            target && bulletIndex < totalBulletCount && CommonUtils::HitProbability(prop, 0.0f, 100.0f, rng);
        if (!goesOn) {
            user->EndAim();
            break;
        }
        // The chained shot spends the next bullet; only the special one keeps the skill's rate.
        if (!runner->bulletItems()[static_cast<std::size_t>(bulletIndex)]->isSpecial()) edp = FULL_RATE;
        // bulletIndex was already raised for the roll; the runner follows only now that the shot
        // is certain, and currentBullet() then means the bullet being spent.
        runner->currentBulletIndex += 1;
        runner->currentBullet()->SetIsFilled(false);
        prop = baseProp;
        i += 1;
    }
    auto closing = skill_steps::Wait(*user, HUNTING_TIME_CLOSING_WAIT_MS);
    co_await closing;
    if (!runner) co_return;
    // Counted after the loop, so bullets spent by the chain are left out. A special bullet
    // directly after the current one gives 0 and no buff is added.
    if (const int count = PreparedBullets(*runner); count > 0)
        user->AddBuff(BuffType::狩猎准备, BuffBase::ENDLESS_ROUND, count, true, false, 0).Forget();
}

engine::Task<void> 狩猎时刻::ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo) {
    // The end point is fixed when the shot leaves, so the bullet flies to where the target was
    // then.
    const engine::Vector3 end = target->GetHitPosition();
    skill_steps::Spawn(*user, user->effects().use, user->GetMuzzlePosition(), HUNTING_TIME_USE_DESPAWN);
    auto flight = skill_steps::Fly(*user, user->effects().bullet, user->GetMuzzlePosition(), end, BULLET_SPEED);
    co_await flight;
    // Calculated after the flight, so changes to either unit while the bullet was in the air
    // count.
    const DamageInfo damage = BattleExecuter::CalculateDamage(extraInfo, user, target, DamageProperty::无);
    skill_steps::Shake(*user, 0.2f, 5, 20);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
}

}  // namespace game
