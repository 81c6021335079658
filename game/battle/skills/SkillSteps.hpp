// Steps the battle scripts of the shooting and flying skills share: the level values of a table row,
// effects, waits, shakes and effect flights on the user's battle, and the sides of the user's battle.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Math.hpp"
#include "game/battle/buffs/BuffType.hpp"
#include "game/battle/skills/SkillType.hpp"

namespace engine {
class Transform;
}

namespace game {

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

}  // namespace skill_steps
}  // namespace game
