// The server-opening leaderboard of one server mission type: the own rank, progress and reward
// tier, the ranked players by that type's progress, and the receive button of the ranking reward
// once the activity has ended. It reads SOAData from the current game data at each use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/events/bosses/LeaderboardRecords.hpp"
#include "game/ui/RecordGridView.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class RedDot;
class RewardItem;
class SOAPanel;
struct SOAData;

class SOALeaderboardCell : public engine::Component {
public:
    static constexpr const char* DEFAULT_AVATAR = "Avatar01";

    void Initialize();
    // A null record leaves the cell unchanged.
    void UpdateContent(std::shared_ptr<SOALeaderboardPlayerData> data);
    void OnAvatarClick();
    // Only a 全力一击 cell shows a team.
    void ViewTeam();
    const std::shared_ptr<SOALeaderboardPlayerData>& data() const { return m_Data; }

    engine::Image* m_Avatar = nullptr;
    engine::Button* m_AvatarButton = nullptr;
    engine::Text* m_NameLabel = nullptr;
    engine::Text* m_LevelLabel = nullptr;
    engine::Text* m_RankingLabel = nullptr;
    engine::Text* m_ProgressLabel = nullptr;
    engine::Text* m_ReachTimeLabel = nullptr;
    engine::Button* m_ViewTeamButton = nullptr;
    engine::GameObject* m_RewardItemSpawner = nullptr;
    std::vector<RewardItem*> m_RewardItems;

protected:
    void Awake() override { Initialize(); }

private:
    std::shared_ptr<SOALeaderboardPlayerData> m_Data;
    std::vector<engine::Subscription> m_Listeners;
};

class SOALeaderboardScrollView : public RecordGridView<SOALeaderboardPlayerData, SOALeaderboardCell> {
public:
    void UpdateDatas(List items) { UpdateContents(std::move(items)); }
    void JumpToCell(int index);
};

class SOALeaderboardPanel : public UISubPanelLimitedBase<SOAPanel> {
public:
    // Neither in progress nor completely ended, own progress enough to claim, that type's reward not taken.
    static bool CheckRedDot(SOAServerMissionType missionType);
    static const std::vector<std::shared_ptr<SOARankingRewardConfig>>& rankingRewardConfigs();
    static std::vector<Reward> GetRewardsByRanking(int ranking);
    // "当前章节", "区域" or "等级" with "：{0}", or "：" and the translated "无" for 0.
    static std::string GetProgressText(SOAServerMissionType missionType, std::uint64_t progress);
    // "伤害" and "：" with the damage as a unit string from 6 digits, or the translated "无" for 0.
    static std::string GetSTSDamageText(std::uint64_t damage);
    // 全力一击: the best damage is 0; other types: the own progress is below 1.
    static bool isProgressEmpty(SOAServerMissionType missionType);
    // "yyyy.MM.dd HH:mm" in the device's local time.
    static std::string FormatReachTime(const engine::text::DateTime& reachTime);

    // Stores the type and fetches its rank and list.
    void SetMissionType(int missionType);
    engine::Task<void> FetchRanking();
    engine::Task<void> FetchLeaderboard();
    void RefreshReceiveButton();
    engine::Task<void> ReceiveRankingReward();

    SOAServerMissionType missionType() const { return m_MissionType; }
    int ranking() const { return m_Ranking; }
    SOALeaderboardScrollView* scrollView() const { return m_ScrollView; }

protected:
    void OnInit() override;

private:
    // GameData::current's record; null without game data.
    static SOAData* soaData();

    SOALeaderboardScrollView* m_ScrollView = nullptr;
    engine::GameObject* m_EmptyHint = nullptr;
    engine::Text* m_RankLabel = nullptr;
    engine::Text* m_ProgressLabel = nullptr;
    engine::GameObject* m_RewardEmptyLabel = nullptr;
    engine::Text* m_ReceiveButtonText = nullptr;
    engine::Button* m_ReceiveRewardButton = nullptr;
    RedDot* m_ReceiveButtonRedDot = nullptr;
    engine::GameObject* m_RewardItemSpawner = nullptr;
    std::vector<RewardItem*> m_RewardItems;
    SOAServerMissionType m_MissionType{};
    int m_Ranking = 0;
    const SOALeaderboardScrollView::List m_EmptyDatas{};
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
