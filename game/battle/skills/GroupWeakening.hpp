// The commander skill 群体削弱 (group weakening): after the opening wait every living enemy gets both
// damage reductions of the row's value (skillParams[0]) for its rounds (skillParams[1]).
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
