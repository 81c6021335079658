// The leaderboard of timed activity 02: the own rank, wave and reward tier, the ranked players by
// their best boss wave, and the receive button of the ranking reward once the event has ended.
#pragma once

#include <memory>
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
class TimedActivity02Panel;

class TA02LeaderboardCell : public engine::Component {
public:
    static constexpr const char* DEFAULT_AVATAR = "Avatar01";

    // Once per created cell: wires the view-team and avatar buttons.
    void Initialize();
    // A null record leaves the cell unchanged.
    void UpdateContent(std::shared_ptr<TA02LeaderboardPlayerData> data);
    void OnAvatarClick();
    void ViewTeam();
    const std::shared_ptr<TA02LeaderboardPlayerData>& data() const { return m_Data; }

    engine::Image* m_Avatar = nullptr;
    engine::Button* m_AvatarButton = nullptr;
    engine::Text* m_NameLabel = nullptr;
    engine::Text* m_LevelLabel = nullptr;
    engine::Text* m_RankingLabel = nullptr;
    engine::Text* m_WaveLabel = nullptr;
    engine::Button* m_ViewTeamButton = nullptr;
    engine::GameObject* m_RewardItemSpawner = nullptr;
    std::vector<RewardItem*> m_RewardItems;

protected:
    void Awake() override { Initialize(); }

private:
    std::shared_ptr<TA02LeaderboardPlayerData> m_Data;
    std::vector<engine::Subscription> m_Listeners;
};

class TA02LeaderboardScrollView : public RecordGridView<TA02LeaderboardPlayerData, TA02LeaderboardCell> {
public:
    void UpdateDatas(List items) { UpdateContents(std::move(items)); }
    // Redraws, then centres cell `index`; a jump that fails is ignored.
    void JumpToCell(int index);
};

class TA02LeaderboardPanel : public UISubPanelLimitedBase<TimedActivity02Panel> {
public:
    // The event has ended, a wave was reached and the ranking reward waits.
    static bool CheckRedDot();
    static const std::vector<std::shared_ptr<TA02RankingRewardConfig>>& rankingRewardConfigs();
    static std::vector<Reward> GetRewardsByRanking(int ranking);

    engine::Task<void> FetchRanking();
    engine::Task<void> FetchLeaderboard();
    void RefreshReceiveButton();
    engine::Task<void> ReceiveRankingReward();

    int ranking() const { return m_Ranking; }
    TA02LeaderboardScrollView* scrollView() const { return m_ScrollView; }

protected:
    void OnInit() override;
    void OnShow() override;

private:
    TA02LeaderboardScrollView* m_ScrollView = nullptr;
    engine::GameObject* m_EmptyHint = nullptr;
    engine::Text* m_RankLabel = nullptr;
    engine::Text* m_WaveLabel = nullptr;
    engine::Text* m_ReceiveButtonText = nullptr;
    engine::Button* m_ReceiveRewardButton = nullptr;
    RedDot* m_ReceiveButtonRedDot = nullptr;
    engine::GameObject* m_RewardItemSpawner = nullptr;
    std::vector<RewardItem*> m_RewardItems;
    int m_Ranking = 0;  // from the last "fetchRanking"
    const TA02LeaderboardScrollView::List m_EmptyDatas{};
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
