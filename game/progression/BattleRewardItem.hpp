// One reward row of a battle's rewards in a list: its kind and count.
#pragma once

#include "engine/ui/Graphic.hpp"
#include "game/progression/BattleReward.hpp"

namespace game {

class BattleRewardItem : public engine::Component {
public:
    const BattleReward& reward() const { return m_Reward; }
    // Shows the row: the kind's name (the item's for items) and "×count".
    void SetReward(const BattleReward& reward);

    engine::Text* m_Label = nullptr;

private:
    BattleReward m_Reward;
};

}  // namespace game
