/*
 * Supplies the building blocks that gunner skills string together: reading row values, waiting for
 * the shot, flying a bullet, computing a hit and listing enemies. The waits are coroutines that
 * the caller awaits in turn, normally PlayShot, then FlyBullet, then Damage. Many helpers tolerate
 * a missing battle or animator by doing nothing or returning a neutral value. StatChange and
 * ScopedEffect tie a temporary change to a scope, so that leaving it undoes the change.
 */
#include "game/battle/skills/GunnerShot.hpp"

#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game::gunner {

namespace {
constexpr float USE_FX_DESPAWN = 0.5f;

int GunnerShotAt(const std::vector<int>& values, int index) {
    // The sign is tested before the cast to size_t, since a negative index would turn into a huge
    // one. Out of range reads as 0, which lets callers pass -1 for no addition.
    return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[static_cast<std::size_t>(index)]
                                                                          : 0;
}
}  // namespace

int Value(const SkillConfig& config, std::size_t index) { return GunnerShotAt(config.values, static_cast<int>(index)); }

// The additions build up: level 2 receives both. With a base of 100, a first addition of 20 and a
// second of 30, levels 0, 1 and 2 give 100, 120 and 150.
int Leveled(const SkillConfig& config, int level, std::size_t index, int a1, int a2) {
    int value = Value(config, index);
    if (level >= 1) value += GunnerShotAt(config.addition1.values, a1);
    if (level >= 2) value += GunnerShotAt(config.addition2.values, a2);
    return value;
}

float ExclusiveValue(const BattleUnit* user) {
    return user->characterData ? user->characterData->GetExclusiveValue() : 0.0f;
}

int ExclusiveBonus(float exclusive) { return exclusive > 0 ? engine::SaturatingToInt(exclusive) : 0; }

float TimeScale(const BattleUnit* user) { return user->battleExecuter ? user->battleExecuter->timeScale : 1.0f; }

engine::Task<void> Delay(BattleUnit* user, int milliseconds) {
    if (!user->battleExecuter) co_return;
    auto wait = user->battleExecuter->Delay(milliseconds);
    co_await wait;
}

engine::Task<void> AwaitShot(BattleUnit* user) {
    SimpleSkeletonAnimator* animator = user->animator.Get();
    if (!animator) co_return;
    auto shot = animator->WaitForShoot(user->battleExecuter ? &user->battleExecuter->Simulation() : nullptr);
    co_await shot;
}

engine::Task<void> PlayShot(BattleUnit* user) {
    // Play comes before the wait, which listens to the animation now running. Without an animator
    // both steps are skipped and the shot counts as fired at once.
    if (SimpleSkeletonAnimator* animator = user->animator.Get()) animator->Play(user->attackAnimation, TimeScale(user));
    auto shot = AwaitShot(user);
    co_await shot;
}

engine::Task<bool> FlyFromMuzzle(BattleUnit* user, const std::string& bullet, engine::Vector3 aim, float speed) {
    BattleExecuter* battle = user->battleExecuter;
    if (!battle) co_return false;
    // The -1 asks for no automatic despawn, because the length of the flight is not known here;
    // the Despawn after the awaited flight takes its place.
    engine::Transform* flying = battle->SpawnEffect(bullet, user->GetMuzzlePosition(), -1);
    if (!flying) co_return false;
    engine::Tween flight = engine::Tweens::Move(flying, aim, speed);
    // With speed-based timing the speed argument is units per second: 50 units at speed 25 take 2
    // seconds at time scale 1. The battle's scale is read once, at the start of the flight.
    flight.SetSpeedBased().SetEase(engine::Ease::Linear).SetTimeScale(battle->timeScale);
    auto arrived = flight.AwaitCompletionAsync();
    co_await arrived;
    EffectFactory::Despawn(flying, 0);
    co_return true;
}

engine::Task<bool> FlyBullet(BattleUnit* user, const std::string& bullet, engine::Vector3 aim, float speed) {
    if (user->battleExecuter) user->battleExecuter->SpawnEffect(user->effects().use, user->GetMuzzlePosition(), USE_FX_DESPAWN);
    auto flight = FlyFromMuzzle(user, bullet, aim, speed);
    // The result comes from FlyFromMuzzle alone; a missing use effect does not make it false.
    co_return co_await flight;
}

void Shake(BattleUnit* user, float duration, float strength, int vibrato) {
    if (user->battleExecuter) user->battleExecuter->ShakeScreen(duration, strength, vibrato, 90, false);
}

BattleUnit* Nearest(BattleUnit* user) {
    return user->battleExecuter ? user->battleExecuter->FindNearestEnemy(user) : nullptr;
}

DamageInfo Damage(const SkillExtraInfo& extraInfo, BattleUnit* user, BattleUnit* target) {
    return BattleExecuter::CalculateDamage(extraInfo, user, target, DamageProperty::无);
}

std::vector<BattleUnit*> LivingEnemies(const BattleUnit* user) {
    std::vector<BattleUnit*> living;
    if (!user->battleExecuter) return living;
    // The list is a snapshot: units that die later stay in it until the caller removes them.
    for (BattleUnit* unit : user->battleExecuter->allUnits())
        if (unit && unit->unitForce() != user->unitForce() && !unit->isDead()) living.push_back(unit);
    return living;
}

StatChange::StatChange(BattleUnit* unit, float UnitAttribute::*stat, float delta)
    : m_Unit(unit), m_Stat(stat), m_Delta(delta) {
    // Applied at construction, so the change is in force from the next statement of the caller's
    // scope.
    unit->attribute().*m_Stat += m_Delta;
}

StatChange::~StatChange() {
    // Subtracts the delta and does not restore a saved value, so changes others made to the
    // statistic meanwhile survive. From 10 with a delta of 5, a further 3 gained in the scope
    // leaves 13.
    if (BattleUnit* unit = m_Unit.Get()) unit->attribute().*m_Stat -= m_Delta;
}

ScopedEffect::ScopedEffect(BattleUnit* user, const std::string& name, engine::Vector3 position) {
    // Outside a battle the reference stays empty and the destructor has nothing to despawn.
    if (user->battleExecuter) m_Effect = user->battleExecuter->SpawnEffect(name, position, -1);
}

ScopedEffect::~ScopedEffect() {
    // The reference is checked first, since the effect may have been destroyed before the scope
    // ended.
    if (engine::Transform* effect = m_Effect.Get()) EffectFactory::Despawn(effect, 0);
}

std::string DescriptionKey(SkillType type) { return "技能说明-" + std::string(SkillTypeName(type)); }

std::string Percent(int value) { return engine::text::Format("{0}%", value); }

std::string Percent(int value, engine::Color color) { return StringExtensions::Colorful(Percent(value), color); }

}  // namespace game::gunner
