// The space-time institute; here the least of it: the research reset's button and sub-panel, and
// the research levels listed so a reset can be seen.
#pragma once

#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class SpaceTimeInstitutePanel : public UIPanelBaseWithExtra {
public:
    engine::Button* m_ResetButton = nullptr;  // the addition page's reset button
    engine::Text* m_LevelsLabel = nullptr;

protected:
    void OnAwake() override;
    void OnRefresh() override;

private:
    engine::Subscription m_ResetClick;
};

// The institute's screen with the reset sub-panel.
void RegisterSpaceTimeInstituteContent();

}  // namespace game
