// The defeat screen of the battle screen: on the main field a revive by rewarded video with its
// countdown, then the battle's loot with an automatic retry countdown; elsewhere revive or back.
#pragma once

#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/battle_end/BattleEndScreen.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class BattleExecuter;
class BattleRewardItem;

class LosePanel : public UISubPanelBase {
public:
    static constexpr int TIMER = 10;
    static constexpr const char* AD_SCENE = "战斗复活";

    // Set by the player's choice, which also hides the panel; cleared whenever it shows.
    bool isRevived = false;
    bool isRetry = false;

    // BT edition: at once; else after a rewarded video, whose failure keeps the screen.
    void Revive();
    void GiveupRevive() { ShowRewardWindow(); }
    void Retry();
    void Quit();
    // The loot window: the controller's totals, the retry countdown.
    void ShowRewardWindow();

    int reviveTimer() const { return m_ReviveCDTimer; }
    int autoRetryTimer() const { return m_AutoRetryCDTimer; }
    bool reviveCountdownRunning() const { return m_ReviveCD.running(); }
    bool retryCountdownRunning() const { return m_RetryCD.running(); }
    const std::vector<BattleRewardItem*>& battleRewardItems() const { return m_BattleRewardItems; }

    static LosePanel* Build(engine::GameObject* parent);

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::GameObject> m_ButtonRoot;
    engine::Ref<engine::Button> m_ReviveButton;
    engine::Ref<engine::Button> m_GiveupButton;
    engine::Ref<engine::Button> m_RetryButton;
    engine::Ref<engine::Button> m_QuitButton;
    engine::Ref<engine::Button> m_BackButton;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::CanvasGroup> m_RewardWindow;
    engine::Ref<engine::GameObject> m_RewardItemRoot;
    engine::Ref<engine::Text> m_ReviveLabel;
    engine::Ref<engine::Text> m_AutoRetryLabel;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    BattleExecuter* executer();
    void WriteReviveCaption();
    void WriteRetryLabel();

    std::vector<BattleRewardItem*> m_BattleRewardItems;
    BattleEndCountdown m_ReviveCD;
    BattleEndCountdown m_RetryCD;
    int m_ReviveCDTimer = TIMER;
    int m_AutoRetryCDTimer = TIMER;
    engine::Ref<BattleExecuter> m_BattleExecuter;
    std::vector<engine::Subscription> m_Clicks;
};

}  // namespace game
