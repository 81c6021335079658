// The battle screen inside every executer: stage, wave bar, commander energy, the avatar queue, the
// speed button with its cycle, the speed-engine switch, the round banner and the special-attribute line.
#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/ui/UnitAvatar.hpp"

namespace engine {
class Animator;
}

namespace game {

class CommanderSkillItem;
class UseCommanderSkillPanel;

class ArenaBattleResultPanel;
class BattleExecuter;
class BattleRewardPanel;
class ChallengeResultPanel;
class LosePanel;
class TransmigrationInfoPanel;
class TransmigrationPanel;
class WinPanel;
class BattleUnit;
class LockableUIItem;
class SliderStepper;
struct MonsterSpawnConfig;
struct MonsterSpecialConfig;

class BattleUI : public engine::Component {
public:
    static constexpr const char* STEP_ITEM_ADDRESS = "BattleStepItem";

    // Once, by the executer when it knows its field: finds the executer, subscribes to its values and
    // draws the initial state.
    void Init();
    void OnInitWaveChanged(int initWave);
    void OnBattleLevelChanged(int level);
    // speedLabel := "速度" translated with ":{speed}"; the icon of the speed, clamped to the sprites.
    void OnBattleSpeedChanged(int speed);
    // Fire and forget: the next speed is asked of the backend and taken only from its answer.
    void SwitchBattleSpeed();
    engine::Task<void> SwitchBattleSpeedAsync();
    void OnSpeedEngineSwitchChange(bool isOn);
    // Takes the stored speed-engine seconds and the executer's switch state.
    void RefreshSpeedEngineStatus();
    void RefreshSpeedEngineLabel(int remaining);
    void RefreshUnitAvatars();
    // The round banner for two seconds of game time.
    void ShowRoundInfo();
    void SetWarningIconActive(bool active);
    void SetSpecialAttribute(const MonsterSpawnConfig* spawn, const MonsterSpecialConfig* special, int chapter);

    engine::CanvasGroup* canvasGroup();
    engine::Slider* waveProgressbar() const;
    bool speedEngineSwitchOn() const { return speedEngineSwitch && speedEngineSwitch->IsOn(); }
    const std::vector<engine::Ref<UnitAvatar>>& avatars() const { return m_Avatars; }
    const std::vector<engine::Ref<CommanderSkillItem>>& commanderSkillItems() const { return m_CommanderSkillItems; }
    LockableUIItem* speedLockableItem() const { return m_SpeedLockableItem.Get(); }
    LockableUIItem* rewardLockableItem() const { return m_RewardLockableItem.Get(); }
    int initSpeedEngineTime() const { return m_InitSpeedEngineTime; }

    // Content.
    engine::Ref<engine::Text> levelLabel;
    engine::Ref<engine::Text> timelineLevelLabel;
    engine::Ref<engine::Text> waveLabel;
    engine::Ref<engine::Slider> commanderEnergyProgressbar;
    engine::Ref<SliderStepper> waveProgressbarStepper;
    engine::Ref<engine::Text> commanderEnergyLabel;
    engine::Ref<engine::RectTransform> commanderSkillItemContainer;
    engine::Ref<engine::Button> speedButton;
    std::vector<std::string> speedSprites;
    engine::Ref<engine::Image> m_SpeedIconImage;
    engine::Ref<engine::Text> speedLabel;
    engine::Ref<engine::RectTransform> avatarContainer;
    engine::Ref<engine::RectTransform> roundIcon;
    engine::Ref<engine::Text> roundLabel;
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<engine::GameObject> speedEngine;
    engine::Ref<engine::Text> speedEngineLabel;
    engine::Ref<engine::Slider> speedEngineTimeProcess;
    engine::Ref<engine::Toggle> speedEngineSwitch;
    engine::Ref<engine::Text> m_RoundLabel;
    engine::Ref<engine::Text> m_LeftRoundCountLabel;
    engine::Ref<engine::Text> m_SpecialAttributeLabel;
    engine::Ref<engine::GameObject> m_RoundInfoObject;
    engine::Ref<engine::GameObject> m_WarningIcon;
    engine::Ref<engine::GameObject> m_SpecialAttributeObject;
    engine::Ref<BattleRewardPanel> rewardPanel;
    // Result sub-panels, hidden until a battle ends.
    engine::Ref<WinPanel> winPanel;
    engine::Ref<LosePanel> losePanel;
    engine::Ref<TransmigrationPanel> transmigrationPanel;
    engine::Ref<TransmigrationInfoPanel> transmigrationInfoPanel;
    engine::Ref<ChallengeResultPanel> challengeResultPanel;
    engine::Ref<ArenaBattleResultPanel> arenaBattleResultPanel;
    // The commander skills' cut-in, hidden until a cast.
    engine::Ref<UseCommanderSkillPanel> useCommanderSkillPanel;

protected:
    void OnDestroy() override;

private:
    void OnWaveChanged(int wave);
    void OnCommanderEnergyChanged(int energy);
    void OnRewardButton();
    engine::Task<void> ShowRoundInfoAsync();
    engine::Task<void> LoadStepItemAsync();
    void GenerateSteps();

    engine::Ref<BattleExecuter> m_BattleExecuter;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<LockableUIItem> m_SpeedLockableItem;
    engine::Ref<LockableUIItem> m_RewardLockableItem;
    engine::Ref<engine::Text> m_SpeedEngineLabel;
    engine::Ref<engine::Animator> m_RoundInfoAnimator;
    std::vector<engine::Ref<UnitAvatar>> m_Avatars;
    std::vector<BattleUnit*> m_ActionableUnits, m_InactionableUnits, m_LeftUnits;
    int m_InitSpeedEngineTime = 0;
    bool m_Initialized = false;
    bool m_StepItemLoaded = false;
    engine::CompositeDisposable m_Subscriptions;
    std::vector<engine::Ref<CommanderSkillItem>> m_CommanderSkillItems;
    engine::Subscription m_SpeedClick, m_RewardClick, m_SwitchChange;
};

}  // namespace game
