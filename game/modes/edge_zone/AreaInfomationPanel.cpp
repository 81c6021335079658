/*
 * Fills a sub-panel with the reward cells of one edge-zone area, and lets a record item open the
 * challenge detail.
 */
#include "game/modes/edge_zone/AreaInfomationPanel.hpp"

#include "engine/ui/Selectable.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

// Can be called again for another area: the old cells go first, so an area without rewards leaves
// the panel empty. Returns itself for chaining.
AreaInfomationPanel* AreaInfomationPanel::SetData(const ColdAreaCellData& data) {
    engine::GameObject* root = GetGameObject()->Find(REWARD_ROOT);
    if (!root) root = GetGameObject();
    for (RewardItem* item : m_RewardItems)
        if (item) {
            // Hidden at once, so old cells do not show beside the new ones even if destruction
            // comes later.
            item->GetGameObject()->SetActive(false);
            engine::Object::Destroy(item->GetGameObject());
        }
    m_RewardItems.clear();
    const auto rewards = ConfigLoader::CalculateEdgeZoneRewards(EdgeZonePanel::currentZoneType, data.number);
    if (!rewards) return this;
    for (const Reward& reward : *rewards) {
        RewardItem* item = RewardItem::Create(root);
        item->SetReward(reward);
        m_RewardItems.push_back(item);
    }
    return this;
}

void AreaRecordItem::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    // The page is looked up at click time, so the callback holds no pointer to it.
    m_Click = button->onClick.AddListener([] {
        if (auto* page = UIManager::FindPanel<EdgeZonePanel>()) page->ShowSubPanel<AreaChallengeDetailPanel>();
    });
}

}  // namespace game
