// The commander skill 群体削弱 (group weakening: lowers the damage of every living enemy). So far its script is the
// opening wait every commander skill shares; the effect is still to come.
#pragma once

#include "game/battle/skills/CommanderSkillBase.hpp"

namespace game {

class 群体削弱 : public CommanderSkillBase {
public:
    群体削弱() : CommanderSkillBase(CommanderSkillType::群体削弱) {}

protected:
    engine::Task<void> OnExecute() override;
};

}  // namespace game
