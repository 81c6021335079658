// Steps the battle scripts of the shooting and flying skills share: the level values of a table row,
// effects, waits, shakes and effect flights on the user's battle, and the sides of the user's battle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "game/battle/buffs/BuffType.hpp"
#include "game/battle/skills/SkillType.hpp"

namespace engine {
class Transform;
}

namespace game {

class BattleExecuter;
class BattleUnit;
class BuffBase;
struct SkillConfig;

namespace skill_steps {

// Which additions of the row a value takes at the skill's level.
enum class Additions { None, Both, FirstOnly, SecondOnly };

// values[index] of the row, plus the additions' `additionIndex` value up to `level`. Throws
// std::out_of_range naming the skill when the row lacks one of them.
int Leveled(const SkillConfig& config, std::size_t index, int level, Additions additions,
            std::size_t additionIndex = 0);
// The skill level of a user's rarity, as SkillBase::RefreshData sets it.
int LevelOfRarity(int rarity);
// "{0}%" of the value in the colour.
std::string ColoredPercent(int value, engine::Color color);
std::string ColoredPercent(float value, engine::Color color);
// The exclusive value of the user's member; 0 for a monster.
float ExclusiveValue(const BattleUnit& user);

// The unit's buff of that type and stackability, shared so it can be added again; null without one.
std::shared_ptr<BuffBase> HeldBuff(const BattleUnit& unit, BuffType type, bool stackable);
// The living units of the user's battle on the other side (or on its own), in list order.
std::vector<BattleUnit*> Living(const BattleUnit& user, bool enemies);
// A battle wait; nothing outside a battle.
engine::Task<void> Wait(const BattleUnit& user, int milliseconds);
// An effect on the user's battle; null when it cannot be spawned. A despawn of 0 keeps it.
engine::Transform* Spawn(const BattleUnit& user, const std::string& name, engine::Vector3 position, float despawn,
                         std::optional<engine::Quaternion> rotation = std::nullopt);
void Shake(const BattleUnit& user, float duration, float strength, int vibrato);
// The rotation about z that turns the x axis along `direction`.
engine::Quaternion Facing(engine::Vector3 direction);
// Spawns the effect kept at `from`, moves it to `to` at `speed` units a second of battle time (linear)
// and despawns it. False, with nothing flown, when the effect cannot be spawned.
engine::Task<bool> Fly(const BattleUnit& user, const std::string& name, engine::Vector3 from, engine::Vector3 to,
                       float speed, std::optional<engine::Quaternion> rotation = std::nullopt);

// ---- aims, arcs and draws of the bombing, rocket and grenade skills ----

// Waits for the figure's "OnShoot" (or "OnAttack") on the battle's clock; nothing without a figure.
engine::Task<void> WaitShoot(BattleUnit& user);
engine::Task<void> WaitAttack(BattleUnit& user);
// Starts the user's attack animation at the battle's time scale.
void PlayAttack(BattleUnit& user);
// Spawns the effect kept at `from` and carries it along the arc to `to` (`height` above the line at
// half way) in `seconds` of battle time, then despawns it. False, with nothing flown, when the
// effect cannot be spawned.
engine::Task<bool> Lob(const BattleUnit& user, const std::string& name, engine::Vector3 from, engine::Vector3 to,
                       float height, float seconds, std::optional<engine::Quaternion> rotation = std::nullopt);
// For each target in order: awaits `aim` at it, starts the user's attack animation and starts `shot`
// at it. Every shot but the last flies on its own while `intervalMs` passes; the last is awaited and
// the aim ended.
engine::Task<void> ShootInTurn(BattleUnit& user, std::vector<BattleUnit*> targets,
                               std::function<engine::Task<bool>(BattleUnit*)> aim,
                               std::function<engine::Task<void>(BattleUnit*)> shot, int intervalMs);
// The world position of the grid cell; the user's position outside a battle.
engine::Vector3 CellPosition(const BattleUnit& user, int x, int y);
// The midpoint of the middle cells of the enemy side's two lines; the user's position outside a battle.
engine::Vector3 EnemyMiddle(const BattleUnit& user);
// `count` distinct units of `units` drawn from the user's battle, as CommonUtils::RandomElements.
std::vector<BattleUnit*> Draw(const BattleUnit& user, const std::vector<BattleUnit*>& units, int count);

// The unit's energy damage raised by an amount for part of a cast and lowered by exactly that amount
// at End() or, on any other way out, when it goes.
class EnergyDamageRaise {
public:
    EnergyDamageRaise(BattleUnit* unit, std::uint64_t amount);
    ~EnergyDamageRaise() { End(); }
    EnergyDamageRaise(const EnergyDamageRaise&) = delete;
    EnergyDamageRaise& operator=(const EnergyDamageRaise&) = delete;
    void End();

private:
    engine::Ref<BattleUnit> m_Unit;
    std::uint64_t m_Amount;
    bool m_Ended = false;
};

// ---- the command, support and blast skills ----

// Starts `action` on every unit but the last and awaits the last one's; nothing for no unit.
engine::Task<void> StartEachAwaitLast(std::vector<BattleUnit*> units,
                                      std::function<engine::Task<void>(BattleUnit*)> action);
// A float drawn uniformly from [min, max) of the user's battle draws.
float Uniform(const BattleUnit& user, float min, float max);

// The user's battle background darkened until Restore() or, on any other way out, until this goes.
class DarkenedBackground {
public:
    explicit DarkenedBackground(const BattleUnit& user);
    ~DarkenedBackground() { Restore(); }
    DarkenedBackground(const DarkenedBackground&) = delete;
    DarkenedBackground& operator=(const DarkenedBackground&) = delete;
    void Restore();

private:
    engine::Ref<BattleExecuter> m_Battle;
};

}  // namespace skill_steps
}  // namespace game
