/*
 * Lists the loot gathered so far in the running battle and lets the player quit from there.
 * RefreshRewards copies the totals of the BattleExecuter found among the parents and hands them to
 * the cells; it runs at init, at each showing and on quitting.
 */
#include "game/progression/battle_end/BattleRewardPanel.hpp"

#include "game/battle/BattleExecuter.hpp"
#include "game/progression/battle_end/BattleEndScreen.hpp"
#include "game/progression/battle_end/BattleRewardItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void BattleRewardPanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    if (auto* quit = go->Find("QuitButton")) m_QuitButton = quit->GetComponent<engine::Button>();
    m_RewardRoot = go->Find("Rewards");
    if (m_QuitButton)
        m_QuitClick = m_QuitButton->onClick.AddListener([this] {
            Hide();
            // Runs before Quit, so m_Rewards holds the totals as they stood when the player left.
            RefreshRewards();
            if (m_BattleExecuter) m_BattleExecuter->Quit();
        });
    RefreshRewards();
}

void BattleRewardPanel::RefreshRewards() {
    // The search is repeated on later calls until it succeeds, then the result is kept.
    if (!m_BattleExecuter) m_BattleExecuter = GetGameObject()->GetComponentInParent<BattleExecuter>();
    if (!m_BattleExecuter) return;
    m_Rewards = m_BattleExecuter->totalRewards;
    if (m_RewardRoot) ShowBattleRewardCells(m_RewardRoot.Get(), m_RewardItems, m_Rewards);
}

BattleRewardPanel* BattleRewardPanel::Build(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("BattleRewardPanel", parent);
    go->GetRectTransform()->StretchToParent();
    PlaceAt(MakeLabel("Title", go, StringExtensions::Translate("战斗奖励")), 0, 300);
    PlaceAt(engine::GameObject::CreateUI("Rewards", go)->GetTransform(), 0, 60);
    PlaceAt(MakeButton("QuitButton", go, StringExtensions::Translate("退出战斗")), 0, -330);
    // Added last, so the children that OnInit finds by name already exist.
    return go->AddComponent<BattleRewardPanel>();
}

}  // namespace game
