#include "game/driving/game/DrivingGamePanel.hpp"

#include <algorithm>

#include "engine/async/Waits.hpp"
#include "engine/core/Time.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/CarDeadPanel.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/modes/surface/DetectPlanQuitPanel.hpp"
#include "game/modes/surface/ReachEndPointPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

engine::Task<void> DrivingGamePanel::StartCountDownAsync(int countdown) {
    for (int i = 0; i <= countdown; ++i) {
        if (i < countdown) {
            m_CountdownText = std::to_string(countdown - i);
            co_await engine::DelayScaledAsync(1.0f);
        } else {
            m_CountdownText = "GO!";
        }
    }
}

void DrivingGamePanel::StartTimer() {
    m_IsTimerRunning = true;
    m_IsTimerCountDown = false;
    m_Timer = 0;
}

void DrivingGamePanel::StartTimer(float countDownTime) {
    m_IsTimerRunning = true;
    m_IsTimerCountDown = true;
    m_Timer = countDownTime;
}

void DrivingGamePanel::Update() {
    if (!m_IsTimerRunning) return;
    const float d = engine::Time::DeltaTime();
    m_Timer = m_IsTimerCountDown ? m_Timer - d : m_Timer + d;
    if (m_IsTimerCountDown && m_Timer < 0) TimeUp();
    m_Timer = std::max(0.0f, m_Timer);
}

void DrivingGamePanel::OnHide() {
    UIPanelBaseWithExtra::OnHide();
    StopTimer();
}

void DrivingGamePanel::TimeUp() {
    auto flow = TimeUpAsync();
    flow.Forget();
}

engine::Task<void> DrivingGamePanel::TimeUpAsync() {
    StopTimer();
    if (Car* car = DrivingGameManager::car())
        if (engine::Rigidbody2D* body = car->rigidbody2D()) body->SetSimulated(false);
    m_CountdownText = StringExtensions::Translate("时间到");
    co_await engine::DelayScaledAsync(3.0f);
    if (DrivingGameManager::gameMode == DrivingGameMode::Travel) DrivingGameManager::UploadTravelUSTC();
    DrivingGameManager::QuitGame();
}

void RegisterDrivingGamePanelContent() {
    RegisterPanelContent<DrivingGamePanel>([](engine::GameObject* root) {
        root->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* dialogs = engine::GameObject::CreateUI("SubPanels", root);
        dialogs->GetRectTransform()->StretchToParent();
        MakeSubPanelObject<DetectPlanQuitPanel>(dialogs)->AddComponent<DetectPlanQuitPanel>();
        MakeSubPanelObject<CarDeadPanel>(dialogs)->AddComponent<CarDeadPanel>();
        MakeSubPanelObject<ReachEndPointPanel>(dialogs)->AddComponent<ReachEndPointPanel>();
        dialogs->AddComponent<UISubPanelController>();
    });
}

}  // namespace game
