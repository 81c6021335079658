/*
 * Stores the reward, then writes its translated name and shortened count to the row's label.
 */
#include "game/progression/BattleRewardItem.hpp"

#include <string>

#include <boost/describe/enum_to_string.hpp>

#include "game/data/config/ConfigLoader.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

void BattleRewardItem::SetReward(const BattleReward& reward) {
    m_Reward = reward;
    // The reward is stored before this check, so reward() returns the new value even on a row
    // without a label.
    if (!m_Label) return;
    std::string name = boost::describe::enum_to_string(reward.rewardType, "");
    if (reward.itemId != 0)
        if (auto item = ConfigLoader::FindItemConfig(reward.itemId)) name = item->name;
    m_Label->SetText(StringExtensions::Translate(name) + " ×" + BigIntegerExtensions::ToUnitString(reward.count, 6));
}

}  // namespace game
