// The offline rewards' start-up pop-up, with the test that makes it pop up.
#pragma once

#include <optional>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/progression/battle_end/BattleReward.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class BattleRewardItem;

// What "fetchOfflineRewards" answers: the backend's offline seconds, the rewards so far (absent when
// none) and the exploration's gold and training books a minute.
struct OfflineRewardData {
    int offlineSeconds = 0;
    std::optional<std::vector<BattleReward>> rewards;
    int goldPerMinutes = 0;
    int expBookPerMinutes = 0;
};
BOOST_DESCRIBE_STRUCT(OfflineRewardData, (), (offlineSeconds, rewards, goldPerMinutes, expBookPerMinutes))

// The offline rewards: how long the team explored, where, what a minute brings and what accrued,
// fresh while shown; claimed once or doubled after a rewarded video.
class OfflineRewardPanel : public UIPanelBase {
public:
    static constexpr int MIN_OFFLINE_SECONDS = 3600;
    static constexpr int FETCH_DURATION = 30;   // ticks of the offline seconds between fetches
    static constexpr int RESYNC_SECONDS = 60;  // a backend count further off replaces the local one
    static constexpr const char* AD_SCENE = "自动探索";
    // Enough offline time has accrued.
    static bool CheckNeedPopup();

    void RefreshUI();
    // Each change of the offline seconds while shown.
    void OnTimer(int offlineSeconds);
    void FetchRewards();
    // Hides the panel at once, then claims.
    void ReceiveRewards(bool isDouble);
    // Also when the button is not interactable.
    void OnWatchAdButtonClick();
    const std::vector<BattleRewardItem*>& rewardItems() const { return m_RewardItems; }
    int fetchTimer() const { return m_FetchTimer; }

    engine::Text* m_OfflineLabel = nullptr;
    engine::Text* m_LevelLabel = nullptr;
    engine::Text* m_GoldCountLabel = nullptr;
    engine::Text* m_TrainingBookCountLabel = nullptr;
    engine::Button* m_ReceivedButton = nullptr;
    engine::Button* m_WatchAdButton = nullptr;
    engine::Button* m_CEReceiveButton = nullptr;
    engine::GameObject* m_RewardItemRoot = nullptr;  // where the reward entries are made

protected:
    void OnAwake() override;
    void OnShow() override;
    void Start() override;

private:
    engine::Task<void> ShowAsync();
    engine::Task<void> FetchRewardsAsync();
    engine::Task<void> ReceiveRewardsAsync(bool isDouble);
    void RemoveRewardItems();
    void ShowRewardItems(const std::vector<BattleReward>& rewards);

    std::vector<BattleRewardItem*> m_RewardItems;
    int m_FetchTimer = 0;  // ticks since the last fetch
    engine::Subscription m_ReceivedClick;
    engine::Subscription m_CEReceiveClick;
    engine::Disposable m_Timer;
};

// The offline reward panel's screen.
void RegisterOfflineRewardContent();

}  // namespace game
