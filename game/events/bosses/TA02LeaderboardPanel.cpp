/*
 * Shows the ranking of timed activity 02 and lets the player claim the ranking reward. Showing the
 * panel starts two independent requests, one for the own rank and one for the list of players, and
 * sets up the receive button without awaiting either. The list passes records to its cells, and a
 * cell keeps its record so that a later click can open that player's commander panel or team. The
 * rank that the first request stores also picks the reward tier at claim time, so a claim needs
 * that request to have succeeded before.
 */
#include "game/events/bosses/TA02LeaderboardPanel.hpp"

#include <boost/describe/class.hpp>

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/events/bosses/LeaderboardContent.hpp"
#include "game/events/bosses/TA02TeamPanel.hpp"
#include "game/events/core/TimedActivity02Entry.hpp"
#include "game/events/core/TimedActivity02Panel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// Argument of the "activity" calls below. The command has a default, so a call site names just the
// operation in a designated initializer.
struct TA02LeaderboardParam {
    std::string command = "timedActivity02";
    std::string operation;
};
BOOST_DESCRIBE_STRUCT(TA02LeaderboardParam, (), (command, operation))

const char* const TA02_PROGRESS_LABEL = "WaveLabel";

// The component is added after the tree is built, because its Awake looks the children up by name.
// The progress label is created and found through the same constant, so both sides change
// together.
TA02LeaderboardCell* BuildTA02LeaderboardCell(engine::GameObject* parent) {
    return BuildLeaderboardCellTree(parent, "TA02LeaderboardCell", TA02_PROGRESS_LABEL, false)
        ->AddComponent<TA02LeaderboardCell>();
}

// Without game data the wave counts as 0, which ReceiveRankingReward treats as nothing to claim.
int TA02OwnMaxWave() { return GameData::current ? GameData::current->TA02Data.maxWave : 0; }
// Missing game data reads as not received.
bool TA02RewardReceived() { return GameData::current && GameData::current->TA02Data.rankingRewardReceived; }

}  // namespace

// ---- cell

void TA02LeaderboardCell::Initialize() {
    engine::GameObject* root = GetGameObject();
    m_AvatarButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "AvatarButton");
    m_Avatar = SceneObjectExtensions::FindComponent<engine::Image>(root, "AvatarButton/AvatarImage");
    m_NameLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "NameLabel");
    m_LevelLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "LevelLabel");
    m_RankingLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "RankingLabel");
    m_WaveLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, TA02_PROGRESS_LABEL);
    m_ViewTeamButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "ViewTeamButton");
    // The lookups may come back null, and the code that uses the widgets tests them for that.
    m_RewardItemSpawner = root->Find("Rewards");
    if (m_ViewTeamButton) m_Listeners.push_back(m_ViewTeamButton->onClick.AddListener([this] { ViewTeam(); }));
    if (m_AvatarButton) m_Listeners.push_back(m_AvatarButton->onClick.AddListener([this] { OnAvatarClick(); }));
}

// Runs again when the cell is given another record. The cell takes shared ownership, so the record
// stays valid for the click handlers even after the list has replaced its data.
void TA02LeaderboardCell::UpdateContent(std::shared_ptr<TA02LeaderboardPlayerData> data) {
    if (!data) return;
    m_Data = std::move(data);
    const TA02LeaderboardPlayerData& d = *m_Data;
    if (m_Avatar) AsyncLoadExtensions::LoadSprite(m_Avatar, d.userInfo.avatar, DEFAULT_AVATAR);
    if (m_LevelLabel) m_LevelLabel->SetText(engine::text::Format("Lv.{0}", d.level));
    // Names are chosen by players, so rich-text tags in them are escaped to show as plain
    // characters.
    if (m_NameLabel) m_NameLabel->SetText(StringExtensions::EscapeRichText(d.userInfo.username));
    if (m_RankingLabel) m_RankingLabel->SetText(Tr("排名") + "：" + d.GetRankingString());
    if (m_WaveLabel) m_WaveLabel->SetText(Tr("波数") + engine::text::Format("：{0}", d.maxWave));
    // The record carries no rewards of its own here: they are looked up in the local ranking
    // config by the record's rank.
    ShowLeaderboardRewards(m_RewardItemSpawner, m_RewardItems, TA02LeaderboardPanel::GetRewardsByRanking(d.ranking));
}

void TA02LeaderboardCell::OnAvatarClick() {
    // The click does not wait for the panel. A cell that has not received a record yet ignores it.
    if (m_Data) CommanderPanel::DisplayOtherCommander(m_Data->userInfo).Forget();
}

void TA02LeaderboardCell::ViewTeam() {
    if (!m_Data) return;
    auto* panel = UIManager::FindPanel<TimedActivity02Panel>();
    if (!panel) return;
    // The team is set after the sub-panel is shown, because ConfigTeam fills slots that the
    // sub-panel collects in its OnInit.
    if (auto* team = panel->ShowSubPanel<TA02TeamPanel>()) team->ConfigTeam(m_Data);
}

// ---- list

void TA02LeaderboardScrollView::JumpToCell(int index) {
    RefreshItems();
    try {
        JumpToIndex(index);
    } catch (const std::exception&) {
        // A jump the list cannot make leaves it where it is.
    }
}

// ---- panel

const std::vector<std::shared_ptr<TA02RankingRewardConfig>>& TA02LeaderboardPanel::rankingRewardConfigs() {
    return ConfigLoader::Shared<TA02RankingRewardConfig>();
}

std::vector<Reward> TA02LeaderboardPanel::GetRewardsByRanking(int ranking) {
    return RankingRewardsOf(rankingRewardConfigs(), ranking, "TA02RankingRewardConfig");
}

// Builds the window first and then finds the widgets in it by name, so the names here must match
// those the builder gives.
void TA02LeaderboardPanel::OnInit() {
    engine::GameObject* window = BuildLeaderboardWindow(GetGameObject(), TA02_PROGRESS_LABEL);
    // The cells are as wide as the list, 1100, so each record takes a full row.
    engine::GameObject* list = MakeRecyclingGridObject(window, "TA02LeaderboardScrollView", {1100, 600}, 1,
                                                       {1100, LEADERBOARD_CELL_HEIGHT});
    list->GetRectTransform()->SetAnchoredPosition({0, -60});
    m_ScrollView = list->AddComponent<TA02LeaderboardScrollView>();
    m_ScrollView->SetCellPrefab([](engine::GameObject* p) { return BuildTA02LeaderboardCell(p); });
    m_EmptyHint = window->Find("EmptyHint");
    m_RankLabel = SceneObjectExtensions::FindComponent<engine::Text>(window, "RankLabel");
    m_WaveLabel = SceneObjectExtensions::FindComponent<engine::Text>(window, TA02_PROGRESS_LABEL);
    m_ReceiveRewardButton = SceneObjectExtensions::FindComponent<engine::Button>(window, "ReceiveButton");
    m_ReceiveButtonText = LeaderboardCaption(m_ReceiveRewardButton);
    m_ReceiveButtonRedDot = SceneObjectExtensions::FindComponent<RedDot>(window, "ReceiveButton/RedDot");
    m_RewardItemSpawner = window->Find("Rewards");
    if (m_ReceiveRewardButton)
        m_Listeners.push_back(m_ReceiveRewardButton->onClick.AddListener([this] { ReceiveRankingReward().Forget(); }));
}

void TA02LeaderboardPanel::OnShow() {
    // Neither request waits for the other, so the own rank and the list can fill in either order.
    FetchRanking().Forget();
    FetchLeaderboard().Forget();
    RefreshReceiveButton();
}

engine::Task<void> TA02LeaderboardPanel::FetchRanking() {
    // The panel can be destroyed while the request is under way. The reference is taken before the
    // suspension and tested after it, before any member is touched.
    engine::Ref<TA02LeaderboardPanel> self(this);
    auto call = TcbUtil::CallFunctionAsync<int>("activity", TA02LeaderboardParam{.operation = "fetchRanking"}, false, false);
    auto reply = co_await call;
    if (!self) co_return;
    // Code 1 means success. On any other code the rank and labels keep their earlier values, and
    // m_Ranking is still 0 if no request has succeeded yet.
    if (reply.code != 1) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    m_Ranking = reply.data;
    if (m_RankLabel) m_RankLabel->SetText(Tr("排名") + engine::text::Format("：{0}", m_Ranking));
    // The wave comes from the local game data, not from this reply.
    if (m_WaveLabel) m_WaveLabel->SetText(Tr("波数") + engine::text::Format("：{0}", TA02OwnMaxWave()));
    ShowLeaderboardRewards(m_RewardItemSpawner, m_RewardItems, GetRewardsByRanking(m_Ranking));
}

engine::Task<void> TA02LeaderboardPanel::FetchLeaderboard() {
    // Old rows go before the request starts, and the hint is hidden as well, since an empty list
    // does not yet mean that nobody is ranked.
    if (m_EmptyHint) m_EmptyHint->SetActive(false);
    if (m_ScrollView) m_ScrollView->UpdateDatas(m_EmptyDatas);
    engine::Ref<TA02LeaderboardPanel> self(this);
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<TA02LeaderboardPlayerData>>>(
        "activity", TA02LeaderboardParam{.operation = "fetchLeaderboard"}, false, false);
    auto reply = co_await call;
    if (!self) co_return;
    if (reply.code != 1) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        // The rows were cleared above, so after a failure the hint fills the otherwise blank list.
        if (m_EmptyHint) m_EmptyHint->SetActive(true);
        co_return;
    }
    // Null entries go before the emptiness test: a reply holding nothing but nulls shows the hint,
    // and no cell is spent on a missing record.
    std::erase(reply.data, nullptr);
    if (m_EmptyHint) m_EmptyHint->SetActive(reply.data.empty());
    if (m_ScrollView) m_ScrollView->UpdateDatas(std::move(reply.data));
}

// Three states result: hidden while the event runs, clickable with "领取" once it has ended, and
// visible but disabled with "已领取" after the claim.
void TA02LeaderboardPanel::RefreshReceiveButton() {
    if (!m_ReceiveRewardButton) return;
    const bool ended = TimedActivity02Entry::isEnded();
    const bool received = TA02RewardReceived();
    m_ReceiveRewardButton->GetGameObject()->SetActive(ended);
    if (m_ReceiveButtonRedDot) m_ReceiveButtonRedDot->SetIsShow(CheckRedDot());
    m_ReceiveRewardButton->SetInteractable(ended && !received);
    if (m_ReceiveButtonText) m_ReceiveButtonText->SetText(Tr(received ? "已领取" : "领取"));
}

// Checks locally, in this order, that the event has ended, that there is something to claim and
// that it was not claimed before. Each refusal shows its own message and sends no request.
engine::Task<void> TA02LeaderboardPanel::ReceiveRankingReward() {
    if (!TimedActivity02Entry::isEnded()) {
        HintMessagePanel::Show(Tr("排名奖励未结算"), HintLevel::Error);
        co_return;
    }
    // Both values must be at least 1. A best wave of 12 with m_Ranking still 0, its value before a
    // rank was fetched, is refused here.
    if (TA02OwnMaxWave() < 1 || m_Ranking < 1) {
        HintMessagePanel::Show(Tr("没有可领取的奖励"), HintLevel::Error);
        co_return;
    }
    if (TA02RewardReceived()) {
        HintMessagePanel::Show(Tr("奖励已领取"), HintLevel::Error);
        co_return;
    }
    engine::Ref<TA02LeaderboardPanel> self(this);
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>(
        "activity", TA02LeaderboardParam{.operation = "receiveRankingReward"}, true, true);
    auto reply = co_await call;
    // A rejected claim returns before the received flag is set, so the player can try again.
    if (reply.code != 1) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    const std::vector<Reward> rewards = GetRewardsByRanking(m_Ranking);
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await show;
    if (panel) panel->SetRewards(rewards);
    // Runs whether or not the reward panel came up, so the local data follows the accepted claim
    // either way.
    Reward::ApplyLocal(rewards, &reply.data, false);
    // Must precede the refresh, which reads this flag to disable the button and change its
    // caption.
    if (GameData::current) GameData::current->TA02Data.rankingRewardReceived = true;
    if (self) RefreshReceiveButton();
}

}  // namespace game
