// The timeline previews: the battle screen's comparison of the current timeline level's bonuses
// with the next one's, whose forward button plays the travel, and the current level's bonuses alone.
#pragma once

#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

// "+{0}%" of a timeline level times a percent per level, written in its shortest form.
std::string TimelineAddition(int timelineLevel, float percentPerLevel);

class TransmigrationInfoPanel : public UISubPanelBase {
public:
    // Shows the travel animation, then hides this preview.
    engine::Task<void> Travel();

    static TransmigrationInfoPanel* Build(engine::GameObject* parent);

    engine::Ref<engine::Text> m_LevelCurrentLabel, m_LevelPreviewLabel;
    engine::Ref<engine::Text> m_GoldCurrentLabel, m_GoldPreviewLabel;
    engine::Ref<engine::Text> m_ExpCurrentLabel, m_ExpPreviewLabel;
    engine::Ref<engine::Text> m_STCCurrentLabel, m_STCPreviewLabel;
    engine::Ref<engine::Text> m_EnemyAttributeCurrentLabel, m_EnemyAttributePreviewLabel;
    engine::Ref<engine::Button> m_ForwardButton;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Subscription m_ForwardClick;
    engine::Task<void> m_Travel;
};

class TimelineInfoPanel : public UISubPanelBase {
public:
    static TimelineInfoPanel* Build(engine::GameObject* parent);

    engine::Ref<engine::Text> m_CurrentLevelLabel;
    engine::Ref<engine::Text> m_GoldAdditionLabel, m_ExpAdditionLabel, m_STCAdditionLabel, m_EnemyAdditionLabel;

protected:
    void OnInit() override;
    void OnShow() override;
};

}  // namespace game
