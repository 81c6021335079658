// The space-time storm screen and the process-wide state of the server's storm boss: the boss's
// bar, level, weakening and clocks, the week's buff and bonus careers, the live damage log fed by
// pushes, the player's damage and ranking, the three daily challenges and the daily box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/modes/world_boss/STSBossInfo.hpp"
#include "game/modes/world_boss/STSData.hpp"
#include "game/modes/world_boss/STSPlayerData.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace engine {
class Button;
class Image;
class LayoutElement;
class Slider;
class Text;
}  // namespace engine

namespace game {

class BattleExecuter;
class IMessage;
class RedDot;

class SpaceTimeStormPanel : public UIPanelBaseWithExtra {
public:
    static constexpr int MAX_MESSAGE_COUNT = 10;
    static constexpr int DAILY_CHALLENGE_COUNT = 3;
    static constexpr const char* BOX_CLOSED_SPRITE = "STS_BoxClosed";
    static constexpr const char* BOX_OPEN_SPRITE = "STS_BoxOpen";

    // Always present; replaced by each fetch of the boss.
    static STSBossInfo bossInfo;
    // Marks the player's own card when the storm team view opens.
    static std::shared_ptr<STSPlayerData> selfPlayerData;
    // The boss strengthening: grows with the boss's deaths, shrinks with its days alive, never below 0.
    static int GetBossAttributeAddition();
    // Forgets the boss and the own card (a new login, a test).
    static void ResetStatics();

    // Fetches and shows the player's storm ranking and damage (not awaited).
    void FetchRankingInfo();
    engine::Task<void> FetchRankingInfoAsync();
    engine::Task<void> FetchBossInfoAsync();
    void RefreshBossStatus();
    // The combat power of the storm's saved team.
    void RefreshCE();
    engine::Task<void> Challenge();
    engine::Task<void> OpenTreasureBoxAsync();
    void RefreshTreasureBoxStatus();
    void AddMessage(const std::string& line);
    void AddMessage(const Proto::STSDamageInfo& damageInfo);
    static std::string GetMessageByDamageInfo(const Proto::STSDamageInfo& damageInfo);
    void ClearMessage();
    void ToggleDamageDisplay();
    // One second of the running clock.
    void OnTimer();
    void OnProtobufMessageReceived(const std::shared_ptr<IMessage>& message);
    engine::Task<void> OpenTeamPanelAsync(std::shared_ptr<STSPlayerData> data);

    bool isBossDead() const { return m_IsBossDead; }
    void SetIsBossDead(bool dead);
    int reviveSeconds() const { return m_ReviveSeconds; }
    bool isTimerRunning() const { return m_TimerRunning; }
    bool isSubscribed() const { return m_PushListener.IsActive(); }
    bool isDamageDisplayExpanded() const { return m_IsDamageDisplayExpanded; }
    const std::vector<std::string>& messages() const { return m_Messages; }
    // The storm battle this screen started, while it exists.
    BattleExecuter* battleExecuter() const;

    // Content, found under the panel by name when it wakes.
    engine::GameObject* m_BossRoot = nullptr;
    engine::Slider* m_HpSlider = nullptr;
    engine::Text* m_HpLabel = nullptr;
    engine::Text* m_LevelLabel = nullptr;
    engine::GameObject* m_WeakenObject = nullptr;
    engine::Text* m_WeakenLabel = nullptr;
    engine::Text* m_TimerLabel = nullptr;
    engine::Text* m_BossBuffLabel = nullptr;
    engine::GameObject* m_CareerIconRoot = nullptr;
    engine::Text* m_NoneCareerLabel = nullptr;
    engine::Text* m_CELabel = nullptr;
    engine::Text* m_DamageLabel = nullptr;
    engine::Text* m_RankLabel = nullptr;
    engine::Text* m_ChallengeCountLabel = nullptr;
    engine::Text* m_MessageLabel = nullptr;
    engine::LayoutElement* m_MessageLayout = nullptr;
    engine::Button* m_ExpandButton = nullptr;
    engine::Button* m_ConfigTeamButton = nullptr;
    engine::Button* m_LeaderboardButton = nullptr;
    engine::Button* m_ChallengeButton = nullptr;
    engine::Button* m_TreasureBoxButton = nullptr;
    RedDot* m_TreasureBoxRedDot = nullptr;
    engine::Text* m_TreasureBoxLabel = nullptr;
    engine::Image* m_TreasureBoxIcon = nullptr;
    std::vector<engine::Image*> m_BonusCareerIcons;

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;
    void OnRefresh() override;
    void OnDestroy() override;

private:
    engine::Task<void> ShowAsync();
    void RefreshReviveTimerLabel();
    void RefreshWeeklyBossBuffText();
    void RefreshWeeklyBonusCareersIcons();
    void StartTimer();
    void ShowMessages();

    // Whether the status refreshes since the last fetch found the boss without hit points; the
    // level grows by one for it once.
    static inline bool s_DeathCounted = false;

    STSData* m_STSData = nullptr;
    std::vector<std::string> m_Messages;
    bool m_IsDamageDisplayExpanded = false;
    int m_ReviveSeconds = 0;
    bool m_IsBossDead = false;
    engine::Disposable m_Timer;
    bool m_TimerRunning = false;
    BattleExecuter* m_BattleExecuter = nullptr;
    engine::Subscription m_PushListener;
    std::vector<engine::Subscription> m_Listeners;
};

// Registers the trees of the storm screen with its team view and leaderboard.
void RegisterSpaceTimeStormContent();

}  // namespace game
