// One wave marker of the battle screen's wave bar: tinted by whether the wave is reached.
#pragma once

#include "engine/ui/Graphic.hpp"
#include "game/ui/StepItem.hpp"

namespace game {

class BattleStepItem : public StepItem {
public:
    void SetIsActive(bool active) override {
        StepItem::SetIsActive(active);
        if (m_Icon) m_Icon->SetColor(active ? m_ActiveColor : m_DeactiveColor);
    }

    // Content.
    engine::Ref<engine::Image> m_Icon;
    engine::Color m_DeactiveColor{1, 0, 0, 1};
    engine::Color m_ActiveColor{0, 1, 1, 1};
};

}  // namespace game
