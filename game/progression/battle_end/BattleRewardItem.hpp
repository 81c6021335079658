// One battle reward in a list: its icon, its rarity marks and its count; a tap opens its details.
#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/progression/battle_end/BattleReward.hpp"
#include "game/ui/RarityItem.hpp"

namespace game {

class BattleRewardItem : public engine::Component {
public:
    static constexpr const char* ADDRESS = "BattleRewardItem";
    // What a reward that is no item shows: no marks, tinted as rarity 3.
    static constexpr int CURRENCY_RARITY = 3;

    // The shown reward; a default record while none is.
    const BattleReward& reward() const { return m_Reward ? *m_Reward : s_None; }
    // None or a count of 0 hides the cell.
    void SetReward(std::optional<BattleReward> reward);
    int displayRarity() const { return m_DisplayRarity; }
    void SetDisplayRarity(int rarity) { m_DisplayRarity = rarity; }
    // Material and other kinds: the item pop-up, display-only; equipment: the equipment pop-up with
    // the reward's rarity on a copy of its row.
    engine::Task<void> OnClickAsync();

    // The cell's tree under `parent`, named `name`: "Rarity", "Icon", "Count" and the button.
    static BattleRewardItem* Create(engine::GameObject* parent, std::string name = ADDRESS);

    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_CountLabel;

protected:
    void Awake() override;

private:
    void ShowRarity(const BattleReward& reward);

    std::optional<BattleReward> m_Reward;
    int m_DisplayRarity = 0;
    engine::Subscription m_Click;
    static inline const BattleReward s_None{};
};

// The stand-in of one random piece of equipment among first-pass rewards; a tap says so.
class RandomEquipmentInfoItem : public engine::Component {
public:
    static constexpr const char* HINT = "首次通关奖励一件随机装备";
    void OnClick();
    static RandomEquipmentInfoItem* Create(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    engine::Subscription m_Click;
};

}  // namespace game
