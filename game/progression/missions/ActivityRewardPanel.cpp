/*
 * Shows a list of rewards as spawned reward items, each given its reward and the shared received
 * mark; without a spawner SetRewards does nothing.
 */
#include "game/progression/missions/ActivityRewardPanel.hpp"

#include "game/data/reward/RewardItem.hpp"
#include "game/roster/ItemSpawner.hpp"

namespace game {

void ActivityRewardPanel::OnInit() {
    if (engine::GameObject* go = GetGameObject()->Find(REWARDS)) m_RewardItemSpawner = go->GetComponent<ItemSpawner>();
}

void ActivityRewardPanel::SetRewards(const std::vector<Reward>& rewards, bool hasGot) {
    if (!m_RewardItemSpawner) return;
    m_RewardItemSpawner->Spawn(static_cast<int>(rewards.size()), &m_RewardItems);
    // The loop runs over the spawned items but indexes rewards, so Spawn must not leave more items
    // in the list than it was asked for.
    for (std::size_t i = 0; i < m_RewardItems.size(); ++i) {
        m_RewardItems[i]->SetReward(rewards[i]);
        m_RewardItems[i]->SetHasGot(hasGot);
    }
}

}  // namespace game
