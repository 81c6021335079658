// What every gunner skill shares: leveled values, the shot animation, the bullet flight at the battle
// time scale, the screen shake, the living enemies and the coloured percentages of descriptions.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/battle/skills/SkillType.hpp"

namespace engine {
class Transform;
}

namespace game {

class BattleUnit;
struct DamageInfo;
struct SkillConfig;
struct SkillExtraInfo;

namespace gunner {

// values[index] of the row; 0 past its end.
int Value(const SkillConfig& config, std::size_t index);
// values[index], plus addition1.values[a1] from level 1 and addition2.values[a2] at level 2; a negative
// addition index adds nothing.
int Leveled(const SkillConfig& config, int level, std::size_t index, int a1, int a2);
// The caster's exclusive-gear value; 0 without member data.
float ExclusiveValue(const BattleUnit* user);
// What a positive exclusive value adds to a whole number: the value truncated toward zero.
int ExclusiveBonus(float exclusive);

float TimeScale(const BattleUnit* user);
// `milliseconds` of battle time; nothing outside a battle.
engine::Task<void> Delay(BattleUnit* user, int milliseconds);
// Waits for the "OnShoot" of the user's running animation; nothing without a figure.
engine::Task<void> AwaitShot(BattleUnit* user);
// Plays the user's attack animation and waits for its "OnShoot".
engine::Task<void> PlayShot(BattleUnit* user);
// The bullet spawned at the muzzle and flown to `aim` at `speed`, linear and speed-based at the battle
// time scale, then despawned; false when it could not be spawned.
engine::Task<bool> FlyFromMuzzle(BattleUnit* user, const std::string& bullet, engine::Vector3 aim, float speed);
// The use effect at the muzzle (0.5 s) and the bullet flown to `aim` at `speed`, then despawned;
// false when the bullet could not be spawned.
engine::Task<bool> FlyBullet(BattleUnit* user, const std::string& bullet, engine::Vector3 aim, float speed);
void Shake(BattleUnit* user, float duration, float strength, int vibrato);
// The nearest living enemy; null outside a battle or with none left.
BattleUnit* Nearest(BattleUnit* user);
// The hit of `extraInfo` on the target, without a damage property.
DamageInfo Damage(const SkillExtraInfo& extraInfo, BattleUnit* user, BattleUnit* target);
// The living units of the other side, in the battle's unit order.
std::vector<BattleUnit*> LivingEnemies(const BattleUnit* user);
// "技能说明-" and the type's name.
std::string DescriptionKey(SkillType type);
// "{0}%" of the value, coloured when a colour is given.
std::string Percent(int value);
std::string Percent(int value, engine::Color color);

// Adds `delta` to one statistic of the unit for as long as it lives, and takes it off again however the
// scope ends (an exception, a cancelled script); a unit gone meanwhile is left alone.
class [[nodiscard]] StatChange {
public:
    StatChange(BattleUnit* unit, float UnitAttribute::*stat, float delta);
    ~StatChange();
    StatChange(const StatChange&) = delete;
    StatChange& operator=(const StatChange&) = delete;

private:
    engine::Ref<BattleUnit> m_Unit;
    float UnitAttribute::*m_Stat;
    float m_Delta;
};

// An effect spawned without automatic despawn, returned to the pool when the scope ends.
class [[nodiscard]] ScopedEffect {
public:
    ScopedEffect(BattleUnit* user, const std::string& name, engine::Vector3 position);
    ~ScopedEffect();
    ScopedEffect(const ScopedEffect&) = delete;
    ScopedEffect& operator=(const ScopedEffect&) = delete;

private:
    engine::Ref<engine::Transform> m_Effect;
};

}  // namespace gunner
}  // namespace game
