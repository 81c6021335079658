// One reward cell of the battle line: the reward's icon and rarity; a tap opens its details.
#pragma once

#include <optional>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/reward/Reward.hpp"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class RarityItem;

class RegimentBattlelineRewardItem : public engine::Component {
public:
    // Badges without an item tint as rarity 4, other currencies as 3.
    static constexpr int BADGE_DISPLAY_RARITY = 4;
    static constexpr int CURRENCY_DISPLAY_RARITY = 3;

    const std::optional<Reward>& reward() const { return m_Reward; }
    // None hides the cell.
    void SetReward(std::optional<Reward> reward);
    // The rarity shown for a reward that is no item.
    int displayRarity = 0;
    engine::Task<void> OnClickAsync();

    static RegimentBattlelineRewardItem* Create(engine::GameObject* parent, const std::string& name);

    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Image> m_IconImage;

protected:
    void Awake() override;

private:
    std::optional<Reward> m_Reward;
    engine::Subscription m_Click;
};

}  // namespace game
