// The commander skill 复活 (revival): brings back the first fallen member of the player's side or,
// when nobody has fallen, heals the member of the lowest hp ratio, by a share of its max hp.
#pragma once

#include <vector>

#include "game/battle/skills/CommanderSkillBase.hpp"

namespace game {

class BattleUnit;

class 复活 : public CommanderSkillBase {
public:
    复活() : CommanderSkillBase(CommanderSkillType::复活) {}

    // The units' hp ratios compared, ascending: negative when `a` is the more hurt.
    static int HpComparer(const BattleUnit* a, const BattleUnit* b);

protected:
    engine::Task<void> OnExecute() override;

private:
    std::vector<BattleUnit*> m_SortList;
};

}  // namespace game
