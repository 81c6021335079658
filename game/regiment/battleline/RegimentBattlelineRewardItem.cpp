/*
 * Shows one reward as a cell with icon and rarity, and opens an item info panel when the cell is
 * clicked. SetReward stores the reward and picks the rarity to display; the click handler later
 * reads the same stored state. Create builds the cell's objects and links them to the component.
 */
#include "game/regiment/battleline/RegimentBattlelineRewardItem.hpp"

#include <memory>
#include <utility>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

// Without a Button on the same object the cell still displays rewards but does not react to
// clicks.
void RegimentBattlelineRewardItem::Awake() {
    if (auto* button = GetGameObject()->GetComponent<engine::Button>())
        m_Click = button->onClick.AddListener([this] { OnClickAsync().Forget(); });
}

void RegimentBattlelineRewardItem::SetReward(std::optional<Reward> reward) {
    m_Reward = std::move(reward);
    // An empty reward hides the whole cell, and a later one brings it back, so cells can be
    // reused.
    GetGameObject()->SetActive(m_Reward.has_value());
    if (!m_Reward) return;
    const Reward& r = *m_Reward;
    if (auto* icon = m_IconImage.Get()) AsyncLoadExtensions::LoadSprite(icon, r.iconPath());
    RarityItem* widget = m_RarityItem.Get();
    // Rewards without an item id have no row to take a rarity from. They get one of two fixed
    // display rarities, which is stored because the click handler passes it to the info panel.
    if (r.itemId == 0) {
        displayRarity = r.rewardType == RewardType::雪狐徽章 ? BADGE_DISPLAY_RARITY : CURRENCY_DISPLAY_RARITY;
        if (widget) {
            widget->SetRarity(0);
            widget->ChangeColorByRarity(displayRarity);
        }
        return;
    }
    // A rarity given by the reward itself wins, and the item's row is not looked up.
    if (r.rarity != 0) {
        if (widget) widget->SetRarity(r.rarity);
        return;
    }
    std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(r.itemId);
    if (!row || !widget) return;  // without a row the rarity stays as it was
    // The reward's rarity is 0 at this point, so an ExclusiveData row sets the widget to 0 and
    // other rows supply their own value.
    widget->SetRarity(dynamic_cast<ExclusiveData*>(row.get()) ? r.rarity : row->rarity);
}

engine::Task<void> RegimentBattlelineRewardItem::OnClickAsync() {
    if (!m_Reward) co_return;
    // Copied because SetReward may give the cell another reward while the panel loads.
    const Reward reward = *m_Reward;
    if (reward.rewardType == RewardType::物品) {
        std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(reward.itemId);
        if (!row) co_return;
        if (dynamic_cast<ExclusiveData*>(row.get())) row->rarity = reward.rarity;
        auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
        ItemInfoPanel* panel = co_await show;
        if (panel) panel->SetData(row, ItemOperateMode::ShowOnly);
        co_return;
    }
    // Read before the wait for the same reason, so rarity and reward belong together.
    const int rarity = displayRarity;
    auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
    ItemInfoPanel* panel = co_await show;
    if (panel) panel->SetData(reward.iconPath(), reward.GetName(), reward.GetDescription(), 0, rarity);
}

RegimentBattlelineRewardItem* RegimentBattlelineRewardItem::Create(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({120, 120});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    auto* rarity = engine::GameObject::CreateUI("Rarity", go)->AddComponent<RarityItem>();
    auto* icon = engine::GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>();
    // Added after the Button, so Awake finds it even if it runs at once. The two references below
    // can follow later, since Awake does not use them.
    auto* cell = go->AddComponent<RegimentBattlelineRewardItem>();
    cell->m_RarityItem = rarity;
    cell->m_IconImage = icon;
    return cell;
}

}  // namespace game
