/*
 * Shows the outcome of a challenge and leaves the battle when the player goes back. OnInit binds
 * the parts by the names that Build gives them; SetResult then stores and draws a result, skipping
 * parts that were not found. Call SetResult after OnInit, because nothing redraws the stored
 * result later.
 */
#include "game/progression/battle_end/ChallengeResultPanel.hpp"

#include "game/battle/BattleExecuter.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/progression/battle_end/BattleEndScreen.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void ChallengeResultPanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    m_Animator = go->GetComponent<engine::Animator>();
    if (auto* label = go->Find("ContentLabel")) m_ContentLabel = label->GetComponent<engine::Text>();
    if (auto* back = go->Find("BackButton")) m_BackButton = back->GetComponent<engine::Button>();
    m_RewardRoot = go->Find("Rewards");
    if (m_BackButton)
        m_BackClick = m_BackButton->onClick.AddListener([this] {
            Hide();
            // Looked up at the first click rather than at init; with no controller above it the
            // panel just hides.
            if (!m_BattleExecuter) m_BattleExecuter = GetGameObject()->GetComponentInParent<BattleExecuter>();
            if (m_BattleExecuter) m_BattleExecuter->Quit();
        });
}

ChallengeResultPanel* ChallengeResultPanel::SetResult(const std::string& content,
                                                      const std::optional<std::vector<Reward>>& rewards) {
    m_Content = content;
    // No list becomes an empty one, and it is still drawn, so cells of an earlier result are
    // cleared.
    m_Rewards = rewards.value_or(std::vector<Reward>{});
    if (m_ContentLabel) m_ContentLabel->SetText(content);
    if (m_RewardRoot) ShowRewardCells(m_RewardRoot.Get(), m_RewardItems, m_Rewards);
    if (m_Animator) m_Animator->Play("Show", 0, 0);
    return this;
}

ChallengeResultPanel* ChallengeResultPanel::Build(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("ChallengeResultPanel", parent);
    go->GetRectTransform()->StretchToParent();
    // The state name must match the one SetResult plays.
    go->AddComponent<engine::Animator>()->AddState(0, "Show", 0.5f);
    PlaceAt(MakeLabel("ContentLabel", go, ""), 0, 300);
    PlaceAt(engine::GameObject::CreateUI("Rewards", go)->GetTransform(), 0, 60);
    PlaceAt(MakeButton("BackButton", go, StringExtensions::Translate("返回")), 0, -330);
    return go->AddComponent<ChallengeResultPanel>();
}

}  // namespace game
