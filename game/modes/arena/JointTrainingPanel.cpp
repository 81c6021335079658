/*
 * Works out the numbers behind the joint-training screen and draws them. Refresh is the centre: it
 * derives the double-experience count from the server's opening time and the day's challenges,
 * copies point, level, experience and team into the static selfPlayerData, then redraws the own
 * card and the opponents. The static methods also run without a screen, because they reach it
 * through Instance and skip the drawing when that is null. Opponents and counters come from the
 * player's record through Data. OnInit looks up the labels by path, and one that is not found
 * stays null, so drawing tests each label first.
 */
#include "game/modes/arena/JointTrainingPanel.hpp"

#include <algorithm>
#include <chrono>
#include <functional>

#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/ServerConfig.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/modes/arena/ArenaChallengeRecordPanel.hpp"
#include "game/modes/arena/ArenaLeaderboardPanel.hpp"
#include "game/modes/arena/ArenaTeamPanel.hpp"
#include "game/modes/arena/ArenaText.hpp"
#include "game/modes/arena/JointTrainingData.hpp"
#include "game/progression/battle_end/BattleEndScreen.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// Registers Reset under the panel's name, so the shared static state can be cleared without a
// panel at hand.
const engine::ResetHook s_JointTrainingPanelReset{"JointTrainingPanel", &JointTrainingPanel::Reset};

constexpr BattleFieldType JOINT_TRAINING_PANEL_JOINT_TRAINING = BattleFieldType::联合训练;
constexpr int NORMAL_CHALLENGES = 8;
constexpr int COORDINATED_CHALLENGES = 10;

}  // namespace

// The order is experience, coins, badges. The badge amount follows isBTServer at the moment of the
// call, so a list stored from here, as Reset does, keeps the amount that held when it was built.
std::vector<Reward> JointTrainingPanel::DefaultChallengeRewards() {
    Reward exp;
    exp.rewardType = RewardType::竞技经验;
    exp.count = JointTrainingPanel::CHALLENGE_ARENA_EXP;
    Reward coins;
    coins.rewardType = RewardType::物品;
    coins.itemId = MaterialData::ARENA_CURRENCY_ID;
    coins.count = JointTrainingPanel::CHALLENGE_ARENA_COINS;
    Reward badges;
    badges.rewardType = RewardType::雪狐徽章;
    badges.count = GlobalDefine::isBTServer ? JointTrainingPanel::CHALLENGE_BADGES_BT : JointTrainingPanel::CHALLENGE_BADGES;
    return {exp, coins, badges};
}

// Static state outlives the panel, so a new static field that belongs to one player has to be
// cleared here too. The index -1 points at no opponent.
void JointTrainingPanel::Reset() {
    selfPlayerData = {};
    previousSelfPlayerData = {};
    opponentIndex = -1;
    doubleExpCount = 0;
    challengeRewards = DefaultChallengeRewards();
    ArenaPanel::currentArenaType = ArenaType::敬请期待;
}

// Without loaded game data this hands out one shared default record, so callers need no null
// check. Anything written to that record stays in it and reaches no player's data.
JointTrainingData& JointTrainingPanel::Data() {
    static JointTrainingData none;
    return GameData::current ? GameData::current->jointTrainingData : none;
}

// The limit is asked for on each call and can move between 8 and 10. ComputeDoubleExpCount applies
// the present value to past days as well, so gaining the coordination on day count 3 adds two
// challenges for each of two past days, raising an unclamped result by 4.
int JointTrainingPanel::totalChallengeCount() {
    return LogisticsServicePage::HasLogisticsCoordination() ? COORDINATED_CHALLENGES : NORMAL_CHALLENGES;
}

// Full past days count with all their challenges, today with those started so far. With days 3, 2
// challenges today, a total of 8 and 20 experience, possible is 2 * (2 + 2 * 8) = 36 and the
// result (36 - 20) / 2 = 8. An odd shortfall rounds down, and a player ahead of the target gets 0.
int JointTrainingPanel::ComputeDoubleExpCount(int days, int challengeCount, int totalChallenges, int arenaExp) {
    if (days < 1) return 0;
    // The sum is done in long long because a large day count could overflow int; the cap below
    // keeps the result within int for the cast back.
    const long long possible = 2LL * (challengeCount + static_cast<long long>(days - 1) * totalChallenges);
    const long long count = (possible - arenaExp) / 2;
    return count < 0 ? 0 : static_cast<int>(std::min<long long>(count, 1'000'000'000));
}

// Counts from the opening time with its whole hours taken off, not from midnight. An opening at
// 10:30:15 UTC gives 00:30:15 of that day, and the count goes up at 00:30:15 UTC on each following
// day.
int JointTrainingPanel::DaysSinceOpening() {
    using namespace std::chrono;
    const system_clock::time_point opening = ServerConfig::current().openingTime;
    // An opening time at or before the epoch counts as not set. The 0 returned makes
    // ComputeDoubleExpCount give 0 as well.
    if (opening.time_since_epoch().count() <= 0) return 0;
    // Back to the start of its hour-of-day's day: minutes and seconds stay.
    const auto hour = floor<hours>(opening - floor<days>(opening));
    const auto from = opening - hour;
    return static_cast<int>(duration_cast<days>(engine::Clock::UtcNow() - from).count());
}

const std::vector<std::shared_ptr<JointTrainingRewardConfig>>& JointTrainingPanel::rewardConfigs() {
    return ConfigLoader::Shared<JointTrainingRewardConfig>();
}

// The first matching row wins, so the order of the config rows matters where ranges overlap. A
// range of 11 to -1 takes ranking 11 and everything after it. A ranking that no row covers gets
// the last row's rewards, or none when there are no rows or the last is null. Since that fallback
// would also answer for an unranked player, DrawSelfInfo checks IsRanked before it asks.
std::vector<Reward> JointTrainingPanel::GetRewardsByRanking(int ranking) {
    const auto& rows = rewardConfigs();
    for (const auto& row : rows) {
        if (!row) continue;
        const auto& r = row->rankingRange;
        if ((r.y == -1 && ranking >= r.x) || (r.x <= ranking && ranking <= r.y)) return row->rewards;
    }
    return rows.empty() || !rows.back() ? std::vector<Reward>{} : rows.back()->rewards;
}

// Looked up anew on each call rather than cached, so no pointer to a closed panel is kept. Null
// when the arena panel or this sub-panel is not found.
JointTrainingPanel* JointTrainingPanel::Instance() {
    ArenaPanel* arena = UIManager::FindPanel<ArenaPanel>();
    return arena ? arena->FindSubPanel<JointTrainingPanel>() : nullptr;
}

// The data is brought up to date before the redraw, as DrawSelfInfo reads selfPlayerData and not
// the sources. The ranking is not set here and keeps the value it had.
void JointTrainingPanel::Refresh() {
    JointTrainingData& data = Data();
    doubleExpCount = ComputeDoubleExpCount(DaysSinceOpening(), data.challengeCount, totalChallengeCount(),
                                           DataBridge::arenaExp.Value());
    selfPlayerData.point = data.point;
    selfPlayerData.level = ArenaPanel::GetSelfArenaLevel();
    selfPlayerData.arenaExp = DataBridge::arenaExp.Value();
    // Made on demand, because Reset replaces selfPlayerData as a whole and this can run before any
    // OnInit.
    if (!selfPlayerData.attributeOverrideData)
        selfPlayerData.attributeOverrideData = std::make_shared<AttributeOverrideData>();
    // Own members fight at the arena level.
    selfPlayerData.attributeOverrideData->memberLevel = selfPlayerData.level;
    // Refills every slot from the player's joint-training team, so a change made there shows up at
    // the next Refresh.
    for (int slot = 0; slot < static_cast<int>(selfPlayerData.team.size()); ++slot)
        selfPlayerData.team[static_cast<std::size_t>(slot)] = DataBridge::FindCharacterByTeamIndex(slot, JOINT_TRAINING_PANEL_JOINT_TRAINING);
    RefreshSelfInfo();
    RefreshOtherInfo();
    if (JointTrainingPanel* panel = Instance(); panel && panel->m_DoubleExpLabel)
        panel->m_DoubleExpLabel->SetText(std::to_string(doubleExpCount));
}

void JointTrainingPanel::RefreshSelfInfo() {
    if (JointTrainingPanel* panel = Instance()) panel->DrawSelfInfo();
}

void JointTrainingPanel::RefreshOtherInfo() {
    if (JointTrainingPanel* panel = Instance()) panel->DrawOtherInfo();
}

// Draws only what selfPlayerData holds; call Refresh instead when the sources have changed.
void JointTrainingPanel::DrawSelfInfo() {
    const ArenaPlayerData& self = selfPlayerData;
    if (m_PointLabel) m_PointLabel->SetText(Tr("积分") + engine::text::Format("：{0}", self.point));
    if (m_CELabel)
        m_CELabel->SetText(Tr("战力") + "：" +
                           BigIntegerExtensions::ToUnitString(self.CalculateCE(), arena_text::UNIT_START_DIGITS));
    if (m_RankLabel) m_RankLabel->SetText(Tr("排名") + "：" + self.GetRankingString());
    if (m_ArenaLevelLabel) m_ArenaLevelLabel->SetText(Tr("竞技等级") + engine::text::Format(": {0}", self.level));
    const bool ranked = ArenaPlayerData::IsRanked(self.ranking);
    // An unranked player gets an empty reward list, and the hint below takes the place of the
    // preview.
    if (m_RewardRoot) ShowRewardCells(m_RewardRoot, m_RewardItems, ranked ? GetRewardsByRanking(self.ranking) : std::vector<Reward>{});
    if (m_EmptyRewardHint) m_EmptyRewardHint->SetActive(!ranked);
}

void JointTrainingPanel::DrawOtherInfo() {
    const JointTrainingData& data = Data();
    // Cards are reused: new ones are built when there are more opponents than cards, and surplus
    // ones are hidden below, not destroyed. A card's position is also the opponent's index in the
    // record, so the two lists must keep the same order.
    for (std::size_t i = m_OpponentItems.size(); i < data.opponents.size(); ++i)
        if (engine::GameObject* list = GetGameObject()->Find("Opponents"))
            m_OpponentItems.push_back(BuildArenaPlayerItem(list, static_cast<int>(i)));
    for (std::size_t i = 0; i < m_OpponentItems.size(); ++i) {
        ArenaPlayerItem* item = m_OpponentItems[i];
        const bool shown = i < data.opponents.size();
        item->GetGameObject()->SetActive(shown);
        if (shown) item->Init(ArenaTeamType::Opponent, static_cast<int>(i), data.opponents[i]);
    }
    // One of the two refresh labels shows at a time. After 2 refreshes the free label reads 1;
    // after 3 it gives way to the badge cost, in red when the player has fewer than 50 badges.
    const bool free = data.refreshCount < FREE_REFRESH_COUNT;
    if (m_FreeRefreshLabel) {
        m_FreeRefreshLabel->GetGameObject()->SetActive(free);
        m_FreeRefreshLabel->SetText(Tr("免费次数") + engine::text::Format("：{0}", FREE_REFRESH_COUNT - data.refreshCount));
    }
    if (m_RefreshCostLabel) {
        m_RefreshCostLabel->GetGameObject()->SetActive(!free);
        m_RefreshCostLabel->SetText(std::to_string(REFRESH_BADGE_COST));
        m_RefreshCostLabel->SetColor(DataBridge::snowFoxBadge.Value() < REFRESH_BADGE_COST ? arena_text::RED
                                                                                          : engine::Color::White());
    }
    // This return leaves the whole method, so drawing unrelated to the challenge counter belongs
    // above it.
    if (!m_ChallengeCountLabel) return;
    // With a limit of 8 and 3 challenges started, 5 remain and 2 of them are free. After 6
    // started, 2 remain and the free part is dropped. After 8, the used-up text appears.
    const int remaining = totalChallengeCount() - data.challengeCount;
    const int freeLeft = FREE_CHALLENGE_COUNT - data.challengeCount;
    // Set back to white first, since an earlier draw may have left the label red.
    m_ChallengeCountLabel->SetColor(engine::Color::White());
    if (freeLeft >= 1) {
        m_ChallengeCountLabel->SetText(Tr("剩余挑战次数") +
                                       engine::text::Format("：{0}（{1} {2} {3}）", remaining, Tr("免费"), freeLeft, Tr("次")));
    } else if (remaining < 1) {
        m_ChallengeCountLabel->SetText(Tr("今日挑战次数已用完"));
        m_ChallengeCountLabel->SetColor(arena_text::RED);
    } else {
        m_ChallengeCountLabel->SetText(Tr("剩余挑战次数") + engine::text::Format("：{0}", remaining));
    }
}

// ---- screen

void JointTrainingPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    // The second parameter is never read; its type tells the lambda which component to fetch, so
    // callers pass a typed null pointer.
    auto find = [root]<class T>(const char* path, T*) {
        engine::GameObject* go = root->Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    };
    const auto text = static_cast<engine::Text*>(nullptr);
    m_PointLabel = find("Window/PointLabel", text);
    m_CELabel = find("Window/CELabel", text);
    m_RankLabel = find("Window/RankLabel", text);
    m_ArenaLevelLabel = find("Window/ArenaLevelLabel", text);
    m_DoubleExpLabel = find("Window/DoubleExpLabel", text);
    m_FreeRefreshLabel = find("Window/FreeRefreshLabel", text);
    m_RefreshCostLabel = find("Window/RefreshCostLabel", text);
    m_ChallengeCountLabel = find("Window/ChallengeCountLabel", text);
    m_RewardRoot = root->Find("Window/RewardPreview");
    m_EmptyRewardHint = root->Find("Window/EmptyRewardHint");
    m_RefreshButton = find("Window/RefreshButton", static_cast<engine::Button*>(nullptr));
    if (engine::GameObject* dot = root->Find("Window/RecordButton/RedDot")) m_RecordRedDot = dot->GetComponent<RedDot>();
    // The argument true includes inactive cards. They are hidden next and stay so until
    // DrawOtherInfo has an opponent for them.
    if (engine::GameObject* list = root->Find("Opponents"))
        m_OpponentItems = list->GetComponentsInChildren<ArenaPlayerItem>(true);
    for (ArenaPlayerItem* item : m_OpponentItems) item->GetGameObject()->SetActive(false);
    // The subscriptions are stored in m_Listeners, as several of the actions capture this and must
    // not outlive the panel.
    auto wire = [&](const char* path, std::function<void()> action) {
        if (auto* button = find(path, static_cast<engine::Button*>(nullptr)))
            m_Listeners.push_back(button->onClick.AddListener(std::move(action)));
    };
    wire("Window/TeamButton", [this] { OpenOwnTeam(); });
    wire("Window/LeaderboardButton", [this] { OpenLeaderboard(); });
    wire("Window/RefreshButton", [] { RefreshOpponents(false); });
    wire("Window/RecordButton", [this] { OpenChallengeRecords(); });
    selfPlayerData.attributeOverrideData = std::make_shared<AttributeOverrideData>();
    if (m_RecordRedDot) m_RecordRedDot->SetIsShow(Data().isChallenged);
}

// Opponents are requested automatically only when the record has none, so reopening the screen
// keeps the current list. Refresh then draws what is already known, while the two fetches run on
// without being awaited.
void JointTrainingPanel::OnShow() {
    ArenaPanel::currentArenaType = ArenaType::联合训练;
    if (Data().opponents.empty()) RefreshOpponents(true);
    Refresh();
    FetchRanking().Forget();
    FetchChallengeRecord().Forget();
}

void JointTrainingPanel::OnDestroy() {
    if (BattleExecuter* executer = battleExecuter()) BattleExecuter::ReleaseBattleExecuter(executer);
    m_BattleExecuter = nullptr;
}

// Compares the stored pointer with the executer now registered for joint training and does not
// dereference it. If that one is gone or another has taken its place, the result is null, which
// keeps OnDestroy from releasing an executer that is not this panel's.
BattleExecuter* JointTrainingPanel::battleExecuter() const {
    return m_BattleExecuter && BattleExecuter::FindBattleExecuter(JOINT_TRAINING_PANEL_JOINT_TRAINING) == m_BattleExecuter ? m_BattleExecuter
                                                                                                      : nullptr;
}

// The index -1 goes with the own team, which has no place in the opponent list.
void JointTrainingPanel::OpenOwnTeam() {
    ArenaPanel* arena = parentPanel();
    if (auto* team = arena ? arena->ShowSubPanel<ArenaTeamPanel>() : nullptr)
        team->ConfigTeam(ArenaTeamType::Self, selfPlayerData, -1);
}

void JointTrainingPanel::OpenLeaderboard() {
    ArenaPanel* arena = parentPanel();
    if (auto* board = arena ? arena->ShowSubPanel<ArenaLeaderboardPanel>() : nullptr)
        board->FetchData(ArenaType::联合训练).Forget();
}

// The flag is cleared before the server is told, so opening the records again sends nothing until
// a new challenge sets it. The record list is passed by address, not as a copy.
void JointTrainingPanel::OpenChallengeRecords() {
    JointTrainingData& data = Data();
    if (data.isChallenged) {
        data.isChallenged = false;
        if (m_RecordRedDot) m_RecordRedDot->SetIsShow(false);
        ViewChallengeRecord();
    }
    ArenaPanel* arena = parentPanel();
    if (auto* records = arena ? arena->ShowSubPanel<ArenaChallengeRecordPanel>() : nullptr)
        records->SetData(&data.challengeRecords);
}

}  // namespace game
