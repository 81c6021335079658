// The battle screen's transmigration screen, closing a battle that passed the end of a timeline:
// the title, the battle's loot with the first-pass rewards, and back to the timeline preview.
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

class TransmigrationPanel : public UISubPanelBase {
public:
    // Percent per timeline level.
    static constexpr float TRANSMIGRATION_GOLD_ADDITION = 100;
    static constexpr float TRANSMIGRATION_EXP_ADDITION = 100;
    static constexpr float TRANSMIGRATION_STC_ADDITION = 10;
    static constexpr float TRANSMIGRATION_ENEMY_ADDITION = 10;

    // "轮回" for a failure title, else "胜利".
    TransmigrationPanel* SetTitle(bool failureTitle);
    // The area shown for some loot; for a first pass the backend's rewards of the stored top level.
    void SetBattleRewards(const std::vector<BattleReward>& rewards, bool isFirstPass);
    void SetRewards(const std::vector<Reward>& rewards);
    // Shows the preview, waits until it has shown and hidden, then hides and quits the battle.
    engine::Task<void> OnBackButtonClick();

    const std::string& title() const { return m_Title; }
    engine::Task<void>& firstPassTask() { return m_FirstPassTask; }
    const BattleRewardArea& rewardArea() const { return m_Area; }

    static TransmigrationPanel* Build(engine::GameObject* parent);

    engine::Ref<engine::ParticleSystem> m_WinParticle;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_TitleLabel;
    engine::Ref<engine::Button> m_BackButton;
    engine::Ref<engine::Animator> m_Animator;
    float m_TitleDisplacement = 0;  // the title material's "Displacement_Value"

protected:
    void OnInit() override;
    void OnShow() override;

private:
    BattleExecuter* executer();

    std::string m_Title;
    BattleRewardArea m_Area;
    engine::Ref<BattleExecuter> m_BattleExecuter;
    engine::Task<void> m_FirstPassTask;
    engine::Task<void> m_Back;
    engine::Subscription m_BackClick;
};

}  // namespace game
