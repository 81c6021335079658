// The bonfire page of timed activity 02: the fire burnt on wood and its stage, the nightly stage
// reward, the boss challenge and its waves, and the statics the battle of field 102 reads.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/text/Time.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/events/bosses/BossItemReward.hpp"
#include "game/progression/battle_end/BattleReward.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class Slider;
class Text;
class ParticleSystem;
}  // namespace engine

namespace game {

class LongPressedEventTrigger;
class RedDot;
struct TimedActivity02Data;

// Row k is the reward of fire stage k + 1.
struct TA02BossFireRewardConfig {
    int level = 0;
    Reward reward;
};
BOOST_DESCRIBE_STRUCT(TA02BossFireRewardConfig, (), (level, reward))

// The stage reward widget: the reward (or the "no reward" text), the receive button and the got flag.
class TA02BossFireRewardItem : public engine::Component {
public:
    static constexpr const char* REWARD = "RewardLabel";
    static constexpr const char* NO_REWARD = "NoRewardTips";
    static constexpr const char* RECEIVE = "ReceiveButton";
    static constexpr const char* GOT_FLAG = "GotFlag";
    static constexpr const char* RED_DOT = "RedDot";

    // Null: no reward, the tips shown instead.
    void Init(const Reward* reward);
    bool isGot() const { return m_IsGot; }
    void SetIsGot(bool got);
    const std::optional<Reward>& reward() const { return m_Reward; }
    engine::Button* receiveButton() const { return m_ReceiveButton.Get(); }
    RedDot* redDot() const { return m_RedDot.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> m_ReawrdItem;
    engine::Ref<engine::GameObject> m_NoRewardTips;
    engine::Ref<engine::Button> m_ReceiveButton;
    engine::Ref<RedDot> m_RedDot;
    engine::Ref<engine::GameObject> m_GotFlag;
    std::optional<Reward> m_Reward;
    bool m_IsGot = false;
};

class TA02BossPage : public UIPageBase {
public:
    static constexpr double FULL_FUAL_TIME_SECONDS = 86400;
    static constexpr double FUAL_STOP_ADD_TIME_SECONDS = 85800;
    static constexpr double STAGE_1_TIME_SECONDS = 30000;
    static constexpr double STAGE_2_TIME_SECONDS = 54000;
    static constexpr double STAGE_3_TIME_SECONDS = 78000;
    static constexpr int WOOD_SECONDS = 600;
    static constexpr int WOOD_ID = 409022;
    static constexpr int ICE_BLOCK_ID = 409021;
    static constexpr float HIDE_TIME_DISPLAY_SECONDS = 5;
    static constexpr float PARTICLE_LIFETIME = 1.8f;
    // Names of the page's elements.
    static constexpr const char* BONFIRE = "Bonfire";
    static constexpr const char* PROCESS = "Process";
    static constexpr const char* BOSS_BUTTON = "BossButton";
    static constexpr const char* RANKING_BUTTON = "RankingButton";
    static constexpr const char* ADD_FUEL = "AddFuelButton";
    static constexpr const char* TIME_LABEL = "TimeLabel";
    static constexpr const char* FUEL_COUNT = "FuelCountText";
    static constexpr const char* DAILY_REWARD_COUNT = "DailyRewardCountText";
    static constexpr const char* TIME_LEFT_DISPLAY = "TimeLeftDisplay";
    static constexpr const char* TIME_LEFT_TEXT = "TimeLeftText";
    static constexpr const char* BATCH_ADD_TIPS = "BatchAddTips";
    static constexpr const char* FIRE_REWARD = "FireReward";

    // The typed result of "addFuel".
    struct AddFuelResult {
        bool bossAppeared = false;
        int addCount = 0;
    };

    // Fills the wave's six slots from s_MonsterList, drawn from `random`, and its level 8 x wave + 142;
    // the one shared config itself.
    static MonsterSpawnConfig& GenerateSpawnConfig(int wave, std::mt19937_64& random);
    static constexpr std::array<int, 5> s_MonsterList{10021, 10022, 10023, 10024, 10025};
    // Each rewarded wave adds `rewards` and drops `battleRewards`; `totalRewards` is the running total
    // shown when the challenge ends. One entry each, restored by Reset.
    static inline std::vector<Reward> rewards = {ItemReward(ICE_BLOCK_ID, 10)};
    static inline std::vector<Reward> totalRewards = {ItemReward(ICE_BLOCK_ID, 0)};
    static inline std::vector<BattleReward> battleRewards = {BattleReward{BattleRewardType::装备材料, 10, ICE_BLOCK_ID, 0}};
    // Everyone of the boss battle counts as level 200.
    static inline std::shared_ptr<AttributeOverrideData> attributeOverrideData =
        MemberLevelOverride(200);
    static const std::vector<std::shared_ptr<TA02BossFireRewardConfig>>& fireRewardConfigs();
    // The reward of `stage` (1 to 3); null for 0 and for a stage past the table (logged).
    static const Reward* StageReward(int stage);

    // Waves 1 to 10 of the first three rewarded challenges grant the page's rewards.
    static bool IsRewardedWave(int wave, int challengeRewardCount) { return wave <= 10 && challengeRewardCount < 4; }
    // Seconds until the fire goes out (negative once out).
    static double RemainingSeconds();
    static int StageOf(double remainingSeconds);
    static int currentBonfireStage() { return StageOf(RemainingSeconds()); }
    // "HH:mm:ss" of the remaining time above `stageSeconds`, zero when not above.
    static std::string CountdownText(double remainingSeconds, double stageSeconds);
    // The most woods the batch add offers: what is held and still fits, at least 1.
    static int BatchMaximum(double remainingSeconds, int woodCount);
    // UTC hours 15 to 23: the stage reward can be claimed.
    static bool IsSettlementWindow();
    // The nightly settlement: the stage before is kept, the current one waits to be claimed.
    static void SettleBonfireReward();
    // A settled reward waits in the night hours (from 15:00 UTC), or the leaderboard reward waits.
    static bool CheckRedDot();
    static void Reset();

    void RefreshPanel();
    void RefreshProcess();
    void RefreshLeftTimePanel();
    void RefreshFireReward();
    void ShowTimeLeftDisplay(engine::GameObject* showRoot, double stageSeconds);
    void ReceiveLastBonfireReward();
    engine::Task<void> ReceiveBonfireReward();
    void OnReceiveButton();
    void OnAddFuelShortPressed() { AddFual(1).Forget(); }
    void OnAddFuelLongPressed();
    engine::Task<void> AddFual(int addCount);
    void ShowLeaderboardPanel();
    engine::Task<void> Challenge();
    // The start action of a confirmed boss battle.
    void OnChallengeStarted();
    bool isTimeLeftDisplayShown() const;
    const std::vector<Reward>& bonfireRewards() const { return m_BonfireRewards; }

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    void BuildContent();

    engine::Ref<engine::ParticleSystem> m_BonfireParticle;
    engine::Ref<engine::Slider> m_Process;
    std::array<engine::Ref<engine::Button>, 4> m_StageButtons;
    engine::Ref<engine::Button> m_BossButton;
    engine::Ref<engine::Button> m_RankingButton;
    engine::Ref<RedDot> m_RankingButtonRedDot;
    engine::Ref<LongPressedEventTrigger> m_AddFuelTrigger;
    engine::Ref<engine::Text> m_TimeLabel;
    engine::Ref<engine::Text> m_TimeLeftText;
    engine::Ref<engine::Text> m_FuelCountText;
    engine::Ref<engine::Text> m_DailyRewardCountText;
    engine::Ref<engine::GameObject> m_TimeLeftDisplay;
    engine::Ref<engine::GameObject> m_BatchAddTips;
    engine::Ref<TA02BossFireRewardItem> m_FireReward;
    TimedActivity02Data* m_Data = nullptr;
    engine::Disposable m_Timer;
    engine::Disposable m_HideTimeDisplayTimer;
    std::vector<engine::Subscription> m_Listeners;
    double m_ShowingStageTime = 0;
    std::vector<Reward> m_BonfireRewards;
};
BOOST_DESCRIBE_STRUCT(TA02BossPage::AddFuelResult, (), (bossAppeared, addCount))

}  // namespace game
