/*
 * Builds the arena result view, finds its widgets and fills them from the player's records before
 * and after a battle. Build creates the object tree, OnInit looks the widgets up by path, and
 * SetResult writes to those that were found. The back button hides the panel and quits the battle.
 */
#include "game/modes/arena/ArenaBattleResultPanel.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "game/modes/arena/ArenaText.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/progression/battle_end/BattleEndScreen.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

}  // namespace

void ArenaBattleResultPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    // The unnamed pointer parameter only lets the compiler deduce T. A missing object or component
    // gives null, which is why each later use is tested.
    auto find = [root]<class T>(const char* path, T*) {
        engine::GameObject* go = root->Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    };
    // A typed null that selects engine::Text in the lookups; it is never dereferenced.
    const auto text = static_cast<engine::Text*>(nullptr);
    m_Animator = root->GetComponent<engine::Animator>();
    m_BattleExecuter = root->GetComponentInParent<BattleExecuter>();
    m_TitleBackground = find("TitleBackground", static_cast<engine::Image*>(nullptr));
    m_TitleImage = find("TitleBackground/TitleImage", static_cast<engine::Image*>(nullptr));
    m_TitleLabel = find("TitleBackground/TitleLabel", text);
    m_RankingLabel = find("RankingLabel", text);
    m_RankingChangeLabel = find("RankingChangeLabel", text);
    m_UpArrow = root->Find("UpArrow");
    m_DownArrow = root->Find("DownArrow");
    m_PointLabel = find("PointLabel", text);
    m_ArenaLevelLabel = find("ArenaLevelLabel", text);
    m_RewardRoot = root->Find("Rewards");
    m_BackButton = find("BackButton", static_cast<engine::Button*>(nullptr));
    if (m_BackButton)
        m_BackListener = m_BackButton->onClick.AddListener([this] {
            Hide();
            // Looks again at click time, in case no BattleExecuter was among the parents when
            // OnInit ran.
            if (!m_BattleExecuter) m_BattleExecuter = GetGameObject()->GetComponentInParent<BattleExecuter>();
            if (m_BattleExecuter) m_BattleExecuter->Quit();
        });
}

// Call it after OnInit, since widgets not yet looked up are skipped silently. It returns the panel
// for chaining and does not activate it.
ArenaBattleResultPanel* ArenaBattleResultPanel::SetResult(bool isWin, ArenaType arenaType,
                                                          const ArenaPlayerData& previous, const ArenaPlayerData& after) {
    m_IsWin = isWin;
    m_ArenaType = arenaType;
    // Joint training takes its rewards from the shared challengeRewards, which must be filled
    // before this call. Another arena type passes an empty list.
    if (m_RewardRoot)
        ShowRewardCells(m_RewardRoot, m_RewardItems,
                        arenaType == ArenaType::联合训练 ? JointTrainingPanel::challengeRewards : std::vector<Reward>{});
    const int pointDelta = after.point - previous.point;
    // A smaller ranking is better, so the subtraction is reversed compared with the points: moving
    // from 12 to 9 gives 3.
    const int rankingDelta = previous.ranking - after.ranking;  // above 0: a better place
    const int newLevel = ArenaPanel::GetArenaLevel(after.arenaExp);
    const int levelDelta = newLevel - ArenaPanel::GetArenaLevel(previous.arenaExp);

    if (m_TitleBackground) m_TitleBackground->SetSprite(isWin ? WIN_BACKGROUND : LOSE_BACKGROUND);
    if (m_TitleImage) m_TitleImage->SetSprite(isWin ? WIN_TITLE : LOSE_TITLE);
    if (m_TitleLabel) m_TitleLabel->SetText(Tr(isWin ? "胜利" : "失败"));

    // A previous ranking of 0 counts as no earlier place. Without this test, going from 0 to 50
    // would show as a fall of 50.
    const bool rankingMoved = previous.ranking != 0 && rankingDelta != 0;
    if (m_RankingChangeLabel) {
        m_RankingChangeLabel->GetGameObject()->SetActive(rankingMoved);
        // A fall keeps its minus sign, as in "-3", while a rise has no plus sign. The text is also
        // set when the label is hidden.
        m_RankingChangeLabel->SetText(std::to_string(rankingDelta));
        m_RankingChangeLabel->SetColor(rankingDelta > 0 ? arena_text::GREEN : arena_text::RED);
    }
    // At most one arrow is on, and neither when the ranking did not move; Build puts both at the
    // same position.
    if (m_UpArrow) m_UpArrow->SetActive(rankingMoved && rankingDelta > 0);
    if (m_DownArrow) m_DownArrow->SetActive(rankingMoved && rankingDelta < 0);
    if (m_RankingLabel) m_RankingLabel->SetText(Tr("排名") + "：" + after.GetRankingString());
    // The bracketed change appears only when it is not 0: going from 100 to 115 points shows 115
    // with a change of 15, while staying at 115 shows the number alone.
    if (m_PointLabel)
        m_PointLabel->SetText(pointDelta != 0 ? engine::text::Format("{0}：{1}({2})", Tr("积分"), after.point,
                                                                     arena_text::ColoredDelta(pointDelta))
                                              : engine::text::Format("{0}：{1}", Tr("积分"), after.point));
    if (m_ArenaLevelLabel)
        m_ArenaLevelLabel->SetText(Tr("竞技等级") + (levelDelta != 0 ? engine::text::Format("：{0}({1})", newLevel,
                                                                                           arena_text::ColoredDelta(levelDelta))
                                                                   : engine::text::Format("：{0}", newLevel)));
    // The state name and layer 0 must match the state that Build adds to the animator.
    if (m_Animator) m_Animator->Play("Show", 0, 0);
    return this;
}

// Object names and nesting here must match the paths in OnInit. A renamed child is not found, and
// its part of the result is then left out without an error.
ArenaBattleResultPanel* ArenaBattleResultPanel::Build(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("ArenaBattleResultPanel", parent);
    go->GetRectTransform()->StretchToParent();
    go->AddComponent<engine::Animator>()->AddState(0, "Show", 0.5f);
    engine::GameObject* title = engine::GameObject::CreateUI("TitleBackground", go);
    title->AddComponent<engine::Image>();
    PlaceAt(title->GetTransform(), 0, 320);
    // Not a raycast target, so the title picture does not catch pointer input.
    engine::GameObject::CreateUI("TitleImage", title)->AddComponent<engine::Image>()->SetRaycastTarget(false);
    MakeLabel("TitleLabel", title, "");
    PlaceAt(MakeLabel("RankingLabel", go, ""), -120, 180);
    PlaceAt(MakeLabel("RankingChangeLabel", go, ""), 120, 180);
    PlaceAt(MakeLabel("UpArrow", go, "↑"), 180, 180);
    PlaceAt(MakeLabel("DownArrow", go, "↓"), 180, 180);
    PlaceAt(MakeLabel("PointLabel", go, ""), 0, 120);
    PlaceAt(MakeLabel("ArenaLevelLabel", go, ""), 0, 60);
    // Starts without children; SetResult passes it to ShowRewardCells as the root of the reward
    // cells.
    PlaceAt(engine::GameObject::CreateUI("Rewards", go)->GetTransform(), 0, -80);
    PlaceAt(MakeButton("BackButton", go, Tr("返回")), 0, -330);
    // Added after the children, so that OnInit can find them however early it runs.
    auto* panel = go->AddComponent<ArenaBattleResultPanel>();
    // Stays hidden until it is activated elsewhere.
    go->SetActive(false);
    return panel;
}

}  // namespace game
