// The commander skill 恢复 (recovery): after the opening wait the living member of the player's side
// with the lowest hp ratio (the first of equal ones) is healed by skillParams[0] % of its max hp.
#pragma once

#include <vector>

#include "game/battle/skills/CommanderSkillBase.hpp"

namespace game {

class BattleUnit;

class 恢复 : public CommanderSkillBase {
public:
    恢复() : CommanderSkillBase(CommanderSkillType::恢复) {}
    // The living unit of `team` with the lowest hp ratio, the first of equal ones; null when none lives.
    static BattleUnit* HealTarget(const std::vector<BattleUnit*>& team);

protected:
    engine::Task<void> OnExecute() override;
};

}  // namespace game
