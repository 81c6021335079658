/*
 * Carries out the basic attack and two shooting variants of it. The static Execute methods of the
 * first two look up the registered skill object and run the attack on it, so other scripts can
 * start one without holding an instance. A single attack branches on the unit's attack animation
 * into walk and strike or aim and shoot, with its damage fixed beforehand. The volley and the
 * shell share OpenFire, then send bullets through Fly and calculate damage when each one lands.
 * Bullets are spawned for one flight and returned to the pool at its end.
 */
#include "game/battle/skills/NormalAttack.hpp"

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/skills/GunnerShot.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/CommonUtils.hpp"

namespace game {

namespace {
constexpr int FINISHER_ID = 90003;  // stronger normal attacks on a weakened target
constexpr int SLOWING_ID = 41001;   // with exclusive gear: normal attacks slow the target
constexpr double FINISHER_HP_RATIO = 0.3;
constexpr int SLOW_ROUNDS = 3;
constexpr int SLOW_VALUE = 40;
constexpr float NORMAL_ATTACK_USE_FX_DESPAWN = 0.5f;
constexpr float ROCKET_MUZZLE_DESPAWN = 1;
constexpr float VOLLEY_FLIGHT_SECONDS = 0.35f;
constexpr float FRAGMENT_FLIGHT_SECONDS = 0.2f;
constexpr float MISS_FLIGHT_SECONDS = 0.5f;
constexpr int NORMAL_ATTACK_CLOSING_WAIT_MS = 100;
constexpr const char* ROCKET_MUZZLE_FX = "RocketMuzzleFX";

// The hp ratio in double precision, so that exactly 30 % compares equal to 0.3.
bool IsWeakened(const BattleUnit* target) {
    // The maxHp check keeps the division from running on 0; such a target is never weakened. With
    // maxHp 300, 90 hp qualifies and 91 does not. A float quotient for 90 would come out slightly
    // above the double 0.3 and fail.
    return target->maxHp > 0 &&
           static_cast<double>(target->hp) / static_cast<double>(target->maxHp) <= FINISHER_HP_RATIO;
}

// A unit without character data matches no id, so it gets none of the id-bound bonuses.
bool HasId(const BattleUnit* unit, int id) { return unit->characterData && unit->characterData->id == id; }

float TimeScale(const BattleUnit* user) { return user->battleExecuter ? user->battleExecuter->timeScale : 1.0f; }


engine::SimulationContext* Battle(BattleUnit* user) {
    return user->battleExecuter ? &user->battleExecuter->Simulation() : nullptr;
}

engine::Transform* Spawn(BattleUnit* user, const std::string& name, engine::Vector3 position,
                         std::optional<engine::Quaternion> rotation, float despawn) {
    // An empty name gives null just as a missing battle does, and the flights below treat null as
    // no bullet to show.
    if (!user->battleExecuter || name.empty()) return nullptr;
    return user->battleExecuter->SpawnEffect(name, position, rotation, despawn);
}

void Shake(BattleUnit* user) {
    if (user->battleExecuter) user->battleExecuter->ShakeScreen(0.1f, 5, 10, 90, false);
}

engine::Task<void> Pause(BattleUnit* user, int milliseconds) {
    if (!user->battleExecuter) co_return;
    auto wait = user->battleExecuter->Delay(milliseconds);
    co_await wait;
}

// Moves the bullet to `position` in `seconds` of battle time and returns it to the pool.
engine::Task<void> Fly(BattleUnit* user, engine::Transform* bullet, engine::Vector3 position, float seconds,
                       engine::Ease ease) {
    // A missing bullet counts as arrived at once, so the caller's damage still follows, only
    // without a flight.
    if (!bullet) co_return;
    engine::Tween flight = engine::Tweens::Move(bullet, position, seconds).SetEase(ease).SetTimeScale(TimeScale(user));
    auto arrived = flight.AwaitCompletionAsync();
    co_await arrived;
    // The pointer must not be used after this, since the pool may hand the object out again.
    EffectFactory::Despawn(bullet);
}

using gunner::LivingEnemies;

// The shared opening of a volley and a shell: cast, aim, fire, and the normal-attack event once.
engine::Task<engine::Vector3> OpenFire(BattleUnit* user, BattleUnit* target) {
    auto cast = user->Cast(BattleUnit::DEFAULT_CAST_FX);
    co_await cast;
    auto aim = user->BeginAim(target);
    co_await aim;
    if (user->animator) user->animator->Play(user->attackAnimation, TimeScale(user));
    // Position and rotation are read while the unit is still aiming; EndAim comes only after both
    // have been used.
    const engine::Vector3 muzzle = user->GetMuzzlePosition();
    Spawn(user, ROCKET_MUZZLE_FX, muzzle, user->GetMuzzleRotation(), ROCKET_MUZZLE_DESPAWN);
    // Raised here and not per bullet, so a volley at several targets counts as one normal attack.
    // It fires before any bullet has landed.
    user->onNormalAttack.Invoke(user, target);
    user->EndAim();
    co_return muzzle;
}

// Needs a bullet that is not null, which ShootMiss checks before calling.
engine::Task<void> MissPath(BattleUnit* user, engine::Transform* bullet) {
    const engine::Vector3 from = user->GetTransform()->Position();
    RandomSource rng = DrawSource(*user);
    const float side = user->unitForce() == UnitForce::Blue ? 1.0f : -1.0f;
    // The end point lies 0.5 to 1.5 to the side of the shooter, towards larger x for Blue and
    // smaller x otherwise: a Blue unit at x -3 gets an x between -2.5 and -1.5.
    const float x = from.x + side * std::uniform_real_distribution<float>(0.5f, 1.5f)(rng);
    const float y = std::uniform_real_distribution<float>(from.y - 1, from.y - 0.2f)(rng);
    const engine::Vector3 miss{x, y, 0};
    const engine::Vector3 start = bullet->Position();
    // The midpoint is lifted by 1 to bend the path: from (0, 2) to (2, 0) it is (1, 2) and not (1,
    // 1).
    const engine::Vector3 middle = (start + miss) * 0.5f + engine::Vector3{0, 1, 0};
    // Both callbacks hold the raw bullet pointer, so the bullet may go back to the pool only after
    // the path has completed.
    engine::Tween path = engine::Tweens::Path([bullet] { return bullet->Position(); },
                                              [bullet](engine::Vector3 p) { bullet->SetPosition(p); }, {middle, miss},
                                              MISS_FLIGHT_SECONDS, engine::PathType::CatmullRom, 10);
    path.SetTarget(bullet).SetTimeScale(TimeScale(user));
    auto done = path.AwaitCompletionAsync();
    co_await done;
    EffectFactory::Despawn(bullet);
}
}  // namespace

// ---- 普通攻击 ----

SkillExtraInfo 普通攻击::GetSkillExtraInfo(DamageType damageType, float damageRate) {
    // Cuts the fraction of each share separately. A rate of 1.25 gives 125 for a single type, but
    // 62 and 62 for the mixed one, since 62.5 is cut twice.
    auto percent = [](float value) { return std::trunc(value); };
    float pdp = 0;
    float edp = 0;
    if (damageType == DamageType::能量) {
        edp = percent(damageRate * 100);
    } else if (damageType == DamageType::混合) {
        pdp = percent(damageRate * 50);
        edp = percent(damageRate * 50);
    } else {
        // Any type other than energy or mixed puts the whole rate on the physical side.
        pdp = percent(damageRate * 100);
    }
    SkillExtraInfo info = SkillExtraInfo::Create(pdp, edp, damageType);
    // Set after Create because the flag is not among its arguments. A record built directly, as in
    // 碎裂弹, does not get it here.
    info.isNormalAttack = true;
    return info;
}

engine::Task<void> 普通攻击::Execute(BattleUnit* user, float damageRate, bool skipDead, bool skipAttackTrigger,
                                     bool skipShootTrigger) {
    // The cast also covers a null from FindSkill; either way the task ends without an attack.
    auto* skill = dynamic_cast<普通攻击*>(SkillFactory::FindSkill(TYPE));
    if (!skill) co_return;
    auto attack = skill->Attack(user, damageRate, skipDead, skipAttackTrigger, skipShootTrigger);
    co_await attack;
}

engine::Task<void> 普通攻击::Attack(BattleUnit* user, float damageRate, bool skipDead, bool skipAttackTrigger,
                                    bool skipShootTrigger) {
    // Outside a battle there is no enemy to look for, and the attack ends before any animation.
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    auto attack = Execute(user, target, damageRate, skipDead, skipAttackTrigger, skipShootTrigger);
    co_await attack;
}

engine::Task<void> 普通攻击::Execute(BattleUnit* user, BattleUnit* target, float damageRate, bool skipDead,
                                     bool skipAttackTrigger, bool skipShootTrigger) {
    if (!user || !target) co_return;
    // Adds a full 100 %: a rate of 1 becomes 2, so the record below gets 200, or 100 and 100 for
    // mixed damage. This must come before GetSkillExtraInfo, which reads the final rate.
    if (HasId(user, FINISHER_ID) && IsWeakened(target)) damageRate += 1;
    if (user->characterData) {
        const float exclusiveValue = user->characterData->GetExclusiveValue();
        if (exclusiveValue > 0 && user->characterData->id == SLOWING_ID) {
            // The exclusive value is a percentage: 25 raises a rate of 1 to 1.25.
            damageRate += exclusiveValue * 0.01f;
            // Added before the damage is calculated and without waiting, so the slow does not
            // depend on whether the attack hits.
            target->AddBuff(BuffType::速度下降, SLOW_ROUNDS, SLOW_VALUE, false, false, 0).Forget();
        }
    }
    const SkillExtraInfo extraInfo = GetSkillExtraInfo(user->damageType(), damageRate);
    const AttackEffects effects = user->effects();
    // Damage and hit position are fixed before the walk or the shot, so later changes to either
    // unit do not alter them. The volley and the shell calculate on landing instead.
    DamageInfo damage = BattleExecuter::CalculateDamage(extraInfo, user, target, DamageProperty::无);
    damage.skipDead = skipDead;
    const engine::Vector3 hitPosition = target->GetHitPosition();
    const float timeScale = TimeScale(user);

    if (user->attackAnimation == AnimationType::Attack || user->attackAnimation == AnimationType::DoubleAttack) {
        auto walk = user->MoveTo(target, MOVE_SPEED);
        co_await walk;
        if (user->animator) {
            user->animator->Play(user->attackAnimation, timeScale);
            auto strike = user->animator->WaitForAttack(Battle(user));
            co_await strike;
        }
        // Raised at the attack event and before the damage. Each branch obeys its own flag, so
        // skipShootTrigger has no effect on a melee unit.
        if (!skipAttackTrigger) user->onNormalAttack.Invoke(user, target);
        engine::Transform* facing = user->directionalTransform();
        Spawn(user, effects.use, user->GetAttackPosition(),
              facing ? std::optional<engine::Quaternion>(facing->Rotation()) : std::nullopt, NORMAL_ATTACK_USE_FX_DESPAWN);
        Shake(user);
        auto hit = target->ApplyDamage(damage);
        co_await hit;
        // With skipDead the walk home is left running and the caller continues right after the
        // hit; otherwise the attack ends only when the unit is back.
        if (skipDead) {
            user->Return(MOVE_SPEED).Forget();
        } else {
            auto back = user->Return(MOVE_SPEED);
            co_await back;
        }
    } else if (user->attackAnimation == AnimationType::Shoot || user->attackAnimation == AnimationType::DoubleShoot) {
        user->AimAndShoot(target);
        if (user->animator) {
            // The wait holds back the event, the muzzle effect and the bullet until the animation
            // releases the shot.
            auto shot = user->animator->WaitForShoot(Battle(user));
            co_await shot;
        }
        if (!skipShootTrigger) user->onNormalAttack.Invoke(user, target);
        const engine::Vector3 muzzle = user->GetMuzzlePosition();
        Spawn(user, effects.use, muzzle, std::nullopt, NORMAL_ATTACK_USE_FX_DESPAWN);
        if (engine::Transform* bullet = Spawn(user, effects.bullet, muzzle, std::nullopt, 0)) {
            // The third argument is a speed here, not a duration, because of SetSpeedBased below:
            // a distance of 20 at speed 10 would take 2 seconds. Volley bullets take a fixed time
            // instead.
            engine::Tween flight = engine::Tweens::Move(bullet, hitPosition, BULLET_SPEED);
            flight.SetSpeedBased().SetEase(engine::Ease::Linear).SetTimeScale(timeScale);
            auto arrived = flight.AwaitCompletionAsync();
            co_await arrived;
            EffectFactory::Despawn(bullet);
        }
        Shake(user);
        auto hit = target->ApplyDamage(damage);
        co_await hit;
    }
}

engine::Task<void> 普通攻击::OnExecute(BattleUnit* user) {
    // The plain case: the full rate of 1 with no skips, so the event is raised and a melee unit's
    // return is awaited.
    auto attack = Execute(user, 1, false, false, false);
    co_await attack;
}

// ---- 多重普通攻击 ----

engine::Task<void> 多重普通攻击::Execute(BattleUnit* user, int targetCount, SkillExtraInfo extraInfo) {
    auto* skill = dynamic_cast<多重普通攻击*>(SkillFactory::FindSkill(TYPE));
    if (!skill) co_return;
    auto volley = skill->Volley(user, targetCount, extraInfo);
    co_await volley;
}

engine::Task<void> 多重普通攻击::Volley(BattleUnit* user, int targetCount, SkillExtraInfo extraInfo) {
    const std::vector<BattleUnit*> candidates = LivingEnemies(user);
    if (candidates.empty()) co_return;
    RandomSource rng = DrawSource(*user);
    const std::vector<BattleUnit*> targets = CommonUtils::RandomElements(candidates, targetCount, rng);
    // targets[0] is needed for the aim, so an empty draw ends here, before the cast.
    if (targets.empty()) co_return;
    // The unit turns to the first drawn target only; all bullets leave from the muzzle position
    // found there.
    auto opening = OpenFire(user, targets[0]);
    const engine::Vector3 muzzle = co_await opening;
    const std::string bulletName = user->effects().bullet;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        engine::Transform* bullet = Spawn(user, bulletName, muzzle, std::nullopt, 0);
        // All shots but the last are left running, so the bullets fly together and the volley
        // waits for the last one alone.
        if (i + 1 < targets.size()) {
            ShootAction(user, targets[i], bullet, extraInfo).Forget();
            continue;
        }
        // Each missing target becomes a stray bullet: a count of 5 with 3 targets gives 2. They
        // start before the last shot is awaited; after it they would leave late.
        for (int miss = static_cast<int>(targets.size()); miss < targetCount; ++miss)
            if (engine::Transform* missed = Spawn(user, bulletName, muzzle, std::nullopt, 0)) ShootMiss(user, missed);
        auto last = ShootAction(user, targets[i], bullet, extraInfo);
        co_await last;
    }
    auto closing = Pause(user, NORMAL_ATTACK_CLOSING_WAIT_MS);
    co_await closing;
}

engine::Task<void> 多重普通攻击::ShootAction(BattleUnit* user, BattleUnit* target, engine::Transform* bullet,
                                             SkillExtraInfo extraInfo) {
    // The hit position is read at the start, so a target that moves during the flight does not
    // draw the bullet after it.
    auto flight = Fly(user, bullet, target->GetHitPosition(), VOLLEY_FLIGHT_SECONDS, engine::Ease::Linear);
    co_await flight;
    // Checked on landing, so hp lost during the flight counts. It raises the physical share alone,
    // 100 to 200, and only in this shot's own copy of the record.
    if (HasId(user, FINISHER_ID) && IsWeakened(target)) extraInfo.physicalDamagePercentage += 100;
    const DamageInfo damage = BattleExecuter::CalculateDamage(extraInfo, user, target, DamageProperty::无);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
}

void 多重普通攻击::ShootMiss(BattleUnit* user, engine::Transform* bullet) {
    // Nobody waits for the stray bullet; MissPath returns it to the pool itself.
    if (bullet) MissPath(user, bullet).Forget();
}

engine::Task<void> 多重普通攻击::OnExecute(BattleUnit* user) {
    // The default volley asks for two targets at the full rate, with the split that fits the
    // unit's damage type.
    auto volley = Execute(user, 2, 普通攻击::GetSkillExtraInfo(user->damageType(), 1));
    co_await volley;
}

// ---- 碎裂弹 ----

engine::Task<void> 碎裂弹::Execute(BattleUnit* user) {
    BattleUnit* target = user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
    if (!target) co_return;
    auto opening = OpenFire(user, target);
    const engine::Vector3 muzzle = co_await opening;
    const std::string bulletName = user->effects().bullet;
    engine::Transform* shell = Spawn(user, bulletName, muzzle, std::nullopt, 0);
    // The shell is physical at 100 % whatever the unit's own damage type is.
    const SkillExtraInfo extraInfo = SkillExtraInfo::Create(100, 0, DamageType::物理);
    auto shot = ShootAction(user, target, shell, extraInfo, nullptr);
    co_await shot;

    // Collected again after the shell's hit, so enemies it killed are left out. The first target
    // is not excluded: if it survived, the fragment may strike it too.
    const std::vector<BattleUnit*> living = LivingEnemies(user);
    RandomSource rng = DrawSource(*user);
    if (BattleUnit* other = CollectionExtensions::RandomElement(&living, rng)) {
        // The fragment starts at the struck target and not at the muzzle, which makes it look like
        // a bounce.
        engine::Transform* fragment = Spawn(user, bulletName, target->GetHitPosition(), std::nullopt, 0);
        auto bounce = Fly(user, fragment, other->GetHitPosition(), FRAGMENT_FLIGHT_SECONDS, engine::Ease::OutQuad);
        co_await bounce;
        // Rank 0 stands in for a unit without character data.
        const int rank = user->characterData ? user->characterData->GetSuitRank(EquipmentSuitName::碎裂弹) : 0;
        const std::shared_ptr<EquipmentSuitConfig> suit =
            ConfigLoader::GetEquipmentSuitConfigByName(EquipmentSuitName::碎裂弹);
        // Without a suit config the percentage is 0, but the fragment still flies and its hit is
        // still applied.
        const float percentage = suit ? suit->GetSuitValueByRank(rank) : 0.0f;
        const SkillExtraInfo fragmentInfo = SkillExtraInfo::Create(percentage, 0, DamageType::物理);
        const DamageInfo damage = BattleExecuter::CalculateDamage(fragmentInfo, user, other, DamageProperty::无);
        auto hit = other->ApplyDamage(damage);
        co_await hit;
    }
    // Reached with or without a second enemy, so the skill closes with the same pause.
    auto closing = Pause(user, NORMAL_ATTACK_CLOSING_WAIT_MS);
    co_await closing;
}

engine::Task<void> 碎裂弹::ShootAction(BattleUnit* user, BattleUnit* target, engine::Transform* bullet,
                                       SkillExtraInfo extraInfo, std::function<void(BattleUnit*)> onHitCallback) {
    auto flight = Fly(user, bullet, target->GetHitPosition(), VOLLEY_FLIGHT_SECONDS, engine::Ease::Linear);
    co_await flight;
    const DamageInfo damage = BattleExecuter::CalculateDamage(extraInfo, user, target, DamageProperty::无);
    auto hit = target->ApplyDamage(damage);
    co_await hit;
    // Runs after the damage has been applied, and only for a shot that hit. An empty function, as
    // Execute passes, is skipped.
    if (damage.isHit && onHitCallback) onHitCallback(target);
}

engine::Task<void> 碎裂弹::OnExecute(BattleUnit* user) {
    auto shell = Execute(user);
    co_await shell;
}

}  // namespace game
