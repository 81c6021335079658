/*
 * Runs the race season's sub-panel and holds the season data that other screens share. Showing the
 * panel calls Refresh, which starts three separate server fetches, for the map, the leaderboard
 * and the player's own result, and sets the start button by the season. The static selfData is
 * filled by FetchSelfInfoAsync, which the entry and the end-point dialog call too. The season's
 * duration isn't fetched here, so it has to be in formulaSFInfo before the panel is shown.
 * StartAsync needs a running season, a fetched map and a try left before it asks the server to
 * enter.
 */
#include "game/modes/surface/FormulaSFPanel.hpp"

#include <string>

#include "engine/core/ResetRegistry.hpp"
#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/events/core/EventEntry.hpp"
#include "game/modes/surface/DetectPlanPanel.hpp"
#include "game/modes/surface/FormulaSFParams.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

const engine::ResetHook s_FormulaSFPanelReset{"FormulaSFPanel", [] {
    FormulaSFPanel::selfData = {};
    FormulaSFPanel::currentMapConfig = nullptr;
}};

constexpr engine::Color FORMULA_SF_PANEL_RED{1, 0, 0, 1};

// Colour is set on every call, so a label left red by a failure turns white with the next plain
// text. A missing label is skipped.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text, engine::Color color = engine::Color::White()) {
    if (!label) return;
    label->SetText(text);
    label->SetColor(color);
}

// Null while no game data is loaded. Callers look it up again after a wait instead of keeping the
// pointer, as GameData::current may have changed by then.
FormulaSFData* SeasonData() { return GameData::current ? &GameData::current->formulaSFData : nullptr; }

}  // namespace

// ---- records ----

std::string FormulaSFPlayerData::GetRankingString() const { return CommonUtils::GetRankingString(ranking); }

std::string FormulaSFPlayerData::GetTimeString(float fontSize) const {
    return CommonUtils::GetTimeString(static_cast<std::int64_t>(time), fontSize);
}

// ---- statics ----

const ConfigList<FormulaSFMapConfig>& FormulaSFPanel::formulaSFMapConfigs() { return ConfigLoader::Shared<FormulaSFMapConfig>(); }

const ConfigList<FormulaSFRewardConfig>& FormulaSFPanel::formulaSFRewardConfigs() {
    return ConfigLoader::Shared<FormulaSFRewardConfig>();
}

engine::Task<bool> FormulaSFPanel::FetchSelfInfoAsync() {
    FormulaSFData* season = SeasonData();
    // A time of 0 means no race time this season, so there is nothing to ask for. It counts as
    // success, and NOT_RANKED makes the panel show the unranked text.
    if (!season || season->time == 0) {
        selfData.ranking = FormulaSFPlayerData::NOT_RANKED;
        selfData.time = 0;
        co_return true;
    }
    auto call = TcbUtil::CallFunctionAsync<FormulaSFPlayerData>("data", FormulaSFParam{.operation = "fetchSelfInfo"}, false, false);
    JsonResponse<FormulaSFPlayerData> reply = co_await call;
    // On failure selfData keeps its earlier values, so callers must go by the result and not by
    // the data.
    if (!reply.succeed()) co_return false;
    selfData.ranking = reply.data.ranking;
    selfData.time = reply.data.time;
    if (FormulaSFData* now = SeasonData()) now->time = reply.data.time;
    co_return true;
}

std::vector<Reward> FormulaSFPanel::GetRewardsByRanking(int ranking) { return GetRewardsByRanking(formulaSFRewardConfigs(), ranking); }

std::vector<Reward> FormulaSFPanel::GetRewardsByRanking(const ConfigList<FormulaSFRewardConfig>& rows, int ranking) {
    for (const auto& row : rows) {
        if (!row) continue;
        const FormulaSFRankingRange& r = row->rankingRange;
        // Both ends count and y = -1 has no upper end: a row of 4 to 10 takes ranking 10, a row of
        // 11 to -1 takes 11 and 5000. Where ranges overlap the earlier row wins, so row order
        // matters.
        if (r.x <= ranking && (r.y == -1 || ranking <= r.y)) return row->rewards;
    }
    // Reached for a ranking that no range holds; an empty table or a null last row gives no
    // rewards.
    return rows.empty() || !rows.back() ? std::vector<Reward>{} : rows.back()->rewards;
}

std::string FormulaSFPanel::CountdownText(const std::string& label, engine::text::TimeSpan remaining) {
    // Whole days, then the hours and minutes left over; seconds are dropped. A span of 100 hours,
    // 5 minutes and 40 seconds gives 04, 04 and 05, and anything under a minute gives zeros.
    return engine::text::Format("{0}：{1:00}{2}{3:00}{4}{5:00}{6}", label, remaining.Days(), Tr("天"), remaining.Hours(),
                                Tr("时"), remaining.Minutes(), Tr("分"));
}

bool FormulaSFPanel::IsSeasonRunning(const engine::text::DateTime& now) {
    return EventTime::IsInProgress(formulaSFInfo.duration, now);
}

std::string FormulaSFPanel::ThumbnailName(int mapIndex) { return engine::text::Format("Thumbnail_RaceMap{0:00}", mapIndex + 1); }

// ---- the sub-panel ----

void FormulaSFPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    auto text = [root](const char* name) {
        engine::GameObject* go = root->Find(name);
        return engine::Ref<engine::Text>(go ? go->GetComponent<engine::Text>() : nullptr);
    };
    if (!m_SeasonTimeLabel) m_SeasonTimeLabel = text(SEASON_TIME_LABEL);
    if (!m_TimeLabel) m_TimeLabel = text(TIME_LABEL);
    if (!m_RankingLabel) m_RankingLabel = text(RANKING_LABEL);
    if (!m_MapNameLabel) m_MapNameLabel = text(MAP_NAME_LABEL);
    if (!m_ChallengeCountLabel) m_ChallengeCountLabel = text(CHALLENGE_COUNT_LABEL);
    if (!m_MapThumbnailImage)
        if (engine::GameObject* go = root->Find(MAP_THUMBNAIL)) m_MapThumbnailImage = go->GetComponent<engine::Image>();
    if (!m_EmptyRewardHint) m_EmptyRewardHint = root->Find(EMPTY_REWARD_HINT);
    if (!m_RewardItemSpawner) m_RewardItemSpawner = root->Find(REWARDS);
    if (!m_LeaderboardItemSpawner) m_LeaderboardItemSpawner = root->Find(LEADERBOARD);
    if (!m_LeaderboardEmptyHint) m_LeaderboardEmptyHint = root->Find(LEADERBOARD_EMPTY_HINT);
    if (!m_StartButton)
        if (engine::GameObject* go = root->Find(START_BUTTON)) m_StartButton = go->GetComponent<engine::Button>();
    if (m_StartButton) m_StartListener = m_StartButton->onClick.AddListener([this] { m_StartTask = StartAsync(); });
}

void FormulaSFPanel::OnShow() { Refresh(); }

void FormulaSFPanel::Refresh() {
    // The fetches start before the season test, so the map, leaderboard and own result are loaded
    // out of season too.
    FetchMap();
    FetchLeaderboard();
    FetchSelfInfo();
    const engine::text::DateTime now = EventTime::Now();
    // Before the start and after the end alike, no race starts.
    if (!IsSeasonRunning(now)) {
        SetLabel(m_SeasonTimeLabel, Tr("赛季已结束"), FORMULA_SF_PANEL_RED);
        if (m_ChallengeCountLabel) m_ChallengeCountLabel->GetGameObject()->SetActive(false);
        if (m_StartButton) m_StartButton->SetInteractable(false);
        return;
    }
    if (m_ChallengeCountLabel) m_ChallengeCountLabel->GetGameObject()->SetActive(true);
    SetLabel(m_SeasonTimeLabel, CountdownText(Tr("赛季剩余时间"), formulaSFInfo.duration.endTime - now));
    if (m_StartButton) m_StartButton->SetInteractable(true);
    RefreshChanllengeCount();
}

void FormulaSFPanel::RefreshChanllengeCount() {
    const int used = SeasonData() ? SeasonData()->challengeCount : 0;
    // With one of the 3 tries used it shows 2. StartAsync calls this again after it has counted a
    // try.
    SetLabel(m_ChallengeCountLabel, Tr("剩余挑战次数") + engine::text::Format("：{0}", MAX_CHALLENGE_COUNT - used));
}

void FormulaSFPanel::FetchMap() {
    // The map is fetched once per panel; after a failure the flag is still false, so the next
    // Refresh tries again.
    if (m_IsMapFetched) return;
    m_MapTask = FetchMapAsync();
}

engine::Task<void> FormulaSFPanel::FetchMapAsync() {
    if (m_MapThumbnailImage) m_MapThumbnailImage->GetGameObject()->SetActive(false);
    if (m_MapNameLabel) m_MapNameLabel->GetGameObject()->SetActive(false);
    auto call = TcbUtil::CallFunctionAsync<int>("data", FormulaSFParam{.operation = "fetchMap"}, false, false);
    JsonResponse<int> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    formulaSFInfo.mapIndex = reply.data;
    if (m_MapThumbnailImage) {
        m_MapThumbnailImage->GetGameObject()->SetActive(true);
        m_MapThumbnailImage->GetRectTransform()->SetAnchoredPosition({0, 0});
        AsyncLoadExtensions::LoadSprite(m_MapThumbnailImage.Get(), ThumbnailName(formulaSFInfo.mapIndex), {}, true);
    }
    currentMapConfig = nullptr;
    for (const auto& row : formulaSFMapConfigs())
        if (row && row->index == formulaSFInfo.mapIndex) {
            currentMapConfig = row;
            break;
        }
    if (!currentMapConfig) {
        HintMessagePanel::Info(Tr("赛道信息拉取失败"));
        co_return;
    }
    if (m_MapNameLabel) {
        m_MapNameLabel->SetText(Tr("当前赛道") + "：" + Tr(currentMapConfig->name));
        m_MapNameLabel->GetGameObject()->SetActive(true);
    }
    // Set only when the reply succeeded and its config row was found; StartAsync refuses to race
    // until then.
    m_IsMapFetched = true;
}

void FormulaSFPanel::FetchLeaderboard() { m_LeaderboardTask = FetchLeaderboardAsync(); }

engine::Task<void> FormulaSFPanel::FetchLeaderboardAsync() {
    // The hint is on and the old rows are gone before the call, so a failed or empty reply leaves
    // an empty board with its hint.
    if (m_LeaderboardEmptyHint) m_LeaderboardEmptyHint->SetActive(true);
    for (const auto& item : m_LeaderboardItems)
        if (item) engine::Object::Destroy(item->GetGameObject());
    m_LeaderboardItems.clear();
    auto call = TcbUtil::CallFunctionAsync<std::vector<FormulaSFPlayerData>>("data", FormulaSFLeaderboardParam{}, false, false);
    JsonResponse<std::vector<FormulaSFPlayerData>> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    if (reply.data.empty() || !m_LeaderboardItemSpawner) co_return;
    if (m_LeaderboardEmptyHint) m_LeaderboardEmptyHint->SetActive(false);
    int index = 0;
    for (FormulaSFPlayerData& player : reply.data) {
        // Row position follows the order of the reply, not the ranking field.
        FormulaSFLeaderboardItem* item = FormulaSFLeaderboardItem::Create(m_LeaderboardItemSpawner.Get(), index++);
        item->SetData(std::move(player));
        m_LeaderboardItems.emplace_back(item);
    }
}

void FormulaSFPanel::FetchSelfInfo() { m_SelfTask = FetchSelfInfoOwnAsync(); }

engine::Task<void> FormulaSFPanel::FetchSelfInfoOwnAsync() {
    DetectPlanPanel::FillRewardCells(nullptr, {}, m_RewardItems);
    SetLabel(m_TimeLabel, Tr("获取中"));
    SetLabel(m_RankingLabel, Tr("获取中"));
    auto fetch = FetchSelfInfoAsync();
    const bool ok = co_await fetch;
    if (!ok) {
        SetLabel(m_TimeLabel, Tr("获取失败"), FORMULA_SF_PANEL_RED);
        SetLabel(m_RankingLabel, Tr("获取失败"), FORMULA_SF_PANEL_RED);
        if (m_EmptyRewardHint) m_EmptyRewardHint->SetActive(true);
        co_return;
    }
    SetLabel(m_TimeLabel, selfData.GetTimeString(m_TimeLabel ? m_TimeLabel->FontSize() : 24));
    const int ranking = selfData.ranking;
    // Ranking 0 is the default and NOT_RANKED the mark of a player without a time; neither may
    // reach GetRewardsByRanking, whose open range or last-row fallback could return rewards for
    // it.
    if (ranking > 0 && ranking != FormulaSFPlayerData::NOT_RANKED) {
        DetectPlanPanel::FillRewardCells(m_RewardItemSpawner.Get(), GetRewardsByRanking(ranking), m_RewardItems);
        SetLabel(m_RankingLabel, std::to_string(ranking));
        if (m_EmptyRewardHint) m_EmptyRewardHint->SetActive(false);
    } else {
        SetLabel(m_RankingLabel, Tr("暂未上榜"));
        if (m_EmptyRewardHint) m_EmptyRewardHint->SetActive(true);
    }
}

engine::Task<void> FormulaSFPanel::StartAsync() {
    // The season is tested again here, since it may have ended after Refresh enabled the button.
    if (!IsSeasonRunning(EventTime::Now())) {
        HintMessagePanel::Error(Tr("赛季已结束"));
        co_return;
    }
    if (!m_IsMapFetched) {
        HintMessagePanel::Info(Tr("数据拉取中"));
        co_return;
    }
    if (!SeasonData() || SeasonData()->challengeCount >= MAX_CHALLENGE_COUNT) {
        HintMessagePanel::Info(Tr("挑战次数已用完"));
        co_return;
    }
    engine::Ref<FormulaSFPanel> self(this);
    auto call = TcbUtil::CallFunctionAsync<int>("data", FormulaSFParam{.operation = "enter"}, true, false);
    JsonResponse<int> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // Counted only after the server accepted the entry, so a refused one costs no try locally.
    if (FormulaSFData* season = SeasonData()) season->challengeCount += 1;
    // Only the label needs the panel; the race starts even if the panel was destroyed during the
    // call.
    if (self) RefreshChanllengeCount();
    DrivingGameManager::StartGame(DrivingGameMode::FormulaSF);
}

}  // namespace game
