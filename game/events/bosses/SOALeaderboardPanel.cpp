/*
 * Runs the server-opening leaderboard: the player's own rank and rewards, the list of ranked
 * players and the claim of the ranking reward. SetMissionType starts everything: it stores the
 * type, sends two independent requests and refreshes the receive button from local data. The list
 * reply feeds the cells, which open a player's profile or team on a click. A claim depends on the
 * rank that FetchRanking stored, and its success is written to the game data, from which the
 * button and the red dot are worked out again.
 */
#include "game/events/bosses/SOALeaderboardPanel.hpp"

#include <boost/describe/class.hpp>

#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/events/bosses/LeaderboardContent.hpp"
#include "game/events/bosses/SOATeamPanel.hpp"
#include "game/events/core/SOAEntry.hpp"
#include "game/events/core/SOAPanel.hpp"
#include "game/events/soa/SOAServerRewardPage.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// The argument of the "activity" cloud function; callers set the operation and the mission type,
// while the command stays "soa".
struct SOALeaderboardParam {
    std::string command = "soa";
    std::string operation;
    int missionType = 0;
};
BOOST_DESCRIBE_STRUCT(SOALeaderboardParam, (), (command, operation, missionType))

constexpr int SOA_UNIT_START_DIGITS = 6;
// Used both to build the label and to find it again, so the two names cannot drift apart.
const char* const SOA_PROGRESS_LABEL = "ProgressLabel";

SOALeaderboardCell* BuildSOALeaderboardCell(engine::GameObject* parent) {
    return BuildLeaderboardCellTree(parent, "SOALeaderboardCell", SOA_PROGRESS_LABEL, true)
        ->AddComponent<SOALeaderboardCell>();
}

// The raw damage, 0 when no game data is loaded.
std::uint64_t SOABestDamage() { return GameData::current ? GameData::current->statData.maxSTSDamage : 0; }

// The progress text of a cell or of the own line: the raw damage for 全力一击.
std::string SOAProgressDisplay(SOAServerMissionType type, std::uint64_t progress) {
    // GetProgressText has no damage wording and would label this type as a level.
    return type == SOAServerMissionType::全力一击 ? SOALeaderboardPanel::GetSTSDamageText(progress)
                                                  : SOALeaderboardPanel::GetProgressText(type, progress);
}

// The type's reward taken, read from the current game data.
bool SOARankingRewardReceived(SOAServerMissionType type) {
    if (!GameData::current) return false;
    const auto& dict = GameData::current->SOAData.rankingRewardReceivedDict;
    auto it = dict.find(type);
    // A type with no entry counts as not received.
    return it != dict.end() && it->second;
}

}  // namespace

// ---- cell

void SOALeaderboardCell::Initialize() {
    // The paths must match the names given by BuildLeaderboardCellTree. Every part found by name
    // is checked before use, so a missing one leaves only its own piece of the cell blank.
    engine::GameObject* root = GetGameObject();
    m_AvatarButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "AvatarButton");
    m_Avatar = SceneObjectExtensions::FindComponent<engine::Image>(root, "AvatarButton/AvatarImage");
    m_NameLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "NameLabel");
    m_LevelLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "LevelLabel");
    m_RankingLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "RankingLabel");
    m_ProgressLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, SOA_PROGRESS_LABEL);
    m_ReachTimeLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "ReachTimeLabel");
    m_ViewTeamButton = SceneObjectExtensions::FindComponent<engine::Button>(root, "ViewTeamButton");
    m_RewardItemSpawner = root->Find("Rewards");
    if (m_ViewTeamButton) m_Listeners.push_back(m_ViewTeamButton->onClick.AddListener([this] { ViewTeam(); }));
    if (m_AvatarButton) m_Listeners.push_back(m_AvatarButton->onClick.AddListener([this] { OnAvatarClick(); }));
}

void SOALeaderboardCell::UpdateContent(std::shared_ptr<SOALeaderboardPlayerData> data) {
    // A null record leaves the cell with what it showed before.
    if (!data) return;
    // The record is kept because the click handlers read it later; from here on `data` is moved
    // from, so the code below reads m_Data.
    m_Data = std::move(data);
    const SOALeaderboardPlayerData& d = *m_Data;
    if (m_Avatar) AsyncLoadExtensions::LoadSprite(m_Avatar, d.userInfo.avatar, DEFAULT_AVATAR);
    if (m_LevelLabel) m_LevelLabel->SetText(engine::text::Format("Lv.{0}", d.level));
    // Player names are free text, so markup in them is escaped and shows as plain characters.
    if (m_NameLabel) m_NameLabel->SetText(StringExtensions::EscapeRichText(d.userInfo.username));
    if (m_RankingLabel) m_RankingLabel->SetText(Tr("排名") + "：" + d.GetRankingString());
    if (m_ProgressLabel) m_ProgressLabel->SetText(SOAProgressDisplay(d.missionType, d.progress));
    if (m_ReachTimeLabel) {
        const bool none = d.reachTime == engine::text::DateTime{} || d.reachTime.Ticks() == 0;
        // Cells are recycled, so visibility is set both ways; otherwise a cell last used for a
        // player without a time would keep its label hidden.
        m_ReachTimeLabel->GetGameObject()->SetActive(!none);
        if (!none)
            m_ReachTimeLabel->SetText(Tr("达成时间") + "：" + SOALeaderboardPanel::FormatReachTime(d.reachTime));
    }
    // Only this mission type offers a team to look at, and ViewTeam repeats the same test.
    if (m_ViewTeamButton)
        m_ViewTeamButton->GetGameObject()->SetActive(d.missionType == SOAServerMissionType::全力一击);
    ShowLeaderboardRewards(m_RewardItemSpawner, m_RewardItems, SOALeaderboardPanel::GetRewardsByRanking(d.ranking));
}

void SOALeaderboardCell::OnAvatarClick() {
    if (m_Data) CommanderPanel::DisplayOtherCommander(m_Data->userInfo).Forget();
}

void SOALeaderboardCell::ViewTeam() {
    if (!m_Data || m_Data->missionType != SOAServerMissionType::全力一击) return;
    auto* panel = UIManager::FindPanel<SOAPanel>();
    if (!panel) return;
    // The team panel is a sub-panel of SOAPanel, so nothing opens when that panel cannot be found.
    // The record is passed as a shared pointer.
    if (auto* team = panel->ShowSubPanel<SOATeamPanel>()) team->ConfigTeam(m_Data);
}

// ---- list

void SOALeaderboardScrollView::JumpToCell(int index) {
    RefreshItems();
    try {
        JumpToIndex(index);
    } catch (const std::exception&) {
        // A jump the list cannot make leaves it where it is.
    }
}

// ---- statics

SOAData* SOALeaderboardPanel::soaData() { return GameData::current ? &GameData::current->SOAData : nullptr; }

const std::vector<std::shared_ptr<SOARankingRewardConfig>>& SOALeaderboardPanel::rankingRewardConfigs() {
    return ConfigLoader::Shared<SOARankingRewardConfig>();
}

// Inherits the fallback of RankingRewardsOf: rank 0 gives the last tier, so callers must handle an
// unranked player themselves.
std::vector<Reward> SOALeaderboardPanel::GetRewardsByRanking(int ranking) {
    return RankingRewardsOf(rankingRewardConfigs(), ranking, "SOARankingRewardConfig");
}

std::string SOALeaderboardPanel::GetProgressText(SOAServerMissionType missionType, std::uint64_t progress) {
    const char* label = missionType == SOAServerMissionType::深度探测   ? "当前章节"
                        : missionType == SOAServerMissionType::冰冻三尺 ? "区域"
                                                                        : "等级";
    // Zero reads as "none" instead of a number; a progress of 12 in 深度探测 gives the chapter label
    // followed by 12.
    if (progress == 0) return Tr(label) + "：" + Tr("无");
    return Tr(label) + engine::text::Format("：{0}", progress);
}

std::string SOALeaderboardPanel::GetSTSDamageText(std::uint64_t damage) {
    return Tr("伤害") + "：" +
           (damage == 0 ? Tr("无") : BigIntegerExtensions::ToUnitString(damage, SOA_UNIT_START_DIGITS));
}

// For 全力一击 this tests the raw damage, not the progress in millions that CheckRedDot uses. A small
// damage therefore still shows a rank although there is nothing to claim.
bool SOALeaderboardPanel::isProgressEmpty(SOAServerMissionType missionType) {
    if (missionType == SOAServerMissionType::全力一击) return SOABestDamage() == 0;
    return SOAServerRewardPage::GetSelfProgress(missionType) < 1;
}

std::string SOALeaderboardPanel::FormatReachTime(const engine::text::DateTime& reachTime) {
    // Shifted to the local clock's offset before formatting, so the player reads the time in their
    // own zone.
    return reachTime.ToOffset(engine::Clock::LocalOffsetMinutes()).ToString("yyyy.MM.dd HH:mm");
}

// The dot needs an event that is neither running nor completely over, a progress of at least 1 and
// a reward not yet taken.
bool SOALeaderboardPanel::CheckRedDot(SOAServerMissionType missionType) {
    // The claim's own rule: the storm's damage counts in millions, so a smaller one has nothing to claim.
    if (!soaData() || SOAEntry::isInProgress() || SOAEntry::isCompletelyEnded() ||
        SOAServerRewardPage::GetSelfProgress(missionType) < 1)
        return false;
    return !SOARankingRewardReceived(missionType);
}

// ---- panel

void SOALeaderboardPanel::OnInit() {
    // The window must be built first, as all the lookups below search inside it.
    engine::GameObject* window = BuildLeaderboardWindow(GetGameObject(), SOA_PROGRESS_LABEL);
    engine::GameObject* list = MakeRecyclingGridObject(window, "SOALeaderboardScrollView", {1100, 600}, 1,
                                                       {1100, LEADERBOARD_CELL_HEIGHT});
    list->GetRectTransform()->SetAnchoredPosition({0, -60});
    m_ScrollView = list->AddComponent<SOALeaderboardScrollView>();
    // The list makes its cells through this function, so each comes with its full tree and its
    // component.
    m_ScrollView->SetCellPrefab([](engine::GameObject* p) { return BuildSOALeaderboardCell(p); });
    m_EmptyHint = window->Find("EmptyHint");
    m_RankLabel = SceneObjectExtensions::FindComponent<engine::Text>(window, "RankLabel");
    m_ProgressLabel = SceneObjectExtensions::FindComponent<engine::Text>(window, SOA_PROGRESS_LABEL);
    m_RewardEmptyLabel = window->Find("RewardEmptyLabel");
    m_ReceiveRewardButton = SceneObjectExtensions::FindComponent<engine::Button>(window, "ReceiveButton");
    m_ReceiveButtonText = LeaderboardCaption(m_ReceiveRewardButton);
    m_ReceiveButtonRedDot = SceneObjectExtensions::FindComponent<RedDot>(window, "ReceiveButton/RedDot");
    m_RewardItemSpawner = window->Find("Rewards");
    if (m_ReceiveRewardButton)
        m_Listeners.push_back(m_ReceiveRewardButton->onClick.AddListener([this] { ReceiveRankingReward().Forget(); }));
}

void SOALeaderboardPanel::SetMissionType(int missionType) {
    // Stored before the calls below, because the requests and the button all read m_MissionType.
    m_MissionType = static_cast<SOAServerMissionType>(missionType);
    FetchRanking().Forget();
    FetchLeaderboard().Forget();
    RefreshReceiveButton();
}

engine::Task<void> SOALeaderboardPanel::FetchRanking() {
    // The panel can be destroyed while the request is out; this reference is tested after the wait
    // before any member is touched.
    engine::Ref<SOALeaderboardPanel> self(this);
    // Copied before the wait, since m_MissionType may change meanwhile and the texts must fit the
    // type that was asked for.
    const SOAServerMissionType type = m_MissionType;
    auto call = TcbUtil::CallFunctionAsync<int>(
        "activity", SOALeaderboardParam{.operation = "fetchRanking", .missionType = static_cast<int>(type)}, false, false);
    auto reply = co_await call;
    if (!self) co_return;
    // Code 1 is success; any other code shows the message and leaves the previous rank and rewards
    // in place.
    if (reply.code != 1) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // Kept for ReceiveRankingReward, which refuses a rank below 1.
    m_Ranking = reply.data;
    const bool empty = isProgressEmpty(type);
    if (m_RankLabel)
        m_RankLabel->SetText(Tr("排名") +
                             (empty ? "：" + Tr("无") : engine::text::Format("：{0}", m_Ranking)));
    if (m_ProgressLabel) {
        // A negative progress is raised to 0 before the cast; -1 would otherwise turn into the
        // largest 64-bit number.
        const std::uint64_t own = type == SOAServerMissionType::全力一击
                                      ? SOABestDamage()
                                      : static_cast<std::uint64_t>(std::max<std::int64_t>(0, SOAServerRewardPage::GetSelfProgress(type)));
        m_ProgressLabel->SetText(SOAProgressDisplay(type, own));
    }
    // An empty progress passes an empty list, because looking up rank 0 would show the lowest
    // tier's rewards.
    ShowLeaderboardRewards(m_RewardItemSpawner, m_RewardItems, empty ? std::vector<Reward>{} : GetRewardsByRanking(m_Ranking));
    if (m_RewardEmptyLabel) m_RewardEmptyLabel->SetActive(empty);
}

engine::Task<void> SOALeaderboardPanel::FetchLeaderboard() {
    if (m_EmptyHint) m_EmptyHint->SetActive(false);
    // The old rows are cleared before the request, so players of the previous type are not shown
    // under the new one while it runs.
    if (m_ScrollView) m_ScrollView->UpdateDatas(m_EmptyDatas);
    engine::Ref<SOALeaderboardPanel> self(this);
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<SOALeaderboardPlayerData>>>(
        "activity", SOALeaderboardParam{.operation = "fetchLeaderboard", .missionType = static_cast<int>(m_MissionType)},
        false, false);
    auto reply = co_await call;
    if (!self) co_return;
    if (reply.code != 1) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        if (m_EmptyHint) m_EmptyHint->SetActive(true);
        co_return;
    }
    // Nulls are removed before the empty test, so a reply made only of nulls still brings up the
    // hint.
    std::erase(reply.data, nullptr);
    if (m_EmptyHint) m_EmptyHint->SetActive(reply.data.empty());
    // Comes last because it moves the rows out of the reply, whose emptiness was read just above.
    if (m_ScrollView) m_ScrollView->UpdateDatas(std::move(reply.data));
}

void SOALeaderboardPanel::RefreshReceiveButton() {
    if (!m_ReceiveRewardButton) return;
    const bool received = SOARankingRewardReceived(m_MissionType);
    const bool ended = SOAEntry::isEnded();
    // The button is hidden until the event has ended. After that it can be pressed only with a
    // progress of at least 1 and an untaken reward.
    m_ReceiveRewardButton->GetGameObject()->SetActive(ended);
    if (m_ReceiveButtonRedDot) m_ReceiveButtonRedDot->SetIsShow(CheckRedDot(m_MissionType));
    m_ReceiveRewardButton->SetInteractable(ended && SOAServerRewardPage::GetSelfProgress(m_MissionType) >= 1 && !received);
    if (m_ReceiveButtonText) m_ReceiveButtonText->SetText(Tr(received ? "已领取" : "领取"));
}

engine::Task<void> SOALeaderboardPanel::ReceiveRankingReward() {
    // Fixed for the whole claim, so the flag set at the end belongs to the type that was sent even
    // if the panel has switched.
    const SOAServerMissionType type = m_MissionType;
    if (!SOAEntry::isEnded()) {
        HintMessagePanel::Show(Tr("排名奖励未结算"), HintLevel::Error);
        co_return;
    }
    // The rank comes from the last successful FetchRanking, so the claim relies on that reply
    // having arrived.
    if (SOAServerRewardPage::GetSelfProgress(type) < 1 || m_Ranking < 1) {
        HintMessagePanel::Show(Tr("没有可领取的奖励"), HintLevel::Error);
        co_return;
    }
    if (SOARankingRewardReceived(type)) {
        HintMessagePanel::Show(Tr("奖励已领取"), HintLevel::Error);
        co_return;
    }
    // Needed only for the last refresh: a claim that succeeded is still shown and applied when
    // this panel is gone.
    engine::Ref<SOALeaderboardPanel> self(this);
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>(
        "activity", SOALeaderboardParam{.operation = "receiveRankingReward", .missionType = static_cast<int>(type)}, true,
        true);
    auto reply = co_await call;
    if (reply.code != 1) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await show;
    if (panel) panel->SetRewards(reply.data.rewards);
    // Runs whether or not the reward panel opened, so the local data gets the rewards in both
    // cases.
    Reward::ApplyLocal(reply.data.rewards, &reply.data.itemDatas, false);
    // Read anew: the game data may have been replaced while the claim was out.
    if (SOAData* data = soaData()) data->rankingRewardReceivedDict[type] = true;
    // Must follow the flag above, which turns the caption to received and disables the button.
    if (self) RefreshReceiveButton();
}

}  // namespace game
