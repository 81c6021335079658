// One difficulty of the detect plan: its title and length, the free or detector mark, the run and
// the mop-up, both locked until the difficulty's chapter level is finished.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/modes/surface/DetectPlanConfig.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class RewardItem;

class DetectPlanItem : public engine::Component {
public:
    static constexpr const char* TITLE_LABEL = "TitleLabel";
    static constexpr const char* DES_LABEL = "DesLabel";
    static constexpr const char* ENTER_BUTTON = "EnterButton";
    static constexpr const char* MOP_UP_BUTTON = "MopUpButton";
    static constexpr const char* DETECT_MARK = "DetectMark";  // a run costs a detector
    static constexpr const char* FREE_MARK = "FreeMark";      // the day's free run

    const std::shared_ptr<DetectPlanConfig>& config() const { return m_Config; }
    void SetConfig(std::shared_ptr<DetectPlanConfig> config);
    void Refresh();
    void RefreshUnlockStatus();
    bool isLocked() const;
    void SetMopUpVisible(bool visible);

    // The run and the mop-up (the buttons' actions).
    engine::Task<void> EnterAsync();
    engine::Task<void> MopUpAsync();

    engine::Ref<engine::Text> m_TitleLabel, m_DesLabel;
    engine::Ref<engine::Button> m_EnterButton, m_MopUpButton;
    std::vector<engine::Ref<engine::GameObject>> m_DetectItems, m_DetectFreeItems;
    engine::Ref<LockableUIItem> m_EnterButtonLockableItem, m_MopUpButtonLockableItem;

    // The object tree of an entry under `parent`.
    static DetectPlanItem* Create(engine::GameObject* parent, int index);

protected:
    void Awake() override;

private:
    std::shared_ptr<DetectPlanConfig> m_Config;
    engine::Subscription m_EnterListener, m_MopUpListener;
    engine::Task<void> m_Running;
};

// The mop-up confirmation: the row's rewards, whether it costs a detector, and "do not ask again".
class DetectPlanMopUpConfirmPanel : public UISubPanelBase {
public:
    static constexpr const char* CONFIRM_BUTTON = "Window/ConfirmButton";
    static constexpr const char* SKIP_HINT_TOGGLE = "Window/SkipHintToggle";

    void SetRewards(const std::vector<Reward>& rewards);
    void Confirm();
    bool isConfirmed = false;

    engine::Ref<engine::GameObject> m_RewardItemSpawner, m_FreeObject, m_DetectObject;
    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<engine::Toggle> m_SkipHintToggle;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    std::vector<engine::Ref<RewardItem>> m_RewardItems;
    engine::Subscription m_ConfirmListener, m_ToggleListener;
};

}  // namespace game
