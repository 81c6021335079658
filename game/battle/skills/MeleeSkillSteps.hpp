// The steps the melee skill scripts share: values by skill level, battle waits, effects, screen shakes,
// the attack animation, units on the grid and the rolls, each tolerant of a unit outside a battle.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Math.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/skills/SkillType.hpp"
#include "game/ui/StringExtensions.hpp"

namespace engine {
class Transform;
}

namespace game {

struct SkillConfig;

class MeleeSkillSteps {
public:
    static constexpr float MOVE_SPEED = 9;
    static constexpr int CLOSING_WAIT_MS = 100;
    static constexpr float USE_FX_DESPAWN = 0.5f;

    // values[index] of the row. Like every skill's, a row without the value throws std::out_of_range
    // naming the skill.
    static int Value(const SkillConfig& config, std::size_t index);
    // values[index] plus addition1.values[additionIndex] from level 1 and addition2's from level 2;
    // a missing one throws as Value does.
    static int Leveled(const SkillConfig& config, std::size_t index, std::size_t additionIndex, int level);
    // The member's exclusive value; 0 for a unit without member data.
    static float ExclusiveValue(const BattleUnit* user);
    static float TimeScale(const BattleUnit* user);
    // The surplus-anger raise of `percent` for the user's cast; the anger is only read, not spent.
    static int ExtraAngerBonus(const BattleUnit* user, int percent);

    // A battle wait; nothing outside a battle.
    static engine::Task<void> Delay(BattleUnit* user, int milliseconds);
    // The closing wait of every skill.
    static engine::Task<void> Closing(BattleUnit* user) { return Delay(user, CLOSING_WAIT_MS); }
    // The cast effect and animation, then the run to the target at MOVE_SPEED.
    static engine::Task<void> CastAndApproach(BattleUnit* user, BattleUnit* target);
    // The run back to the slot at MOVE_SPEED, then the closing wait.
    static engine::Task<void> ReturnAndClose(BattleUnit* user);
    // Plays the attack animation at the battle's time scale and waits for its attack event.
    static engine::Task<void> Strike(BattleUnit* user);
    static engine::Transform* Spawn(BattleUnit* user, const std::string& name, engine::Vector3 position,
                                    std::optional<engine::Quaternion> rotation, float despawn);
    static engine::Transform* Spawn(BattleUnit* user, const std::string& name, engine::Vector3 position,
                                    float despawn) {
        return Spawn(user, name, position, std::nullopt, despawn);
    }
    // The rotation of the user's figure; none without one.
    static std::optional<engine::Quaternion> Facing(const BattleUnit* user);
    // A screen shake on the battle's time scale.
    static void Shake(BattleUnit* user, float duration, float strength, int vibrato, float randomness);
    // Applies the hit that `hit` gives for each unit, in order: the last application is awaited, the
    // others are left running.
    static engine::Task<void> ApplyInTurn(std::vector<BattleUnit*> units, std::function<DamageInfo(BattleUnit*)> hit);
    // A tween of the effect to `position` in `seconds` of battle time; nothing for no effect.
    static void Slide(BattleUnit* user, engine::Transform* effect, engine::Vector3 position, float seconds);

    // The living units of the other side, in the battle's list order.
    static std::vector<BattleUnit*> LivingEnemies(const BattleUnit* user);
    // The middle of the other side: halfway between its front and back cells of the middle row.
    static engine::Vector3 EnemyMiddle(const BattleUnit* user);
    // The first unit of the battle standing on the cell, dead or alive.
    static BattleUnit* UnitOn(const BattleUnit* user, UnitLocation cell);
    // The unit on the cell behind a front-row target, seen from the user's side; none for a back-row one.
    static BattleUnit* UnitBehind(const BattleUnit* user, const BattleUnit* target);
    // A chance in percent against a uniform integer of [0, 100) from the battle's random source.
    static bool Roll(const BattleUnit* user, int percent);
    // Awaits a stun of `rounds` on the unit, value 0, not stackable.
    static engine::Task<void> Stun(BattleUnit* unit, int rounds);

    // "{value}%" in the colour.
    static std::string Percent(int value, engine::Color color);
    static std::string Percent(float value, engine::Color color);
    // The translated "技能说明-{name}" formatted with the arguments.
    template <class... Args>
    static std::string Describe(SkillType type, const Args&... args) {
        return StringExtensions::TranslateFormat("技能说明-" + std::string(SkillTypeName(type)), args...);
    }
};

}  // namespace game
