// The skills of members and monsters: one shared instance per skill type.
#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.hpp"
#include "game/battle/skills/SkillType.hpp"

namespace game {

class BattleUnit;

class SkillBase {
public:
    explicit SkillBase(SkillType type) : skillType(type) {}
    virtual ~SkillBase() = default;

    // Sets the level from the user's rarity, shows the name when asked (never for the normal attack)
    // and runs the skill's script; an error in the script is logged and the task still completes.
    engine::Task<void> Execute(BattleUnit* user, bool showName);
    // The skill's script.
    virtual engine::Task<void> OnExecute(BattleUnit* user);
    // The translated name; empty for none.
    virtual std::string GetName() const;

    const SkillType skillType;
    int skillLevel = 0;
};

class SkillFactory {
public:
    // The shared instance of that skill type; the normal attack for a type without a skill class.
    static SkillBase* FindSkill(SkillType skillType);
    // Makes `skill` the shared instance of its type, for skills built outside the factory's own list.
    static void Register(std::unique_ptr<SkillBase> skill);
};

}  // namespace game
