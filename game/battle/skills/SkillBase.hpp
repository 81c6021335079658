// The skills of members and monsters: one shared instance per skill type.
#pragma once

#include "engine/async/Task.hpp"
#include "game/battle/skills/SkillType.hpp"

namespace game {

class BattleUnit;

class SkillBase {
public:
    explicit SkillBase(SkillType type) : skillType(type) {}
    virtual ~SkillBase() = default;

    const SkillType skillType;
};

class SkillFactory {
public:
    // The shared instance of that skill type, or null when the type has no skill class here.
    static SkillBase* FindSkill(SkillType skillType);
};

}  // namespace game
