// The driving HUD over the map: the car's lives as icons, the centre label of the start countdown
// and of the time-up, the run timer (up in formula SF, down in travel and the activity centre), the
// activity centre's points, and the quit, member, amplification and event buttons. The driving
// dialogs open as its sub-panels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/events/special/SpecialEventConfig.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class Car;

class DrivingGamePanel : public UIPanelBaseWithExtra {
public:
    static constexpr const char* LIFE_ITEM_ADDRESS = "DrivingLifeItem";
    static constexpr engine::Color LIFE_COLOR{1, 1, 1, 1};
    static constexpr engine::Color LOST_LIFE_COLOR{0, 0, 0, 1};

    // Redraws the special-event team and the monsters' health left at the current battle point.
    void RefreshSpecialEventTeam();
    // Pointer input of the panel: off while a snow-fox battle covers it.
    void SetGraphicRaycasterEnabled(bool enabled);

    // "3", "2", "1" a scaled second apart, then "GO!"; completes when "GO!" shows.
    engine::Task<void> StartCountDownAsync(int countdown);
    // Counting up from 0, or down from `countDownTime`.
    void StartTimer();
    void StartTimer(float countDownTime);
    void StopTimer() { m_IsTimerRunning = false; }
    float timer() const { return m_Timer; }
    bool isTimerRunning() const { return m_IsTimerRunning; }
    bool isTimerCountDown() const { return m_IsTimerCountDown; }
    // A time penalty: "+{0}s" in red over the time label; added counting up, taken counting down.
    void AddTimer(float time);
    // What the centre label reads ("" before any countdown).
    std::string countdownText() const { return m_CountdownLabel ? m_CountdownLabel->GetText() : ""; }
    // The end of a count-down: stop, "时间到" for 3 s, the mode's claim, then the quit.
    void TimeUp();
    engine::Task<void> ShowTimeUpLabelAsync(float duration);
    const std::vector<engine::Image*>& lifeItems() const { return m_LifeItems; }
    const std::shared_ptr<SpecialEventConfig>& specialEventConfig() const { return m_SpecialEventConfig; }

    // ---- content ----
    engine::Ref<PrefabSpawner> m_LifeItemSpawner;
    engine::Ref<engine::GameObject> m_SpecialEventLayer, m_MiniMap;
    engine::Ref<engine::Button> m_MemberInfoButton, m_AmplificationButton, m_EventInfoButton, m_QuitButton;
    // The special-event control that opens the revive device's dialog.
    engine::Ref<engine::Button> m_ReviveDeviceButton;
    engine::Ref<engine::Text> m_CountdownLabel, m_TimeLabel, m_PointTitleLabel, m_PointLabel;
    // The special-event team sub-panel.
    engine::Ref<UISubPanelBase> specialEventBattleTeamPanel;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void FindContent();
    engine::Task<void> LoadLifeItemAsync();
    engine::Task<void> TimeUpAsync();
    engine::Task<void> ShowPanelAsync(bool detail);
    // Follows the manager's car: its maximum life (icons) and its life (colours).
    void WatchCar();
    void ShowLifeItems(int maxLife);
    void ApplyLifeColors(int life);
    void SetCountdownGroupActive(bool active);
    void ShowCountdownText(const std::string& text, bool pop);

    std::vector<engine::Image*> m_LifeItems;
    std::shared_ptr<SpecialEventConfig> m_SpecialEventConfig;
    engine::Ref<engine::GraphicRaycaster> m_GraphicRaycaster;
    DrivingGameMode m_GameMode = DrivingGameMode::Detect;
    bool m_LifeItemLoaded = false;
    bool m_IsTimerRunning = false;
    bool m_IsTimerCountDown = false;
    float m_Timer = 0;
    engine::Ref<Car> m_WatchedCar;
    engine::Disposable m_MaxLifeWatch, m_LifeWatch, m_PointWatch, m_CountdownHide;
    engine::Tween m_CountdownTween;
    std::vector<engine::Subscription> m_Listeners;
};

// The HUD's content: lives, centre label, timer, points, buttons and the driving dialogs under a
// sub-panel controller.
void RegisterDrivingGamePanelContent();

}  // namespace game
