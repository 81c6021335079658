// The joint-training screen: the own arena card, the opponents with their challenges, refreshes,
// the double-experience count, the day's counter and the reward preview of the ranking. The state
// the battle controller and the other arena views share is static: the rules run without a screen
// and redraw the screen when one shows.
#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/modes/arena/ArenaPanel.hpp"
#include "game/modes/arena/ArenaPlayerData.hpp"
#include "game/modes/arena/JointTrainingRewardConfig.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class ArenaPlayerItem;
class BattleExecuter;
class RedDot;
class RewardItem;
struct JointTrainingData;

// The answer of "finishBattle".
struct JointTrainingFinishResult {
    int ranking = 0;
    int point = 0;
};
BOOST_DESCRIBE_STRUCT(JointTrainingFinishResult, (), (ranking, point))

class JointTrainingPanel : public UISubPanelLimitedBase<ArenaPanel> {
public:
    static constexpr int FREE_CHALLENGE_COUNT = 5;
    static constexpr int FREE_REFRESH_COUNT = 3;
    static constexpr int CHALLENGE_BADGE_COST = 50;
    static constexpr int REFRESH_BADGE_COST = 50;
    static constexpr int CHALLENGE_ARENA_EXP = 2;
    static constexpr int CHALLENGE_ARENA_COINS = 100;
    static constexpr int CHALLENGE_BADGES = 10;
    static constexpr int CHALLENGE_BADGES_BT = 250;

    using FinishBattleResult = JointTrainingFinishResult;

    static inline ArenaPlayerData selfPlayerData;
    // Point, experience and ranking of the own card when the last battle started.
    static inline ArenaPlayerData previousSelfPlayerData;
    static inline int opponentIndex = -1;
    static inline int doubleExpCount = 0;
    // One finished challenge's rewards: arena experience, arena coins, badges.
    static inline std::vector<Reward> challengeRewards;
    static void Reset();
    // The rewards before the double experience: 2 experience, 100 arena coins, 10 badges (250 in BT).
    static std::vector<Reward> DefaultChallengeRewards();

    // 10 with the logistics coordination, else 8.
    static int totalChallengeCount();
    // Half the shortfall of the arena experience against 2 a challenge since the opening day.
    static int ComputeDoubleExpCount(int days, int challengeCount, int totalChallenges, int arenaExp);
    // Whole days from the server's opening hour to now; 0 without an opening time.
    static int DaysSinceOpening();
    static const std::vector<std::shared_ptr<JointTrainingRewardConfig>>& rewardConfigs();
    static std::vector<Reward> GetRewardsByRanking(int ranking);

    // The double-experience count and the own card, then the redraw.
    static void Refresh();
    static void RefreshOpponents(bool autoRefresh);
    static engine::Task<void> RefreshOpponentsAsync(bool autoRefresh);
    static void Challenge(int opponentIndex);
    static engine::Task<void> ChallengeAsync(int opponentIndex);
    // Called by the battle controller when a joint-training battle ends.
    static engine::Task<void> FinishBattleAsync(bool isWin);
    static void RefreshSelfInfo();
    static void RefreshOtherInfo();
    static engine::Task<void> FetchRanking();
    static engine::Task<void> FetchChallengeRecord();
    // Tells the server the records were seen; not awaited, the answer unread.
    static void ViewChallengeRecord();
    // The screen while the arena hub holds one.
    static JointTrainingPanel* Instance();

    void OpenOwnTeam();
    void OpenLeaderboard();
    void OpenChallengeRecords();
    const std::vector<ArenaPlayerItem*>& opponentItems() const { return m_OpponentItems; }
    BattleExecuter* battleExecuter() const;

    engine::Text* m_PointLabel = nullptr;
    engine::Text* m_CELabel = nullptr;
    engine::Text* m_RankLabel = nullptr;
    engine::Text* m_ArenaLevelLabel = nullptr;
    engine::Text* m_DoubleExpLabel = nullptr;
    engine::Text* m_FreeRefreshLabel = nullptr;
    engine::Text* m_RefreshCostLabel = nullptr;
    engine::Text* m_ChallengeCountLabel = nullptr;
    engine::GameObject* m_RewardRoot = nullptr;
    engine::GameObject* m_EmptyRewardHint = nullptr;
    engine::Button* m_RefreshButton = nullptr;
    RedDot* m_RecordRedDot = nullptr;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    static JointTrainingData& Data();
    void DrawSelfInfo();
    void DrawOtherInfo();

    std::vector<ArenaPlayerItem*> m_OpponentItems;
    std::vector<RewardItem*> m_RewardItems;
    BattleExecuter* m_BattleExecuter = nullptr;
    std::vector<engine::Subscription> m_Listeners;
};

// One opponent card.
class ArenaPlayerItem : public engine::Component {
public:
    static constexpr const char* GUARD_NAME = "竞技守卫";

    void Init(ArenaTeamType teamType, int index, const ArenaPlayerData& data);
    void SetData(const ArenaPlayerData& data);
    void RefreshCostMarks();
    int index() const { return m_Index; }
    const ArenaPlayerData& data() const { return m_Data; }
    ArenaTeamType teamType() const { return m_TeamType; }

    engine::Image* m_AvatarImage = nullptr;
    engine::Button* m_AvatarButton = nullptr;
    engine::Text* m_NameLabel = nullptr;
    engine::Text* m_LevelLabel = nullptr;
    engine::Text* m_RankLabel = nullptr;
    engine::Text* m_PointLabel = nullptr;
    engine::Text* m_CELabel = nullptr;
    engine::GameObject* m_TicketMark = nullptr;
    engine::Text* m_BadgeMark = nullptr;
    engine::GameObject* m_DoubleExpMark = nullptr;
    engine::Button* m_ViewTeamButton = nullptr;
    engine::Button* m_ChallengeButton = nullptr;

protected:
    void Awake() override;

private:
    ArenaTeamType m_TeamType = ArenaTeamType::Opponent;
    int m_Index = -1;
    ArenaPlayerData m_Data;
    std::vector<engine::Subscription> m_Listeners;
};

// An opponent card under `parent`, named after its place in the list.
ArenaPlayerItem* BuildArenaPlayerItem(engine::GameObject* parent, int index);

}  // namespace game
