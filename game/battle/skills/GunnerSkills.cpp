/*
 * Implements four gunner skills on top of the helpers in gunner. Each RefreshValues reads the
 * skill's row into members, and each OnExecute picks its targets, plays the cast, aims and fires,
 * flies the bullet and applies the damage. Values needed after a suspension are generally copied
 * or built into a SkillExtraInfo first. They differ chiefly in pacing: 连射 lets its bullets
 * overlap, while 风暴射击 waits for every hit before it picks the next target.
 */
#include "game/battle/skills/GunnerSkills.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/skills/GunnerShot.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr int BURST_INTERVAL_MS = 200;
constexpr int GUNNER_SKILLS_CLOSING_WAIT_MS = 100;
// The largest int stands for a buff without a practical end.
constexpr int ENDLESS_ROUNDS = std::numeric_limits<int>::max();
constexpr const char* CONCEALMENT_BONUS = "30%";

std::string EnergyPercent(int value) { return gunner::Percent(value, ColorDefine::ENERGY_DAMAGE_COLOR); }

}  // namespace

// ---- 连射 ----

void 连射::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_EDP = gunner::Leveled(*config, skillLevel, 0, 0, 0);
    m_ShootCount = gunner::Value(*config, 1);
}

engine::Task<void> 连射::OnExecute(BattleUnit* user) {
    const int shootCount = m_ShootCount;
    BattleUnit* target = gunner::Nearest(user);
    if (!target) co_return;
    const SkillExtraInfo extraInfo = SkillExtraInfo::Create(0, static_cast<float>(m_EDP), damageType());
    // Shared ownership, because shots started with Forget may still be running when OnExecute
    // moves on; each holds its own pointer to the flag.
    auto burst = std::make_shared<Burst>();
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto aim = user->BeginAim(target);
    co_await aim;
    for (int i = 0; i < shootCount; ++i) {
        auto shot = gunner::PlayShot(user);
        co_await shot;
        // With three shots, the first two are launched without waiting for their hits, with a 200
        // ms pause after each, and the third is awaited. That keeps the burst quick while the cast
        // still waits for the last hit.
        if (i < shootCount - 1) {
            burst->skipDead = true;
            ShootAction(user, target, extraInfo, burst).Forget();
            auto interval = gunner::Delay(user, BURST_INTERVAL_MS);
            co_await interval;
        } else {
            // Changes the flag for the whole burst and not just for this shot: an earlier bullet
            // still in flight will also read false when it lands.
            burst->skipDead = false;
            user->EndAim();
            auto last = ShootAction(user, target, extraInfo, burst);
            co_await last;
        }
    }
    auto closing = gunner::Delay(user, GUNNER_SKILLS_CLOSING_WAIT_MS);
    co_await closing;
}

engine::Task<void> 连射::ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo,
                                     std::shared_ptr<const Burst> burst) {
    // Whether the bullet could be spawned is ignored here: the damage is applied either way,
    // unlike in 掩护射击.
    auto flight = gunner::FlyBullet(user, user->effects().bullet, target->GetHitPosition(), BULLET_SPEED);
    co_await flight;
    DamageInfo info = gunner::Damage(extraInfo, user, target);
    // Read on landing and not at launch, so the shot follows the state the burst has by then.
    info.skipDead = burst->skipDead;
    gunner::Shake(user, 0.1f, 5, 15);
    auto hit = target->ApplyDamage(info);
    co_await hit;
}

std::string 连射::GetDescription() const {
    return StringExtensions::TranslateFormat(gunner::DescriptionKey(TYPE), EnergyPercent(m_EDP));
}

// ---- 掩护射击 ----

void 掩护射击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_EDP = gunner::Leveled(*config, skillLevel, 0, 0, 0);
    m_BuffValue = gunner::Value(*config, 1);
    m_Round = gunner::Value(*config, 2);
}

engine::Task<void> 掩护射击::OnExecute(BattleUnit* user) {
    const int buffValue = m_BuffValue;
    const int round = m_Round;
    BattleUnit* target = gunner::Nearest(user);
    if (!target) co_return;
    const SkillExtraInfo extraInfo = SkillExtraInfo::Create(0, static_cast<float>(m_EDP), damageType());
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    // Fixed before the shot, so bullet and smoke share one point even if the target moves.
    const engine::Vector3 hitPos = target->GetHitPosition();
    user->AimAndShoot(target);
    auto shot = gunner::AwaitShot(user);
    co_await shot;
    auto flight = gunner::FlyBullet(user, m_BulletFX03, hitPos, BULLET_SPEED);
    // Without a bullet the skill ends here, with no damage and no debuff. Success also proves that
    // there is a battle, which the smoke effect below relies on.
    if (!co_await flight) co_return;
    // The hit is computed before the pause and applied after it, so smoke, damage and debuff all
    // follow the same isHit result.
    const DamageInfo info = gunner::Damage(extraInfo, user, target);
    if (info.isHit) user->battleExecuter->SpawnEffect(m_SmokeFX, hitPos, 1);
    auto pause = gunner::Delay(user, 200);
    co_await pause;
    gunner::Shake(user, 0.2f, 5, 15);
    auto hit = target->ApplyDamage(info);
    co_await hit;
    if (info.isHit) {
        auto debuff = target->AddBuff(BuffType::命中率下降, round, buffValue, false, false, 0);
        co_await debuff;
    }
}

std::string 掩护射击::GetDescription() const {
    return StringExtensions::TranslateFormat(gunner::DescriptionKey(TYPE), EnergyPercent(m_EDP));
}

// ---- 风暴射击 ----

void 风暴射击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_EDP = gunner::Leveled(*config, skillLevel, 0, 0, 0);
    m_ShootCount = gunner::Value(*config, 1);
    m_BuffValue = gunner::Value(*config, 2);
}

engine::Task<void> 风暴射击::OnExecute(BattleUnit* user) {
    // This cast's own copies: the exclusive-gear rise belongs to this cast only.
    int edp = m_EDP;
    int buffValue = m_BuffValue;
    const int shootCount = m_ShootCount;
    // A private list that shrinks as targets die; it is not refilled during the cast.
    std::vector<BattleUnit*> enemies = gunner::LivingEnemies(user);
    if (enemies.empty()) co_return;
    if (const float exclusive = gunner::ExclusiveValue(user); exclusive > 0) {
        edp += gunner::ExclusiveBonus(exclusive);
        // Exclusive gear removes the hit penalty besides raising the damage: the StatChange below
        // then subtracts 0.
        buffValue = 0;
    }
    const SkillExtraInfo extraInfo = SkillExtraInfo::Create(0, static_cast<float>(edp), damageType());
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    {
        // The storm effect and the lowered hit both end with this block, however the loop is left.
        const gunner::ScopedEffect storm(user, m_StormMuzzleFX, user->GetFootPosition());
        // The negative delta lowers hit for all shots of the loop; a value of 20 takes 20 off and
        // gives it back when the block ends. It must stay inside the block, or the closing wait
        // would also run with the lowered statistic.
        const gunner::StatChange lowered(user, &UnitAttribute::hit, -static_cast<float>(buffValue));
        RandomSource rng = DrawSource(*user);
        for (int i = 0; i < shootCount; ++i) {
            // A new draw for each shot, so one enemy can be hit several times. The list is not
            // empty here: it was checked before the cast, and the loop breaks once the last enemy
            // is erased.
            BattleUnit* target = CollectionExtensions::RandomElement(&enemies, rng);
            auto aim = user->BeginAim(target);
            co_await aim;
            auto shot = gunner::PlayShot(user);
            co_await shot;
            if (i == shootCount - 1) user->EndAim();
            auto flight = ShootAction(user, target, extraInfo);
            // Waiting for the hit lets the death check below drop a killed target before the next
            // draw. With 5 shots and two enemies killed by the first two, the loop stops after
            // shot 2.
            co_await flight;
            if (target->isDead()) std::erase(enemies, target);
            if (enemies.empty()) {
                // The aim must also be ended on an early exit, since the call above covers just
                // the last planned shot.
                user->EndAim();
                break;
            }
        }
    }
    auto closing = gunner::Delay(user, GUNNER_SKILLS_CLOSING_WAIT_MS);
    co_await closing;
}

engine::Task<void> 风暴射击::ShootAction(BattleUnit* user, BattleUnit* target, SkillExtraInfo extraInfo) {
    const engine::Vector3 aim = target->GetHitPosition();
    auto flight = gunner::FlyBullet(user, user->effects().bullet, aim, BULLET_SPEED);
    co_await flight;
    const DamageInfo info = gunner::Damage(extraInfo, user, target);
    gunner::Shake(user, 0.2f, 5, 20);
    auto hit = target->ApplyDamage(info);
    co_await hit;
}

std::string 风暴射击::GetDescription() const {
    return StringExtensions::TranslateFormat(gunner::DescriptionKey(TYPE), EnergyPercent(m_EDP));
}

// ---- 隐蔽射击 ----

void 隐蔽射击::RefreshValues() {
    const std::shared_ptr<SkillConfig> config = skillConfig();
    if (!config) return;
    m_EDP = gunner::Leveled(*config, skillLevel, 0, 0, 0);
    m_Cri = gunner::Value(*config, 1);
}

engine::Task<void> 隐蔽射击::OnExecute(BattleUnit* user) {
    BattleUnit* target = gunner::Nearest(user);
    if (!target) co_return;
    // The exclusive bonus goes into a local, so m_Cri and the description keep the plain row
    // value. A row value of 30 and an exclusive value of 12.7 give 42.
    const int cri = m_Cri + gunner::ExclusiveBonus(gunner::ExclusiveValue(user));
    {
        // Lasts until the block closes, covering the damage calculation and the awaited hit, and
        // is taken off before the closing wait.
        const gunner::StatChange raised(user, &UnitAttribute::cri, static_cast<float>(cri));
        const SkillExtraInfo extraInfo = SkillExtraInfo::Create(0, static_cast<float>(m_EDP), damageType());
        auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
        co_await cast;
        BattleExecuter* battle = user->battleExecuter;
        // Used without a null check because Nearest returns a target only when the user has a
        // battle.
        battle->SpawnEffect(m_HiddenFX, user->GetHeadPosition(), 0.6f);
        auto pause = gunner::Delay(user, 400);
        co_await pause;
        auto conceal = user->AddBuff(BuffType::隐蔽, ENDLESS_ROUNDS, 0, false, false, 0);
        // The concealment is in place before the shot is fired. Unlike the raised statistic it is
        // not undone at the end of the block.
        co_await conceal;
        const engine::Vector3 hitPos = target->GetHitPosition();
        user->AimAndShoot(target);
        auto shot = gunner::AwaitShot(user);
        co_await shot;
        auto flight = gunner::FlyBullet(user, m_BulletFX03, hitPos, BULLET_SPEED);
        // If the bullet could not be spawned there is no hit, but the concealment stays and the
        // closing wait still runs.
        if (co_await flight) {
            const DamageInfo info = gunner::Damage(extraInfo, user, target);
            auto settle = gunner::Delay(user, 100);
            co_await settle;
            gunner::Shake(user, 0.2f, 5, 15);
            auto hit = target->ApplyDamage(info);
            co_await hit;
        }
    }
    auto closing = gunner::Delay(user, GUNNER_SKILLS_CLOSING_WAIT_MS);
    co_await closing;
}

std::string 隐蔽射击::GetDescription() const {
    return StringExtensions::TranslateFormat(gunner::DescriptionKey(TYPE), EnergyPercent(m_EDP),
                                             gunner::Percent(m_Cri, ColorDefine::BUFF_COLOR),
                                             StringExtensions::Colorful(CONCEALMENT_BONUS, ColorDefine::BUFF_COLOR));
}

}  // namespace game
