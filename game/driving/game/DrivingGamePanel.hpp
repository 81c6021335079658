// The driving HUD over the map: the start countdown, the run timer and the driving dialogs as its
// sub-panels; and what a battle tells it.
#pragma once

#include <string>

#include "engine/async/Task.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class DrivingGamePanel : public UIPanelBaseWithExtra {
public:
    // Redraws the special-event team and the monsters' health left at the current battle point.
    void RefreshSpecialEventTeam() { Refresh(); }
    // Pointer input of the panel: off while a snow-fox battle covers it.
    void SetGraphicRaycasterEnabled(bool enabled) {
        if (auto* raycaster = GetGameObject()->GetComponent<engine::GraphicRaycaster>()) raycaster->SetEnabled(enabled);
    }
    // The special-event team sub-panel (content).
    engine::Ref<UISubPanelBase> specialEventBattleTeamPanel;

    // "3", "2", "1" a scaled second apart, then "GO!"; completes when "GO!" shows.
    engine::Task<void> StartCountDownAsync(int countdown);
    // Counting up from 0, or down from `countDownTime`.
    void StartTimer();
    void StartTimer(float countDownTime);
    void StopTimer() { m_IsTimerRunning = false; }
    float timer() const { return m_Timer; }
    bool isTimerRunning() const { return m_IsTimerRunning; }
    bool isTimerCountDown() const { return m_IsTimerCountDown; }
    // What the centre label reads last ("" before any countdown).
    const std::string& countdownText() const { return m_CountdownText; }
    // The end of a count-down: stop, "时间到" for 3 s, the mode's claim, then the quit.
    void TimeUp();

protected:
    void Update() override;
    void OnHide() override;

private:
    engine::Task<void> TimeUpAsync();
    bool m_IsTimerRunning = false;
    bool m_IsTimerCountDown = false;
    float m_Timer = 0;
    std::string m_CountdownText;
};

// The HUD's content: the raycaster and the driving dialogs under a sub-panel controller.
void RegisterDrivingGamePanelContent();

}  // namespace game
