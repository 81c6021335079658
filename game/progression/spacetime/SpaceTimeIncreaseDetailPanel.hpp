// The detail of one research: its description, bonus and level now and after the next level, the
// step within its rank, and the level-up with its price.
#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/spacetime/SpaceTimeIncreaseNameType.hpp"
#include "game/progression/spacetime/SpaceTimeInstitutePanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

struct SpaceTimeIncreaseConfig;

class SpaceTimeIncreaseDetailPanel : public UISubPanelLimitedBase<SpaceTimeInstitutePanel> {
public:
    void SetConfig(std::shared_ptr<SpaceTimeIncreaseConfig> config);
    const std::shared_ptr<SpaceTimeIncreaseConfig>& config() const { return m_Config; }
    void RefreshItem();
    // "增幅效果说明-" and the research's name, filled with the bonus (时空定位: chapter and level).
    static std::string GetDescription(SpaceTimeIncreaseNameType nameType, int buffVal);
    void OnBtnClick() { LevelUpAsync().Forget(); }

    engine::Text* m_NameLabel = nullptr;
    engine::Image* m_Icon = nullptr;
    engine::Text* m_DescriptionLabel = nullptr;
    engine::Text* m_BuffNormalLabel = nullptr;
    engine::Text* m_BuffBeforeLabel = nullptr;
    engine::GameObject* m_BuffArrowGO = nullptr;
    engine::Text* m_BuffAfterLabel = nullptr;
    engine::Text* m_LevelNormalLabel = nullptr;
    engine::Text* m_LevelBeforeLabel = nullptr;
    engine::GameObject* m_LevelArrowGO = nullptr;
    engine::Text* m_LevelAfterLabel = nullptr;
    engine::Slider* m_Slider = nullptr;
    engine::Button* m_Button = nullptr;
    engine::Text* m_CostLabel = nullptr;
    engine::GameObject* m_CostIcon = nullptr;

protected:
    void OnInit() override;
    void OnHide() override;

private:
    engine::Task<void> LevelUpAsync();

    std::shared_ptr<SpaceTimeIncreaseConfig> m_Config;
    engine::Subscription m_Click;
};

}  // namespace game
