// The commander skill 恢复 (recovery: heals the most hurt member of the player's side). So far its script is the
// opening wait every commander skill shares; the effect is still to come.
#pragma once

#include "game/battle/skills/CommanderSkillBase.hpp"

namespace game {

class 恢复 : public CommanderSkillBase {
public:
    恢复() : CommanderSkillBase(CommanderSkillType::恢复) {}

protected:
    engine::Task<void> OnExecute() override;
};

}  // namespace game
