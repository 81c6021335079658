// The battle screen inside every executer; for now its speed label and the speed-engine switch state.
#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

class BattleUI : public engine::Component {
public:
    // speedLabel := "速度" translated with ":{speed}".
    void OnBattleSpeedChanged(int speed);
    // Takes the executer's speed-engine switch state.
    void RefreshSpeedEngineStatus();
    engine::CanvasGroup* canvasGroup() const { return m_CanvasGroup.Get(); }
    bool speedEngineSwitchOn() const { return m_SpeedEngineSwitchOn; }

    engine::Ref<engine::Text> speedLabel;

protected:
    void Awake() override;

private:
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    bool m_SpeedEngineSwitchOn = false;
};

}  // namespace game
