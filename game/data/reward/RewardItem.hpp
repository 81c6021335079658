// A reward cell: rarity frame, icon, count and received mark; a tap opens the information panel.
#pragma once

#include <optional>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/ui/RarityItem.hpp"

namespace game {

class RewardItem : public engine::Component {
public:
    const std::optional<Reward>& reward() const { return m_Reward; }
    // None, or a count of 0 or less, hides the cell.
    void SetReward(std::optional<Reward> reward);
    bool hasGot() const { return m_HasGot; }
    void SetHasGot(bool got);
    // The rarity its information panel shows.
    int displayRarity() const { return m_DisplayRarity; }
    void SetDisplayRarity(int rarity) { m_DisplayRarity = rarity; }

    // Opens the information panel of the shown reward.
    engine::Task<void> OnClickAsync();

    // The cell's object tree under `parent`, with its elements named as the cell looks them up.
    static RewardItem* Create(engine::GameObject* parent);

    static constexpr const char* ADDRESS = "RewardItem";

protected:
    void Awake() override;

private:
    void ShowRarity(const Reward& reward);

    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_CountLabel;
    engine::Ref<engine::GameObject> m_ReceivedMark;
    engine::Subscription m_ClickListener;
    std::optional<Reward> m_Reward;
    bool m_HasGot = false;
    int m_DisplayRarity = 0;
};

}  // namespace game
