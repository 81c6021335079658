// The research page of the institute: one item per research, the toggle between the ordinary and
// the retro-strengthening researches, the reset button; and the item with its quick level-up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "game/progression/spacetime/SpaceTimeInstitutePanel.hpp"

namespace game {

struct SpaceTimeIncreaseConfig;

class SpaceTimeInstituteItem : public engine::Component {
public:
    const std::shared_ptr<SpaceTimeIncreaseConfig>& config() const { return m_Config; }
    // Binds the item to a research row; the same row again does nothing.
    void SetConfig(std::shared_ptr<SpaceTimeIncreaseConfig> config);
    SpaceTimeInstitutePanel* panel();
    void Refresh();
    // A click on the item: the research's detail.
    void OnItemClick();
    // The quick level-up.
    void OnBtnClick() { LevelUpAsync().Forget(); }

    engine::Text* m_NameLabel = nullptr;
    engine::Image* m_Icon = nullptr;
    engine::Text* m_BuffLabel = nullptr;
    engine::Text* m_LevelLabel = nullptr;
    engine::Text* m_CostLabel = nullptr;
    engine::Text* m_UnlockHintLabel = nullptr;
    engine::GameObject* m_CrystalCostGO = nullptr;
    engine::GameObject* m_MaxLevelHintGO = nullptr;
    engine::Button* m_Button = nullptr;
    engine::Button* m_ItemButton = nullptr;  // the item's own surface

    static SpaceTimeInstituteItem* Create(engine::GameObject* parent);

private:
    engine::Task<void> LevelUpAsync();

    engine::Ref<SpaceTimeInstitutePanel> m_Panel;
    std::shared_ptr<SpaceTimeIncreaseConfig> m_Config;
    engine::Subscription m_Click;
    engine::Subscription m_ItemClick;
};

class SpaceTimePageAddition : public SpaceTimeInstitutePageBase {
public:
    void OnSpaceTimeIncreaseToggleValueChanged(bool isOn);
    void OnResetButtonClick();
    const std::vector<SpaceTimeInstituteItem*>& items() const { return m_Items; }

    engine::Toggle* m_SpaceTimeIncreaseToggle = nullptr;
    engine::Button* m_ResetButton = nullptr;
    SpaceTimeInstituteItem* m_FirstItem = nullptr;

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    std::vector<SpaceTimeInstituteItem*> m_Items;
    engine::Subscription m_ToggleChange;
    engine::Subscription m_ResetClick;
};

// The research's price, checked against the crystals (the shortage toast when short), asked of the
// backend and, on success, taken with the level raised locally; the backend's message otherwise.
struct SpaceTimeLevelUpResult {
    bool called = false;
    bool succeed = false;
    std::string msg;
};
engine::Task<SpaceTimeLevelUpResult> RequestSpaceTimeLevelUpAsync(const SpaceTimeIncreaseConfig& config);

}  // namespace game
