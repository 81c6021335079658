// Formula SF: the season, the ranked players and the two tables; the sub-panel of the
// surface-detection panel with the season time, the map, the own best and ranking with its rewards,
// the leaderboard, the tries left and the race start.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Object.hpp"
#include "engine/text/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/events/core/DateTimeDuration.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class FormulaSFLeaderboardItem;
class RewardItem;

struct FormulaSFInfo {
    int mapIndex = 0;  // 0-based race map of the season
    DateTimeDuration duration;
};

struct FormulaSFPlayerData {
    static constexpr int NOT_RANKED = 2147483647;

    std::string GetRankingString() const;
    std::string GetTimeString(float fontSize) const;

    Proto::UserInfo userInfo;
    int ranking = 0;
    std::uint64_t time = 0;  // milliseconds
};
BOOST_DESCRIBE_STRUCT(FormulaSFPlayerData, (), (userInfo, ranking, time))

struct FormulaSFMapConfig {
    int index = 0;
    std::string name;  // localisation key
};
BOOST_DESCRIBE_STRUCT(FormulaSFMapConfig, (), (index, name))

// Rankings x to y inclusive; y = -1: x and beyond.
struct FormulaSFRankingRange {
    int x = 1;
    int y = -1;
};
BOOST_DESCRIBE_STRUCT(FormulaSFRankingRange, (), (x, y))

struct FormulaSFRewardConfig {
    FormulaSFRankingRange rankingRange;
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(FormulaSFRewardConfig, (), (rankingRange, rewards))

class FormulaSFPanel : public UISubPanelBase {
public:
    static constexpr int MAX_CHALLENGE_COUNT = 3;
    static constexpr const char* SEASON_TIME_LABEL = "Window/SeasonTimeLabel";
    static constexpr const char* TIME_LABEL = "Window/TimeLabel";
    static constexpr const char* RANKING_LABEL = "Window/RankingLabel";
    static constexpr const char* MAP_NAME_LABEL = "Window/MapNameLabel";
    static constexpr const char* MAP_THUMBNAIL = "Window/MapThumbnail";
    static constexpr const char* EMPTY_REWARD_HINT = "Window/EmptyRewardHint";
    static constexpr const char* REWARDS = "Window/Rewards";
    static constexpr const char* LEADERBOARD = "Window/Leaderboard";
    static constexpr const char* LEADERBOARD_EMPTY_HINT = "Window/LeaderboardEmptyHint";
    static constexpr const char* START_BUTTON = "Window/StartButton";
    static constexpr const char* CHALLENGE_COUNT_LABEL = "Window/ChallengeCountLabel";

    // The season, the player's own row and the season's map row; live as long as the application.
    static inline FormulaSFInfo formulaSFInfo;
    static inline FormulaSFPlayerData selfData;
    static inline std::shared_ptr<FormulaSFMapConfig> currentMapConfig;
    static const ConfigList<FormulaSFMapConfig>& formulaSFMapConfigs();
    static const ConfigList<FormulaSFRewardConfig>& formulaSFRewardConfigs();

    // Refreshes `selfData`: without a time this season no call is made and the player is unranked.
    static engine::Task<bool> FetchSelfInfoAsync();
    // The first row whose range holds the ranking, else the last row's.
    static std::vector<Reward> GetRewardsByRanking(int ranking);
    static std::vector<Reward> GetRewardsByRanking(const ConfigList<FormulaSFRewardConfig>& rows, int ranking);
    // "{label}：{dd}天{hh}时{mm}分" of a remaining span.
    static std::string CountdownText(const std::string& label, engine::text::TimeSpan remaining);
    // The season runs now: from its start to its end, both inclusive.
    static bool IsSeasonRunning(const engine::text::DateTime& now);
    // "Thumbnail_RaceMap01" for map index 0.
    static std::string ThumbnailName(int mapIndex);

    void Refresh();
    void FetchMap();
    void FetchLeaderboard();
    void FetchSelfInfo();
    void RefreshChanllengeCount();
    engine::Task<void> StartAsync();
    const std::vector<engine::Ref<FormulaSFLeaderboardItem>>& leaderboardItems() const { return m_LeaderboardItems; }
    const std::vector<engine::Ref<RewardItem>>& rewardItems() const { return m_RewardItems; }
    bool isMapFetched() const { return m_IsMapFetched; }

    engine::Ref<engine::Text> m_SeasonTimeLabel, m_TimeLabel, m_RankingLabel, m_MapNameLabel, m_ChallengeCountLabel;
    engine::Ref<engine::Image> m_MapThumbnailImage;
    engine::Ref<engine::GameObject> m_EmptyRewardHint, m_RewardItemSpawner, m_LeaderboardItemSpawner, m_LeaderboardEmptyHint;
    engine::Ref<engine::Button> m_StartButton;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Task<void> FetchMapAsync();
    engine::Task<void> FetchLeaderboardAsync();
    engine::Task<void> FetchSelfInfoOwnAsync();

    std::vector<engine::Ref<RewardItem>> m_RewardItems;
    std::vector<engine::Ref<FormulaSFLeaderboardItem>> m_LeaderboardItems;
    engine::Subscription m_StartListener;
    engine::Task<void> m_MapTask, m_LeaderboardTask, m_SelfTask, m_StartTask;
    bool m_IsMapFetched = false;
};

// The formula SF entry on the surface-detection panel: the season countdown, the own ranking and the
// enter button (locked until formula SF unlocks).
class FormulaSFEntry : public engine::Component {
public:
    static constexpr const char* ENTER_BUTTON = "EnterButton";
    static constexpr const char* TIME_LABEL = "TimeLabel";
    static constexpr const char* RANKING_LABEL = "RankingLabel";

    engine::Task<void> FetchDuration();
    engine::Task<void> FetchRanking();
    void Enter();

    engine::Ref<engine::Button> m_EnterButton;
    engine::Ref<engine::Text> m_TimeLabel, m_RankingLabel;
    engine::Ref<class LockableUIItem> m_EnterButtonLockableItem;
    bool m_HasFetchedDuration = false;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Subscription m_EnterListener;
    engine::Task<void> m_DurationTask, m_RankingTask;
};

// One leaderboard row: ranking, avatar (opens the profile), name and time.
class FormulaSFLeaderboardItem : public engine::Component {
public:
    static FormulaSFLeaderboardItem* Create(engine::GameObject* parent, int index);
    const FormulaSFPlayerData& data() const { return m_Data; }
    void SetData(FormulaSFPlayerData data);

    engine::Ref<engine::Text> m_RankLabel, m_UsernameLabel, m_TimeLabel;
    engine::Ref<engine::Image> m_Avatar;
    engine::Ref<engine::Button> m_AvatarButton;

protected:
    void Awake() override;

private:
    FormulaSFPlayerData m_Data;
    engine::Subscription m_AvatarListener;
};

}  // namespace game
