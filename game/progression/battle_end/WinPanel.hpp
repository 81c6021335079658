// The victory screen of the battle screen: the level, continue (with its countdown once continuous
// battles are unlocked) or back, the battle's loot with the first-pass rewards, or plain rewards; on
// the main field, the store-rating prompt at a few early levels.
#pragma once

#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/Particles.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/progression/battle_end/BattleEndScreen.hpp"
#include "game/progression/battle_end/BattleReward.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class BattleExecuter;

class WinPanel : public UISubPanelBase {
public:
    static constexpr int AUTO_CONTINUE_SECONDS = 5;

    // The wave's loot and, for a first pass, the rewards the backend adds for the stored top level.
    void SetBattleRewards(const std::vector<BattleReward>& rewards, bool isFirstPass);
    // Plain rewards only.
    void SetRewards(const std::vector<Reward>& rewards);
    // Off in the BT edition and once the rating reward is taken; else only with the top chapter 2 of
    // the first timeline, the current chapter that chapter at the top level or beyond, and the top
    // level 5, 10 or 20.
    static bool CheckNeedShowRating();

    // The running first-pass request, for a caller that waits for it.
    engine::Task<void>& firstPassTask() { return m_FirstPassTask; }
    int autoContinueTimer() const { return m_AutoContinueTimer; }
    bool autoContinueRunning() const { return m_AutoContinue.running(); }
    const BattleRewardArea& rewardArea() const { return m_Area; }
    // The plain rewards last set.
    const std::vector<Reward>& rewards() const { return m_Area.m_PlainRewards; }

    // The screen's tree under `parent`, hidden.
    static WinPanel* Build(engine::GameObject* parent);

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Button> m_ContinueBtn;
    engine::Ref<engine::Text> m_ContinueButtonLabel;
    engine::Ref<engine::GameObject> m_ContinueButtonLockObject;
    engine::Ref<engine::Text> m_ContinueButtonLockInfoLabel;
    engine::Ref<engine::Button> m_BackButton;
    engine::Ref<engine::ParticleSystem> m_WinParticle;
    engine::Ref<engine::Text> m_LevelLabel;
    float m_TitleDisplacement = 0;  // the title material's "Displacement_Value"

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    BattleExecuter* executer();
    engine::Task<void> ShowAsync();
    void ApplyFieldLayout(bool canAutoContinue);
    void StartAutoContinue();

    BattleRewardArea m_Area;
    BattleEndCountdown m_AutoContinue;
    int m_AutoContinueTimer = AUTO_CONTINUE_SECONDS;
    engine::Ref<BattleExecuter> m_BattleExecuter;
    engine::Task<void> m_FirstPassTask;
    engine::Subscription m_ContinueClick;
    engine::Subscription m_BackClick;
};

}  // namespace game
